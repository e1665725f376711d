// MainMenuPanels: the main, mode, environment, settings and exit panels, the coin bar and overlays.
#include "menu/MainMenuParts.h"

#include "menu/ControlsPage.h"
#include "menu/DisplayChoice.h"
#include "menu/FreeModeDrive.h"
#include "menu/GraphicsChoice.h"
#include "menu/LoadingProgressBar.h"
#include "menu/MenuArt.h"
#include "menu/UiScaleChoice.h"

#include "host/audio/AudioSource.h"
#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/FocusNavigator.h"
#include "host/ui/Image.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"

namespace menu
{

namespace
{
// Anchors are fractions of the parent with y going up, so 1.0 is the top edge. Offsets from kTop
// are therefore negative and those from kBottom positive, or the widget would leave the screen.
constexpr host::Vector2 kTop{0.5f, 1.0f};
constexpr host::Vector2 kBottom{0.5f, 0.0f};
constexpr host::Vector2 kCentre{0.5f, 0.5f};

// The number is the slot in m_Panels and also the number passed to ChangeToSpecific, so both sides
// must agree. The vector has to be sized before this runs, because the index is not checked;
// BuildMainMenu does that ahead of the builders.
void SetPanel(MainMenuScript_734& menu, int number, host::GameObject& panel)
{
    menu.m_Panels[static_cast<std::size_t>(number)] = panel.GetHandle();
}

// A big card button with a second, smaller line under its caption.
host::Button& CardButton(host::GameObject& parent, const std::string& name, const std::string& caption,
                         const std::string& hint, host::Vector2 position, host::Vector2 size,
                         host::Color face, std::function<void()> onClick)
{
    // The click handler goes through MakeButton like that of a plain button, so callers can still
    // add further listeners to the returned button.
    host::Button& button =
        MakeButton(parent, name, caption, {kCentre, position, size}, face, std::move(onClick));
    // Without a label the caption simply keeps its default look, and the hint below is still made.
    if (host::Text* label = ButtonLabel(button))
    {
        label->fontSize = 40;
        // The caption moves 26 up and the hint sits 40 down, which keeps the two lines apart
        // inside one card.
        label->GetGameObject().GetComponent<host::UiRect>()->anchoredPosition = {0.0f, 26.0f};
    }
    // The hint is 30 narrower than the card, 15 on each side: a 380 wide card gives it 350, a 280
    // wide one 250.
    MakeLabel(button.GetGameObject(), name + "Hint", hint, {kCentre, {0.0f, -40.0f}, {size.x - 30.0f, 60.0f}},
              26, {1.0f, 1.0f, 1.0f, 0.85f});
    return button;
}

// Call this before adding the dialog's texts and buttons: later siblings are drawn over earlier
// ones, so a box made last would cover them.
host::Image& Dialog(host::GameObject& panel, const std::string& name, host::Vector2 size)
{
    return MakePicture(panel, name, {kCentre, {0.0f, 0.0f}, size}, ButtonFace(), theme::kDialog, true);
}

// A bar that fills from the left over seconds of real time while its overlay shows.
void ProgressBar(host::GameObject& overlay, const std::string& name, float y, float seconds)
{
    // Track and fill share one place and size. The track is made first so that the growing fill
    // covers it.
    MakePicture(overlay, name + "Track", {kCentre, {0.0f, y}, {560.0f, 22.0f}}, nullptr,
                {1.0f, 1.0f, 1.0f, 0.18f});
    host::Image& fill =
        MakePicture(overlay, name + "Fill", {kCentre, {0.0f, y}, {560.0f, 22.0f}}, nullptr, theme::kAccent);
    // The component sits on the overlay, not on the fill, and reaches the fill through a handle.
    // The caller passes the duration and should use the constant the controller waits for, or the
    // bar and the wait drift apart.
    auto& bar = overlay.AddComponent<LoadingProgressBar>();
    bar.fill = host::Handle<host::Image>(&fill);
    bar.seconds = seconds;
}
} // namespace

// The line is 80 high and centred 60 below the top edge, so it takes up the strip from 20 to 100.
// Panel content has to start below that.
host::Text& PanelTitle(host::GameObject& panel, const std::string& name, const std::string& text)
{
    return MakeLabel(panel, name, "<b>" + text + "</b>", {kTop, {0.0f, -60.0f}, {900.0f, 80.0f}}, 52,
                     theme::kTitle);
}

// Anchored to the corner itself, so it stays there on any screen shape. The margins are 115 - 190
// / 2 = 20 from the left and 58 - 76 / 2 = 20 from the bottom.
host::Button& BackButton(host::GameObject& panel, const std::string& name, std::function<void()> onClick)
{
    host::Button& back = MakeButton(panel, name, "Back", {{0.0f, 0.0f}, {115.0f, 58.0f}, {190.0f, 76.0f}},
                                    theme::kQuiet, std::move(onClick));
    back.isBack = true; // Escape and the pad's B press it
    return back;
}

// This is the one numbered panel here that starts shown, which must match the m_currentPanel of 1
// that BuildMainMenu sets. It gets no backdrop colour, as the car has to be seen through it.
void BuildMainPanel(host::GameObject& canvas, MainMenuScript_734& menu)
{
    const MenuHandle m(&menu);
    host::GameObject& panel = MakePanel(canvas, "MainPanel", true);
    SetPanel(menu, 1, panel);
    // A shade behind the title and one behind the buttons; the turning car stays visible between.
    MakePicture(panel, "MainTitleShade", {kTop, {0.0f, -110.0f}, {4000.0f, 220.0f}}, nullptr,
                {0.0f, 0.0f, 0.0f, 0.35f});
    // Centred at 60 and 120 high, it covers the bottom 120 units, and the small buttons (60 plus
    // or minus 34) lie within it. The width of 4000 is meant to reach past both screen edges.
    MakePicture(panel, "MainButtonShade", {kBottom, {0.0f, 60.0f}, {4000.0f, 120.0f}}, nullptr,
                {0.0f, 0.0f, 0.0f, 0.35f});
    MakeLabel(panel, "GameTitle", "<b>STUNT DRIVE</b>", {kTop, {0.0f, -95.0f}, {1000.0f, 120.0f}}, 96,
              theme::kTitle);
    MakeLabel(panel, "GameSubtitle", "Ramps, loops and big air", {kTop, {0.0f, -175.0f}, {800.0f, 50.0f}},
              32);

    // Spans 150 to 250 above the bottom edge, clear of the shade that ends at 120.
    MakeButton(panel, "PlayButton", "PLAY", {kBottom, {0.0f, 200.0f}, {340.0f, 100.0f}}, theme::kAccent,
               Bind(m, &MainMenuScript_734::MainStartBtn));

    // A member pointer per row lets one loop bind all the buttons, so each operation must take no
    // arguments and return nothing.
    struct Small
    {
        const char* name;
        const char* caption;
        void (MainMenuScript_734::*operation)();
        host::Color face;
    };
    // The order counts: the loop below treats index 4 as the exit button. Adding or moving a row
    // means changing that index, the loop bound and the centring offset too.
    const Small row[] = {
        {"SettingsButton", "Settings", &MainMenuScript_734::SettingButton, theme::kButton},
        {"RateUsButton", "Rate Us", &MainMenuScript_734::RateUsButton, theme::kButton},
        {"MoreAppsButton", "More Games", &MainMenuScript_734::MoreAppsButton, theme::kButton},
        {"PrivacyButton", "Privacy", &MainMenuScript_734::privacy, theme::kQuiet},
        {"ExitButton", "Exit", &MainMenuScript_734::ExitBtn, theme::kDanger},
    };
    // Five across fits the narrowest screen we lay out for (4:3, 960 reference pixels wide).
    for (int i = 0; i < 5; ++i)
    {
        // i - 2 centres the row: x runs -370, -185, 0, 185, 370. With buttons 172 wide that leaves
        // gaps of 13 and a row of 912 units in all.
        host::Button& button =
            MakeButton(panel, row[i].name, row[i].caption,
                       {kBottom, {185.0f * static_cast<float>(i - 2), 60.0f}, {172.0f, 68.0f}}, row[i].face,
                       Bind(m, row[i].operation));
        // Opening the exit dialog is the exit placement of the ads; Escape on the main panel opens it.
        if (i == 4)
        {
            // This listener comes on top of ExitBtn, which MakeButton was given above, so one
            // press runs both operations.
            button.onClick.AddListener(Bind(m, &MainMenuScript_734::quitadd));
            button.isBack = true;
        }
    }
}

// Offers the two ways to play. Free mode stores its mode number at once, while career only leads
// on to the environment panel, and the mode is stored when a tier is picked there.
void BuildModePanel(host::GameObject& canvas, MainMenuScript_734& menu, FreeModeDrive& freeMode)
{
    const MenuHandle m(&menu);
    host::GameObject& panel = MakePanel(canvas, "ModePanel", false, theme::kBackdrop);
    SetPanel(menu, 2, panel);
    PanelTitle(panel, "ModeTitle", "CHOOSE MODE");
    // Mode 1 makes ModeSelectionBtn switch to panel 5, the garage, where the player goes on to the
    // drive.
    host::Button& free =
        CardButton(panel, "FreeModeButton", "FREE MODE", "Roam the stunt park", {-220.0f, 20.0f},
                   {380.0f, 230.0f}, theme::kEasy, Bind(m, &MainMenuScript_734::ModeSelectionBtn, 1));
    // Held weakly like the menu handle, so the listener does nothing once the component is gone.
    const host::Handle<FreeModeDrive> offer(&freeMode);
    free.onClick.AddListener(
        [offer]
        {
            if (FreeModeDrive* f = offer.Get())
                f->Offer();
        });
    CardButton(panel, "CareerButton", "CAREER", "Three tiers, thirty levels", {220.0f, 20.0f},
               {380.0f, 230.0f}, theme::kHard, Bind(m, &MainMenuScript_734::env_selection));
    BackButton(panel, "ModeBackButton", Bind(m, &MainMenuScript_734::Mod_back));
    // Mirrors the back button in the other corner: 135 - 230 / 2 = 20 from the right edge. It
    // calls BackBtn1, while Back calls Mod_back.
    MakeButton(panel, "HomeButton", "Main Menu", {{1.0f, 0.0f}, {-135.0f, 58.0f}, {230.0f, 76.0f}},
               theme::kQuiet, Bind(m, &MainMenuScript_734::BackBtn1));
}

// The cards pass mode numbers, not panel numbers. ModeSelectionBtn stores the mode and maps it to
// a level panel: 4 to panel 7, 2 to panel 3 and 3 to panel 4.
void BuildEnvironmentPanel(host::GameObject& canvas, MainMenuScript_734& menu)
{
    const MenuHandle m(&menu);
    host::GameObject& panel = MakePanel(canvas, "EnvironmentPanel", false, theme::kBackdrop);
    SetPanel(menu, 8, panel);
    PanelTitle(panel, "EnvironmentTitle", "CHOOSE DIFFICULTY");
    // Cards 280 wide at steps of 300 leave gaps of 20, and the row spans -440 to 440, inside the
    // narrowest layout of 960.
    const host::Vector2 card{280.0f, 300.0f};
    // Easy is 4, although it comes first on screen. The number is saved under the mode key and
    // switched on elsewhere, so don't renumber the cards to match their order.
    CardButton(panel, "EasyTierButton", "EASY", "Ten levels to warm up", {-300.0f, 10.0f}, card, theme::kEasy,
               Bind(m, &MainMenuScript_734::ModeSelectionBtn, 4));
    CardButton(panel, "HardTierButton", "HARD", "Ten levels of big jumps", {0.0f, 10.0f}, card, theme::kHard,
               Bind(m, &MainMenuScript_734::ModeSelectionBtn, 2));
    CardButton(panel, "ImpossibleTierButton", "IMPOSSIBLE", "Ten levels for the brave", {300.0f, 10.0f}, card,
               theme::kImpossible, Bind(m, &MainMenuScript_734::ModeSelectionBtn, 3));
    BackButton(panel, "EnvironmentBackButton", Bind(m, &MainMenuScript_734::Env_back));
}

// Lays out volume, graphics, display, UI scale and controls from top to bottom. DisplayChoice and
// UiScaleChoice live as components on this panel; buttons call them through weak handles and they
// get handles to the labels in return.
void BuildSettingsPanel(host::GameObject& canvas, MainMenuScript_734& menu)
{
    const MenuHandle m(&menu);
    host::GameObject& panel = MakePanel(canvas, "SettingsPanel", false, theme::kBackdrop);
    SetPanel(menu, 6, panel);
    PanelTitle(panel, "SettingsTitle", "SETTINGS");
    Dialog(panel, "SettingsBox", {760.0f, 516.0f}); // clear of the title above it
    MakeLabel(panel, "VolumeLabel", "<b>Volume</b>", {kCentre, {0.0f, 215.0f}, {600.0f, 50.0f}}, 34);

    // The slider is put together by hand, so the layer and rect need setting here too. The scene
    // camera leaves the UI layer out, so the slider takes over the layer of its panel.
    host::GameObject& sliderObject = canvas.GetWorld().CreateObject("VolumeSlider", &panel);
    sliderObject.SetLayer(panel.Layer());
    auto& rect = sliderObject.AddComponent<host::UiRect>();
    rect.anchoredPosition = {0.0f, 160.0f};
    rect.sizeDelta = {560.0f, 56.0f}; // a thumb-sized strip: the whole height takes the drag
    auto& slider = sliderObject.AddComponent<host::Slider>();
    // Set before the listener is added, so this first value does not reach OnVolumeChange.
    slider.SetValue(1.0f);
    // The new value is dropped, since OnVolumeChange takes no argument; the controller has the
    // slider itself through m_VolumeSlider, set below.
    slider.onValueChanged.AddListener(
        [m](float)
        {
            if (MainMenuScript_734* menuScript = m.Get())
                menuScript->OnVolumeChange();
        });
    menu.m_VolumeSlider = host::Handle<host::Slider>(&slider);
    // The slider spans -280 to 280. This label ends at -285 and the wider one on the right starts
    // at 285, hence the unequal offsets of -310 and 320.
    MakeLabel(panel, "VolumeQuiet", "0", {kCentre, {-310.0f, 160.0f}, {50.0f, 50.0f}}, 28);
    MakeLabel(panel, "VolumeLoud", "100", {kCentre, {320.0f, 160.0f}, {70.0f, 50.0f}}, 28);

    MakeLabel(panel, "GraphicsLabel", "<b>Graphics</b>", {kCentre, {0.0f, 95.0f}, {600.0f, 50.0f}}, 34);
    // These are free functions, not menu operations, so they need neither Bind nor a handle.
    const struct
    {
        const char* name;
        const char* caption;
        void (*choose)();
    } graphics[] = {{"GraphicsLowButton", "Low", &GraphicsLow},
                    {"GraphicsMediumButton", "Medium", &GraphicsMedium},
                    {"GraphicsHighButton", "High", &GraphicsHigh}};
    for (int i = 0; i < 3; ++i)
        MakeButton(panel, graphics[i].name, graphics[i].caption,
                   {kCentre, {210.0f * static_cast<float>(i - 1), 40.0f}, {190.0f, 64.0f}}, theme::kButton,
                   graphics[i].choose);

    // The window: its mode and size, kept by the host across runs.
    MakeLabel(panel, "DisplayLabel", "<b>Display</b>", {kCentre, {0.0f, -25.0f}, {600.0f, 50.0f}}, 34);
    // The component comes first because both click handlers capture it, and its labels follow once
    // the buttons exist.
    auto& display = panel.AddComponent<DisplayChoice>();
    const host::Handle<DisplayChoice> choice(&display);
    host::Button& mode = MakeButton(panel, "WindowModeButton", "Window", {kCentre, {-160.0f, -80.0f}, {300.0f, 64.0f}},
                                    theme::kButton,
                                    [choice]
                                    {
                                        if (DisplayChoice* d = choice.Get())
                                            d->NextMode();
                                    });
    host::Button& size = MakeButton(panel, "ResolutionButton", "1280 x 720", {kCentre, {160.0f, -80.0f}, {300.0f, 64.0f}},
                                    theme::kButton,
                                    [choice]
                                    {
                                        if (DisplayChoice* d = choice.Get())
                                            d->NextResolution();
                                    });
    // Only possible after both buttons are made. The captions given above are just the texts they
    // start with.
    display.modeLabel = host::Handle<host::Text>(ButtonLabel(mode));
    display.resolutionLabel = host::Handle<host::Text>(ButtonLabel(size));

    // How large the menus and the HUD draw, kept by the host as well; beside it the controls page.
    auto& uiScale = panel.AddComponent<UiScaleChoice>();
    host::Button& scale = MakeButton(panel, "UiScaleButton", "UI 100 %", {kCentre, {160.0f, -185.0f}, {300.0f, 70.0f}},
                                     theme::kButton,
                                     [scaleChoice = host::Handle<UiScaleChoice>(&uiScale)]
                                     {
                                         if (UiScaleChoice* c = scaleChoice.Get())
                                             c->Next();
                                     });
    uiScale.label = host::Handle<host::Text>(ButtonLabel(scale));
    // Starts empty. It fits the narrow strip between the button, which ends at -220, and the lower
    // edge of the box at -258.
    uiScale.note = host::Handle<host::Text>(&MakeLabel(panel, "UiScaleNote", "", {kCentre, {160.0f, -236.0f}, {420.0f, 26.0f}},
                                                       18, {0.8f, 0.85f, 0.95f, 1.0f}));
    uiScale.canvas = host::Handle<host::Canvas>(canvas.GetComponent<host::Canvas>());

    // Two handles are captured because the two jobs are independent: the controller supplies the
    // click sound, the panel supplies the page.
    MakeButton(panel, "ControlsButton", "Controls", {kCentre, {-160.0f, -185.0f}, {300.0f, 70.0f}}, theme::kAccent,
               [m, settings = panel.GetHandle()]
               {
                   MainMenuScript_734* menuScript = m.Get();
                   // A missing controller, source or an inactive source only costs the sound; the
                   // page below still opens.
                   if (host::AudioSource* click = menuScript ? menuScript->m_CLick.Get() : nullptr;
                       click && click->IsActiveAndEnabled())
                       click->Play();
                   // Looked up by name at press time, as the page is not built until the end of
                   // this function. Renaming it in its builder would make this button do nothing.
                   if (host::GameObject* p = settings.Get())
                       if (host::GameObject* page = p->FindChild("ControlsPage"))
                           page->SetActive(true);
               });

    // Settings open from the main panel, so their back button returns there.
    BackButton(panel, "SettingsBackButton",
               [m]
               {
                   if (MainMenuScript_734* menuScript = m.Get())
                   {
                       if (host::AudioSource* click = menuScript->m_CLick.Get();
                           click && click->IsActiveAndEnabled())
                           click->Play();
                       // Outside the sound check, so the way back works even when the click cannot
                       // play.
                       menuScript->ChangeToSpecific(1);
                   }
               });

    // The keys, on a page of their own drawn over everything else of the panel (its last child).
    std::vector<host::Handle<host::GameObject>> holding;
    // Keep this last: a widget added to the panel afterwards would be drawn over the page. The
    // call also fills the list handed to the navigator below.
    BuildControlsPage(panel, holding);
    // BuildMainMenu adds the navigator to the canvas before the panels are built. The new entries
    // are appended, so those already registered stay.
    if (auto* navigator = canvas.GetComponent<host::FocusNavigator>())
        navigator->holdingPanels.insert(navigator->holdingPanels.end(), holding.begin(), holding.end());
}

// Reached through ExitBtn on the main panel. Yes and No take effect through the controller, and
// Escape counts as No.
void BuildExitPanel(host::GameObject& canvas, MainMenuScript_734& menu)
{
    const MenuHandle m(&menu);
    host::GameObject& panel = MakePanel(canvas, "ExitPanel", false, theme::kDim);
    SetPanel(menu, 0, panel);
    Dialog(panel, "ExitBox", {640.0f, 320.0f});
    MakeLabel(panel, "ExitQuestion", "<b>Leave Stunt Drive?</b>", {kCentre, {0.0f, 70.0f}, {580.0f, 70.0f}},
              44);
    host::Button& yes =
        MakeButton(panel, "ExitYesButton", "Yes", {kCentre, {-140.0f, -60.0f}, {220.0f, 84.0f}},
                   theme::kDanger, Bind(m, &MainMenuScript_734::ExitYesBtn));
    // The phone build closes through the quit helper; the button asks for both, in this order.
    yes.onClick.AddListener(Bind(m, &MainMenuScript_734::Quit));
    MakeButton(panel, "ExitNoButton", "No", {kCentre, {140.0f, -60.0f}, {220.0f, 84.0f}}, theme::kButton,
               Bind(m, &MainMenuScript_734::ExitNoBtn))
        .isBack = true; // Escape in the dialog keeps the game open
}

// The bar hangs on the canvas rather than on a panel and has no number in m_Panels, so switching
// panels leaves it in place.
void BuildCoinBar(host::GameObject& canvas, MainMenuScript_734& menu)
{
    const Place bar{{1.0f, 1.0f}, {-130.0f, -46.0f}, {220.0f, 68.0f}};
    host::Image& plate = MakePicture(canvas, "CoinsBar", bar, ButtonFace(), {0.16f, 0.2f, 0.32f, 0.9f});
    host::GameObject& object = plate.GetGameObject();
    // Placed from the left middle of the plate: the icon covers 13 to 63 and the text starts at
    // 70. Left alignment lets a longer number grow to the right without touching the icon.
    MakePicture(object, "CoinsIcon", {{0.0f, 0.5f}, {38.0f, 0.0f}, {50.0f, 50.0f}}, CoinIcon(),
                host::Color::White());
    host::Text& coins = MakeLabel(object, "CoinsText", "0", {{0.0f, 0.5f}, {155.0f, 0.0f}, {170.0f, 60.0f}},
                                  38, theme::kTitle, host::TextAnchor::MiddleLeft);
    menu.m_Coins = host::Handle<host::Text>(&coins);
}

// None of these three has a panel number; the controller shows them through its own handles, and
// all start hidden.
void BuildOverlays(host::World& world, MainMenuScript_734& menu)
{
    // Order 10 against 0 for the menu canvas puts everything here above the panels and the coin
    // bar.
    host::GameObject& canvas = MakeCanvas(world, "OverlayCanvas", 10);

    host::GameObject& popup = MakePanel(canvas, "NotEnoughCoinsPopup", false, theme::kDim);
    menu.pai_cash_ni_ha = popup.GetHandle();
    Dialog(popup, "NotEnoughCoinsBox", {620.0f, 330.0f});
    MakePicture(popup, "NotEnoughCoinsIcon", {kCentre, {0.0f, 105.0f}, {64.0f, 64.0f}}, CoinIcon(),
                host::Color::White());
    MakeLabel(popup, "NotEnoughCoinsText", "<b>Not enough coins</b>",
              {kCentre, {0.0f, 35.0f}, {560.0f, 60.0f}}, 42);
    MakeLabel(popup, "NotEnoughCoinsHint", "Finish levels and pick up coins to earn more.",
              {kCentre, {0.0f, -20.0f}, {560.0f, 50.0f}}, 26, {1.0f, 1.0f, 1.0f, 0.85f});
    // OK hides the popup straight through this handle and does not call the controller.
    const host::Handle<host::GameObject> popupHandle = popup.GetHandle();
    MakeButton(popup, "PopupOkButton", "OK", {kCentre, {0.0f, -100.0f}, {220.0f, 80.0f}}, theme::kAccent,
               [popupHandle]
               {
                   if (host::GameObject* p = popupHandle.Get())
                       p->SetActive(false);
               });

    // The shade is partly see-through, so the panel behind remains visible during the short wait.
    host::GameObject& shortOverlay = MakePanel(canvas, "Quality_loading", false, {0.0f, 0.0f, 0.0f, 0.55f});
    menu.Quality_loading = shortOverlay.GetHandle();
    MakeLabel(shortOverlay, "QualityLoadingText", "<b>Loading...</b>",
              {kCentre, {0.0f, 30.0f}, {600.0f, 70.0f}}, 44);
    ProgressBar(shortOverlay, "QualityLoadingBar", -30.0f, MainMenuScript_734::kOverlaySeconds);

    // White as the base colour leaves the gradient set below with its own colours. Being opaque,
    // it hides the menu completely while a level loads.
    host::GameObject& longOverlay = MakePanel(canvas, "Main_Quality_loading", false, host::Color::White());
    longOverlay.GetComponent<host::Image>()->sprite =
        Gradient({0.10f, 0.16f, 0.32f, 1.0f}, {0.02f, 0.03f, 0.07f, 1.0f});
    menu.Main_Quality_loading = longOverlay.GetHandle();
    MakeLabel(longOverlay, "LevelLoadingTitle", "<b>STUNT DRIVE</b>",
              {kCentre, {0.0f, 140.0f}, {900.0f, 110.0f}}, 84, theme::kTitle);
    MakeLabel(longOverlay, "LevelLoadingText", "Loading level...", {kCentre, {0.0f, 40.0f}, {700.0f, 60.0f}},
              40);
    // Same constant that LoadLevelLater waits for, so the bar is due to be full when the scene
    // load begins.
    ProgressBar(longOverlay, "LevelLoadingBar", -30.0f, MainMenuScript_734::kLevelLoadSeconds);
    MakeLabel(longOverlay, "LevelLoadingTip", "Tip: hold Boost on a ramp for extra air.",
              {kCentre, {0.0f, -110.0f}, {900.0f, 50.0f}}, 28, {1.0f, 1.0f, 1.0f, 0.8f});
}

} // namespace menu
