#include "ads/promotion/FullScreen_IntersController.h"

#include "ads/StoreLinks.h"

#include "ads/AdConfigKeys.h"
#include "ads/AdLog.h"
#include "ads/DispatcherLink.h"
#include "ads/ReaderXMLController.h"
#include "ads/promotion/PromotionImages.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/core/math/Random.h"
#include "host/platform/AppServices.h"
#include "host/platform/Services.h"
#include "host/render/Texture.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/KeyCode.h"

#include <stdexcept>

namespace
{
host::Handle<FullScreen_IntersController>& OpenInterstitial()
{
    static host::Handle<FullScreen_IntersController> open;
    return open;
}
} // namespace

FullScreen_IntersController* FullScreen_IntersController::Open()
{
    return OpenInterstitial().Get();
}

void FullScreen_IntersController::Awake()
{
    host::GameObject* root = GetGameObject().Root();
    if (FullScreen_IntersController* open = Open(); open != nullptr && open != this)
    {
        // One is showing already: this load is dropped, the player sees one interstitial.
        GetWorld().Destroy(root);
        UnloadScene();
        return;
    }
    OpenInterstitial() = host::Handle<FullScreen_IntersController>(this);
    // A placement followed by a scene load in the same frame must not take the interstitial away.
    GetWorld().DontDestroyOnLoad(*root);
}

void FullScreen_IntersController::OnDestroy()
{
    if (Open() == this)
        OpenInterstitial().Reset();
}

void FullScreen_IntersController::OnEnable()
{
    try
    {
        if (Open() != this)
            return;
        if (host::Image* image = GetGameObject().GetComponent<host::Image>())
            image->SetEnabled(false);
        const ReaderXMLController* reader = ReaderXMLController::instance.Get();
        if (reader != nullptr && reader->is_ParsingDone && reader->checkAdIcon && !reader->Check_AllOff)
            icon_Controller();
        else
            UnloadScene();
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void FullScreen_IntersController::icon_Controller()
{
    const ReaderXMLController* reader = ReaderXMLController::instance.Get();
    if (reader == nullptr)
        throw std::runtime_error("the ad configuration reader is gone");
    const std::vector<std::string>& list = reader->FullInst_list;
    std::string chosen;
    if (reader->fullinters_firstload && reader->fullinters_iterate)
    {
        if (!list.empty())
            chosen =
                list[static_cast<std::size_t>(host::GlobalRandom().Range(0, static_cast<int>(list.size())))];
    }
    else if (reader->fullinters_firstload)
    {
        if (!list.empty())
            chosen = list.front();
    }
    else
    {
        return;
    }
    temp_iconurl = chosen;
    temp_addpackage = reader->Get_package(chosen, ".");
    StartRoutine(LoadSave_Icon_Routine());
}

host::Routine FullScreen_IntersController::LoadSave_Icon_Routine()
{
    const ReaderXMLController* reader = ReaderXMLController::instance.Get();
    // Named before the wait: the compiler mishandles a conditional's temporary inside co_await.
    std::string linkKey(ads::kFullIntersLinkKey);
    if (reader != nullptr)
        linkKey = reader->fullinters_linkKey;
    ads::ImageDownload image;
    co_await ads::LoadPromotionImage(temp_iconurl, linkKey, image);
    if (!image.texture)
    {
        host::LogWarning(kLoadFailed);
        // Only the picture goes: the controller stays awake, so the back key and the close button
        // still take the player out.
        if (host::Image* display = GetGameObject().GetComponent<host::Image>())
            display->SetEnabled(false);
        if (host::Button* tap = GetGameObject().GetComponent<host::Button>())
            tap->interactable = false;
        co_return;
    }
    if (host::Image* display = GetGameObject().GetComponent<host::Image>())
    {
        display->sprite = std::move(image.texture);
        display->SetEnabled(true);
    }
}

void FullScreen_IntersController::Update()
{
    if (host::Input()->GetKeyUp(host::KeyCode::Escape))
        on_CloseButton();
}

void FullScreen_IntersController::on_CloseButton()
{
    try
    {
        ads::DispatcherLink::show_smartbanner();
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
    UnloadScene();
}

void FullScreen_IntersController::on_ClickAdButton()
{
    try
    {
        ads::OpenStoreLink(ads::StorePageOf(temp_addpackage));
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void FullScreen_IntersController::UnloadScene()
{
    // The interstitial's objects were kept out of scene loads, so they go by themselves; the scene
    // they were loaded as goes too when it is still open.
    host::World& world = GetWorld();
    if (Open() == this)
        world.Destroy(GetGameObject().Root());
    if (world.FindScene(kSceneName) != nullptr)
        (void)world.UnloadScene(kSceneName);
}
