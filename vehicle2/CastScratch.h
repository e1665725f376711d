#pragma once
// CastScratch: the one buffer the family's wheel casts write their hits into. Casts run one at a
// time on the main thread and each wheel reads its hits before the next cast is made, so a single
// buffer serves them all (one in every wheel made each wheel half a kilobyte bigger for the step to
// walk past). Made on first use, never grows; the step allocates nothing. Main thread only.

#include "host/physics/RaycastHit.h"

#include <array>
#include <span>

namespace family
{

inline constexpr int kCastHits = 8; // hits one wheel cast keeps (the closest)

inline std::span<host::RaycastHit> CastScratch()
{
    static std::array<host::RaycastHit, kCastHits> hits{};
    return hits;
}

} // namespace family
