// ColorChanger: the two colouring modes of a label.
#include "game/cosmetics/ColorChanger.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "host/core/math/Random.h"
#include "host/ui/Text.h"

#include <cstdio>
#include <utility>

namespace
{
// Splits UTF-8 text by the lead byte of each character, so a colour tag never lands inside a
// multi-byte one: a lead of 0xC3 shifted right by five is 6, which means two bytes.
std::vector<std::string> Letters(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128, not 127. The clamp keeps the
// result within two hex digits.
int Byte(float channel)
{
    return static_cast<int>(host::Mathf::Clamp01(channel) * 255.0f + 0.5f);
}
} // namespace

std::string ColorChanger::Hex(host::Color colour)
{
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", Byte(colour.r), Byte(colour.g), Byte(colour.b),
                  Byte(colour.a));
    return buffer;
}

void ColorChanger::Start()
{
    const host::Text* label = GetGameObject().GetComponent<host::Text>();
    if (label == nullptr)
        return;
    // The index matters only to the running highlight, so the shuffled mode accepts a value
    // outside the palette.
    const bool highlightOutside =
        Continues && (ColorIndexToApply < 0 || ColorIndexToApply >= static_cast<int>(m_ColorsNames.size()));
    if (m_ColorsNames.empty() || highlightOutside)
    {
        host::LogWarning(GetGameObject().Name() + ": colour cycle left idle: " +
                         (m_ColorsNames.empty() ? std::string("the palette is empty")
                                                : "highlight colour " + std::to_string(ColorIndexToApply) +
                                                      " is not in a palette of " +
                                                      std::to_string(m_ColorsNames.size())));
        return;
    }
    CurrentColor = label->color;
    // Taken once, before any tags are written; splitting the label again later would treat the
    // markup as letters.
    m_Characters = Letters(label->text);
    TimeNext = TimeToChange;
    work = true;
}

// Rebuilds the whole label from the stored letters, so earlier tags never pile up. colours must
// hold at least one entry per letter.
void ColorChanger::Write(const std::vector<host::Color>& colours)
{
    host::Text* label = GetGameObject().GetComponent<host::Text>();
    if (label == nullptr)
        return;
    std::string text;
    for (std::size_t i = 0; i < m_Characters.size(); ++i)
        text += "<color=#" + Hex(colours[i]) + ">" + m_Characters[i] + "</color>";
    label->text = std::move(text);
}

void ColorChanger::Update()
{
    if (!work)
        return;
    const float dt = GetWorld().GetTime().deltaTime;
    const std::size_t size = m_ColorsNames.size();
    std::vector<host::Color> colours(m_Characters.size());
    if (RandomValue)
    {
        TimeNow += dt;
        if (TimeNext <= TimeNow)
        {
            // Moving the deadline by a fixed interval carries the overshoot along: with a 1 s
            // interval and a change made at 1.3 s, the next is due at 2 s, not 2.3 s.
            TimeNext += TimeToChange;
            host::Random& random = host::GlobalRandom();
            // Swapping inside the palette reorders it without losing a colour, and each shuffle
            // starts from the order the last one left.
            for (std::size_t n = 0; n < size; ++n)
                std::swap(m_ColorsNames[static_cast<std::size_t>(random.Range(0, static_cast<int>(size)))],
                          m_ColorsNames[size - 1]);
            for (std::size_t i = 0; i < colours.size(); ++i)
                colours[i] = m_ColorsNames[i % size];
            Write(colours);
        }
    }
    if (Continues)
    {
        TimeNow += dt;
        if (TimeNext <= TimeNow)
        {
            TimeNext += TimeToChange;
            for (std::size_t i = 0; i < colours.size(); ++i)
                colours[i] = static_cast<int>(i % size) == Change
                                 ? m_ColorsNames[static_cast<std::size_t>(ColorIndexToApply)]
                                 : CurrentColor;
            Write(colours);
            ++Change;
            // Wraps at the letter count, not the palette size; an empty label keeps Change at 0.
            if (Change >= static_cast<int>(m_Characters.size()))
                Change = 0;
        }
    }
}
