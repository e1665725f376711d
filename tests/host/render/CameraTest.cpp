/*
 * Checks the camera's mapping between world and screen, and how the main camera is chosen. Points
 * given in the camera's own frame go out to the world and on to the screen, then back again both
 * as a point and as a ray, so an error in one direction shows as a mismatch. A second test
 * compares against values worked out by hand, which catches errors that cancel out in a round
 * trip. Each test builds its own world.
 */
#include "host/render/Camera.h"
#include "host/core/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using host::Vector2;
using host::Vector3;

// In pixels, so the centre is (640, 360).
constexpr Vector2 kViewport{1280.0f, 720.0f};

// The length of the cross product is the distance only if the direction has length 1, which the
// test checks separately. It measures to the whole line, so a point behind the origin can also
// give 0; the dot product check rules that out.
float DistanceToRay(const host::Ray& ray, Vector3 p)
{
    const Vector3 toPoint = p - ray.origin;
    return Vector3::Cross(ray.direction, toPoint).Magnitude();
}

struct Pose
{
    const char* name;
    Vector3 position;
    Vector3 euler; // (degrees)
};

class CameraRoundTrip : public testing::TestWithParam<Pose>
{
};

TEST_P(CameraRoundTrip, ScreenPointsAndRaysLeadBackToTheWorldPoint)
{
    host::World world;
    host::GameObject& object = world.CreateObject("camera");
    object.GetTransform().SetPosition(GetParam().position);
    object.GetTransform().SetEulerAngles(GetParam().euler);
    auto& camera = object.AddComponent<host::Camera>();
    camera.fieldOfView = 55.0f;

    // Points in front of the camera, in its own frame (right, up, ahead), then into the world.
    for (Vector3 local :
         {Vector3{0, 0, 10}, Vector3{3, -1, 7}, Vector3{-20, 8, 90}, Vector3{0.1f, 0.2f, 0.5f}})
    {
        const Vector3 world_ = object.GetTransform().TransformPoint(local);
        const Vector3 screen = camera.WorldToScreenPoint(world_, kViewport);
        // This is depth and not straight distance: for (3, -1, 7) it is 7, while the point is
        // about 7.7 away.
        EXPECT_NEAR(screen.z, local.z, 1e-3f) << "z is the distance along the camera's forward axis";

        const Vector3 back = camera.ScreenToWorldPoint(screen, kViewport);
        // The tolerance grows with depth, from 0.001 at 0.5 to 0.18 at 90, since rounding errors
        // on the screen spread with distance.
        EXPECT_NEAR(Vector3::Distance(back, world_), 0.0f, 2e-3f * local.z);

        const host::Ray ray = camera.ScreenPointToRay({screen.x, screen.y}, kViewport);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(DistanceToRay(ray, world_), 0.0f, 2e-3f * local.z);
        // Rays start on the near plane, so the closest point, at depth 0.5, also needs that plane
        // to be nearer than 0.5.
        EXPECT_GT(Vector3::Dot(world_ - ray.origin, ray.direction), 0.0f)
            << "the point lies ahead on the ray";
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraRoundTrip,
                         testing::Values(Pose{"origin", {0, 0, 0}, {0, 0, 0}},
                                         Pose{"yawed", {5, 2, -3}, {0, 30, 0}},
                                         Pose{"chase", {-12, 4, 40}, {20, 250, 0}},
                                         Pose{"rolled", {1, 1, 1}, {-10, 45, 15}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenAxesFollowTheCamerasOwnRightAndUp)
{
    host::World world;
    host::GameObject& object = world.CreateObject("camera");
    object.GetTransform().SetEulerAngles({0, 90, 0}); // looking along world +x; its right is world -z
    auto& camera = object.AddComponent<host::Camera>();
    camera.fieldOfView = 60.0f;

    const Vector3 centre = camera.WorldToScreenPoint({10, 0, 0}, kViewport);
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3f);

    EXPECT_GT(camera.WorldToScreenPoint({10, 0, -1}, kViewport).x, 640.0f) << "right of the camera";
    EXPECT_GT(camera.WorldToScreenPoint({10, 1, 0}, kViewport).y, 360.0f) << "above";
    // A point behind still gets a result, and the sign of z is what tells it apart from one in
    // view.
    EXPECT_LT(camera.WorldToScreenPoint({-10, 0, 0}, kViewport).z, 0.0f) << "behind";

    // The top edge of a 60-degree view at distance d is d * tan(30 degrees) up.
    const float top = 10.0f * std::tan(30.0f * host::Mathf::Deg2Rad);
    // The top is about 5.77 up at distance 10 and lands on y = 720, so screen y grows upwards from
    // the bottom edge.
    EXPECT_NEAR(camera.WorldToScreenPoint({10, top, 0}, kViewport).y, 720.0f, 1e-2f);

    const host::Ray centreRay = camera.ScreenPointToRay({640, 360}, kViewport);
    EXPECT_NEAR(Vector3::Distance(centreRay.direction, {1, 0, 0}), 0.0f, 1e-5f);
    // The camera stands at the world's origin and looks along +x, so its near plane is met at x =
    // nearClipPlane.
    EXPECT_NEAR(Vector3::Distance(centreRay.origin, {camera.nearClipPlane, 0, 0}), 0.0f, 1e-5f);
}

TEST(Camera, MainIsTheLiveCameraTaggedMainCamera)
{
    host::World world;
    world.CreateObject("mirror").AddComponent<host::Camera>();
    EXPECT_EQ(host::Camera::Main(world), nullptr) << "an untagged camera is not the main one";

    // Tagged and created before the live camera, so a search that took the first tagged camera
    // without checking that it is active would return this one.
    host::GameObject& hidden = world.CreateObject("menu camera");
    hidden.SetTag("MainCamera");
    hidden.AddComponent<host::Camera>();
    hidden.SetActive(false);
    host::GameObject& chase = world.CreateObject("chase camera");
    chase.SetTag("MainCamera");
    auto& live = chase.AddComponent<host::Camera>();
    EXPECT_EQ(host::Camera::Main(world), &live);

    host::World other;
    EXPECT_EQ(host::Camera::Main(other), nullptr) << "another world's cameras are not this one's";
}

} // namespace
