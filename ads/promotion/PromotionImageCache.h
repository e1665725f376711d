#pragma once
// PromotionImageCache: the reader's image cache fill. Once the whole configuration chain is through,
// the reader asks it to cache every icon of `Iconlist` and every house image of `FullInst_list`,
// one entry at a time, in the persistent data folder (PromotionImages.h).
//
// Each fill walks its list from the reader's `iterateicon` / `iteratefullinters`: an entry already
// cached (a file that still decodes) is passed, a missing one is downloaded once. The first entry
// done sets `icon_firstload` / `fullinters_firstload`, the last one `icon_iterate` /
// `fullinters_iterate`. A failed download logs "Icon not find." and ends that fill for this run; a
// later run starts again from the first entry and passes the files it finds. Nothing runs while
// `checkAdIcon` is false. The routines run on the reader (which lives for the process); this object
// keeps no state of its own. Main thread only.

#include "ads/AdImageCache.h"

namespace ads
{

class PromotionImageCache final : public AdImageCache
{
public:
    static constexpr const char* kFillFailed = "Icon not find.";

    void save_Adicon(ReaderXMLController& reader) override;
    void save_FullInterstAd(ReaderXMLController& reader) override;
};

} // namespace ads
