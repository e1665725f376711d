/*
 * Decides from window size, scale, samples and smoothing whether a frame is drawn into the window
 * or into an offscreen framebuffer, and brings an offscreen result back to the window. Configure
 * must come first: it settles the sizes and GL names that Bind and Finish then only read.
 * Framebuffer name 0 stands for the window throughout, so Bind needs no special case and Finish
 * can return at once. Configure rebuilds everything through Release whenever an effective setting
 * differs, and falls back to the window if GL rejects the offscreen target.
 */
#include "host/render/gl/GlFrameTarget.h"

#include "host/core/Log.h"
#include "host/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace host::gl
{

GlFrameTarget::~GlFrameTarget()
{
    Release();
}

void GlFrameTarget::Release()
{
    // GL ignores the name 0 in these delete calls, so a partly built or already released target
    // can pass through here.
    const GLuint framebuffers[2] = {m_framebuffer, m_resolveFramebuffer};
    const GLuint renderbuffers[3] = {m_color, m_depth, m_resolveColor};
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(3, renderbuffers);
    if (m_colorTexture != 0)
        glDeleteTextures(1, &m_colorTexture);
    if (m_emptyVao != 0)
        glDeleteVertexArrays(1, &m_emptyVao);
    // Zeroed names make a second Release harmless and turn Bind back to the window. The sizes and
    // settings stay as they were; Configure sets them.
    m_framebuffer = m_color = m_depth = m_resolveFramebuffer = m_resolveColor = m_colorTexture = m_emptyVao =
        0;
}

void GlFrameTarget::Configure(int windowWidth, int windowHeight, float resolutionScale, int samples,
                              bool smoothEdges)
{
    // A minimised window can report 0 x 0; at least one pixel keeps the storage sizes and the
    // divisions in Finish valid.
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    const float scale = std::clamp(resolutionScale, 0.25f, 1.0f);
    // Tested after the clamp, so a request for 4 samples on a driver that offers none ends at 0
    // samples and may still be smoothed.
    smoothEdges = smoothEdges && samples == 0;
    // The clamped values are compared with the stored clamped ones, so a scale of 1.5 matches a
    // stored 1.0. The first call always gets past this, as the stored window size starts at 0.
    if (windowWidth == m_windowWidth && windowHeight == m_windowHeight && samples == m_samples &&
        scale == m_scale && smoothEdges == m_smooth)
        return;
    Release();
    m_windowWidth = windowWidth;
    m_windowHeight = windowHeight;
    m_samples = samples;
    m_scale = scale;
    m_smooth = smoothEdges;
    // For example 1920 x 1080 at 0.75 gives 1440 x 810. Rounding a 1 pixel side at 0.25 gives 0,
    // which the max lifts back to 1.
    m_width = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowWidth) * scale)));
    m_height = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowHeight) * scale)));
    if (samples == 0 && !smoothEdges && m_width == windowWidth && m_height == windowHeight)
        return; // straight into the window

    glGenFramebuffers(1, &m_framebuffer);
    glGenRenderbuffers(1, &m_depth);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    if (smoothEdges)
    {
        glGenTextures(1, &m_colorTexture);
        glBindTexture(GL_TEXTURE_2D, m_colorTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Linear: the smoothing pass reads between pixels, and scales a reduced view up on the way.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        // The default minifying filter expects mipmaps; with only level 0 present, the texture
        // would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colorTexture, 0);
        glGenVertexArrays(1, &m_emptyVao);
    }
    else
    {
        glGenRenderbuffers(1, &m_color);
        glBindRenderbuffer(GL_RENDERBUFFER, m_color);
        // With 0 samples this allocates ordinary single-sampled storage, so a target that is
        // merely scaled down takes the same path.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, m_width, m_height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    // Colour and depth must have the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, m_width, m_height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Samples resolve into a plain buffer first: a multisampled blit must not scale, and on some drivers
    // must not change formats, which the window's own buffer may.
    if (complete && samples > 0)
    {
        glGenFramebuffers(1, &m_resolveFramebuffer);
        glGenRenderbuffers(1, &m_resolveColor);
        glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFramebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_width, m_height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_resolveColor);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
    {
        LogWarning(
            "GL: the offscreen frame target is incomplete; drawing at full size without anti-aliasing");
        // Release zeroes the names, so Bind and Finish treat the frame as drawn straight into the
        // window, at the full size set below.
        Release();
        m_width = windowWidth;
        m_height = windowHeight;
        m_samples = 0;
        m_smooth = false;
    }
}

void GlFrameTarget::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_width, m_height);
}

void GlFrameTarget::Finish(const GlProgram* smoothing) const
{
    if (m_framebuffer == 0)
        return;
    // Without a program the texture is still the colour attachment of m_framebuffer, so the blit
    // below can copy it.
    if (m_colorTexture != 0 && smoothing != nullptr)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, m_windowWidth, m_windowHeight);
        // A leftover depth test, blend or cull state could reject or mix the triangle. They are
        // left off afterwards, so later drawing has to set what it needs.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        smoothing->Use();
        glUniform1i(smoothing->Location("uFrame"), 0);
        // The size of one source pixel in texture coordinates, taken from the render size and not
        // the window: 1/1440 by 1/810 in the example above.
        glUniform2f(smoothing->Location("uTexel"), 1.0f / static_cast<float>(m_width),
                    1.0f / static_cast<float>(m_height));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_colorTexture);
        glBindVertexArray(m_emptyVao);
        // No vertex buffer feeds these three vertices, so the vertex shader has to work out their
        // positions by itself.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    GLuint source = m_framebuffer;
    if (m_resolveFramebuffer != 0)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFramebuffer);
        glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = m_resolveFramebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool sameSize = m_width == m_windowWidth && m_height == m_windowHeight;
    // Nearest copies pixels exactly when the sizes match; linear blends between them when the view
    // is stretched.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_windowWidth, m_windowHeight, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    // Resets the read binding too, which would otherwise still point at the offscreen source.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace host::gl
