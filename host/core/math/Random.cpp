#include "host/core/math/Random.h"

#include <random>

namespace host
{
namespace
{

// SplitMix64 (Steele, Lea, Flood): spreads one 64-bit seed over the generator state, so nearby seeds
// give unrelated sequences and no seed leaves the state all zero.
std::uint64_t SplitMix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t RotateLeft(std::uint32_t v, int k)
{
    return (v << k) | (v >> (32 - k));
}

// Top 24 bits over 2^24 - 1: evenly spaced floats that reach both 0 and 1 exactly (the division is
// correctly rounded, so 2^24 - 1 over itself is exactly 1).
float UnitFromBits(std::uint32_t bits)
{
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

} // namespace

Random::Random() : Random(kDefaultSeed) {}

Random::Random(std::uint64_t seed)
{
    SetSeed(seed);
}

void Random::SetSeed(std::uint64_t seed)
{
    std::uint64_t s = seed;
    const std::uint64_t a = SplitMix64(s);
    const std::uint64_t b = SplitMix64(s);
    m_state[0] = static_cast<std::uint32_t>(a);
    m_state[1] = static_cast<std::uint32_t>(a >> 32);
    m_state[2] = static_cast<std::uint32_t>(b);
    m_state[3] = static_cast<std::uint32_t>(b >> 32);
    if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0)
    {
        m_state[0] = 1; // the one state xoshiro can never leave
    }
}

// xoshiro128** 1.1 (Blackman and Vigna).
std::uint32_t Random::NextUInt()
{
    const std::uint32_t result = RotateLeft(m_state[1] * 5u, 7) * 9u;
    const std::uint32_t t = m_state[1] << 9;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = RotateLeft(m_state[3], 11);
    return result;
}

float Random::Value()
{
    return UnitFromBits(NextUInt());
}

float Random::Range(float min, float max)
{
    const float t = Value();
    // Exact at both ends: t = 0 gives min and t = 1 gives max without rounding drift.
    return t == 1.0f ? max : min + (max - min) * t;
}

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
    {
        return min;
    }
    const std::uint32_t span =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - static_cast<std::int64_t>(min));
    // Lemire's multiply-shift with rejection ("Fast Random Integer Generation in an Interval", 2019).
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < span)
    {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold)
        {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

Vector3 Random::InsideUnitSphere()
{
    // Rejection from the cube keeps to exact float arithmetic (no sin/cos), so it reproduces everywhere.
    for (;;)
    {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f)
        {
            return p;
        }
    }
}

Vector2 Random::InsideUnitCircle()
{
    for (;;)
    {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f)
        {
            return p;
        }
    }
}

Vector3 Random::OnUnitSphere()
{
    for (;;)
    {
        const Vector3 p = InsideUnitSphere();
        const float sqr = p.SqrMagnitude();
        // Points very near the centre would amplify rounding in the direction; draw again.
        if (sqr > 1e-4f)
        {
            return p / Mathf::Sqrt(sqr);
        }
    }
}

Quaternion Random::Rotation()
{
    // A uniform point on the 4D unit sphere is a uniform rotation; drawn by rejection like the others.
    for (;;)
    {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        const float w = Range(-1.0f, 1.0f);
        const float sqr = x * x + y * y + z * z + w * w;
        if (sqr <= 1.0f && sqr > 1e-4f)
        {
            const float inv = 1.0f / Mathf::Sqrt(sqr);
            return {x * inv, y * inv, z * inv, w * inv};
        }
    }
}

Random& GlobalRandom()
{
    static Random instance;
    return instance;
}

void SetGlobalSeed(std::uint64_t seed)
{
    GlobalRandom().SetSeed(seed);
}

std::uint64_t EntropySeed()
{
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

} // namespace host
