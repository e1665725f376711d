#pragma once
// FuzzChecks: the invariant checks the fuzz targets share. A broken invariant prints what broke and
// aborts, which the fuzzer reports as a crash with the input that caused it.

#include "host/core/math/Vector3.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fuzz
{

inline void Require(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Every component finite and within ±limit.
inline bool Within(host::Vector3 v, float limit)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) <= limit &&
           std::fabs(v.y) <= limit && std::fabs(v.z) <= limit;
}

} // namespace fuzz
