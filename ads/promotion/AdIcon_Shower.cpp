/*
 * Picks an entry of the reader's icon list, shows its image on the widget and, while rotation is
 * on, keeps bringing in further entries through the first child. OnEnable checks the reader's
 * switches, icon_Controller chooses the entry, and loadicons starts the routines that fetch the
 * images and time the cycle. CallManageRoutine ends by calling switch_IconController, which can
 * start the next cycle through loadnextimage. The routines share fields: the temp_ pair describes
 * the shown icon, the tempChild_ pair the preview, and is_childimage says whether the preview's
 * image has arrived. A pair has to be filled before the routine that reads it is started.
 */
#include "ads/promotion/AdIcon_Shower.h"

#include "ads/StoreLinks.h"

#include "ads/AdConfigKeys.h"
#include "ads/AdLog.h"
#include "ads/ReaderXMLController.h"
#include "ads/promotion/PromotionImages.h"
#include "host/core/Log.h"
#include "host/core/math/Random.h"
#include "host/platform/AppServices.h"
#include "host/platform/Services.h"
#include "host/render/Texture.h"
#include "host/ui/Image.h"

#include <stdexcept>

namespace
{
host::Image* ImageOf(host::GameObject* object)
{
    return object ? object->GetComponent<host::Image>() : nullptr;
}

// Does nothing when the object or its image display is missing. The sprite is set before the
// display is enabled, so an empty or old picture is not shown.
void Display(host::GameObject* object, std::shared_ptr<host::Texture> texture)
{
    if (host::Image* image = ImageOf(object))
    {
        image->sprite = std::move(texture);
        image->SetEnabled(true);
    }
}

// Returns a copy, so the key stays valid for a load that outlasts the reader; without a reader the
// built-in key is used.
std::string IconLinkKey()
{
    const ReaderXMLController* reader = ReaderXMLController::instance.Get();
    return reader ? reader->icon_linkKey : std::string(ads::kIconLinkKey);
}

// A uniformly drawn entry of list, "" for an empty one.
std::string DrawEntry(const std::vector<std::string>& list)
{
    if (list.empty())
        return {};
    return list[static_cast<std::size_t>(host::GlobalRandom().Range(0, static_cast<int>(list.size())))];
}
} // namespace

void AdIcon_Shower::OnEnable()
{
    try
    {
        // The display stays off until LoadSave_Icon_Routine has an image for it.
        if (host::Image* own = ImageOf(&GetGameObject()))
            own->SetEnabled(false);
        const ReaderXMLController* reader = ReaderXMLController::instance.Get();
        if (reader != nullptr && !reader->Check_AllOff)
        {
            if (!reader->Check_AB)
            {
                // No rotation in this configuration; a widget that can be closed is not shown at all.
                AdiconSwitch = false;
                // Without a close button the widget carries on and shows a single icon that does
                // not rotate.
                if (CrossChild() != nullptr)
                {
                    Hide();
                    return;
                }
            }
            if (reader->is_ParsingDone && reader->checkAdIcon && !reader->Iconlist.empty())
            {
                icon_Controller();
                switch_IconController();
                return;
            }
        }
        Hide();
    }
    catch (...)
    {
        ads::LogCurrentException();
        Hide();
    }
}

void AdIcon_Shower::icon_Controller()
{
    // Must run before loadicons, which branches on AdiconSwitch: a widget without children has
    // nowhere to put a preview and falls back to a single icon.
    if (AdiconSwitch)
    {
        const auto& children = GetGameObject().Children();
        if (children.empty())
            AdiconSwitch = false;
        else
            adiconchild = children.front()->GetHandle();
    }
    const ReaderXMLController* reader = ReaderXMLController::instance.Get();
    if (reader == nullptr)
        throw std::runtime_error("the ad configuration reader is gone");
    std::string chosen;
    // With both flags set the entry is drawn at random; with only icon_firstload set it is the
    // first of the list.
    if (reader->icon_firstload && reader->icon_iterate)
    {
        if (reader->Iconlist.empty())
            return;
        chosen = DrawEntry(reader->Iconlist);
    }
    else if (reader->icon_firstload)
    {
        chosen = reader->Iconlist.empty() ? std::string() : reader->Iconlist.front();
    }
    else
    {
        return; // nothing cached yet
    }
    temp_iconurl = chosen;
    // Kept in step with the URL, because a click opens the page of temp_addpackage.
    temp_addpackage = reader->Get_package(chosen, ".");
    loadicons();
}

void AdIcon_Shower::loadicons()
{
    if (AdiconSwitch)
    {
        // The first preview repeats the shown icon; it also gives loadnextimage an entry to differ
        // from.
        tempChild_addpackage = temp_addpackage;
        tempChild_iconurl = temp_iconurl;
        StartRoutine(LoadSave_Icon_Routine());
        StartRoutine(ChildObj_LoadSave_Icon_Routine());
        StartRoutine(CallManageRoutine());
    }
    else
    {
        StartRoutine(LoadSave_Icon_Routine());
    }
}

void AdIcon_Shower::switch_IconController()
{
    // A preview that has arrived lets the next cycle start at once. Without one, a call that finds
    // loopturn at 0 or 1 only counts it up, and a call that finds it at 2 resets it and draws a
    // new preview.
    if (!is_childimage && loopturn < 2)
    {
        ++loopturn;
        return;
    }
    // Stops loads still under way, so a late image cannot land in the preview drawn next. It has
    // to come before loadnextimage, whose new routines it would otherwise stop too.
    if (!is_childimage)
        StopAllRoutines();
    loopturn = 0;
    loadnextimage();
}

void AdIcon_Shower::loadnextimage()
{
    // Cleared so that the new cycle does not take the last preview's image for its own.
    is_childimage = false;
    // The preview of the last cycle has become the shown icon; the next one appears when it is due.
    if (host::GameObject* preview = adiconchild.Get())
        preview->SetActive(false);
    const ReaderXMLController* reader = ReaderXMLController::instance.Get();
    const std::vector<std::string> empty;
    const std::vector<std::string>& list = reader ? reader->Iconlist : empty;
    std::string next = DrawEntry(list);
    // At most five draws in all, so a list with a single entry ends the loop with a repeat. With
    // two different entries the chance of a repeat is 1 in 32.
    for (int draw = 1; draw < kPreviewDraws && next == tempChild_iconurl; ++draw)
        next = DrawEntry(list);
    tempChild_iconurl = next;
    tempChild_addpackage = reader ? reader->Get_package(next, ".") : std::string();
    StartRoutine(ChildObj_LoadSave_Icon_Routine());
    StartRoutine(CallManageRoutine());
}

host::Routine AdIcon_Shower::LoadSave_Icon_Routine()
{
    ads::ImageDownload image;
    co_await ads::LoadPromotionImage(temp_iconurl, IconLinkKey(), image);
    if (!image.texture)
    {
        host::LogWarning(kLoadFailed);
        Hide();
        co_return;
    }
    Display(&GetGameObject(), std::move(image.texture));
}

host::Routine AdIcon_Shower::ChildObj_LoadSave_Icon_Routine()
{
    ads::ImageDownload image;
    co_await ads::LoadPromotionImage(tempChild_iconurl, IconLinkKey(), image);
    // Looked up after the wait, since the child may have been destroyed while the image loaded.
    host::GameObject* preview = adiconchild.Get();
    if (!image.texture || preview == nullptr)
    {
        host::LogWarning(kLoadFailed);
        if (preview != nullptr)
            preview->SetActive(false);
        is_childimage = false;
        co_return;
    }
    Display(preview, std::move(image.texture));
    // Set last, once the image is in place, because CallManageRoutine takes it as leave to show
    // the preview.
    is_childimage = true;
}

host::Routine AdIcon_Shower::CallManageRoutine()
{
    // Real time: the icons go on turning while the game is paused under a menu panel.
    co_await host::WaitRealtime(kPreviewAppears);
    // An image that arrives after this 3 s mark is not revealed here, but the flag is tested again
    // at 4.8 s, so it can still become the shown icon.
    if (is_childimage)
        if (host::GameObject* preview = adiconchild.Get())
            preview->SetActive(true);
    co_await host::WaitRealtime(kPreviewReplaces);
    if (is_childimage)
    {
        // Package and URL move together; from here a click opens the new app's page, even while
        // its image is still loading into the main display.
        temp_addpackage = tempChild_addpackage;
        temp_iconurl = tempChild_iconurl;
        StartRoutine(LoadSave_Icon_Routine());
    }
    co_await host::WaitRealtime(kNextPreview);
    switch_IconController();
}

void AdIcon_Shower::on_Icon_Click()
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

void AdIcon_Shower::OnCrossbtn()
{
    // A press on a widget that is already hidden is ignored, so it does not start a second timer.
    if (!GetGameObject().ActiveInHierarchy())
        return;
    Hide();
    Invoke([this] { On_nowObject(); }, kCrossHidesFor);
}

void AdIcon_Shower::On_nowObject()
{
    // Activation runs OnEnable again, so the switches are checked afresh and the widget may hide
    // itself at once.
    GetGameObject().SetActive(true);
}

// Null when the widget has no close button, which OnEnable uses to tell the two kinds of widget
// apart.
host::GameObject* AdIcon_Shower::CrossChild() const
{
    return GetGameObject().FindChild(kCrossName);
}

void AdIcon_Shower::Hide()
{
    GetGameObject().SetActive(false);
}
