#pragma once
// AdImageCacheStandIn: the image cache until the cross-promotion code lands: each fill logs that it
// ran and caches nothing. Stateless. Main thread only.

#include "ads/AdImageCache.h"

namespace ads
{

class AdImageCacheStandIn final : public AdImageCache
{
public:
    static constexpr const char* kIconLogLine = "save_Adicon: image cache not built yet, nothing cached";
    static constexpr const char* kFullLogLine =
        "save_FullInterstAd: image cache not built yet, nothing cached";

    void save_Adicon(ReaderXMLController& reader) override;
    void save_FullInterstAd(ReaderXMLController& reader) override;
};

} // namespace ads
