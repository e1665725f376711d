// PerformanceStats: the frame counter and the restart.
#include "vehicle2/PerformanceStats.h"

#include "host/core/Scene.h"
#include "host/core/World.h"
#include "host/ui/Text.h"

#include <string>

void PerformanceStats::Update()
{
    // Clamping at 0 makes the exact comparison below reliable; the countdown starts at 0, so the
    // first update already writes the label.
    fpsUpdateTime = host::Mathf::Max(0.0f, fpsUpdateTime - GetWorld().GetTime().deltaTime);
    if (fpsUpdateTime == 0.0f)
    {
        if (host::Text* t = fpsText.Get())
            t->text = "FPS: " + std::to_string(frames);
        fpsUpdateTime = 1.0f;
        frames = 0;
    }
    else
        ++frames;
}

void PerformanceStats::Restart()
{
    host::World& world = GetWorld();
    // Set before the load so that a restart from a paused or slowed game runs at normal speed.
    world.SetTimeScale(1.0f);
    if (const host::Scene* scene = world.ActiveScene())
        (void)world.LoadScene(scene->name);
}
