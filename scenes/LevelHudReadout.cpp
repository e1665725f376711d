// LevelHudReadout: speed, time, coins, checkpoints and boost on the play panel.
#include "scenes/LevelHudReadout.h"
#include "scenes/TouchPlates.h"

#include "scenes/LevelLibrary.h"

#include "game/BestTimes.h"
#include "game/CanvasControl_734.h"
#include "game/ChaseCamera.h"
#include "game/ChaseTargetData.h"
#include "game/CheckPointDetect.h"
#include "game/LevelManager_734.h"
#include "vehicle/VehicleBoost.h"
#include "vehicle/VehicleController.h"

#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "host/platform/HostSettings.h"
#include "host/platform/Services.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace scenes
{

namespace
{
// Feeds the play panel's labels from live game state. Start picks the speed unit; after that
// Update runs the clock, then fetches the level's totals and the car if it has not got them yet,
// and ends with the labels. Each number is compared with the one last shown, so a text is
// formatted only when its value changes. The clock comes first because the hint and the time label
// both read m_elapsed, and once a result is known it stays stopped.
constexpr int kPlayPanel = 0;
constexpr int kSuccessPanel = 5;
constexpr int kFailurePanel = 6;
// LevelManager_734::optionNumber
constexpr int kFailed = 0;
constexpr int kSucceeded = 1;
constexpr int kNoResult = 2;
constexpr host::Color kBoostIdle{1.0f, 1.0f, 1.0f, 0.35f};
constexpr host::Color kBoostLit{1.0f, 0.55f, 0.1f, 1.0f};
} // namespace

void LevelHudReadout::FormatTime(float seconds, char* out, int size)
{
    game::BestTimes::FormatTime(seconds, out, size);
}

void LevelHudReadout::Start()
{
    const host::HostSettings* settings = host::Platform().settings;
    // Only the exact value "mph" selects miles; no settings or another value means km/h.
    m_mph = settings != nullptr && settings->GetString("speed-unit", "kmh") == "mph";
    Show(unitText, m_mph ? "mph" : "km/h");
}

// Tried again from Update until session, level record and scene all exist, and not after that, so
// the checkpoint list is not filled twice.
void LevelHudReadout::ReadLevel()
{
    const LevelManager_734* session = LevelManager_734::Instance();
    const Level* record = LevelManager_734::CurrentLevelRecord();
    const host::Scene* scene = GetGameObject().GetScene();
    if (session == nullptr || record == nullptr || scene == nullptr)
        return;
    m_levelRead = true;
    std::string error;
    if (const auto level = LevelOf(scene->name, LevelManager_734::m_currentLevel, error))
    {
        // FormatTime is given 16 bytes, so the time has at most 15 characters; with "par " and the
        // terminator that is 20 of these 32 bytes.
        char par[32];
        char time[16];
        FormatTime(level->parTime, time, sizeof time);
        std::snprintf(par, sizeof par, "par %s", time);
        Show(parText, par);
        m_coinTotal = static_cast<int>(level->coins.size());
    }
    if (host::GameObject* mission = record->MissionObject.Get())
        if (host::GameObject* group = mission->FindChild("Checkpoints"))
            for (host::GameObject* checkpoint : group->Children())
                if (auto* detect = checkpoint->GetComponent<CheckPointDetect>())
                    m_checkpoints.emplace_back(detect);
}

void LevelHudReadout::FindCar()
{
    ChaseCamera* chase = camera.Get();
    ChaseTargetData* target = chase != nullptr ? chase->target.Get() : nullptr;
    if (target == m_seenTarget)
        return; // looked up once per target: a car without a controller is not searched every frame
    m_seenTarget = target;
    // Goes up to the root before searching down, so the controller and boost are found even on
    // another branch of the car than the chase target.
    host::GameObject* root = target != nullptr ? target->GetGameObject().Root() : nullptr;
    if (root == nullptr)
        return;
    m_car = host::Handle<Kestrel::VehicleController>(root->GetComponentInChildren<Kestrel::VehicleController>());
    m_boost = host::Handle<Kestrel::VehicleBoost>(root->GetComponentInChildren<Kestrel::VehicleBoost>());
}

// An empty handle is skipped, so a label may be left unset.
void LevelHudReadout::Show(host::Handle<host::Text>& label, const char* text)
{
    if (host::Text* t = label.Get())
        t->text.assign(text);
}

void LevelHudReadout::Update()
{
    const CanvasControl_734* panels = canvas.Get();
    const int panel = panels != nullptr ? panels->m_currentPanel : kPlayPanel;
    const LevelManager_734* session = LevelManager_734::Instance();
    // Time is added only while the play panel is current, so countdown and pause do not count.
    if (!m_stopped)
    {
        // The session holds a pending result from the moment of the finish or the fall; its panel
        // follows seconds later.
        const int pending = session != nullptr ? session->optionNumber : kNoResult;
        // A missing session has to read as kNoResult: kFailed is 0, so a zero default would pass
        // for a failure and stop the clock. The frame that sees the result adds no time.
        if (pending == kSucceeded || pending == kFailed || panel == kSuccessPanel || panel == kFailurePanel)
        {
            m_stopped = true;
            m_finished = pending == kSucceeded || panel == kSuccessPanel;
        }
        else if (panel == kPlayPanel)
            m_elapsed += GetWorld().GetTime().deltaTime;
    }

    if (!m_levelRead)
        ReadLevel();
    if (!m_hintDone && m_levelRead && panel == kPlayPanel)
    {
        const host::InputDevice device = host::Input()->LastDevice();
        const TouchPlates* touch = plates.Get();
        const bool show = LevelManager_734::m_currentLevel == 0 && m_elapsed < kHintSeconds &&
                          device != host::InputDevice::Touch && (touch == nullptr || !touch->Shown());
        if (host::GameObject* h = hint.Get(); h != nullptr && h->ActiveSelf() != show)
            h->SetActive(show);
        const int line = device == host::InputDevice::Controller ? 1 : 0;
        if (host::Text* text = hintText.Get(); show && text != nullptr && line != m_hintShown)
        {
            m_hintShown = line;
            text->text = line == 1 ? padHint : keysHint;
        }
        // Being hidden is not enough to finish: a touch may hide the hint early, and a later key
        // press can bring it back while time remains.
        m_hintDone = !show && m_elapsed >= kHintSeconds;
    }
    if (m_car.Get() == nullptr)
        FindCar();
    char buffer[32];
    const Kestrel::VehicleController* car = m_car.Get();
    const float metresPerSecond = car != nullptr ? std::fabs(car->speed()) : 0.0f;
    // The sign is dropped, so reversing at 10 m/s reads 36 km/h, just as driving forward does.
    const int speed = static_cast<int>(
        std::lround(metresPerSecond * (m_mph ? kMphPerMetrePerSecond : kKmhPerMetrePerSecond)));
    if (speed != m_shownSpeed)
    {
        m_shownSpeed = speed;
        std::snprintf(buffer, sizeof buffer, "%d", speed);
        Show(speedText, buffer);
    }

    // Redrawn once per tenth: 12.32 and 12.38 both give 123, and 12.45 gives 124 and a new text.
    const int tenths = static_cast<int>(std::floor(m_elapsed * 10.0f));
    if (tenths != m_shownTenths)
    {
        m_shownTenths = tenths;
        FormatTime(m_elapsed, buffer, sizeof buffer);
        Show(timeText, buffer);
    }

    const int coins = session != nullptr ? session->CoinsCounter : 0;
    if (coins != m_shownCoins)
    {
        m_shownCoins = coins;
        std::snprintf(buffer, sizeof buffer, "%d/%d", coins, m_coinTotal);
        Show(coinText, buffer);
    }

    // Counted afresh each frame from the checkpoints' own once flags, so there is no second
    // counter to keep in step.
    int passed = 0;
    for (const host::Handle<CheckPointDetect>& checkpoint : m_checkpoints)
        if (const CheckPointDetect* c = checkpoint.Get(); c != nullptr && c->once)
            ++passed;
    if (passed != m_shownCheckpoints)
    {
        m_shownCheckpoints = passed;
        std::snprintf(buffer, sizeof buffer, "%d/%d", passed, static_cast<int>(m_checkpoints.size()));
        Show(checkpointText, buffer);
    }

    const Kestrel::VehicleBoost* boost = m_boost.Get();
    // No boost component counts as unlit; the label's wording stays and only its colour changes.
    const int lit = boost != nullptr && boost->Boost ? 1 : 0;
    if (lit != m_shownBoost)
    {
        m_shownBoost = lit;
        if (host::Text* t = boostText.Get())
            t->color = lit != 0 ? kBoostLit : kBoostIdle;
    }
}

} // namespace scenes
