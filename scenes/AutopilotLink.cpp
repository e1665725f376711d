// AutopilotLink: attaching the autopilot to the spawned car and logging the run.
#include "scenes/AutopilotLink.h"

#include "scenes/AutopilotPlan.h"
#include "scenes/LevelLibrary.h"

#include "game/Autopilot.h"
#include "game/CanvasControl_734.h"
#include "game/LevelManager_734.h"

#include "host/core/Component.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Scene.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"
#include "vehicle/VehicleStandardInput.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace scenes
{

namespace
{
// Drives one level run and reports it. Every frame Update first tries to attach an Autopilot to
// the spawned car, then Watch compares the session, the canvas and the car with the values seen
// last and writes a line for what changed. The outcome leaves Running once, when a result panel
// shows or when no car turned up within the grace frames, and is then kept for AutopilotOutcomeOf
// to read. Watching goes on with a null log, so a silent run still gets its outcome.
class AutopilotRun : public host::ComponentOf<AutopilotRun>
{
public:
    std::ostream* log = nullptr;
    AutopilotOutcome outcome = AutopilotOutcome::Running;

    void Update() override
    {
        LevelManager_734* session = LevelManager_734::Instance();
        // The counter is last in the condition, so it advances only while there is no pilot and no
        // outcome. Updates 1 to 120 keep trying and the 121st gives up. It also counts frames
        // without a session, so a scene that never gets one ends here too.
        if (m_pilot == nullptr && outcome == AutopilotOutcome::Running && ++m_framesWithoutCar > kGraceFrames)
        {
            // The car is spawned in the session's first frame; this long without one, there is none.
            outcome = AutopilotOutcome::NothingToDrive;
            const std::string why = session == nullptr ? "no level session" : "no playable level or car";
            host::LogError("autopilot: nothing to drive in " + GetWorld().ActiveScene()->name + ": " + why);
            return;
        }
        if (session == nullptr)
            return;
        if (m_pilot == nullptr)
            Attach(*session);
        Watch(*session);
    }

private:
    // Compares addresses, not contents: the current record is an element of m_level, and two
    // levels with equal data must not be confused. Gives -1 when no element matches, which Attach
    // takes as not ready.
    int CurrentIndex(const LevelManager_734& session) const
    {
        const Level* record = LevelManager_734::CurrentLevelRecord();
        for (std::size_t i = 0; i < session.m_level.size(); ++i)
            if (&session.m_level[i] == record)
                return static_cast<int>(i);
        return -1;
    }

    void Attach(const LevelManager_734& session)
    {
        auto* input = GetWorld().FindObjectOfType<Kestrel::VehicleStandardInput>();
        const host::Scene* scene = GetWorld().ActiveScene();
        const int index = CurrentIndex(session);
        if (input == nullptr || scene == nullptr || index < 0)
            return; // the car is spawned in the session's first frame; try again next frame
        std::string error;
        const auto definition = LevelOf(scene->name, index, error);
        // m_pilot stays null, so Update tries again next frame until the grace frames run out.
        if (!definition)
            return;
        const game::LevelDefinition& level = *definition;
        // Setting m_pilot ends the attempts, so everything that can still turn the attachment down
        // has to come before this line.
        m_pilot = &input->GetGameObject().AddComponent<Autopilot>();
        m_pilot->path = level.path;
        // The plan is optional: without a usable one the pilot keeps the path alone, and error
        // holds the reason for the warning.
        if (std::optional<AutopilotPlan> plan = LoadAutopilotPlan(level, error))
        {
            m_pilot->speeds = std::move(plan->speeds);
            m_pilot->boost = std::move(plan->boost);
        }
        else
            host::LogWarning("autopilot: " + error + "; driving at cruise speed");
        m_input = host::Handle<Kestrel::VehicleStandardInput>(input);
        // Starts from the car's present reset position, so the spawn point itself is not counted
        // as a checkpoint.
        m_lastReset = input->m_pos;
        m_parTime = level.parTime;
        Say("autopilot on " + scene->name + " level " + std::to_string(index) + " \"" + level.name +
            "\" (par " + Seconds(level.parTime) + ")");
    }

    // Each block keeps the last value seen in a member and speaks only when it differs, so an
    // event that lasts many frames gives one line. Changes between two frames merge: two coins
    // taken at once give a single line with the new total.
    void Watch(const LevelManager_734& session)
    {
        const CanvasControl_734* canvas = session.m_canCon.Get();
        // Minus one stands for no canvas and matches none of the panel numbers tested below.
        const int panel = canvas != nullptr ? canvas->m_currentPanel : -1;
        const float now = GetWorld().GetTime().time;
        if (const host::Text* countdown = CountdownLabel(); countdown && panel == 1 && countdown->text != m_countdown)
        {
            m_countdown = countdown->text;
            Say("countdown ", m_countdown);
        }
        // The clock starts the first time panel 0 shows. A negative m_startTime means it has not,
        // so coming back to this panel later neither restarts the time nor logs again.
        if (panel == 0 && m_startTime < 0.0f)
        {
            m_startTime = now;
            Say("go");
        }
        // A checkpoint shows as a move of the car's reset position by more than 0.5. The reference
        // moves only when one is counted, so small shifts add up: from 10.0 to 10.4 along one axis
        // is ignored, and 10.6 then counts.
        if (const auto* input = m_input.Get();
            input != nullptr && host::Vector3::Distance(input->m_pos, m_lastReset) > 0.5f)
        {
            m_lastReset = input->m_pos;
            ++m_checkpoints;
            Say("checkpoint ", m_checkpoints);
        }
        if (session.CoinsCounter != m_coins)
        {
            m_coins = session.CoinsCounter;
            Say("coin ", m_coins);
        }
        if (m_pilot != nullptr && m_pilot->Resets() != m_resets)
        {
            m_resets = m_pilot->Resets();
            Say("reset ", m_resets);
        }
        // Only 1 and 0 are reported, as finish and failure; any other value, such as the initial
        // 2, is just remembered.
        if (session.optionNumber != m_option)
        {
            m_option = session.optionNumber;
            if (m_option == 1)
                Say("finish in ", Seconds(now - m_startTime), " (par ", Seconds(m_parTime), ")");
            else if (m_option == 0)
                Say("failed");
        }
        // The outcome waits for the result panel, not for optionNumber above, so the reward labels
        // are read while that panel is up. Testing for Running makes it happen once.
        if (panel == 5 && outcome == AutopilotOutcome::Running)
        {
            outcome = AutopilotOutcome::Finished;
            const host::Text* reward = session.m_RewardText.Get();
            const host::Text* bonus = session.m_RewardText2.Get();
            Say("reward ", reward ? reward->text : std::string("?"), " + coin bonus ",
                bonus ? bonus->text : std::string("?"));
        }
        else if (panel == 6 && outcome == AutopilotOutcome::Running)
        {
            outcome = AutopilotOutcome::Failed;
            Say("failure panel");
        }
    }

    // The HUD's countdown label, looked up once and then held by handle: the watcher runs every frame.
    const host::Text* CountdownLabel()
    {
        if (const host::Text* held = m_countdownLabel.Get())
            return held;
        // Until a label is found the handle stays empty and the search repeats on the next call;
        // it also runs again if the held label is destroyed.
        m_countdownLabel = host::Handle<host::Text>(host::UiSystem::FindText(GetWorld(), "CountdownText"));
        return m_countdownLabel.Get();
    }

    static std::string Seconds(float s)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(s));
        return text;
    }

    // Writes one line made of pieces; nothing is formatted for a silent run, so watching costs no
    // allocation there.
    template <class... Pieces> void Say(const Pieces&... pieces)
    {
        if (log == nullptr)
            return;
        // The time is padded to seven characters so the lines align: 3.5 gives "[   3.50] ". Each
        // line ends with a flush, which lets a reader follow the run live.
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "[%7.2f] ", static_cast<double>(GetWorld().GetTime().time));
        *log << stamp;
        (*log << ... << pieces) << std::endl;
    }

    static constexpr int kGraceFrames = 120;

    Autopilot* m_pilot = nullptr;
    int m_framesWithoutCar = 0;
    host::Handle<Kestrel::VehicleStandardInput> m_input;
    host::Handle<host::Text> m_countdownLabel;
    host::Vector3 m_lastReset;
    std::string m_countdown;
    float m_startTime = -1.0f;
    float m_parTime = 0.0f;
    int m_checkpoints = 0;
    int m_coins = 0;
    int m_resets = 0;
    int m_option = 2;
};
} // namespace

// A second call in the same world changes nothing: the first run and its log stream stay in use.
void EnableAutopilot(host::World& world, std::ostream* log)
{
    if (world.FindObjectOfType<LevelManager_734>() == nullptr)
        return; // not a level scene
    if (world.FindObjectOfType<AutopilotRun>() != nullptr)
        return;
    world.CreateObject("Autopilot").AddComponent<AutopilotRun>().log = log;
}

AutopilotOutcome AutopilotOutcomeOf(const host::World& world)
{
    const AutopilotRun* run = world.FindObjectOfType<AutopilotRun>();
    return run != nullptr ? run->outcome : AutopilotOutcome::NotRunning;
}

} // namespace scenes
