#pragma once
// Random: a seeded, reproducible source of random numbers (xoshiro128** seeded through SplitMix64).
// Each instance owns its own state; an instance is not thread safe, GlobalRandom() is main thread only.
// The same seed gives the same sequence on every platform: only integer operations, float + - * / and
// sqrt are used, all of which IEEE 754 defines exactly (no libm, no std distributions).

#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector2.h"
#include "host/core/math/Vector3.h"

#include <cstdint>

namespace host
{

class Random
{
public:
    static constexpr std::uint64_t kDefaultSeed = 0x5354554E54445256ull; // "STUNTDRV"

    // Seeded with kDefaultSeed, so an unseeded run is still reproducible.
    Random();
    explicit Random(std::uint64_t seed);

    void SetSeed(std::uint64_t seed);

    // Next raw 32 bits.
    std::uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included (also when min > max).
    float Range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when maxExclusive <= min. Unbiased.
    int Range(int min, int maxExclusive);
    // Uniform point inside (or on) the unit sphere / circle.
    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();
    // Uniform unit direction.
    Vector3 OnUnitSphere();
    // Uniformly distributed rotation.
    Quaternion Rotation();

private:
    std::uint32_t m_state[4] = {};
};

// The process-wide source the game's scripts draw from. Main thread only.
Random& GlobalRandom();
// Reseeds GlobalRandom(); the app seeds it from EntropySeed() at start-up, tests with a fixed value.
void SetGlobalSeed(std::uint64_t seed);
// A seed from the operating system's entropy source, for runs that should differ.
std::uint64_t EntropySeed();

} // namespace host
