// Hot paths of the math and text libraries: rotating vectors and composing rotations run per wheel
// and per body every fixed step; Euler read-back and text formatting run per frame in the UI.

#include "host/core/math/Matrix4x4.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Random.h"
#include "host/core/text/TextFormat.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace host
{
namespace
{

// The fixed seed gives the same rotations to each benchmark and each run, so timings can be
// compared. Callers ask for 1,024 because they wrap their index with a mask of 1023, which works
// only for a power of two.
std::vector<Quaternion> Rotations(std::size_t n)
{
    Random random(1);
    std::vector<Quaternion> out(n);
    for (auto& q : out)
    {
        q = random.Rotation();
    }
    return out;
}

void BM_RotateVector(benchmark::State& state)
{
    const auto rotations = Rotations(1024);
    Vector3 v{0.3f, 0.4f, 0.5f};
    std::size_t i = 0;
    for (auto _ : state)
    {
        // The result feeds the next rotation, so this times a dependent chain and not overlapping
        // calls. A rotation keeps the length, so v stays near 0.707 however long the loop runs.
        v = rotations[i++ & 1023] * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_RotateVector);

void BM_ComposeRotations(benchmark::State& state)
{
    const auto rotations = Rotations(1024);
    Quaternion q = Quaternion::Identity();
    std::size_t i = 0;
    for (auto _ : state)
    {
        // Without normalising, rounding errors would build up over millions of products and the
        // quaternion would drift from unit length. The figure therefore includes the
        // normalisation.
        q = (rotations[i++ & 1023] * q).Normalized();
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_ComposeRotations);

void BM_EulerToQuaternion(benchmark::State& state)
{
    float angle = 0.0f;
    for (auto _ : state)
    {
        // The changing angle keeps the compiler from computing the conversion once and reusing it.
        angle += 1.0f;
        benchmark::DoNotOptimize(Quaternion::Euler(angle, angle * 0.5f, -angle));
    }
}
BENCHMARK(BM_EulerToQuaternion);

void BM_EulerAngles(benchmark::State& state)
{
    const auto rotations = Rotations(1024);
    std::size_t i = 0;
    for (auto _ : state)
    {
        // Unlike the chained benchmarks above, a call does not depend on the last result, so the
        // processor may overlap them.
        benchmark::DoNotOptimize(rotations[i++ & 1023].EulerAngles());
    }
}
BENCHMARK(BM_EulerAngles);

void BM_Slerp(benchmark::State& state)
{
    const auto rotations = Rotations(1024);
    std::size_t i = 0;
    for (auto _ : state)
    {
        // Blends neighbouring entries, wrapping at the end: i = 1023 pairs entry 1023 with entry
        // 0. The increment stands apart because i is used twice and the order in which arguments
        // are evaluated is not fixed.
        benchmark::DoNotOptimize(Quaternion::Slerp(rotations[i & 1023], rotations[(i + 1) & 1023], 0.3f));
        ++i;
    }
}
BENCHMARK(BM_Slerp);

void BM_MatrixTrsAndInverse(benchmark::State& state)
{
    const auto rotations = Rotations(1024);
    std::size_t i = 0;
    for (auto _ : state)
    {
        // No scale factor is zero, so the matrix has an inverse. The uneven scale means that
        // transposing the rotation part would not be enough to find it.
        const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, rotations[i++ & 1023], {1, 2, 1});
        benchmark::DoNotOptimize(m.Inverse());
    }
}
BENCHMARK(BM_MatrixTrsAndInverse);

void BM_RandomValue(benchmark::State& state)
{
    Random random(3);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(random.Value());
    }
}
BENCHMARK(BM_RandomValue);

void BM_FormatFloat(benchmark::State& state)
{
    float v = 0.1f;
    for (auto _ : state)
    {
        // An uneven step, so the digits to be printed keep changing.
        v += 1.37f;
        benchmark::DoNotOptimize(FormatFloat(v));
    }
}
BENCHMARK(BM_FormatFloat);

void BM_FormatCompositeSpeedLabel(benchmark::State& state)
{
    float v = 0.1f;
    for (auto _ : state)
    {
        v += 0.37f;
        // The first argument is right-aligned in six characters with one decimal: the first pass
        // has v = 0.47, printed as "   0.5".
        benchmark::DoNotOptimize(FormatComposite("Speed {0,6:0.0} km/h  x{1}", {v, 3}));
    }
}
BENCHMARK(BM_FormatCompositeSpeedLabel);

} // namespace
} // namespace host
