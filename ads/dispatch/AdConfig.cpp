// AdConfig: the configuration the dispatcher and the adapters read.
#include "ads/dispatch/AdConfig.h"

#include "ads/ReaderXMLController.h"

namespace ads
{

ReaderXMLController* RunningReader()
{
    return ReaderXMLController::instance.Get();
}

AdConfigProperties& Config()
{
    if (ReaderXMLController* reader = RunningReader())
        return *reader;
    static AdConfigProperties fresh;
    fresh = AdConfigProperties{};
    return fresh;
}

} // namespace ads
