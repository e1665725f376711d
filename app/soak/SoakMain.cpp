// stunt-soak: the whole game, headless, played at random for a stretch of wall time: random steering
// and pedals, presses on whatever buttons are on screen (pause and resume, restarts, home and next,
// the garage's buy and select, level choices, so the scenes load as a player makes them), and coins
// now and then so purchases happen. Every
// second of game time it checks that no rigid body holds a NaN or an infinity, and once a minute it
// samples the resident memory. scripts/soak builds it with LeakSanitizer and runs it.
//
//   stunt-soak SECONDS DATA_DIR [SEED]
//
// Prints one line a minute and a summary; exits 1 on a non-finite body or when resident memory grew
// by more than 5 MB from the sample taken after the warm-up (a tenth of the run, at least a minute).

#include "app/GameHost.h"
#include "game/GlobalScripts.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/World.h"
#include "host/core/math/Random.h"
#include "host/physics/Rigidbody.h"
#include "host/platform/AnalyticsSink.h"
#include "host/platform/KeyValueStore.h"
#include "host/platform/PlatformRuntime.h"
#include "host/ui/Button.h"
#include "host/ui/InputRig.h"
#include "host/ui/UiSystem.h"
#include "scenes/GameScenes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

constexpr double kMaxGrowthBytes = 5.0 * 1024 * 1024;

double ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// Bytes the allocator has handed out and not had back: tells real growth from a fragmented heap.
double HeapInUse()
{
    return static_cast<double>(mallinfo2().uordblks);
}

bool Finite(host::Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Presses one button a player could press now, chosen at random; never the one that quits. A paused
// game is mostly resumed, so the soak spends its time driving rather than looking at the pause panel.
bool PressSomething(host::World& world, host::Random& random, std::string& pressed)
{
    std::vector<host::Button*> buttons;
    world.FindObjectsOfType(buttons);
    std::erase_if(buttons, [](host::Button* b)
                  { return !b->CanPress() || b->GetGameObject().Name() == "ExitYesButton"; });
    if (buttons.empty())
        return false;
    for (host::Button* button : buttons)
        if (button->GetGameObject().Name() == "ResumeButton" && random.Value() < 0.8f)
            return button->Press();
    host::Button* button = buttons[static_cast<std::size_t>(random.Range(0, static_cast<int>(buttons.size())))];
    pressed = button->GetGameObject().Name();
    return host::UiSystem::PressButton(world, pressed);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: stunt-soak SECONDS DATA_DIR [SEED]\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    if (!(seconds > 0.0))
    {
        std::fprintf(stderr, "stunt-soak: SECONDS must be positive\n");
        return 2;
    }
    host::SetLogEchoLevel(host::LogLevel::Error);

    app::LaunchOptions options;
    options.headless = true;
    options.dataDir = argv[2];
    options.scene = "MyMainMenu_734";
    host::SceneCatalogue catalogue;
    if (!RegisterGameScenes(catalogue))
        return 1;
    app::GameHost game(options, catalogue);
    GlobalScripts::StartAnalytics();
    if (!game.OpenFirstScene())
        return 1;

    host::Random random(seed);
    host::World& world = game.World();
    const auto start = std::chrono::steady_clock::now();
    const double warmUp = std::max(60.0, seconds / 10.0);
    double baseline = -1.0;
    double peak = 0.0;
    long frames = 0;
    long presses = 0;
    long loads = 0;
    long bodyChecks = 0;
    long badBodies = 0;
    long drivingFrames = 0; // frames of a level scene with game time running
    // A line a minute; a short run samples more often so its growth can be read too.
    const double sampleEvery = std::min(60.0, std::max(5.0, seconds / 12.0));
    double nextSample = sampleEvery;
    for (;;)
    {
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (elapsed >= seconds)
            break;
        if (game.QuitRequested())
        {
            std::fprintf(stderr, "stunt-soak: the game quit by itself after %.0f s\n", elapsed);
            return 1;
        }

        host::InputRig& input = game.Input();
        if (frames % 20 == 0)
        {
            input.SetAxis("Horizontal", random.Range(-1.0f, 1.0f));
            input.SetAxis("Vertical", random.Range(-0.3f, 1.0f));
            input.SetAxis("Jump", random.Value() < 0.1f ? 1.0f : 0.0f);
        }
        // Menus are clicked through quickly; a level gets four seconds of driving between presses.
        const bool driving = world.FindObjectOfType<host::Rigidbody>() != nullptr;
        if (frames % (driving ? 240 : 20) == 0)
        {
            std::string pressed;
            presses += PressSomething(world, random, pressed) ? 1 : 0;
        }
        if (frames % 600 == 0)
        {
            // Coins now and then, so the garage's buy button has something to spend.
            host::KeyValueStore& store = game.Platform().Store();
            if (store.GetInt("TotalCoins") < 100000)
                store.SetInt("TotalCoins", store.GetInt("TotalCoins") + 20000);
        }
        const host::Scene* before = world.ActiveScene();
        const std::string beforeName = before ? before->name : std::string();
        game.Frame();
        ++frames;
        if (const host::Scene* after = world.ActiveScene(); after != nullptr && after->name != beforeName)
            ++loads;
        if (driving && world.GetTime().timeScale > 0.0f)
            ++drivingFrames;

        if (frames % 60 == 0)
        {
            std::vector<host::Rigidbody*> bodies;
            world.FindObjectsOfType(bodies);
            for (const host::Rigidbody* body : bodies)
            {
                ++bodyChecks;
                if (!Finite(body->Position()) || !Finite(body->Velocity()) || !Finite(body->AngularVelocity()))
                {
                    ++badBodies;
                    std::fprintf(stderr, "stunt-soak: %s holds a non-finite value\n",
                                 body->GetGameObject().Name().c_str());
                }
            }
        }
        if (elapsed >= nextSample)
        {
            nextSample += sampleEvery;
            const double rss = ResidentBytes();
            if (baseline < 0.0 && elapsed >= warmUp)
                baseline = rss;
            peak = std::max(peak, rss);
            const host::Scene* scene = world.ActiveScene();
            std::printf("[%5.0f s] frames %ld, presses %ld, loads %ld, scene %s, resident %.1f MB, heap in use %.1f MB\n",
                        elapsed, frames, presses, loads, scene ? scene->name.c_str() : "-", rss / (1024.0 * 1024.0),
                        HeapInUse() / (1024.0 * 1024.0));
            std::fflush(stdout);
        }
    }

    const double end = ResidentBytes();
    peak = std::max(peak, end);
    if (baseline < 0.0)
        baseline = end;
    int owned = 0;
    for (int car = 1; car < 8; ++car)
        owned += game.Platform().Store().GetInt("Buy" + std::to_string(car)) != 0 ? 1 : 0;
    const double growth = end - baseline;
    std::printf("soak: %.0f s of wall time, %ld frames (%.0f s of game frames), %ld presses, %ld scene loads, "
                "%d cars bought\n",
                seconds, frames, static_cast<double>(frames) * app::GameHost::kHeadlessFrame, presses, loads, owned);
    std::printf("soak: %ld frames with bodies and game time running, %ld body checks, %ld non-finite\n",
                drivingFrames, bodyChecks, badBodies);
    std::printf("soak: %zu analytics events held for the run's dump\n", game.Events().Events().size());
    std::printf("soak: resident memory %.2f MB after warm-up, %.2f MB at the end (growth %+.2f MB), peak %.2f MB\n",
                baseline / (1024.0 * 1024.0), end / (1024.0 * 1024.0), growth / (1024.0 * 1024.0),
                peak / (1024.0 * 1024.0));
    if (badBodies > 0 || growth > kMaxGrowthBytes)
    {
        std::printf("soak: FAILED\n");
        return 1;
    }
    std::printf("soak: passed\n");
    return 0;
}
