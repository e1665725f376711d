// AdScenes: the first scene, the house interstitial and the ad objects of the menu and levels.
#include "scenes/AdScenes.h"

#include "scenes/SplashArt.h"
#include "scenes/UiBuilders.h"

#include "ads/dispatch/AdsCallerTemplate.h"
#include "menu/GM_FPS_Decider.h"
#include "ads/ReaderXMLController.h"
#include "ads/promotion/AdIcon_Shower.h"
#include "ads/promotion/FullScreen_IntersController.h"
#include "ads/splash/AdLoaders.h"
#include "ads/splash/SplashFade.h"
#include "ads/splash/StartImagecontroller.h"
#include "game/AnalyticsStartup.h"
#include "menu/MenuLinks.h"

#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/FocusNavigator.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"

#include <map>

namespace scenes
{

namespace
{
// Builds the ad-related objects of the scenes in code and wires them to one another. The first
// scene gets the splash, the consent panel and a loader holding the reader template; the house
// interstitial gets a canvas of its own; the menu gets icons and loaders on panels that already
// exist. Button listeners reach their controller through a handle read at the press, so a press
// after the controller is gone does nothing. The icon widgets and the house picture are assembled
// while switched off and activated last.
constexpr int kHouseCanvasOrder = 100; // above every canvas of the game, popups included
const host::Color kPanelShade{0.03f, 0.05f, 0.08f, 0.96f};

// Reads the parent's layer at the moment of the call, so the parent must have its own layer before
// its stretched children are made.
host::GameObject& Stretched(host::GameObject& parent, const std::string& name)
{
    host::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    object.SetLayer(parent.Layer());
    object.AddComponent<host::UiRect>().Stretch();
    return object;
}

// The loader acts as soon as its object is active, so its template is set while the object is off.
void AddReaderLoader(host::GameObject& object)
{
    // The object's own earlier state is put back rather than forced on, so an object handed in
    // switched off stays off and its loader waits.
    const bool active = object.ActiveSelf();
    object.SetActive(false);
    object.AddComponent<MainplayAdLoader>().xml_Readerobj = ReaderTemplate(object.GetWorld()).GetHandle();
    object.SetActive(active);
}

// Returns nullptr after logging when the panel is missing; callers then leave out that panel's ad
// objects and carry on with the rest.
host::GameObject* FindPanel(host::World& world, const char* name)
{
    host::GameObject* panel = world.Find(name, true);
    if (panel == nullptr)
        host::LogError(std::string("ads: the menu has no panel \"") + name + "\" for its ad objects");
    return panel;
}
} // namespace

// The widget is built hidden and shown at the end, so its first activation sees all of its children.
host::GameObject& AddPromotionIcon(host::GameObject& panel, const std::string& name,
                                   const host::UiPlace& place, bool closable)
{
    host::World& world = panel.GetWorld();
    host::GameObject& widget = world.CreateObject(name, &panel);
    widget.SetActive(false);
    widget.SetLayer(panel.Layer());
    host::PlaceRect(widget, place);
    widget.AddComponent<host::Image>().preserveAspect = true;
    // Made before the cross button below, which keeps the preview the widget's first child. Its
    // image takes no presses, so one landing on the preview is left to the widget's own button.
    host::GameObject& preview = Stretched(widget, name + "Preview");
    preview.AddComponent<host::Image>().raycastTarget = false;
    preview.SetActive(false);
    auto& shower = widget.AddComponent<AdIcon_Shower>();
    // The listeners keep this handle instead of the reference, because a button may outlive the
    // component it calls.
    const host::Handle<AdIcon_Shower> handle(&shower);
    widget.AddComponent<host::Button>().onClick.AddListener(
        [handle]
        {
            if (AdIcon_Shower* s = handle.Get())
                s->on_Icon_Click();
        });
    if (closable)
    {
        UiPlacement corner;
        corner.anchor = {1.0f, 1.0f};
        corner.size = {36.0f, 36.0f};
        // The name comes from the shower's own constant, so the button and the component cannot
        // disagree about it.
        MakeButton(widget, AdIcon_Shower::kCrossName, "x", corner,
                   [handle]
                   {
                       if (AdIcon_Shower* s = handle.Get())
                           s->OnCrossbtn();
                   });
    }
    widget.SetActive(true);
    return widget;
}

// Makes both templates on the first call for a world and returns the same reader afterwards.
// Nothing is instantiated here: the loaders receive a handle to the template.
host::GameObject& ReaderTemplate(host::World& world)
{
    // One per world, as the car templates: a destroyed world's template reads empty.
    static std::map<const host::World*, host::Handle<host::GameObject>> templates;
    // The lookup inserts an empty handle for a world not seen before, which reads as nullptr and
    // leads on to the creation below. A new world that happens to get a destroyed one's address
    // finds the old handle empty and gets its own template too.
    if (host::GameObject* existing = templates[&world].Get())
        return *existing;
    // The dispatcher's template comes first because the reader's template stores a handle to it.
    host::GameObject& adsCaller = ads::CreateAdsCallerTemplate(world);
    host::GameObject& reader = world.CreateTemplate("ReaderXMLController");
    reader.AddComponent<ReaderXMLController>().AdsCaller = adsCaller.GetHandle();
    templates[&world] = reader.GetHandle();
    return reader;
}

// Builds the canvas and its parts first, then the controller that takes handles to them, then the
// consent buttons, whose listeners need the controller's handle. Keep this order when adding
// parts.
void BuildFirstScene(host::World& world)
{
    world.CreateObject("GlobalScripts").AddComponent<AnalyticsStartup>();
    world.CreateObject("Main Camera").AddComponent<host::Camera>();
    host::GameObject& canvas = MakeCanvas(world, "SplashCanvas", 0);
    // The consent panel's buttons by keyboard and pad too: a first launch needs no mouse.
    canvas.AddComponent<host::FocusNavigator>();

    host::GameObject& picture = Stretched(canvas, "StartImage");
    auto& image = picture.AddComponent<host::Image>();
    image.sprite = PublisherPicture();
    image.preserveAspect = true;
    picture.AddComponent<SplashFade>();
    picture.SetActive(false);

    UiPlacement bottom;
    bottom.anchor = {0.5f, 0.0f};
    bottom.position = {0.0f, 60.0f};
    bottom.size = {400.0f, 50.0f};
    host::GameObject& loading = MakeText(canvas, "AddLoder", "Loading...", bottom, 28).GetGameObject();
    loading.SetActive(false);

    host::GameObject& nativeBan = MakePanel(canvas, "NativeBan", false);

    host::GameObject& consent = MakePanel(canvas, "PrivacyPanel", true, kPanelShade);
    // One placement serves all three lines: the size stays, and only the height above the middle
    // changes, from 190 for the title to 100 and 55 for the text.
    UiPlacement line;
    line.size = {1000.0f, 60.0f};
    line.position = {0.0f, 190.0f};
    MakeText(consent, "PrivacyTitle", "Before you play", line, 44);
    line.position = {0.0f, 100.0f};
    MakeText(consent, "PrivacyLine1", "This game shows ads and promotes our other games.", line, 26);
    line.position = {0.0f, 55.0f};
    MakeText(consent, "PrivacyLine2", "Read how we use data in our privacy policy.", line, 26);

    host::GameObject& player = world.CreateObject("StartImagecontroller");
    player.SetTag("Player");
    auto& controller = player.AddComponent<StartImagecontroller>();
    // The controller finds its objects through these handles, not by name, so a part renamed above
    // still reaches it. A new part it has to work with must be handed over here as well.
    controller.startimage = picture.GetHandle();
    controller.AddLoder = loading.GetHandle();
    controller.PrivacyObj = consent.GetHandle();
    controller.NativeBan = nativeBan.GetHandle();
    controller.GameImg = GamePicture();
    controller.privacyPolicyAddress = menu::DefaultMenuLinks().privacyPolicyUrl;
    const host::Handle<StartImagecontroller> handle(&controller);

    UiPlacement button;
    button.size = {320.0f, 80.0f};
    // The two buttons lie 400 apart and are 320 wide, which leaves a gap of 80 between Agree and
    // Privacy Policy.
    button.position = {-200.0f, -120.0f};
    MakeButton(consent, "AgreeButton", "Agree", button,
               [handle]
               {
                   if (StartImagecontroller* c = handle.Get())
                       c->On_AgreeButton();
               });
    button.position = {200.0f, -120.0f};
    MakeButton(consent, "PrivacyPolicyButton", "Privacy Policy", button,
               [handle]
               {
                   if (StartImagecontroller* c = handle.Get())
                       c->On_PrivacyButton();
               });

    AddReaderLoader(world.CreateObject("AdLoader"));
    // Measures the frame rate while the consent panel and the splash show (five seconds of game time);
    // the splash lasts long enough for it to report before the menu opens.
    world.CreateObject("PerformanceCheck").AddComponent<GM_FPS_Decider>();
}

// Puts the shade on the canvas, and the picture and the close button on the shade. The picture
// carries the controller and is itself the button that opens the ad.
void BuildHouseInterstitialScene(host::World& world)
{
    host::GameObject& canvas = MakeCanvas(world, FullScreen_IntersController::kSceneName, kHouseCanvasOrder);
    // The shade takes every press meant for the scene beneath.
    host::GameObject& shade = MakePanel(canvas, "HouseAdShade", true, host::Color{0.0f, 0.0f, 0.0f, 0.92f});

    host::GameObject& picture = world.CreateObject("HouseAdImage", &shade);
    // Off until the image, the controller, the listener and the close button exist; the last line
    // switches it on, so the controller's first activation finds the finished scene.
    picture.SetActive(false);
    picture.SetLayer(shade.Layer());
    UiPlacement middle;
    // A 16:9 frame, 90 lower than the 720 canvas. With the aspect preserved, artwork of another
    // shape is fitted inside it instead of being stretched.
    middle.size = {1120.0f, 630.0f};
    host::PlaceRect(picture, middle);
    picture.AddComponent<host::Image>().preserveAspect = true;
    auto& controller = picture.AddComponent<FullScreen_IntersController>();
    const host::Handle<FullScreen_IntersController> handle(&controller);
    picture.AddComponent<host::Button>().onClick.AddListener(
        [handle]
        {
            if (FullScreen_IntersController* c = handle.Get())
                c->on_ClickAdButton();
        });

    UiPlacement corner;
    corner.anchor = {1.0f, 1.0f};
    corner.position = {-50.0f, -50.0f};
    corner.size = {64.0f, 64.0f};
    // A child of the shade, not of the picture, so it stays in the screen's corner and remains
    // usable while the picture is switched off.
    MakeButton(shade, "HouseAdClose", "x", corner,
               [handle]
               {
                   if (FullScreen_IntersController* c = handle.Get())
                       c->on_CloseButton();
               });
    picture.SetActive(true);
}

// Call this after the menu's panels have been built, since they are looked up by name and a
// missing one only costs a logged error.
void AddMenuAdObjects(host::World& world)
{
    host::GameObject& loaders = world.CreateObject("AdLoaders");
    // Goes before the menu loader because it may switch the whole object off and on again; a
    // component added afterwards is not taken through that cycle.
    AddReaderLoader(loaders);
    loaders.AddComponent<MainMenuadloader>();

    // Icons sit in the lower corners of the main panel and beside the difficulty buttons, clear of
    // the panels' own buttons.
    UiPlacement icon;
    // The size is shared by the three icons; anchor and position are set again for each group,
    // mirrored between the left corner (100) and the right corner (-100).
    icon.size = {120.0f, 120.0f};
    if (host::GameObject* main = FindPanel(world, "MainPanel"))
    {
        icon.anchor = {0.0f, 0.0f};
        icon.position = {100.0f, 100.0f};
        AddPromotionIcon(*main, "PromoIconMain", icon, false);
        icon.anchor = {1.0f, 0.0f};
        icon.position = {-100.0f, 100.0f};
        AddPromotionIcon(*main, "PromoIconMainClosable", icon, true);
    }
    if (host::GameObject* tiers = FindPanel(world, "EnvironmentPanel"))
    {
        icon.anchor = {1.0f, 0.0f};
        icon.position = {-100.0f, 100.0f};
        AddPromotionIcon(*tiers, "PromoIconTiers", icon, true);
    }
    // Each list panel gets a loader of its own, so the component's life and activation follow that
    // panel.
    for (const char* list : {"HardLevelsPanel", "ImpossibleLevelsPanel", "EasyLevelsPanel"})
        if (host::GameObject* panel = FindPanel(world, list))
            panel->AddComponent<LevelselectionAdLoader>();
}

// Has the same object name as the first scene's loader but carries only the gameplay component; no
// reader template is handed over here.
void AddLevelAdLoader(host::World& world)
{
    world.CreateObject("AdLoader").AddComponent<GameplayAdLoader>();
}

} // namespace scenes
