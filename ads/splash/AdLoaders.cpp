/*
 * Sets up the ads as scenes open: the reader is created first, and later scenes ask the dispatcher
 * for a banner if it exists. The static onetime of MainplayAdLoader links its two methods: Awake
 * needs it still true, and OnEnable then clears it for the rest of the process.
 */
#include "ads/splash/AdLoaders.h"

#include "ads/AdLog.h"
#include "ads/AdPlatform.h"
#include "ads/DispatcherLink.h"
#include "ads/ReaderXMLController.h"
#include "host/core/World.h"

void MainplayAdLoader::Awake()
{
    if (!onetime)
        return;
    host::GameObject* readerTemplate = xml_Readerobj.Get();
    if (readerTemplate == nullptr)
    {
        ads::LogAdException("MainplayAdLoader: no reader template assigned");
        return;
    }
    GetWorld().Instantiate(*readerTemplate);
}

void MainplayAdLoader::OnEnable()
{
    GetWorld().SetTimeScale(1.0f);
    if (onetime)
    {
        onetime = false;
        // The first activation off Android ends here without a banner request; later ones skip
        // this block.
        if (!ads::IsAndroid())
            return;
    }
    if (ads::DispatcherLink::DispatcherExists())
        ads::DispatcherLink::show_smartbanner();
}

void LevelselectionAdLoader::OnEnable()
{
    GetWorld().SetTimeScale(1.0f);
    if (ads::DispatcherLink::DispatcherExists())
    {
        ads::DispatcherLink::show_smartbanner();
        return;
    }
    // The chain stopped before it could make the dispatcher: the first level list makes it instead.
    ReaderXMLController* reader = ReaderXMLController::instance.Get();
    if (reader == nullptr || reader->is_Available_adscallerobj)
        return;
    // Set before the call, so another level list that opens finds the flag and does not start the
    // dispatcher twice.
    reader->is_Available_adscallerobj = true;
    reader->start_adscallerobj();
}

void GameplayAdLoader::Awake()
{
    if (ads::DispatcherLink::DispatcherExists())
        ads::DispatcherLink::show_smartbanner();
}

void MainMenuadloader::OnEnable()
{
    // This is the class's own static, separate from MainplayAdLoader::onetime, so clearing it does
    // not affect the reader's creation.
    onetime = false;
}
