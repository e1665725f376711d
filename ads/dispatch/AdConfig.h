#pragma once
// AdConfig: how the dispatcher and the adapters reach the configuration: the running reader's
// properties and switches, or, while no reader runs (a scene tested on its own), the values a
// reader starts with (every switch false, every identifier empty). Main thread only.

#include "ads/AdConfigProperties.h"

class ReaderXMLController;

namespace ads
{

// The running reader, or nullptr.
ReaderXMLController* RunningReader();
// The running reader's properties, or a fresh set when none runs (writes to it are then dropped at
// the next call).
AdConfigProperties& Config();

} // namespace ads
