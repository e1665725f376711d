// StuntsCalculator: sub-panel choice, the stunt labels and their earnings.
#include "game/StuntsCalculator.h"

#include "game/LevelManager_734.h"

#include "host/ui/Text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace
{
void SetShown(const host::Handle<host::GameObject>& handle, bool shown)
{
    if (host::GameObject* object = handle.Get())
        object->SetActive(shown);
}

void SetText(const host::Handle<host::Text>& handle, std::string text)
{
    if (host::Text* label = handle.Get())
        label->text = std::move(text);
}
} // namespace

bool StuntsCalculator::ShowsStunts() const
{
    return isStunt && LevelManager_734::m_currentLevel == kStuntLevel;
}

void StuntsCalculator::OnEnable()
{
    CheckActivation();
    // The labels belong to the stunt sub-panel: in any other level they are left as they are.
    if (ShowsStunts())
        UpdateStatus();
}

void StuntsCalculator::Start()
{
    TotalJump = 0.0f;
    CheckActivation();
}

void StuntsCalculator::CheckActivation()
{
    const bool stunts = ShowsStunts();
    SetShown(Normal, !stunts);
    SetShown(Stunt, stunts);
}

void StuntsCalculator::UpdateStatus()
{
    if (!isStunt)
        return;
    SetText(m_JumpTxt, TruncatedText(TotalJump) + " m");
    SetText(m_DriftTxt, TruncatedText(TotalDrift) + " m");
    SetText(m_FlipTxt, DefaultFloatText(TotalFlips));
    m_earning = TotalJump * 0.35f + TotalDrift * 0.5f + TotalFlips * 50.0f;
    SetText(m_EarningTxt, TruncatedText(m_earning) + " Coins");
}

std::string StuntsCalculator::DefaultFloatText(float value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string StuntsCalculator::TruncatedText(float value)
{
    if (!std::isfinite(value))
        return "0";
    // Beyond the range of a 64-bit integer a float has no fraction left to drop.
    const double whole = std::trunc(static_cast<double>(value));
    if (std::fabs(whole) >= 9.0e18)
        return DefaultFloatText(static_cast<float>(whole));
    return std::to_string(static_cast<std::int64_t>(whole));
}
