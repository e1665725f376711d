// stuntdrive: the game program. Parses the command line, builds the host around the game's scene
// catalogue and runs frames until the game quits, --seconds have passed or the script is done.

#include "app/BuildInfo.h"
#include "app/GameHost.h"
#include "app/LaunchOptions.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/World.h"
#include "ads/AdOrigin.h"
#include "game/AssetPaths.h"
#include "game/GlobalScripts.h"
#include "host/core/math/Random.h"
#include "scenes/AutopilotLink.h"
#include "scenes/GameScenes.h"

#include <cstdio>
#include <iostream>

int main(int argc, char** argv)
{
    const app::ParseResult parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty())
    {
        std::fprintf(stderr, "stuntdrive: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
        return 2;
    }
    const app::LaunchOptions& options = parsed.options;
    if (options.help)
    {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version)
    {
        std::fputs(app::VersionText().c_str(), stdout);
        std::printf("assets: %s\n", game::AssetsRoot().string().c_str());
        return 0;
    }

    std::vector<app::ScriptCommand> script;
    if (!options.scriptFile.empty())
    {
        std::string readError;
        const std::optional<std::string> source = app::ReadScriptFile(options.scriptFile, readError);
        if (!source)
        {
            std::fprintf(stderr, "stuntdrive: %s\n", readError.c_str());
            return 2;
        }
        app::ScriptParse parse = app::ParseScript(*source);
        if (!parse.error.empty())
        {
            std::fprintf(stderr, "stuntdrive: %s: %s\n", options.scriptFile.c_str(), parse.error.c_str());
            return 2;
        }
        script = std::move(parse.commands);
    }

    // Development only: the publisher's local server stands in for every ad address (logged).
    if (!options.adOrigin.empty())
        (void)ads::SetAdOrigin(options.adOrigin);

    host::SceneCatalogue catalogue;
    if (!RegisterGameScenes(catalogue))
        return 1;
    app::GameHost game(options, catalogue);
    // Once per process, before any scene can send an event.
    GlobalScripts::StartAnalytics();
    // Headless runs keep the fixed default seed so they replay exactly; a played game varies.
    if (!options.headless && options.scriptFile.empty())
        host::SetGlobalSeed(host::EntropySeed());
    if (options.autopilot)
        game.World().AddSceneLoadedListener([&game](host::Scene&) { scenes::EnableAutopilot(game.World(), &std::cout); });
    if (!game.OpenFirstScene())
        return 1;

    if (!options.scriptFile.empty())
    {
        app::ScriptRunner runner(game, std::cout, options.seconds);
        const app::ScriptOutcome outcome = runner.Run(script);
        if (!outcome.succeeded)
        {
            std::fprintf(stderr, "%s: %s\n", options.scriptFile.c_str(), outcome.failure.c_str());
            return 1;
        }
        return 0;
    }

    if (!options.headless && options.scriptFile.empty() && !game.HasWindow())
    {
        host::LogError("no window could be opened (is there a display?); use --headless to run without one");
        return 1;
    }
    while (!game.QuitRequested() && (!options.seconds || game.RealSeconds() < *options.seconds))
    {
        game.Frame();
        if (!options.autopilot)
            continue;
        switch (scenes::AutopilotOutcomeOf(game.World()))
        {
        case scenes::AutopilotOutcome::Finished:
            return 0;
        case scenes::AutopilotOutcome::Failed:
            return 1;
        case scenes::AutopilotOutcome::NothingToDrive:
            std::fprintf(stderr, "stuntdrive: the autopilot has nothing to drive\n");
            return 1;
        case scenes::AutopilotOutcome::NotRunning:
        {
            const host::Scene* scene = game.World().ActiveScene();
            std::fprintf(stderr, "stuntdrive: the autopilot has nothing to drive in %s (no level session)\n",
                         scene ? scene->name.c_str() : "an empty world");
            return 1;
        }
        default:
            break;
        }
    }
    return options.autopilot ? 1 : 0; // an autopilot run that ran out of time did not finish
}
