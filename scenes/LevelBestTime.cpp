// LevelBestTime: the finishing time against the best and the par.
#include "scenes/LevelBestTime.h"

#include "scenes/LevelHudReadout.h"
#include "scenes/LevelLibrary.h"

#include "game/BestTimes.h"
#include "game/LevelManager_734.h"

#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/ui/Text.h"

#include <string>

namespace scenes
{

// Polls the readout until it reports a finish, then does all its work in that one frame, so
// anything that sees Recorded() as true also finds NewBest() settled.
void LevelBestTime::Update()
{
    const LevelHudReadout* run = readout.Get();
    if (m_recorded || run == nullptr || !run->Finished())
        return;
    // Set before the checks below, so a missing session, scene or file uses up the attempt's one
    // try and is not looked up again in later frames.
    m_recorded = true;
    const LevelManager_734* session = LevelManager_734::Instance();
    const host::Scene* scene = GetGameObject().GetScene();
    const std::optional<std::filesystem::path> file = game::BestTimes::DefaultFile();
    if (session == nullptr || scene == nullptr || !file)
        return;
    game::BestTimes times(*file);
    times.Load();
    const int level = LevelManager_734::m_currentLevel;
    const float seconds = run->ElapsedTime();
    m_newBest = times.Record(scene->name, level, session->m_currentCar, seconds);
    // Asked after Record, so it reflects this run too; with no entry stored, the run's own time is
    // shown as the best.
    const float best = times.Best(scene->name, level, session->m_currentCar).value_or(seconds);

    // Stays 0 when the level definition cannot be found; the line is still written.
    float par = 0.0f;
    std::string error;
    if (const auto definition = LevelOf(scene->name, level, error))
        par = definition->parTime;
    char now[16], kept[16], parText[16];
    LevelHudReadout::FormatTime(seconds, now, sizeof now);
    LevelHudReadout::FormatTime(best, kept, sizeof kept);
    LevelHudReadout::FormatTime(par, parText, sizeof parText);
    if (host::Text* text = line.Get())
        text->text = std::string("Time ") + now + "   Best " + kept + "   Par " + parText +
                     (m_newBest ? "   New best!" : "");
}

} // namespace scenes
