// AdImageCache: the default answer of whether a house image is cached.
#include "ads/AdImageCache.h"

#include "ads/ReaderXMLController.h"

namespace ads
{

bool AdImageCache::HasHouseImage(const ReaderXMLController& reader) const
{
    return reader.fullinters_iterate || reader.fullinters_firstload;
}

} // namespace ads
