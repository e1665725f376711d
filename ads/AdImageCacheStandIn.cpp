/*
 * Answers both cache fills with a single log line each, leaving the reader untouched.
 */
#include "ads/AdImageCacheStandIn.h"

#include "host/core/Log.h"

namespace ads
{

void AdImageCacheStandIn::save_Adicon(ReaderXMLController&)
{
    host::LogInfo(kIconLogLine);
}

void AdImageCacheStandIn::save_FullInterstAd(ReaderXMLController&)
{
    host::LogInfo(kFullLogLine);
}

} // namespace ads
