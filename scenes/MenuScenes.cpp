// MenuScenes: first scene and placeholder menu.
#include "scenes/MenuScenes.h"

#include "scenes/CarTemplates.h"
#include "scenes/UiBuilders.h"

#include "game/AnalyticsStartup.h"
#include "game/FirstScenePlaceholder.h"
#include "game/MenuPlaceholder.h"

#include "host/audio/AudioListener.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/ui/Text.h"

#include <cstdio>

namespace scenes
{

namespace
{
constexpr int kLevels = 30;

std::string Two(int n)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}
} // namespace

void BuildFirstScene(host::World& world)
{
    world.CreateObject("GlobalScripts").AddComponent<AnalyticsStartup>();
    world.CreateObject("Main Camera").AddComponent<host::Camera>();
    world.CreateObject("FirstScene").AddComponent<FirstScenePlaceholder>();
}

void BuildMenuPlaceholderScene(host::World& world)
{
    world.CreateObject("GlobalScripts").AddComponent<AnalyticsStartup>();
    host::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<host::Camera>();
    cameraObject.AddComponent<host::AudioListener>();

    host::GameObject& root = MakeCanvas(world, "MenuCanvas", 0);
    auto& menu = root.AddComponent<MenuPlaceholder>();
    const host::Handle<MenuPlaceholder> handle(&menu);

    MakeText(root, "MenuTitle", "Stunt Drive", {{0.5f, 1.0f}, {0.0f, -60.0f}, {800.0f, 90.0f}}, 64,
             host::Color::Yellow());
    menu.coinsText = host::Handle<host::Text>(
        &MakeText(root, "CoinsText", "", {{1.0f, 1.0f}, {-170.0f, -60.0f}, {300.0f, 60.0f}}, 36));
    menu.selectionText = host::Handle<host::Text>(
        &MakeText(root, "SelectionText", "", {{0.5f, 1.0f}, {0.0f, -130.0f}, {900.0f, 50.0f}}, 32));

    // Modes 1 free, 2 hard (levels 0-9), 3 impossible (10-19), 4 easy (20-29).
    const char* modeNames[4] = {"Free", "Hard", "Impossible", "Easy"};
    for (int mode = 1; mode <= 4; ++mode)
        MakeButton(
            root, "Mode" + std::to_string(mode), modeNames[mode - 1],
            {{0.5f, 1.0f}, {-450.0f + 300.0f * static_cast<float>(mode - 1), -210.0f}, {260.0f, 70.0f}},
            [handle, mode]
            {
                if (MenuPlaceholder* m = handle.Get())
                    m->ChooseMode(mode);
            });
    for (int car = 0; car < kCarCount; ++car)
        MakeButton(root, "Car" + std::to_string(car), "Car " + std::to_string(car),
                   {{0.5f, 1.0f}, {-525.0f + 150.0f * static_cast<float>(car), -300.0f}, {130.0f, 70.0f}},
                   [handle, car]
                   {
                       if (MenuPlaceholder* m = handle.Get())
                           m->ChooseCar(car);
                   });
    // Ten level buttons per row: one row per tier.
    for (int level = 0; level < kLevels; ++level)
    {
        const float x = -540.0f + 120.0f * static_cast<float>(level % 10);
        const float y = 160.0f - 110.0f * static_cast<float>(level / 10);
        MakeButton(root, "Level" + Two(level), std::to_string(level),
                   {{0.5f, 0.5f}, {x, y - 40.0f}, {100.0f, 90.0f}},
                   [handle, level]
                   {
                       if (MenuPlaceholder* m = handle.Get())
                           m->ChooseLevel(level);
                   });
    }
    MakeButton(root, "PlaySceneMobile", "Classic scene", {{0.5f, 0.0f}, {0.0f, 70.0f}, {360.0f, 80.0f}},
               [handle]
               {
                   if (MenuPlaceholder* m = handle.Get())
                       m->ChooseLevel(0, "MySceneMobile");
               });
}

} // namespace scenes
