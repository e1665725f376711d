/*
 * Walks the reader's icon list and its house-image list with one shared loop; the two walks differ
 * only in which reader fields a FillFields table points at. FillNext takes the entry at the
 * reader's counter and starts a CacheEntry routine for it. Once that entry is on disk, Advance
 * moves the counter and calls FillNext again, so a walk handles its entries one after another. An
 * entry that fails returns without advancing, which ends the walk there.
 */
#include "ads/promotion/PromotionImageCache.h"

#include "ads/ReaderXMLController.h"
#include "ads/promotion/PromotionImages.h"
#include "host/core/Log.h"
#include "host/render/Texture.h"

#include <filesystem>
#include <optional>

namespace ads
{

namespace
{
// The reader's fields one fill walks: the icons or the house images.
struct FillFields
{
    std::vector<std::string> AdConfigProperties::*list;
    int ReaderXMLController::*next;
    std::string ReaderXMLController::*current;
    bool ReaderXMLController::*firstload;
    bool ReaderXMLController::*iterate;
    std::string ReaderXMLController::*linkKey;
};

// The routines keep references to these tables while suspended, which works because the tables
// have static storage duration.
constexpr FillFields kIconFill{&AdConfigProperties::Iconlist,       &ReaderXMLController::iterateicon,
                               &ReaderXMLController::temp_iconlink, &ReaderXMLController::icon_firstload,
                               &ReaderXMLController::icon_iterate,  &ReaderXMLController::icon_linkKey};
constexpr FillFields kFullFill{
    &AdConfigProperties::FullInst_list,        &ReaderXMLController::iteratefullinters,
    &ReaderXMLController::temp_fullinterslink, &ReaderXMLController::fullinters_firstload,
    &ReaderXMLController::fullinters_iterate,  &ReaderXMLController::fullinters_linkKey};

void FillNext(ReaderXMLController& reader, const FillFields& fields);

void Advance(ReaderXMLController& reader, const FillFields& fields)
{
    // Tested before the increment: finishing entry 0 raises the first-loaded flag, while later
    // entries leave it alone.
    if (reader.*fields.next == 0)
        reader.*fields.firstload = true;
    ++(reader.*fields.next);
    FillNext(reader, fields);
}

host::Routine CacheEntry(ReaderXMLController& reader, const FillFields& fields)
{
    const std::string address = reader.*fields.current;
    const std::optional<std::filesystem::path> file = CacheFileOf(address, reader.*fields.linkKey);
    if (!file)
    {
        // Only lists built by the reader reach here, and they hold no such address; one that slipped
        // in is a failed entry, never a file name.
        host::LogWarning(PromotionImageCache::kFillFailed);
        co_return;
    }
    if (LoadCachedImage(*file) == nullptr)
    {
        ImageDownload download;
        co_await DownloadImage(address, *file, download);
        if (!download.stored)
        {
            host::LogWarning(PromotionImageCache::kFillFailed);
            co_return;
        }
    }
    Advance(reader, fields);
}

void FillNext(ReaderXMLController& reader, const FillFields& fields)
{
    const std::vector<std::string>& list = reader.*fields.list;
    // An empty list returns here, so its iterate flag is not raised. checkAdIcon is read again
    // before each entry, so clearing it stops a walk between two entries.
    if (!reader.checkAdIcon || list.empty())
        return;
    const int next = reader.*fields.next;
    if (next >= 0 && static_cast<std::size_t>(next) < list.size())
    {
        reader.*fields.current = list[static_cast<std::size_t>(next)];
        reader.StartRoutine(CacheEntry(reader, fields));
    }
    else
    {
        // With three entries the counter runs 0, 1, 2 and lands here at 3.
        reader.*fields.iterate = true;
    }
}
} // namespace

void PromotionImageCache::save_Adicon(ReaderXMLController& reader)
{
    FillNext(reader, kIconFill);
}

void PromotionImageCache::save_FullInterstAd(ReaderXMLController& reader)
{
    FillNext(reader, kFullFill);
}

} // namespace ads
