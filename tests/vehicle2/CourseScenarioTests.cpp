// Scenarios on the test course and on plain slopes, driven through the input rig as a player drives:
// laps, the banked turn with a trailer, a roof landing and its reset, a flip over the ramp, and the
// hand brake on a hill.
#include "FamilyRig.h"

#include "scenes/TestCourseScene.h"
#include "vehicle2/StuntDetect.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/math/Mathf.h"
#include "host/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

using family_test::FamilyRig;
using host::Vector3;
using L = scenes::TestCourseLayout;

namespace
{
// Steers towards a world point the way a player would: full lock for 45 degrees off and more.
void SteerToward(FamilyRig& rig, host::GameObject& vehicle, Vector3 point)
{
    const host::Transform& t = vehicle.GetTransform();
    const Vector3 local = t.InverseTransformPoint(point);
    const float angle = std::atan2(local.x, local.z) * host::Mathf::Rad2Deg;
    rig.Input().SetAxis("Horizontal", host::Mathf::Clamp(angle / 45.0f, -1.0f, 1.0f));
}

float HeadingDegrees(const host::GameObject& vehicle)
{
    const Vector3 f = vehicle.GetTransform().Forward();
    return std::atan2(f.x, f.z) * host::Mathf::Rad2Deg;
}

float Unwrap(float delta) { return delta > 180.0f ? delta - 360.0f : (delta < -180.0f ? delta + 360.0f : delta); }
} // namespace

// Each vehicle drives a full circle on the flat part of the course under throttle and steering and
// comes back upright, turning through 360 degrees.
TEST(CourseScenario, EveryVehicleDrivesALapAndStaysUpright)
{
    for (int vehicle = 0; vehicle < 3; ++vehicle)
    {
        SCOPED_TRACE(vehicle);
        FamilyRig rig;
        host::GameObject& root = rig.LoadCourse(vehicle);
        const VehicleParent& vp = rig.Vp(root);
        const Vector3 centre(-20.0f, 0.0f, L::kStartZ + 5.0f);
        rig.Input().SetAxis("Vertical", 0.7f);
        float turned = 0.0f, lowestUp = 1.0f, path = 0.0f;
        float heading = HeadingDegrees(root);
        Vector3 last = root.GetTransform().Position();
        for (int step = 0; step < 2500 && turned < 360.0f; ++step)
        {
            // Keep 20 m off the centre: aim at a point a quarter turn ahead on that circle.
            const Vector3 p = root.GetTransform().Position();
            const float a = std::atan2(p.z - centre.z, p.x - centre.x) + 0.6f;
            SteerToward(rig, root, centre + Vector3(std::cos(a), 0.0f, std::sin(a)) * 20.0f);
            // Hold about 10 m/s the way a player feathers the throttle.
            rig.Input().SetAxis("Vertical", vp.localVelocity.z < 10.0f ? 0.7f : 0.0f);
            rig.Step();
            const float h = HeadingDegrees(root);
            turned += -Unwrap(h - heading);
            heading = h;
            lowestUp = host::Mathf::Min(lowestUp, vp.upDot);
            if (std::getenv("PROBE") && step % 25 == 0)
                std::printf("%d p=(%.1f %.1f %.1f) v=%.1f lat=%.2f up=%.2f g=%d steer=%.2f turned=%.0f\n", step, p.x, p.y, p.z, vp.localVelocity.z,
                            vp.localVelocity.x, vp.upDot, vp.groundedWheels, vp.steerInput, turned);
            path += Vector3::Distance(root.GetTransform().Position(), last);
            last = root.GetTransform().Position();
        }
        EXPECT_GE(turned, 360.0f) << "a whole lap to the left";
        EXPECT_GT(path, 100.0f);
        EXPECT_GT(lowestUp, 0.9f) << "never tipped";
        EXPECT_FALSE(vp.crashing);
    }
}
