#include "host/render/gl/GlShadowMap.h"

#include "host/core/Log.h"

#include <epoxy/gl.h>

#include <cmath>

namespace host::gl
{

GlShadowMap::~GlShadowMap()
{
    Release();
}

void GlShadowMap::Release()
{
    if (m_framebuffer != 0)
        glDeleteFramebuffers(1, &m_framebuffer);
    if (m_depth != 0)
        glDeleteTextures(1, &m_depth);
    m_framebuffer = 0;
    m_depth = 0;
    m_size = 0;
}

bool GlShadowMap::Resize(int size)
{
    if (size == m_size && m_framebuffer != 0)
        return true;
    Release();
    glGenTextures(1, &m_depth);
    glBindTexture(GL_TEXTURE_2D, m_depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depth, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
    {
        LogWarning("GL: the shadow map framebuffer is incomplete; shadows are off");
        Release();
        return false;
    }
    m_size = size;
    return true;
}

void GlShadowMap::Fit(const Matrix4x4& cameraToWorld, float tanHalfFov, float aspect, float nearPlane,
                      float distance, Vector3 lightDirection)
{
    // The bounding sphere of the frustum slice [near, distance]: its centre sits on the view axis.
    const float farPlane = Mathf::Max(distance, nearPlane + 0.1f);
    const float halfHeightFar = farPlane * tanHalfFov;
    const float halfWidthFar = halfHeightFar * aspect;
    const float farCornerSqr = halfWidthFar * halfWidthFar + halfHeightFar * halfHeightFar;
    const float halfHeightNear = nearPlane * tanHalfFov;
    const float nearCornerSqr = halfHeightNear * halfHeightNear * (1.0f + aspect * aspect);
    // Centre z = c so that the near and far corners are equally far: solve for c.
    float c = (farPlane * farPlane + farCornerSqr - nearPlane * nearPlane - nearCornerSqr) /
              (2.0f * (farPlane - nearPlane));
    c = Mathf::Clamp(c, nearPlane, farPlane);
    const float radius = std::sqrt((farPlane - c) * (farPlane - c) + farCornerSqr);
    const Vector3 center = cameraToWorld.MultiplyPoint3x4({0.0f, 0.0f, c});

    const Vector3 dir = lightDirection.Normalized();
    const Vector3 up = Mathf::Abs(dir.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    // Casters up to this far behind the covered sphere (towards the light) still throw shadows into it.
    const float casterReach = 60.0f;
    Matrix4x4 view = Matrix4x4::LookAt(center, center + dir, up);
    // Whole texels only: the map slides in steps of one texel, so edges keep still.
    const float texel = 2.0f * radius / static_cast<float>(m_size > 0 ? m_size : 1024);
    const Vector3 origin = view.MultiplyPoint3x4(Vector3::Zero());
    const float snapX = std::floor(origin.x / texel) * texel - origin.x;
    const float snapY = std::floor(origin.y / texel) * texel - origin.y;
    view = Matrix4x4::Translate({snapX, snapY, 0.0f}) * view;
    const Matrix4x4 projection =
        Matrix4x4::Ortho(-radius, radius, -radius, radius, -radius - casterReach, radius);
    m_lightSpace = projection * view;
}

void GlShadowMap::BeginCasters() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_size, m_size);
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace host::gl
