#pragma once
// GlFrameTarget: where the 3D views of a frame are drawn. At full resolution without anti-aliasing
// that is the window's own framebuffer; below full resolution (the light quality levels), with
// multisampling or with edge smoothing it is an offscreen framebuffer that Finish() resolves and
// scales onto the window. Edge smoothing (asked for where multisampling is off) keeps the colour in
// a texture that Finish() draws onto the window through the smoothing program, scaling on the way.
// Owns its framebuffers; needs its context current. Main thread only.

namespace host::gl
{

class GlProgram;

class GlFrameTarget
{
public:
    GlFrameTarget() = default;
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // The window's drawable size (pixels), the share of it to render at, and the multisample count.
    // Smoothing applies only without samples: multisampling already softens the edges.
    void Configure(int windowWidth, int windowHeight, float resolutionScale, int samples, bool smoothEdges);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Samples() const { return m_samples; }
    bool Offscreen() const { return m_framebuffer != 0; }
    bool SmoothsEdges() const { return m_colorTexture != 0; }

    // Binds the target for drawing with the viewport set to its size.
    void Bind() const;
    // Copies an offscreen target onto the window's framebuffer (resolving samples, scaling up); a
    // smoothing target draws through `smoothing` (the edge-smoothing program), or is blitted as it
    // is when that program did not build.
    void Finish(const GlProgram* smoothing) const;

private:
    void Release();
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    int m_width = 0;
    int m_height = 0;
    int m_samples = 0;
    float m_scale = 1.0f;
    bool m_smooth = false;
    unsigned m_framebuffer = 0;
    unsigned m_color = 0;
    unsigned m_depth = 0;
    unsigned m_resolveFramebuffer = 0; // multisampled targets resolve here before reaching the window
    unsigned m_resolveColor = 0;
    unsigned m_colorTexture = 0; // the colour of a smoothing target, instead of m_color
    unsigned m_emptyVao = 0;     // the full-screen triangle needs a vertex array bound, not a buffer
};

} // namespace host::gl
