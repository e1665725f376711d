/*
 * Turns JSON text into a MusicPattern, stopping at the first problem found. Loading reads the
 * whole file and hands its text to the parser, which checks size and syntax first and then field
 * by field through Reader. Reader writes its message straight into the caller's error string,
 * which stays untouched on success. stepsPerBar has to be settled before the step strings are
 * read, because their lengths are checked against it.
 */
#include "content/music/MusicPattern.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace content
{
namespace
{

constexpr std::size_t kMaxFileBytes = 64 * 1024;
// Bounds the rendered loop: at the slowest tempo, 50, a bar lasts 4.8 s, so 64 bars come to about
// 307 s of samples. The refusal text for chords spells this limit out and must change with it.
constexpr std::size_t kMaxBars = 64;

struct Reader
{
    const std::string& file;
    std::string& error;

    // The result is always false, so a check can return it directly; the parser drops it with a
    // comma and returns nullopt instead.
    bool Fail(const std::string& path, const std::string& reason)
    {
        error = file + ": " + path + ": " + reason;
        return false;
    }

    // An absent optional key leaves out as the caller set it, so defaults live with the caller.
    // Both limits are inclusive and are compared as double, before the value is narrowed to float.
    bool Number(const nlohmann::json& doc, const char* key, float lo, float hi, float& out, bool required)
    {
        const auto it = doc.find(key);
        if (it == doc.end())
            return required ? Fail(std::string("/") + key, "missing") : true;
        if (!it->is_number() || !std::isfinite(it->get<double>()))
            return Fail(std::string("/") + key, "not a number");
        const double v = it->get<double>();
        if (v < lo || v > hi)
            return Fail(std::string("/") + key, "outside " + std::to_string(lo) + ".." + std::to_string(hi));
        out = static_cast<float>(v);
        return true;
    }

    bool Steps(const nlohmann::json& doc, const char* key, const char* allowed, int steps, std::string& out)
    {
        const auto it = doc.find(key);
        if (it == doc.end())
        {
            // An absent pattern becomes a full bar of rests, so the string has exactly one
            // character per step and the renderer can index it without a length check.
            out.assign(static_cast<std::size_t>(steps), '.');
            return true;
        }
        if (!it->is_string())
            return Fail(std::string("/") + key, "not a string of steps");
        out = it->get<std::string>();
        if (static_cast<int>(out.size()) != steps)
            return Fail(std::string("/") + key, "has " + std::to_string(out.size()) + " steps, stepsPerBar is " +
                                                     std::to_string(steps));
        for (char c : out)
            if (!std::strchr(allowed, c))
                return Fail(std::string("/") + key, std::string("step '") + c + "' is not one of \"" + allowed + "\"");
        return true;
    }
};

} // namespace

std::optional<MusicPattern> ParseMusicPattern(const std::string& text, const std::string& name, std::string& error)
{
    Reader r{name, error};
    if (text.size() > kMaxFileBytes)
        return r.Fail("", "larger than 64 KiB"), std::nullopt;
    // Music files are flat; a depth limit keeps a hostile file from exhausting the stack.
    int depth = 0;
    // The callback keeps every value and just records the deepest level seen. The final false
    // turns parse exceptions off, so bad syntax comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(
        text,
        [&](int d, nlohmann::json::parse_event_t, nlohmann::json&) {
            depth = std::max(depth, d);
            return true;
        },
        false);
    if (doc.is_discarded() || !doc.is_object())
        return r.Fail("", "not a JSON object"), std::nullopt;
    if (depth > 4)
        return r.Fail("", "nested deeper than 4 levels"), std::nullopt;

    MusicPattern p;
    p.name = doc.value("name", std::string());
    if (p.name.empty())
        return r.Fail("/name", "missing"), std::nullopt;
    // Number writes floats, so these two whole-number fields pass through temporaries. 16 stands
    // when stepsPerBar is absent; root is required, so its starting value is always replaced.
    float steps = 16.0f, root = 57.0f;
    if (!r.Number(doc, "tempo", 50.0f, 200.0f, p.tempo, true) || !r.Number(doc, "stepsPerBar", 8.0f, 16.0f, steps, false) ||
        !r.Number(doc, "root", 36.0f, 72.0f, root, true))
        return std::nullopt;
    // The range check alone would let through values such as 12 or 8.5.
    if (steps != 8.0f && steps != 16.0f)
        return r.Fail("/stepsPerBar", "must be 8 or 16"), std::nullopt;
    p.stepsPerBar = static_cast<int>(steps);
    // A fractional root is rounded to the nearest note, not refused: 57.4 gives 57.
    p.root = static_cast<int>(std::lround(root));
    const std::string scale = doc.value("scale", std::string("minor"));
    if (scale != "minor" && scale != "major")
        return r.Fail("/scale", "must be \"minor\" or \"major\""), std::nullopt;
    p.minor = scale == "minor";

    const auto chords = doc.find("chords");
    if (chords == doc.end() || !chords->is_array() || chords->empty() || chords->size() > kMaxBars)
        return r.Fail("/chords", "must be a list of 1 to 64 scale degrees"), std::nullopt;
    // The index in a message counts from 0, so a bad third chord is reported at /chords/2.
    for (std::size_t i = 0; i < chords->size(); ++i)
    {
        const auto& c = (*chords)[i];
        if (!c.is_number_integer() || c.get<int>() < 1 || c.get<int>() > 7)
            return r.Fail("/chords/" + std::to_string(i), "not a scale degree 1..7"), std::nullopt;
        p.chords.push_back(c.get<int>());
    }
    if (!r.Steps(doc, "bass", "xo.", p.stepsPerBar, p.bass) || !r.Steps(doc, "arp", "0123.", p.stepsPerBar, p.arp) ||
        !r.Steps(doc, "kick", "xg.", p.stepsPerBar, p.kick) || !r.Steps(doc, "snare", "xg.", p.stepsPerBar, p.snare) ||
        !r.Steps(doc, "hat", "xg.", p.stepsPerBar, p.hat))
        return std::nullopt;
    // Levels left out of the file keep the defaults from the struct, such as 0.30 for padLevel.
    if (!r.Number(doc, "padLevel", 0.0f, 1.0f, p.padLevel, false) || !r.Number(doc, "bassLevel", 0.0f, 1.0f, p.bassLevel, false) ||
        !r.Number(doc, "arpLevel", 0.0f, 1.0f, p.arpLevel, false) || !r.Number(doc, "drumLevel", 0.0f, 1.0f, p.drumLevel, false) ||
        !r.Number(doc, "brightness", 0.0f, 1.0f, p.brightness, false))
        return std::nullopt;
    return p;
}

std::optional<MusicPattern> LoadMusicPattern(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file yields empty text here, which the parser then refuses as not a JSON object.
    text << in.rdbuf();
    return ParseMusicPattern(text.str(), file.string(), error);
}

} // namespace content
