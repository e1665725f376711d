#pragma once
// GlShadowMap: the depth map of the directional light, covering the part of the camera's view up to
// the quality level's shadow distance. The light's box is fitted to that slice of the view frustum:
// as deep as the sphere round it, across the light the rectangle round its corners, sized in coarse
// steps and moved in whole texels, so shadows do not shimmer while the camera moves. Owns its framebuffer and
// depth texture; needs its context current. Main thread only.

#include "host/core/math/Matrix4x4.h"
#include "host/core/math/Vector3.h"

namespace host::gl
{

class GlShadowMap
{
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // (Re)creates the map at size x size texels; false when the driver refuses the framebuffer.
    [[nodiscard]] bool Resize(int size);
    int Size() const { return m_size; }
    unsigned Texture() const { return m_depth; }

    // Fits the light's projection. cameraToWorld is the camera's pose, tanHalfFov its vertical half
    // angle's tangent, distance how far the shadows reach (m); lightDirection is the way light travels.
    void Fit(const Matrix4x4& cameraToWorld, float tanHalfFov, float aspect, float nearPlane, float distance,
             Vector3 lightDirection);
    const Matrix4x4& LightSpace() const { return m_lightSpace; }

    // Binds the map as the draw target with a cleared depth buffer; the caller draws casters.
    void BeginCasters() const;

private:
    void Release();
    unsigned m_framebuffer = 0;
    unsigned m_depth = 0;
    int m_size = 0;
    Matrix4x4 m_lightSpace = Matrix4x4::Identity();
};

} // namespace host::gl
