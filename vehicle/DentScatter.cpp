// DentScatter: a position hash turned into a direction.
#include "vehicle/DentScatter.h"

#include "host/core/math/Mathf.h"

#include <bit>

namespace Kestrel
{

namespace
{
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// -0 and +0 are the same place.
std::uint64_t Bits(float f)
{
    return std::bit_cast<std::uint32_t>(f + 0.0f);
}
} // namespace

host::Vector3 DentScatter(host::Vector3 p, std::uint32_t impactSerial)
{
    std::uint64_t h = Mix(Bits(p.x) | (std::uint64_t{impactSerial} << 32));
    h = Mix(h ^ Bits(p.y));
    h = Mix(h ^ (Bits(p.z) << 17));
    // Two 24-bit uniforms: height on the sphere and the angle round it.
    const float u = static_cast<float>(h & 0xFFFFFFu) / 16777215.0f;
    const float w = static_cast<float>((h >> 24) & 0xFFFFFFu) / 16777215.0f;
    const float z = 2.0f * u - 1.0f;
    const float r = host::Mathf::Sqrt(host::Mathf::Max(0.0f, 1.0f - z * z));
    const float phi = 2.0f * host::Mathf::PI * w;
    return {r * host::Mathf::Cos(phi), r * host::Mathf::Sin(phi), z};
}

} // namespace Kestrel
