#pragma once
// Camera: a perspective view of the world from its object's transform (looking down the object's
// +z, y up). Screen points are in pixels from the bottom-left corner of a viewport of the given size;
// the z of a screen point is the distance in front of the camera along its forward axis (m),
// negative behind it. Cameras draw in order of depth (lowest first). Main thread only.

#include "host/core/Component.h"
#include "host/core/math/Color.h"
#include "host/core/math/Matrix4x4.h"
#include "host/core/math/Vector2.h"
#include "host/core/math/Vector3.h"
#include "host/render/Ray.h"
#include "host/render/detail/LiveRegistry.h"

#include <cstdint>

namespace host
{

class World;

enum class CameraClearFlags
{
    SkyColor,   // the sky colour of RenderSettings
    SolidColor, // backgroundColor
    DepthOnly,  // keeps what cameras of lower depth drew
    Nothing,
};

class Camera : public ComponentOf<Camera>
{
public:
    float fieldOfView = 60.0f;    // vertical (degrees)
    float nearClipPlane = 0.3f;   // (m)
    float farClipPlane = 1000.0f; // (m)
    CameraClearFlags clearFlags = CameraClearFlags::SkyColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;                      // draw order: lower first
    std::uint32_t cullingMask = 0xFFFFFFFFu; // bit n: objects on layer n are drawn

    // World to view space (camera at the origin looking down +z); the transform's scale is ignored.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix(float aspect) const;

    // Pixel position (x, y) and distance in front of the camera (z, m) of a world point.
    Vector3 WorldToScreenPoint(Vector3 world, Vector2 viewportSize) const;
    // The world point at pixel (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen, Vector2 viewportSize) const;
    // The ray from the near plane through pixel (x, y).
    Ray ScreenPointToRay(Vector2 screen, Vector2 viewportSize) const;

    // The first live camera of the world whose object is tagged "MainCamera", or nullptr.
    static Camera* Main(const World& world);

    // Keep the base calls when overriding: they list this camera for drawing.
    void OnEnable() override;
    void OnDisable() override;
    template <class Fn> static void ForEachLive(Fn&& fn) { detail::LiveRegistry<Camera>::ForEach(fn); }

private:
    detail::LiveSlot m_slot;
};

} // namespace host
