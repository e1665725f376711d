#include "app/LaunchOptions.h"

#include "host/core/text/TextFormat.h"

namespace app
{

const char* UsageText()
{
    return "usage: stuntdrive [options]\n"
           "  --headless          run without a window, on a virtual clock, with null renderer and audio\n"
           "  --script FILE       run a headless script (see docs/headless.md)\n"
           "  --scene NAME        open this scene first\n"
           "  --level N           store N as \"LevelSelected\" before the scene loads\n"
           "  --car C             store C as \"CarSelected\" before the scene loads\n"
           "  --mode M            store M as \"Mode\" before the scene loads\n"
           "  --crowd N           the vehicle lab starts with N AI vehicles lapping its ring\n"
           "  --seconds S         end the run after S seconds of unscaled time\n"
           "  --data-dir DIR      keep the store, logs and caches of this run in DIR\n"
           "  --platform NAME     report NAME as the platform (e.g. Android)\n"
           "  --autopilot         the car drives itself; exit 0 when the level is finished, 1 otherwise\n"
           "  --help              show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args)
{
    ParseResult result;
    LaunchOptions& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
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
        else if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--script" || arg == "--scene" || arg == "--data-dir" || arg == "--platform")
        {
            if (!value(text) || text.empty())
                return fail(arg + " needs a value");
            (arg == "--script" ? o.scriptFile : arg == "--scene" ? o.scene : arg == "--data-dir" ? o.dataDir : o.platform) =
                text;
        }
        else if (arg == "--level" || arg == "--car" || arg == "--mode")
        {
            int number = 0;
            if (!value(text) || !host::ParseInt(text, number))
                return fail(arg + " needs a whole number");
            (arg == "--level" ? o.level : arg == "--car" ? o.car : o.mode) = number;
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
            if (!value(text) || !host::ParseFloat(text, seconds) || !(seconds > 0.0f))
                return fail("--seconds needs a positive number");
            o.seconds = seconds;
        }
        else
            return fail("unknown option " + arg);
    }
    return result;
}

} // namespace app
