// The player car's simulation is deterministic: the same inputs give the same poses, bit for bit,
// over 3000 physics steps (a minute of driving over rolling ground with throttle, steering, brake and
// handbrake). Two runs in one process must agree exactly; the release build also matches a stored
// fingerprint of the run, which changes only when the car's behaviour does (update it then, on
// purpose, and say why in the commit).

#include "VehicleTestRig.h"

#include "host/physics/CollisionMesh.h"
#include "host/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace Kestrel::test
{
namespace
{

// FNV-1a over the bits of every float of the car's pose and velocity after each step.
struct PoseHash
{
    std::uint64_t value = 1469598103934665603ull;
    void Add(float f)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i)
        {
            value ^= (bits >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
    void Add(host::Vector3 v)
    {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

std::uint64_t DriveAndHash()
{
    VehicleTestRig rig;
    rig.AddGroundMesh(host::CollisionMesh::Grid(
        300.0f, 300.0f, 120, 120,
        [](float x, float z) { return 0.3f * std::sin(x * 0.15f) * std::cos(z * 0.11f); }));
    VehicleSettings settings;
    settings.processContacts = true;
    settings.computeExtendedTireData = true;
    VehicleController& car = rig.AddCar(settings, {0.0f, 0.6f, 0.0f});
    host::Rigidbody& body = rig.CarBody();
    host::Vector3 last = body.Position();
    float travelled = 0.0f; // (m) along the way
    PoseHash hash;
    for (int i = 0; i < 3000; ++i)
    {
        const int phase = (i / 250) % 6;
        car.throttleInput = phase < 4 ? 0.8f : 0.0f;
        car.brakeInput = phase == 4 ? 1.0f : 0.0f;
        car.handbrakeInput = phase == 5 ? 1.0f : 0.0f;
        car.steerInput = std::sin(static_cast<float>(i) * 0.01f) * 0.7f;
        rig.Step();
        travelled += host::Vector3::Distance(body.Position(), last);
        last = body.Position();
        hash.Add(body.Position());
        const host::Quaternion q = body.Rotation();
        hash.Add(q.x);
        hash.Add(q.y);
        hash.Add(q.z);
        hash.Add(q.w);
        hash.Add(body.Velocity());
    }
    EXPECT_GT(travelled, 200.0f) << "the car really drove";
    return hash.value;
}

TEST(VehicleDeterminism, SameInputsGiveTheSamePosesBitForBit)
{
    const std::uint64_t first = DriveAndHash();
    const std::uint64_t second = DriveAndHash();
    EXPECT_EQ(first, second) << "two runs of the same inputs drifted apart";
#if defined(STUNT_DETERMINISM_FINGERPRINT)
    EXPECT_EQ(first, std::uint64_t{STUNT_DETERMINISM_FINGERPRINT})
        << "the car's behaviour changed: " << first;
#else
    std::printf("determinism fingerprint of this build: %llu\n", static_cast<unsigned long long>(first));
#endif
}

} // namespace
} // namespace Kestrel::test
