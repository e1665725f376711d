#pragma once
// AdImageCache: the fill of the cross-promotion image cache that the reader starts once the whole
// configuration chain is through (icons 1 s after it, house full-screen images 3 s after it).
//
// The game's cache is ads::PromotionImageCache (ads/promotion/). Implementations read the lists and
// cache progress from the reader they are handed and may start routines on it. Main thread only.

class ReaderXMLController;

namespace ads
{

class AdImageCache
{
public:
    virtual ~AdImageCache() = default;

    virtual void save_Adicon(ReaderXMLController& reader) = 0;
    virtual void save_FullInterstAd(ReaderXMLController& reader) = 0;

    // At least one house full-screen image is cached (the dispatcher's house fallback asks this).
    // By default the reader's cache progress says so (fullinters_iterate or fullinters_firstload).
    virtual bool HasHouseImage(const ReaderXMLController& reader) const;
};

} // namespace ads
