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
    // Float depth: a software rasteriser compares it as it is stored, with no unpacking per lookup.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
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
    // The light's frame turns with its direction alone and sits at the world's origin, so a point of
    // the world keeps its place in it while the camera moves: whole texels there are whole texels.
    const Matrix4x4 view = Matrix4x4::LookAt(Vector3::Zero(), dir, up);
    const float depth = view.MultiplyPoint3x4(center).z;

    // Across the light, the box is the rectangle round the slice's eight corners rather than round the
    // whole sphere: seen from a high sun, a view along the course covers a band, not a disc. Its sides
    // grow and shrink in steps of a thirty-second of the sphere, so the texel size changes only now and
    // then, and its corner sits on whole texels, so edges keep still between those steps.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (const float z : {nearPlane, farPlane})
    {
        const float halfHeight = z * tanHalfFov;
        const float halfWidth = halfHeight * aspect;
        for (const float sx : {-1.0f, 1.0f})
            for (const float sy : {-1.0f, 1.0f})
            {
                const Vector3 corner = view.MultiplyPoint3x4(
                    cameraToWorld.MultiplyPoint3x4({sx * halfWidth, sy * halfHeight, z}));
                minX = Mathf::Min(minX, corner.x);
                maxX = Mathf::Max(maxX, corner.x);
                minY = Mathf::Min(minY, corner.y);
                maxY = Mathf::Max(maxY, corner.y);
            }
    }
    const float step = 2.0f * radius / 32.0f;
    const float width = Mathf::Min(std::ceil((maxX - minX) / step) * step, 2.0f * radius);
    const float height = Mathf::Min(std::ceil((maxY - minY) / step) * step, 2.0f * radius);
    const float texels = static_cast<float>(m_size > 0 ? m_size : 1024);
    const float texelX = width / texels;
    const float texelY = height / texels;
    // Centred on the corners' rectangle, the spare part of a step split on both sides.
    const float left = std::floor(((minX + maxX) * 0.5f - width * 0.5f) / texelX) * texelX;
    const float bottom = std::floor(((minY + maxY) * 0.5f - height * 0.5f) / texelY) * texelY;
    const Matrix4x4 projection = Matrix4x4::Ortho(left, left + width, bottom, bottom + height,
                                                  depth - radius - casterReach, depth + radius);
    m_lightSpace = projection * view;
}

void GlShadowMap::BeginCasters() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_size, m_size);
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace host::gl
