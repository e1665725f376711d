/*
 * Converts between world space and viewport pixels for a perspective camera, and registers enabled
 * cameras in the live list that Main searches. The conversions share one model: the tangent of
 * half the vertical field of view scales y, the aspect ratio widens x, and depth runs along +z.
 * WorldToScreenPoint and ScreenToWorldPoint undo each other off the camera plane, so a change to
 * one needs its mirror in the other.
 */
#include "host/render/Camera.h"

#include "host/core/GameObject.h"

namespace host
{
namespace
{

// A viewport of zero size has no pixels to map to; treat each side as at least one pixel.
Vector2 SafeViewport(Vector2 size)
{
    return {Mathf::Max(size.x, 1.0f), Mathf::Max(size.y, 1.0f)};
}

} // namespace

Matrix4x4 Camera::WorldToCameraMatrix() const
{
    const Transform& t = GetTransform();
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const
{
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, Vector2 viewportSize) const
{
    const Vector2 size = SafeViewport(viewportSize);
    const Transform& t = GetTransform();
    const Vector3 view = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
    // Straight from the pinhole model rather than through the clip matrix: the same numbers without
    // a divide by w that misbehaves for points on the camera plane.
    const float tanHalf = Mathf::Tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float aspect = size.x / size.y;
    // Only the divisor is kept away from zero, with its sign; the returned z stays the true depth.
    // Behind the camera the negative divisor mirrors x and y, so callers must check z first.
    const float depthOrTiny = Mathf::Abs(view.z) < 1e-7f ? (view.z < 0.0f ? -1e-7f : 1e-7f) : view.z;
    const float ndcX = view.x / (depthOrTiny * tanHalf * aspect);
    const float ndcY = view.y / (depthOrTiny * tanHalf);
    // With 60 degrees and 1920 x 1080, view point (0, 5.77, 10) gives ndcY of about 1 and lands
    // near (960, 1080), the middle of the top edge.
    return {(ndcX + 1.0f) * 0.5f * size.x, (ndcY + 1.0f) * 0.5f * size.y, view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen, Vector2 viewportSize) const
{
    const Vector2 size = SafeViewport(viewportSize);
    const float tanHalf = Mathf::Tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float aspect = size.x / size.y;
    const float ndcX = screen.x / size.x * 2.0f - 1.0f;
    const float ndcY = screen.y / size.y * 2.0f - 1.0f;
    // The offsets grow with depth, so at screen.z = 0 every pixel gives the camera's own position.
    const Vector3 view{ndcX * tanHalf * aspect * screen.z, ndcY * tanHalf * screen.z, screen.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

Ray Camera::ScreenPointToRay(Vector2 screen, Vector2 viewportSize) const
{
    const Vector2 size = SafeViewport(viewportSize);
    const float tanHalf = Mathf::Tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float aspect = size.x / size.y;
    const float ndcX = screen.x / size.x * 2.0f - 1.0f;
    const float ndcY = screen.y / size.y * 2.0f - 1.0f;
    const Vector3 viewDir{ndcX * tanHalf * aspect, ndcY * tanHalf, 1.0f}; // z = 1: one metre deep
    const Transform& t = GetTransform();
    const Quaternion rotation = t.Rotation();
    // The origin uses viewDir before normalising, which puts it exactly nearClipPlane deep at
    // every pixel. A unit direction would put it on a sphere, too shallow towards the edges.
    return Ray{t.Position() + rotation * (viewDir * nearClipPlane), (rotation * viewDir).Normalized()};
}

Camera* Camera::Main(const World& world)
{
    Camera* found = nullptr;
    ForEachLive(
        [&](Camera& camera)
        {
            // The walk covers cameras of other worlds too, hence the identity test. It runs on
            // after a match, and the null test keeps the first one.
            if (found == nullptr && &camera.GetWorld() == &world &&
                camera.GetGameObject().CompareTag("MainCamera"))
                found = &camera;
        });
    return found;
}

void Camera::OnEnable()
{
    detail::LiveRegistry<Camera>::Add(*this, m_slot);
}

void Camera::OnDisable()
{
    // Must be the same slot that OnEnable passed to Add, as Remove is given nothing else to find
    // the camera by.
    detail::LiveRegistry<Camera>::Remove(m_slot);
}

} // namespace host
