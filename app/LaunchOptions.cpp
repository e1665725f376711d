/*
 * Turns the argument list into a LaunchOptions value or a one-line error, and supplies the help
 * text. kOptions feeds OptionTable and UsageText, while ParseCommandLine recognises options by its
 * own chain of comparisons, so a new option has to be added in both places. Parsing goes left to
 * right and stops at the first bad argument, which it reports in the error of the result.
 */
#include "app/LaunchOptions.h"

#include "ads/AdOrigin.h"
#include "host/core/text/TextFormat.h"

#include <array>

namespace app
{

namespace
{

// Every option once: the help text and the manual page are both made from this table, so they
// cannot drift apart.
constexpr std::array<OptionHelp, 17> kOptions{{
    {"--headless", "", "run without a window, on a virtual clock, with the null renderer and audio"},
    {"--script", "FILE", "run a headless script (see the headless runner's documentation)"},
    {"--scene", "NAME", "open this scene first"},
    {"--level", "N", "store N as \"LevelSelected\" before the scene loads"},
    {"--car", "C", "store C as \"CarSelected\" before the scene loads"},
    {"--mode", "M", "store M as \"Mode\" before the scene loads"},
    {"--crowd", "N", "the vehicle lab starts with N AI vehicles lapping its ring"},
    {"--seconds", "S", "end the run after S seconds of unscaled time"},
    {"--quality", "N",
     "start at graphics quality N (0 lightest .. 5 richest); without it the \"quality\" of the host "
     "settings file, else 3"},
    {"--data-dir", "DIR", "keep the store, logs and caches of this run in DIR"},
    {"--platform", "NAME", "report NAME as the platform (e.g. Android)"},
    {"--ad-origin", "ORIGIN",
     "development: fetch every ad document and image from ORIGIN, e.g. http://127.0.0.1:8765 of "
     "`stuntdrive-adconfig serve DIR`"},
    {"--autopilot", "", "the car drives itself; exit 0 when the level is finished, 1 otherwise"},
    {"--report-startup", "",
     "print \"startup: first physics step\" and \"startup: first frame shown\" as they happen (for "
     "start-up measurements)"},
    {"--version", "", "show the version and how this program was built"},
    {"--help", "", "show this text"},
    {"-h", "", "the same as --help"},
}};

} // namespace

// The span points into the static table, so it stays valid for the whole program.
std::span<const OptionHelp> OptionTable() { return kOptions; }

std::string UsageText()
{
    std::string text = "usage: stuntdrive [options]\n";
    for (const OptionHelp& option : kOptions)
    {
        std::string head = std::string("  ") + option.name;
        if (*option.argument)
            head += std::string(" ") + option.argument;
        // Pads to column 22, or to two spaces past a longer head. "  --level N" is 11 characters
        // and grows to 22; a head of 25 would grow to 27, so an option and its text never run
        // together.
        head.resize(std::max<std::size_t>(head.size() + 2, 22), ' ');
        text += head + option.text + "\n";
    }
    return text;
}

ParseResult ParseCommandLine(const std::vector<std::string>& args)
{
    ParseResult result;
    LaunchOptions& o = result.options;
    // Returns a copy of the result. Options read before the bad argument stay filled in, so the
    // error alone tells success from failure.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        // Takes the next argument as the value, whatever it looks like, and moves i past it so the
        // loop does not read it again as an option. At the end of the list it returns false and
        // leaves i alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless")
            o.headless = true;
        else if (arg == "--autopilot")
            o.autopilot = true;
        else if (arg == "--report-startup")
            o.reportStartup = true;
        else if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--version")
            o.version = true;
        else if (arg == "--script" || arg == "--scene" || arg == "--data-dir" || arg == "--platform")
        {
            // An empty value is refused because an empty string in LaunchOptions is also what an
            // option not given leaves behind.
            if (!value(text) || text.empty())
                return fail(arg + " needs a value");
            (arg == "--script" ? o.scriptFile : arg == "--scene" ? o.scene : arg == "--data-dir" ? o.dataDir : o.platform) =
                text;
        }
        else if (arg == "--ad-origin")
        {
            if (!value(text) || !ads::IsValidAdOrigin(text))
                return fail("--ad-origin needs an origin such as http://127.0.0.1:8765 (scheme, host, port only)");
            o.adOrigin = text;
        }
        else if (arg == "--level" || arg == "--car" || arg == "--mode")
        {
            int number = 0;
            // No range is applied here, unlike --quality and --crowd. The members are optionals,
            // so --level 0 stays distinct from no --level.
            if (!value(text) || !host::ParseInt(text, number))
                return fail(arg + " needs a whole number");
            (arg == "--level" ? o.level : arg == "--car" ? o.car : o.mode) = number;
        }
        else if (arg == "--quality")
        {
            int number = 0;
            if (!value(text) || !host::ParseInt(text, number) || number < 0 || number > 5)
                return fail("--quality needs a level from 0 to 5");
            o.quality = number;
        }
        else if (arg == "--crowd")
        {
            int number = 0;
            if (!value(text) || !host::ParseInt(text, number) || number < 0 || number > 5000)
                return fail("--crowd needs a whole number from 0 to 5000");
            o.crowd = number;
        }
        else if (arg == "--seconds")
        {
            float seconds = 0.0f;
            // The negated comparison also refuses NaN, which compares false with everything, along
            // with zero and negative numbers.
            if (!value(text) || !host::ParseFloat(text, seconds) || !(seconds > 0.0f))
                return fail("--seconds needs a positive number");
            o.seconds = seconds;
        }
        else
            return fail("unknown option " + arg);
    }
    // A repeated option keeps its last value: --level 2 --level 5 leaves 5. --help and --version
    // only set flags, so a bad argument after them still fails.
    return result;
}

} // namespace app
