/*
 * Plays a parsed script against a running GameHost, one command at a time, and reports the first
 * that fails. Run passes each command to Execute, which answers with a message, empty for success.
 * Waits go through RunFramesUntil, which gives up at the time limit or a quit; presses, loads,
 * focus changes and slider drags run one frame themselves, while checks, holds and releases run
 * none. A check therefore sees the state the last frame left, so it belongs after the wait that
 * lets the effect happen.
 */
#include "app/ScriptRunner.h"

#include "host/ui/KeyCode.h"

#include "app/GameHost.h"
#include "app/ScriptFields.h"
#include "host/audio/AudioSettings.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/core/text/TextFormat.h"
#include "host/platform/AnalyticsSink.h"
#include "host/platform/AppServices.h"
#include "host/platform/FileHelpers.h"
#include "host/platform/KeyValueStore.h"
#include "host/platform/PlatformRuntime.h"
#include "host/render/Renderer.h"
#include "host/ui/InputRig.h"
#include "host/ui/KeyCode.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"
#include "vehicle/VehicleController.h"

#include <cmath>
#include <functional>
#include <ostream>

namespace app
{

namespace
{
// A run without --seconds still ends: an hour of simulated time is far past any script here.
constexpr double kDefaultLimit = 3600.0;

// Quotes and backslashes get a backslash and control characters become spaces, so a line break
// inside an event cannot break the JSON string.
std::string JsonString(const std::string& s)
{
    std::string out = "\"";
    for (char c : s)
    {
        if (c == '"' || c == '\\')
            out += '\\';
        // The cast matters where char is signed: UTF-8 bytes above 127 would count as negative and
        // be blanked.
        if (static_cast<unsigned char>(c) < 0x20)
        {
            out += ' ';
            continue;
        }
        out += c;
    }
    return out + "\"";
}
} // namespace

// The host and the stream are held by reference, so both have to outlive the runner.
ScriptRunner::ScriptRunner(GameHost& host, std::ostream& out, std::optional<double> secondsLimit)
    : m_host(host), m_out(out), m_limit(secondsLimit.value_or(kDefaultLimit))
{
}

// The condition is tested first, so a wait of 0 runs no frame, and a wait that ends just as the
// limit is reached still succeeds. The limit is measured on the host's clock for the whole run,
// not per wait.
bool ScriptRunner::RunFramesUntil(const std::function<bool()>& done)
{
    while (!done())
    {
        if (m_host.RealSeconds() >= m_limit || m_host.QuitRequested())
            return false;
        m_host.Frame();
    }
    return true;
}

// Both ways end the text with a newline; only the file write can report failure.
bool ScriptRunner::WriteOrPrint(const std::string& file, const std::string& text)
{
    if (file.empty())
    {
        m_out << text << "\n";
        return true;
    }
    return host::WriteFileAtomic(file, text + "\n");
}

void ScriptRunner::Pad(int button, bool held)
{
    host::InputRig& rig = m_host.Input();
    // Start also acts as Escape and Back as R, on press and on release alike, so the second key
    // goes up with the button.
    const int also = button == host::KeyCode::PadStart  ? host::KeyCode::Escape
                     : button == host::KeyCode::PadBack ? host::KeyCode::R
                                                        : host::KeyCode::None;
    for (const int code : {button, also})
        if (code != host::KeyCode::None)
            held ? rig.PressKey(code) : rig.ReleaseKey(code);
    // Only a press marks the controller as the device in use; a release leaves that as it was.
    if (held)
        rig.NoteDevice(host::InputDevice::Controller);
}

ScriptOutcome ScriptRunner::Run(const std::vector<ScriptCommand>& commands)
{
    host::LogCapture log;
    // The capture lives on this function's stack, so m_log is cleared on both ways out. It also
    // means that expect log finds only lines logged after this point.
    m_log = &log;
    for (const ScriptCommand& command : commands)
    {
        std::string failure = Execute(command);
        if (!failure.empty())
        {
            m_log = nullptr;
            return {false, "line " + std::to_string(command.line) + ": " + failure};
        }
    }
    m_log = nullptr;
    return {true, {}};
}

std::string ScriptRunner::Execute(const ScriptCommand& c)
{
    host::World& world = m_host.World();
    host::KeyValueStore& store = m_host.Platform().Store();
    const auto ended = [&] { return "the run ended (--seconds or quit) before " + std::string(c.op == ScriptOp::WaitReal ? "wait-real" : "the wait") + " finished"; };
    switch (c.op)
    {
    case ScriptOp::WaitGame: {
        // The microsecond of slack keeps small rounding in the clock from costing an extra frame:
        // wait 0.5 at 60 frames a second and normal speed ends after 30. While the game is paused
        // this time stands still, and only the limit or a quit ends the wait.
        const double target = world.GetTime().time + c.number;
        return RunFramesUntil([&] { return world.GetTime().time + 1e-6 >= target; }) ? "" : ended();
    }
    case ScriptOp::WaitReal: {
        const double target = m_host.RealSeconds() + c.number;
        return RunFramesUntil([&] { return m_host.RealSeconds() + 1e-6 >= target; }) ? "" : ended();
    }
    case ScriptOp::WaitFrames: {
        const auto target = world.GetTime().frameCount + static_cast<std::int64_t>(c.number);
        return RunFramesUntil([&] { return world.GetTime().frameCount >= target; }) ? "" : ended();
    }
    case ScriptOp::Press:
    {
        // As a finger would: a button under a popup or an overlay is refused.
        std::string why;
        if (!host::UiSystem::PressButtonAsFinger(world, c.name, &why))
            return why;
        m_host.Frame();
        return "";
    }
    case ScriptOp::Axis:
        m_host.Input().SetAxis(c.name, static_cast<float>(c.number));
        return "";
    case ScriptOp::KeyPress:
        // The key is down for exactly one frame and up again before the next command.
        m_host.Input().PressKey(static_cast<int>(c.number));
        m_host.Frame();
        m_host.Input().ReleaseKey(static_cast<int>(c.number));
        return "";
    case ScriptOp::KeyHold:
        // No frame runs here, so the key first counts in the next command that runs one. It stays
        // down across commands until key release or focus lost.
        m_host.Input().PressKey(static_cast<int>(c.number));
        return "";
    case ScriptOp::KeyRelease:
        m_host.Input().ReleaseKey(static_cast<int>(c.number));
        return "";
    case ScriptOp::PadPress:
        Pad(static_cast<int>(c.number), true);
        m_host.Frame();
        Pad(static_cast<int>(c.number), false);
        return "";
    case ScriptOp::PadHold:
        Pad(static_cast<int>(c.number), true);
        return "";
    case ScriptOp::PadRelease:
        Pad(static_cast<int>(c.number), false);
        return "";
    case ScriptOp::Load:
    case ScriptOp::LoadOver:
        if (!world.LoadScene(c.name, c.op == ScriptOp::Load ? host::LoadSceneMode::Single : host::LoadSceneMode::Additive))
            return "scene \"" + c.name + "\" is not in the catalogue";
        m_host.Frame();
        return "";
    case ScriptOp::ExpectScene: {
        const std::string found = world.ActiveScene() ? world.ActiveScene()->name : "(none)";
        return found == c.name ? "" : "expected scene \"" + c.name + "\", found \"" + found + "\"";
    }
    case ScriptOp::ExpectPanel:
        return world.Find(c.name) != nullptr ? "" : "expected an active object \"" + c.name + "\", found none";
    case ScriptOp::ExpectText: {
        host::GameObject* object = world.Find(c.name);
        host::Text* label = object ? object->GetComponent<host::Text>() : nullptr;
        // A missing object and an object without a Text get the same message.
        if (label == nullptr)
            return "expected a text label on an active object \"" + c.name + "\", found none";
        return label->text == c.text ? "" : "expected text \"" + c.text + "\" on \"" + c.name + "\", found \"" + label->text + "\"";
    }
    case ScriptOp::ExpectKey: {
        std::string found = "no such key";
        bool matches = false;
        // An int key reads back the same whatever default is asked for; a float key does not.
        if (store.HasKey(c.name) && store.GetInt(c.name, 1) == store.GetInt(c.name, 2))
        {
            // An int key is compared exactly, so a stored 3 matches 3 but not 3.2.
            const int value = store.GetInt(c.name);
            found = std::to_string(value);
            matches = value == c.number;
        }
        else if (store.HasKey(c.name))
        {
            const float value = store.GetFloat(c.name);
            found = host::FormatFloat(value);
            // The tolerance grows with the expected number: 0.0001 up to 1, then in proportion, so
            // 20000 accepts a difference of 2.
            matches = std::abs(value - c.number) <= 1e-4 * std::max(1.0, std::abs(c.number));
        }
        return matches ? "" : "expected key \"" + c.name + "\" = " + c.text + ", found " + found;
    }
    case ScriptOp::FocusLost:
    case ScriptOp::FocusGained:
        // What the window does when it loses or gets the focus.
        if (c.op == ScriptOp::FocusLost)
            m_host.Input().ReleaseAll();
        // By now a loss of focus has let go of the held keys, and focus gained does not press them
        // again, so a script has to repeat its holds.
        m_host.Platform().App().Raise(c.op == ScriptOp::FocusLost ? host::AppEvent::FocusLost
                                                                  : host::AppEvent::FocusGained);
        m_host.Frame();
        return "";
    case ScriptOp::Slider:
        if (!host::UiSystem::DragSlider(world, c.name, static_cast<float>(c.number)))
            return "no active, interactable slider named \"" + c.name + "\"";
        m_host.Frame();
        return "";
    case ScriptOp::ExpectInactive: {
        // The extra argument includes inactive objects in the search, so a missing object and an
        // active one get different messages.
        const host::GameObject* object = world.Find(c.name, true);
        if (object == nullptr)
            return "expected an inactive object \"" + c.name + "\", found no object of that name";
        return !object->ActiveInHierarchy() ? "" : "expected \"" + c.name + "\" inactive, found it active";
    }
    case ScriptOp::ExpectVolume: {
        const float heard = host::AudioSettings::AudibleVolume();
        return std::fabs(heard - c.number) <= 1e-3 ? ""
                                                   : "expected volume " + host::FormatFloat(static_cast<float>(c.number)) +
                                                         ", found " + host::FormatFloat(heard);
    }
    case ScriptOp::ExpectCarSpeed:
    case ScriptOp::ExpectCarPose: {
        const Kestrel::VehicleController* car = world.FindObjectOfType<Kestrel::VehicleController>();
        if (car == nullptr)
            return "expected a player car, found none";
        if (c.op == ScriptOp::ExpectCarSpeed)
        {
            // The sign is dropped, so reversing at 5 m/s also meets expect car speed 5.
            const float speed = std::fabs(car->speed());
            return std::fabs(speed - c.numbers[0]) <= c.numbers[1]
                       ? ""
                       : "expected car speed " + host::FormatFloat(static_cast<float>(c.numbers[0])) + " m/s, found " +
                             host::FormatFloat(speed);
        }
        // The position is that of the root of the car's hierarchy, not of the object that carries
        // the controller.
        const host::Vector3 at = car->GetGameObject().Root()->GetTransform().Position();
        const host::Vector3 want{static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]),
                                 static_cast<float>(c.numbers[2])};
        // This is one straight-line distance, not a check per axis: an error of 0.3 on each axis
        // is about 0.52 and fails the default 0.5.
        return host::Vector3::Distance(at, want) <= c.numbers[3]
                   ? ""
                   : "expected car pose near " + host::FormatFloat(want.x) + " " + host::FormatFloat(want.y) + " " +
                         host::FormatFloat(want.z) + ", found " + host::FormatFloat(at.x) + " " +
                         host::FormatFloat(at.y) + " " + host::FormatFloat(at.z);
    }
    case ScriptOp::ExpectField: {
        const host::GameObject* object = world.Find(c.name, true);
        if (object == nullptr)
            return "expected an object \"" + c.name + "\" for its field " + c.text + ", found none";
        const FieldReading reading = ReadField(*object, c.text);
        if (!reading.value)
            return reading.problem;
        const double want = c.numbers[0];
        return std::fabs(*reading.value - want) <= c.numbers[1]
                   ? ""
                   : "expected " + c.name + " " + c.text + " = " + host::FormatFloat(static_cast<float>(want)) +
                         ", found " + host::FormatFloat(static_cast<float>(*reading.value));
    }
    case ScriptOp::ExpectLog:
        return m_log != nullptr && m_log->ContainsSubstring(c.text) ? "" : "expected a log line containing \"" + c.text + "\", found none";
    case ScriptOp::DumpStore:
        return WriteOrPrint(c.name, store.DumpJson()) ? "" : "could not write " + c.name;
    case ScriptOp::DumpAnalytics: {
        std::string json = "[";
        for (const std::string& event : m_host.Events().Events())
        {
            // json starts as "[", one character, so a greater length means an event is already in
            // it.
            if (json.size() > 1)
                json += ',';
            json += JsonString(event);
        }
        return WriteOrPrint(c.name, json + "]") ? "" : "could not write " + c.name;
    }
    case ScriptOp::Screenshot:
        // A run that cannot take the picture logs the skip and passes, so one script serves
        // windowed and headless runs alike.
        if (!m_host.Renderer().Screenshot(c.name))
            host::LogInfo("screenshot " + c.name + " skipped: no renderer in this run");
        return "";
    case ScriptOp::Print:
        m_out << c.text << "\n";
        return "";
    }
    // Every case above returns, so only a value outside the enum gets here.
    return "";
}

} // namespace app
