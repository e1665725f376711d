// The shadow map's box is fitted to the part of the view that shows shadows, and slides over the
// world in whole texels, so shadow edges keep still while the camera moves.

#include "host/core/math/Quaternion.h"
#include "host/render/gl/GlShadowMap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using host::Matrix4x4;
using host::Vector3;

constexpr float kTanHalf = 0.5773503f; // 60 degrees from top to bottom
constexpr float kAspect = 16.0f / 9.0f;
constexpr float kNear = 0.3f;
constexpr float kDistance = 80.0f;
const Vector3 kSun = Vector3{0.3f, -0.8f, 0.5f}.Normalized();

Matrix4x4 CameraAt(Vector3 position, float yaw)
{
    return Matrix4x4::TRS(position, host::Quaternion::Euler(10.0f, yaw, 0.0f), Vector3::One());
}

// A point's place on the map in texels (x, y) and its depth in 0..1.
Vector3 OnMap(const host::gl::GlShadowMap& map, Vector3 world, float texels)
{
    const Vector3 p = map.LightSpace().MultiplyPoint(world);
    return {(p.x * 0.5f + 0.5f) * texels, (p.y * 0.5f + 0.5f) * texels, p.z * 0.5f + 0.5f};
}

TEST(ShadowFit, TheMapHoldsTheViewUpToTheShadowDistance)
{
    host::gl::GlShadowMap map; // never sized: the fit works for 1024 texels
    for (const float yaw : {0.0f, 37.0f, 90.0f, 200.0f})
    {
        const Matrix4x4 camera = CameraAt({12.0f, 3.0f, -40.0f}, yaw);
        map.Fit(camera, kTanHalf, kAspect, kNear, kDistance, kSun);
        for (const float z : {kNear, kDistance})
            for (const float sx : {-1.0f, 1.0f})
                for (const float sy : {-1.0f, 1.0f})
                {
                    const Vector3 corner =
                        camera.MultiplyPoint3x4({sx * z * kTanHalf * kAspect, sy * z * kTanHalf, z});
                    const Vector3 at = OnMap(map, corner, 1.0f);
                    EXPECT_TRUE(at.x >= 0.0f && at.x <= 1.0f && at.y >= 0.0f && at.y <= 1.0f &&
                                at.z >= 0.0f && at.z <= 1.0f)
                        << "yaw " << yaw << ", corner at " << z << " m";
                }
        // Far beyond the shadow distance the map does not reach.
        const Vector3 beyond = OnMap(map, camera.MultiplyPoint3x4({0.0f, 0.0f, kDistance * 4.0f}), 1.0f);
        EXPECT_FALSE(beyond.x >= 0.0f && beyond.x <= 1.0f && beyond.y >= 0.0f && beyond.y <= 1.0f)
            << "yaw " << yaw;
    }
}

TEST(ShadowFit, AMovingCameraSlidesTheMapInWholeTexels)
{
    host::gl::GlShadowMap map;
    const Vector3 post{20.0f, 0.0f, 30.0f}; // a point of the world that throws a shadow edge
    map.Fit(CameraAt({0.0f, 2.0f, 0.0f}, 15.0f), kTanHalf, kAspect, kNear, kDistance, kSun);
    const Vector3 first = OnMap(map, post, 1024.0f);
    int slid = 0;
    for (int step = 1; step <= 20; ++step)
    {
        // Driving on: small moves and a slight turn keep the box's size, so only whole texels move.
        map.Fit(CameraAt({0.13f * static_cast<float>(step), 2.0f, 0.21f * static_cast<float>(step)}, 15.0f),
                kTanHalf, kAspect, kNear, kDistance, kSun);
        const Vector3 now = OnMap(map, post, 1024.0f);
        const float dx = now.x - first.x, dy = now.y - first.y;
        EXPECT_NEAR(dx, std::round(dx), 0.02f) << "step " << step;
        EXPECT_NEAR(dy, std::round(dy), 0.02f) << "step " << step;
        slid += std::round(dx) != 0.0f || std::round(dy) != 0.0f ? 1 : 0;
    }
    EXPECT_GT(slid, 0) << "the map follows the camera";
}

} // namespace
