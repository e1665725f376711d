// LevelHud: panels, buttons and driving controls of a level scene.
#include "scenes/LevelHud.h"

#include "scenes/LevelBestTime.h"
#include "scenes/LevelGhostRestart.h"
#include "scenes/LevelHudPaidCoins.h"
#include "scenes/LevelHudReadout.h"
#include "scenes/LevelKeys.h"
#include "scenes/TouchPlates.h"
#include "scenes/UiBuilders.h"

#include "game/CanvasControl_734.h"
#include "game/PauseOnFocusLoss.h"
#include "game/StuntsCalculator.h"

#include "host/core/World.h"
#include "host/platform/HostSettings.h"
#include "host/platform/Services.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/FocusNavigator.h"
#include "host/ui/Image.h"
#include "host/ui/KeyBindings.h"
#include "host/ui/KeyCode.h"
#include "host/ui/PadBindings.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"
#include "host/ui/draw/TouchControl.h"

namespace scenes
{

namespace
{
using host::Vector2;

constexpr host::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr host::Color kControlPlate{1.0f, 1.0f, 1.0f, 0.25f};
constexpr host::Color kHudPlate{0.02f, 0.03f, 0.06f, 0.55f};
constexpr float kControl = 150.0f; // finger-sized driving controls (reference pixels)
constexpr float kMargin = 40.0f;   // from the screen's edges
constexpr float kGap = 30.0f;      // between neighbouring controls
// The room the instruments need to stay clear of the corners' buttons and the thumbs' clusters on
// any window from 4:3 on: the top row spans 510 wide and 140 down, speed and boost 152 up.
constexpr host::Vector2 kInstrumentsRoom{850.0f, 380.0f};

// A binding that survives the controller going away first (it never does; the scene goes as one).
std::function<void()> Bind(CanvasControl_734& canvas, void (CanvasControl_734::*op)())
{
    return [handle = host::Handle<CanvasControl_734>(&canvas), op]
    {
        if (CanvasControl_734* c = handle.Get())
            (c->*op)();
    };
}

void DriveControl(TouchPlates& plates, host::GameObject& panel, const std::string& name,
                  const std::string& caption, Vector2 anchor, Vector2 position, const std::string& axis,
                  float value, int key)
{
    host::GameObject& object = panel.GetWorld().CreateObject(name, &panel);
    object.SetLayer(panel.Layer());
    auto& rect = object.AddComponent<host::UiRect>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = {kControl, kControl};
    auto& plate = object.AddComponent<host::Image>();
    plate.color = kControlPlate;
    plates.AddImage(plate);
    // Held by the window's pointer layer (any number of fingers at once), fed into the rig the
    // way the keyboard's keys are.
    auto& control = object.AddComponent<host::TouchControl>();
    control.axisName = axis;
    control.axisValue = value;
    control.keyCode = key;
    plates.AddText(MakeText(object, name + "Label", caption, {{0.5f, 0.5f}, {}, {kControl, kControl}}, 48));
}

// The first level's lines of keys, as the player has them bound: "Left/Right steer   ...".
std::string KeysHint(const host::KeyBindings& keys)
{
    using K = host::KeyBindings;
    auto pair = [&](int left, int right)
    {
        return host::KeyBindings::KeyLabel(keys.Key(left, 0)) + "/" + host::KeyBindings::KeyLabel(keys.Key(right, 0));
    };
    auto one = [&](int action) { return host::KeyBindings::KeyLabel(keys.Key(action, 0)); };
    return pair(K::SteerLeft, K::SteerRight) + " steer   " + pair(K::Throttle, K::Brake) + " drive   " +
           one(K::Handbrake) + " handbrake   " + one(K::Boost) + " boost\n" + one(K::ResetCar) + " reset   " +
           (keys.Key(K::PauseGame, 0) != host::KeyCode::None ? one(K::PauseGame) + " or " : std::string()) +
           "Esc pause   " + one(K::Restart) + " restart   " + one(K::Mute) + " mute";
}

// The same for the pad: the sticks and triggers, and the buttons as bound ("-" actions left out).
std::string PadHint(const host::PadBindings& pad)
{
    using K = host::KeyBindings;
    std::string line = "Left stick steer   RT/LT drive";
    const struct
    {
        int action;
        const char* what;
    } buttons[] = {{K::Handbrake, "handbrake"}, {K::Boost, "boost"},     {K::ResetCar, "reset"},
                   {K::Camera, "camera"},       {K::Restart, "restart"}, {K::Mute, "mute"}};
    int shown = 0;
    for (const auto& b : buttons)
        if (pad.Button(b.action) != host::KeyCode::None)
            line += std::string(++shown == 3 ? "\n" : "   ") + host::PadBindings::ButtonLabel(pad.Button(b.action)) +
                    " " + b.what;
    return line + (shown >= 3 ? "   " : "\n") + "Start pause";
}

// A dark plate behind HUD text, so it reads on every tier's sky and ground.
host::GameObject& Plate(host::GameObject& parent, const std::string& name, const UiPlacement& place)
{
    host::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    object.SetLayer(parent.Layer());
    host::PlaceRect(object, place);
    auto& image = object.AddComponent<host::Image>();
    image.color = kHudPlate;
    image.raycastTarget = false; // the plates never take a press meant for the controls
    return object;
}

host::Handle<host::Text> Readout(host::GameObject& plate, const std::string& name, const UiPlacement& place,
                                 int size, host::Color colour = host::Color::White())
{
    return host::Handle<host::Text>(&MakeText(plate, name, "", place, size, colour));
}

// Speed at the bottom centre, the clock and par at the top centre, coins and checkpoints beside it;
// the top row starts below the 50-point strip a banner ad takes at the top edge. They sit on a canvas
// of their own inside the play panel: it needs only the room of its two rows, so a large UI scale
// grows the instruments where the full-screen panels are already as large as the window allows.
// It draws under the level's canvas, so the loading overlays cover it.
void Instruments(host::GameObject& playPanel, LevelHudReadout& readout)
{
    host::GameObject& panel = playPanel.GetWorld().CreateObject("HudCanvas", &playPanel);
    panel.SetLayer(playPanel.Layer());
    auto& canvas = panel.AddComponent<host::Canvas>();
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.matchWidthOrHeight = 1.0f;
    canvas.layoutSize = kInstrumentsRoom;
    canvas.sortingOrder = -1;
    panel.AddComponent<host::UiRect>().Stretch();
    host::GameObject& clock = Plate(panel, "TimePlate", {{0.5f, 1.0f}, {0.0f, -100.0f}, {200.0f, 80.0f}});
    readout.timeText = Readout(clock, "TimeText", {{0.5f, 0.5f}, {0.0f, 10.0f}, {200.0f, 48.0f}}, 40);
    readout.parText = Readout(clock, "ParText", {{0.5f, 0.5f}, {0.0f, -24.0f}, {200.0f, 26.0f}}, 20,
                              {0.85f, 0.9f, 1.0f, 1.0f});
    host::GameObject& coins = Plate(panel, "CoinPlate", {{0.5f, 1.0f}, {-185.0f, -92.0f}, {140.0f, 60.0f}});
    MakeText(coins, "CoinCaption", "COINS", {{0.5f, 0.5f}, {0.0f, 17.0f}, {140.0f, 22.0f}}, 16,
             {1.0f, 0.82f, 0.2f, 1.0f});
    readout.coinText = Readout(coins, "CoinText", {{0.5f, 0.5f}, {0.0f, -8.0f}, {140.0f, 36.0f}}, 30);
    host::GameObject& gates = Plate(panel, "CheckpointPlate", {{0.5f, 1.0f}, {185.0f, -92.0f}, {140.0f, 60.0f}});
    MakeText(gates, "CheckpointCaption", "CHECKPOINTS", {{0.5f, 0.5f}, {0.0f, 17.0f}, {140.0f, 22.0f}}, 15,
             {0.45f, 0.85f, 1.0f, 1.0f});
    readout.checkpointText = Readout(gates, "CheckpointText", {{0.5f, 0.5f}, {0.0f, -8.0f}, {140.0f, 36.0f}}, 30);
    host::GameObject& speed = Plate(panel, "SpeedPlate", {{0.5f, 0.0f}, {0.0f, 58.0f}, {160.0f, 96.0f}});
    readout.speedText = Readout(speed, "SpeedText", {{0.5f, 0.5f}, {0.0f, 10.0f}, {160.0f, 64.0f}}, 56);
    readout.unitText = Readout(speed, "SpeedUnitText", {{0.5f, 0.5f}, {0.0f, -32.0f}, {160.0f, 24.0f}}, 20,
                               {0.85f, 0.9f, 1.0f, 1.0f});
    // Above the speed, so the bottom row stays between the thumbs' clusters at any UI scale.
    host::GameObject& boost = Plate(panel, "BoostPlate", {{0.5f, 0.0f}, {0.0f, 132.0f}, {130.0f, 40.0f}});
    readout.boostText = Readout(boost, "BoostText", {{0.5f, 0.5f}, {}, {130.0f, 40.0f}}, 24);
    readout.boostText.Get()->text = "BOOST";
}

host::GameObject& PlayPanel(host::GameObject& root, CanvasControl_734& canvas, LevelHudReadout& readout,
                            LevelKeys& keys)
{
    host::GameObject& panel = MakePanel(root, "PlayPanel", false);
    Instruments(panel, readout);
    auto& plates = panel.AddComponent<TouchPlates>();
    keys.pauseButton = host::Handle<host::Button>(
        &MakeButton(panel, "PauseButton", "II", {{1.0f, 1.0f}, {-90.0f, -70.0f}, {110.0f, 90.0f}},
                    Bind(canvas, &CanvasControl_734::GamePauseButton)));
    // The first level tells a keyboard player the keys; the readout hides it after a few seconds.
    // Two lines above the speed, between the thumbs' clusters' rows.
    host::GameObject& hint = Plate(panel, "KeysHint", {{0.5f, 0.0f}, {0.0f, 282.0f}, {900.0f, 64.0f}});
    host::KeyBindings bound; // as kept in the host settings file: the rig may not have read them yet
    host::PadBindings pad;
    if (const host::HostSettings* settings = host::Platform().settings)
    {
        bound.Load(*settings);
        pad.Load(*settings);
    }
    readout.keysHint = KeysHint(bound);
    readout.padHint = PadHint(pad);
    readout.hintText = host::Handle<host::Text>(
        &MakeText(hint, "KeysHintText", readout.keysHint, {{0.5f, 0.5f}, {}, {900.0f, 64.0f}}, 20));
    hint.SetActive(false);
    readout.hint = hint.GetHandle();
    readout.plates = host::Handle<TouchPlates>(&plates);
    // Steering on the left thumb, pedals on the right, as phone racers are held: a grid of
    // finger-sized cells from each bottom corner, so a wide phone only moves the clusters apart.
    const float near = kMargin + kControl * 0.5f; // first cell's centre from the corner
    const float far = near + kControl + kGap;     // second cell's centre
    DriveControl(plates, panel, "SteerLeft", "<", {0.0f, 0.0f}, {near, near}, "Horizontal", -1.0f, 0);
    DriveControl(plates, panel, "SteerRight", ">", {0.0f, 0.0f}, {far, near}, "Horizontal", 1.0f, 0);
    DriveControl(plates, panel, "Accelerate", "GO", {1.0f, 0.0f}, {-near, near}, "Vertical", 1.0f, 0);
    DriveControl(plates, panel, "Brake", "STOP", {1.0f, 0.0f}, {-far, near}, "Vertical", -1.0f, 0);
    DriveControl(plates, panel, "Handbrake", "HB", {1.0f, 0.0f}, {-near, far}, "Jump", 1.0f, 0);
    // The boost and reset plates press those actions themselves, whatever keys the player bound to them.
    DriveControl(plates, panel, "Boost", "N2O", {1.0f, 0.0f}, {-far, far}, "", 0.0f,
                 host::KeyCode::Action0 + host::KeyBindings::Boost);
    DriveControl(plates, panel, "ResetCar", "R", {0.0f, 1.0f}, {near, -near}, "", 0.0f,
                 host::KeyCode::Action0 + host::KeyBindings::ResetCar);
    return panel;
}

host::GameObject& CountdownPanel(host::GameObject& root, CanvasControl_734& canvas)
{
    host::GameObject& panel = MakePanel(root, "CountdownPanel", true);
    host::Text& digit = MakeText(panel, "CountdownText", "", {{0.5f, 0.5f}, {0.0f, 60.0f}, {300.0f, 260.0f}},
                                 200, host::Color::Yellow());
    canvas.STARTTime = host::Handle<host::Text>(&digit);
    return panel;
}

host::GameObject& PausePanel(host::GameObject& root, CanvasControl_734& canvas, LevelKeys& keys)
{
    host::GameObject& panel = MakePanel(root, "PausePanel", false, kDim);
    MakeText(panel, "PauseTitle", "Paused", {{0.5f, 0.5f}, {0.0f, 190.0f}, {600.0f, 100.0f}}, 72);
    keys.resumeButton = host::Handle<host::Button>(
        &MakeButton(panel, "ResumeButton", "Resume", {{0.5f, 0.5f}, {0.0f, 50.0f}, {360.0f, 100.0f}},
                    Bind(canvas, &CanvasControl_734::GamePauseButton)));
    MakeButton(panel, "RestartButtonPause", "Restart", {{0.5f, 0.5f}, {-200.0f, -90.0f}, {360.0f, 100.0f}},
               Bind(canvas, &CanvasControl_734::RestartButton_pause));
    MakeButton(panel, "HomeButtonPause", "Home", {{0.5f, 0.5f}, {200.0f, -90.0f}, {360.0f, 100.0f}},
               Bind(canvas, &CanvasControl_734::HomeButton_pause));
    return panel;
}

// The stunt sub-panel of the success panel: four lines of caption and value, and its calculator.
void StuntResult(host::GameObject& panel)
{
    host::GameObject& stunt = MakePanel(panel, "StuntResult", false);
    auto& calculator = panel.AddComponent<StuntsCalculator>();
    calculator.isStunt = true;
    calculator.Normal = panel.FindChild("NormalResult")->GetHandle();
    calculator.Stunt = stunt.GetHandle();
    struct Line
    {
        const char* caption;
        const char* name;
        host::Handle<host::Text> StuntsCalculator::*label;
    };
    const Line lines[] = {{"Jump", "StuntJumpText", &StuntsCalculator::m_JumpTxt},
                          {"Drift", "StuntDriftText", &StuntsCalculator::m_DriftTxt},
                          {"Flips", "StuntFlipText", &StuntsCalculator::m_FlipTxt},
                          {"Stunt earnings", "StuntEarningText", &StuntsCalculator::m_EarningTxt}};
    for (int i = 0; i < 4; ++i)
    {
        const float y = 140.0f - 48.0f * static_cast<float>(i);
        MakeText(stunt, std::string(lines[i].name) + "Caption", lines[i].caption,
                 {{0.5f, 0.5f}, {-180.0f, y}, {320.0f, 46.0f}}, 34);
        calculator.*lines[i].label = host::Handle<host::Text>(
            &MakeText(stunt, lines[i].name, "", {{0.5f, 0.5f}, {180.0f, y}, {360.0f, 46.0f}}, 38));
    }
}

host::GameObject& SuccessPanel(host::GameObject& root, CanvasControl_734& canvas, LevelHudParts& parts)
{
    host::GameObject& panel = MakePanel(root, "SuccessPanel", false, kDim);
    MakeText(panel, "SuccessTitle", "Level Complete", {{0.5f, 0.5f}, {0.0f, 230.0f}, {800.0f, 100.0f}}, 72,
             host::Color::Yellow());
    // The run's time against the best and the par, under the title.
    parts.bestTimeText =
        &MakeText(panel, "BestTimeText", "", {{0.5f, 0.5f}, {0.0f, 172.0f}, {900.0f, 40.0f}}, 28,
                  {0.85f, 0.95f, 1.0f, 1.0f});
    // The reward lines, or on the stunt level the stunt earnings instead (StuntsCalculator picks).
    host::GameObject& normal = MakePanel(panel, "NormalResult", true);
    MakeText(normal, "RewardCaption", "Reward", {{0.5f, 0.5f}, {-180.0f, 110.0f}, {320.0f, 70.0f}}, 40);
    parts.rewardText =
        &MakeText(normal, "RewardText", "", {{0.5f, 0.5f}, {180.0f, 110.0f}, {360.0f, 70.0f}}, 48);
    MakeText(normal, "RewardCaption2", "Coin bonus", {{0.5f, 0.5f}, {-180.0f, 30.0f}, {320.0f, 70.0f}}, 40);
    parts.rewardText2 =
        &MakeText(normal, "RewardText2", "", {{0.5f, 0.5f}, {180.0f, 30.0f}, {360.0f, 70.0f}}, 48);
    StuntResult(panel);
    // On the stunt park, under the earnings (which are shown, not paid): what the attempt paid.
    parts.paidCoinsText =
        &MakeText(panel, "PaidCoinsText", "", {{0.5f, 0.5f}, {0.0f, -44.0f}, {900.0f, 40.0f}}, 28,
                  {1.0f, 0.85f, 0.3f, 1.0f});
    MakeButton(panel, "NextButton", "Next", {{0.5f, 0.5f}, {-200.0f, -120.0f}, {360.0f, 100.0f}},
               Bind(canvas, &CanvasControl_734::NextButton));
    MakeButton(panel, "RestartButtonSuccess", "Restart", {{0.5f, 0.5f}, {-200.0f, -240.0f}, {360.0f, 100.0f}},
               Bind(canvas, &CanvasControl_734::RestartButton_success));
    MakeButton(panel, "HomeButtonSuccess", "Home", {{0.5f, 0.5f}, {200.0f, -240.0f}, {360.0f, 100.0f}},
               Bind(canvas, &CanvasControl_734::HomeButton_success));
    // Beside the panel's own buttons: a restart with the ghost of the best run to race.
    auto& ghost = panel.AddComponent<LevelGhostRestart>();
    ghost.canvas = host::Handle<CanvasControl_734>(&canvas);
    host::Button& beat = MakeButton(panel, "BeatGhostButton", "Beat your ghost",
                                    {{0.5f, 0.5f}, {200.0f, -120.0f}, {360.0f, 100.0f}},
                                    [offer = host::Handle<LevelGhostRestart>(&ghost)]
                                    {
                                        if (LevelGhostRestart* g = offer.Get())
                                            g->BeatYourGhost();
                                    });
    ghost.button = beat.GetGameObject().GetHandle();
    beat.GetGameObject().SetActive(false);
    return panel;
}

host::GameObject& FailurePanel(host::GameObject& root, CanvasControl_734& canvas)
{
    host::GameObject& panel = MakePanel(root, "FailurePanel", false, kDim);
    MakeText(panel, "FailureTitle", "Level Failed", {{0.5f, 0.5f}, {0.0f, 190.0f}, {800.0f, 100.0f}}, 72,
             host::Color::Red());
    MakeButton(panel, "RestartButtonFail", "Restart", {{0.5f, 0.5f}, {-200.0f, 0.0f}, {360.0f, 100.0f}},
               Bind(canvas, &CanvasControl_734::RestartButton_fail));
    MakeButton(panel, "HomeButtonFail", "Home", {{0.5f, 0.5f}, {200.0f, 0.0f}, {360.0f, 100.0f}},
               Bind(canvas, &CanvasControl_734::HomeButton_fail));
    return panel;
}

host::GameObject& LoadingOverlay(host::GameObject& root, const std::string& name)
{
    host::GameObject& overlay = MakePanel(root, name, false, {0.0f, 0.0f, 0.0f, 0.85f});
    MakeText(overlay, name + "Text", "Loading...", {{0.5f, 0.5f}, {}, {600.0f, 100.0f}}, 56);
    return overlay;
}
} // namespace

LevelHudParts BuildLevelHud(host::World& world)
{
    LevelHudParts parts;
    host::GameObject& root = MakeCanvas(world, "Canvas", 0);
    auto& canvas = root.AddComponent<CanvasControl_734>();
    parts.canvas = &canvas;

    auto& readout = root.AddComponent<LevelHudReadout>();
    readout.canvas = host::Handle<CanvasControl_734>(&canvas);
    parts.readout = &readout;
    auto& keys = root.AddComponent<LevelKeys>();
    keys.canvas = host::Handle<CanvasControl_734>(&canvas);
    host::GameObject& play = PlayPanel(root, canvas, readout, keys);
    host::GameObject& countdown = CountdownPanel(root, canvas);
    host::GameObject& pause = PausePanel(root, canvas, keys);
    host::GameObject& spare = MakePanel(root, "Panel3", false, kDim);
    host::GameObject& success = SuccessPanel(root, canvas, parts);
    auto& paid = root.AddComponent<LevelHudPaidCoins>();
    paid.canvas = host::Handle<CanvasControl_734>(&canvas);
    paid.line = host::Handle<host::Text>(parts.paidCoinsText);
    paid.rewardText = host::Handle<host::Text>(parts.rewardText);
    auto& best = root.AddComponent<LevelBestTime>();
    best.readout = host::Handle<LevelHudReadout>(&readout);
    best.line = host::Handle<host::Text>(parts.bestTimeText);
    parts.bestTime = &best;
    host::GameObject& failure = FailurePanel(root, canvas);
    canvas.m_Panels = {play.GetHandle(),   countdown.GetHandle(), pause.GetHandle(),  spare.GetHandle(),
                       {} /* 4: unused */, success.GetHandle(),   failure.GetHandle()};
    canvas.m_currentPanel = 1; // the countdown panel is the one authored visible
    // Keys and the pad over the pause and result panels; the driving panel's arrows steer instead.
    root.AddComponent<host::FocusNavigator>().quietPanels = {play.GetHandle(), countdown.GetHandle()};
    canvas.Quality_loading = LoadingOverlay(root, "Quality_loading").GetHandle();
    canvas.Quality_loading1 = LoadingOverlay(root, "Quality_loading1").GetHandle();

    root.AddComponent<PauseOnFocusLoss>().canvas = host::Handle<CanvasControl_734>(&canvas);
    return parts;
}

} // namespace scenes
