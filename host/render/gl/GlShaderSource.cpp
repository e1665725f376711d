/*
 * Holds the GLSL bodies of the renderer's programs and joins them into complete source. The bodies
 * carry no #version line: Compose puts the dialect's header first, then the defines, then the
 * body, so one text serves both desktop GL and ES. The surface pair is the one written around
 * preprocessor features; SurfaceDefines supplies their values, and SurfaceShader first pastes the
 * shared lighting block into its two stages. The pairs are function-local statics, built on first
 * use and handed out by reference. Attribute locations and uniform names are a contract with the
 * C++ code that feeds them.
 */
#include "host/render/gl/GlShaderSource.h"

namespace host::gl
{
namespace
{

// GLSL wants #version ahead of all other code, so the headers are kept apart from the bodies and
// the defines can only go in after them.
constexpr std::string_view kDesktopHeader = "#version 330 core\n";
// ES has no default float precision in fragment shaders and none at all for shadow samplers.
constexpr std::string_view kEsHeader = "#version 300 es\n"
                                       "precision highp float;\n"
                                       "precision highp int;\n"
                                       "precision highp sampler2D;\n"
                                       "precision highp sampler2DShadow;\n";

// Fog shared by the surface and particle programs: the same three curves as RenderSettings::FogFactor.
// The surface programs fix the curve when they are built (FOG_MODE), the particle program picks it
// per view.
#define STUNT_FOG_GLSL                                                                                       \
    "uniform int uFogMode;   // 0 off, 1 linear, 2 exponential, 3 exponential squared\n"                     \
    "uniform vec3 uFogParams; // start, end, density\n"                                                      \
    "uniform vec3 uFogColor;\n"                                                                              \
    "float FogAmount(float d) {\n"                                                                           \
    "    if (uFogMode == 1) return clamp((d - uFogParams.x) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, " \
    "1.0);\n"                                                                                                \
    "    if (uFogMode == 2) return 1.0 - exp(-uFogParams.z * d);\n"                                          \
    "    if (uFogMode == 3) { float e = uFogParams.z * d; return 1.0 - exp(-e * e); }\n"                     \
    "    return 0.0;\n"                                                                                      \
    "}\n"

// The surface program is built per set of features (SurfaceDefines): a software rasteriser runs both
// sides of every branch, so what a surface does not need is left out of its program rather than
// switched off by a uniform.
//   LIGHTING     0 unlit, 1 per vertex (the lightest level), 2 per pixel
//   SHADOW_TAPS  0 no shadow, 1 one filtered lookup, 4 four of them
//   FOG_MODE     0 none, 1 linear, 2 exponential, 3 exponential squared
//   ADDITIVE     1: the surface fades to nothing in fog instead of to the fog colour
//   TEXTURED     0: the material has no texture; the tint and vertex colours alone colour it
//   POINT_LIGHTS 1: the view has point lights to add (a loop a software rasteriser runs at least once)
constexpr std::string_view kLightingUniforms = R"(
uniform vec3 uLightDir;    // the way the light travels (world, unit)
uniform vec3 uLightColor;  // colour times intensity; zero without a directional light
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform float uGloss;      // 0 matte .. 1 polished
#if POINT_LIGHTS
uniform int uPointCount;
uniform vec4 uPointPosRange[4]; // position (m), range (m)
uniform vec3 uPointColor[4];
vec3 PointLights(vec3 n, vec3 worldPos) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosRange[i].xyz - worldPos;
        float dist = length(d);
        float fall = clamp(1.0 - dist / max(uPointPosRange[i].w, 1e-3), 0.0, 1.0);
        light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fall * fall;
    }
    return light;
}
#else
vec3 PointLights(vec3 n, vec3 worldPos) { return vec3(0.0); }
#endif
)";

// The feature macros must be defined ahead of this text. SHADOW_TAPS is forced to 0 by the same
// test in the fragment stage, so the two stages agree on whether vLightPos exists. The flattening
// happens in world space before anything else uses the position, so view, light and shadow
// coordinates all follow the moved vertex. The length of uFlattenNormal is the strength: at length
// 2 a vertex facing straight into the contact moves 2 * 0.02 * 1 = 0.04 m, one facing away moves
// 0. The test for strength above zero also prevents a division by zero.
constexpr std::string_view kStandardVertex = R"(
#if LIGHTING != 2
#undef SHADOW_TAPS
#define SHADOW_TAPS 0 // shadows fall only where light is worked out per pixel
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uSurfaceTextureST; // scale xy, offset zw
uniform vec4 uFlattenNormal;    // contact normal times strength (world)
out vec4 vColor;
#if TEXTURED
out vec2 vUv;
#endif
#if FOG_MODE != 0
out vec3 vViewPos;
#endif
#if LIGHTING == 2
out vec3 vWorldPos;
out vec3 vNormal;
#elif LIGHTING == 1
out vec3 vLight;
#endif
#if SHADOW_TAPS != 0
uniform mat4 uLightSpace;
out vec4 vLightPos;
#endif
#if LIGHTING == 1
LIGHTING_UNIFORMS
#endif
// Metres a vertex facing straight into the contact moves per unit of deformation.
const float kDeformScale = 0.02;
void main() {
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec4 world = uModel * vec4(aPosition, 1.0);
    float strength = length(uFlattenNormal.xyz);
    if (strength > 0.0) {
        // The tire flattens where it meets the ground: vertices whose normals face the contact are
        // pushed back along its normal, the others stay.
        vec3 dir = uFlattenNormal.xyz / strength;
        world.xyz += uFlattenNormal.xyz * kDeformScale * max(0.0, dot(-n, dir));
    }
    vec4 viewPos = uView * world;
    gl_Position = uProjection * viewPos;
    vColor = aColor;
#if TEXTURED
    vUv = aUv * uSurfaceTextureST.xy + uSurfaceTextureST.zw;
#endif
#if FOG_MODE != 0
    vViewPos = viewPos.xyz;
#endif
#if LIGHTING == 2
    vWorldPos = world.xyz;
    vNormal = n;
#elif LIGHTING == 1
    // The lightest level lights the corners and lets the rasteriser blend between them; a highlight
    // worked out at the corners of big faces would only smear, so it has none.
    vLight = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0) + PointLights(n, world.xyz);
#endif
#if SHADOW_TAPS != 0
    vLightPos = uLightSpace * world;
#endif
}
)";

// The order matters: texture, tint and vertex colour, then light, then uGlow, then fog. Glow is
// therefore not dimmed by shadow but does fade with distance. The shadow factor scales the
// directional light alone; ambient and point lights stay outside it. Its bias runs from 0.0015 for
// a surface facing the light to 0.0055 at a grazing angle. Back faces flip their normal so both
// sides are lit. A uGloss of 0.5 gives a highlight power of 52 at half strength. Linear fog from
// 50 to 150 gives 0.25 at a distance of 75.
constexpr std::string_view kStandardFragment = R"(
#if LIGHTING != 2
#undef SHADOW_TAPS
#define SHADOW_TAPS 0 // shadows fall only where light is worked out per pixel
#endif
in vec4 vColor;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uSurfaceTexture;
#endif
#if FOG_MODE != 0
in vec3 vViewPos;
uniform vec3 uFogParams; // start, end, density
uniform vec3 uFogColor;
#endif
#if LIGHTING == 2
in vec3 vWorldPos;
in vec3 vNormal;
LIGHTING_UNIFORMS
#elif LIGHTING == 1
in vec3 vLight;
#endif
#if SHADOW_TAPS != 0
in vec4 vLightPos;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
#endif
uniform vec4 uTint;
uniform vec3 uGlow;
layout(location = 0) out vec4 oColor;

#if SHADOW_TAPS != 0
float Shadow(vec3 n) {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    // Slope-scaled bias keeps grazing surfaces from shadowing themselves.
    float bias = 0.0015 + 0.004 * (1.0 - clamp(dot(n, -uLightDir), 0.0, 1.0));
    float z = p.z - bias;
#if SHADOW_TAPS == 1
    // One filtered lookup is already a 2x2 comparison blended by where the pixel falls between texels.
    float s = texture(uShadowMap, vec3(p.xy, z));
#else
    // Four of them, a texel apart, spread the step of a map texel over two: no stair steps.
    float s = 0.0;
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, z));
    s *= 0.25;
#endif
    // Outside the map (beyond the shadow distance) everything is lit.
    vec3 inside = step(vec3(0.0), p) * step(p, vec3(1.0));
    return mix(1.0, s, inside.x * inside.y * inside.z);
}
#endif

void main() {
#if TEXTURED
    vec4 albedo = texture(uSurfaceTexture, vUv) * uTint * vColor;
#else
    vec4 albedo = uTint * vColor;
#endif
    vec3 rgb = albedo.rgb;
#if LIGHTING == 2
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCameraPos - vWorldPos);
    vec3 toLight = -uLightDir;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 h = normalize(toLight + toEye);
    float power = mix(8.0, 96.0, uGloss);
    float specular = pow(max(dot(n, h), 0.0), power) * uGloss * step(0.0, diffuse);
#if SHADOW_TAPS != 0
    float shade = Shadow(n);
#else
    float shade = 1.0;
#endif
    rgb *= uAmbient + uLightColor * (diffuse + specular) * shade + PointLights(n, vWorldPos);
#elif LIGHTING == 1
    rgb *= vLight;
#endif
    rgb += uGlow;
#if FOG_MODE != 0
    // Per fragment: a big ground quad's corners are far away, its middle is not.
#if FOG_MODE == 1
    float fog = clamp((length(vViewPos) - uFogParams.x) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 2
    float fog = 1.0 - exp(-uFogParams.z * length(vViewPos));
#else
    // The square of the distance needs no square root.
    float fog = 1.0 - exp(-uFogParams.z * uFogParams.z * dot(vViewPos, vViewPos));
#endif
#if ADDITIVE
    rgb *= 1.0 - fog;
#else
    rgb = mix(rgb, uFogColor, fog);
#endif
#endif
    oColor = vec4(rgb, albedo.a);
}
)";

// Applies uModel and then uLightSpace, as kStandardVertex does for vLightPos. The two must stay in
// step, or surfaces would be compared with depths from a different space.
constexpr std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightSpace;
void main() {
    gl_Position = uLightSpace * (uModel * vec4(aPosition, 1.0));
}
)";

// A shadow lookup needs depth, which the rasteriser supplies without help from this stage; the
// constant colour has no effect on it.
constexpr std::string_view kShadowFragment = R"(
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vec4(1.0);
}
)";

// The centre goes to view space first and the turned corner is added to its x and y there, so the
// quad faces the camera however the view is rotated. Corners reach 0.5 either way, which makes
// iPosSize.w the full edge length: size 2 puts an unrotated corner 1 m from the centre on each
// axis. A rotation of 90 degrees takes corner (0.5, 0.5) to (-0.5, 0.5). The texture coordinate
// comes from the unturned corner, so the picture turns with the quad.
constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;   // -0.5 .. 0.5
layout(location = 1) in vec4 iPosSize;  // world position (m), size (m)
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec2 iRotation; // rotation (degrees), seed
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vViewDistance;
void main() {
    float r = radians(iRotation.x);
    vec2 c = vec2(cos(r) * aCorner.x - sin(r) * aCorner.y, sin(r) * aCorner.x + cos(r) * aCorner.y);
    vec4 viewPos = uView * vec4(iPosSize.xyz, 1.0);
    viewPos.xy += c * iPosSize.w;
    gl_Position = uProjection * viewPos;
    vUv = aCorner + 0.5;
    vColor = iColor;
    vViewDistance = length(viewPos.xyz);
}
)";

// The first part uses ordinary literals because a macro is not expanded inside a raw string; the
// compiler joins the pieces. With uAdditive set, fog fades the colour to black, which adds nothing
// under additive blending, whereas mixing in the fog colour would add it again for each
// overlapping particle. Alpha is left alone by fog. With density 0.01, modes 2 and 3 both give
// 0.63 at distance 100; at 200 mode 2 gives 0.86 and mode 3 gives 0.98.
constexpr std::string_view kParticleFragment = "in vec2 vUv;\n"
                                               "in vec4 vColor;\n"
                                               "in float vViewDistance;\n" STUNT_FOG_GLSL R"(
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform int uAdditive;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor * uTint;
    float fog = FogAmount(vViewDistance);
    if (uAdditive != 0)
        c.rgb *= 1.0 - fog;
    else
        c.rgb = mix(c.rgb, uFogColor, fog);
    oColor = c;
}
)";

// There is no model matrix, so the points must already be in the space uViewProjection starts
// from.
constexpr std::string_view kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColor = aColor;
}
)";

// The interpolated colour goes out as it is, without light, fog or tint; a line with two end
// colours blends from one to the other.
constexpr std::string_view kLineFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vColor;
}
)";

// Maps pixels to clip space: on a screen 1920 wide, x = 0 gives -1, 960 gives 0 and 1920 gives 1.
// Both parts of uScreen must be non-zero. Depth is a constant 0 and DrawUi turns the depth test
// off, so draw order alone decides what lies on top.
constexpr std::string_view kUiVertex = R"(
layout(location = 0) in vec2 aPosition; // screen pixels from the bottom-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;    // 0..1 across the image, for effects
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
}
)";

// The band is centred where vLocal.x + 0.35 * vLocal.y equals the position, so over a whole image
// it comes into view just above minus the half-width and is gone at 1.35 plus the half-width. It
// is laid over the image with straight alpha, hence the division by a, which DrawUi's blending
// multiplies back in. For an opaque texel with a vertex alpha of 0, the band's centre gives a =
// 0.7 and pure white. A half-width of 0 skips the block, since smoothstep is undefined when its
// edges are equal.
constexpr std::string_view kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
uniform sampler2D uTexture;
uniform vec2 uShine; // band half-width, band position (the "shineWidth" and "shinePosition" of the image)
layout(location = 0) out vec4 oColor;
void main() {
    vec4 shape = texture(uTexture, vUv);
    vec4 c = shape * vColor;
    if (uShine.x > 0.0) {
        // A slanted white band laid over the image as the position moves. It keeps to the picture's
        // shape (its texture's alpha) but not to its tint, so a faint shade or a clear glint image
        // over a title still shows the light.
        float d = abs(vLocal.x + vLocal.y * 0.35 - uShine.y);
        float band = (1.0 - smoothstep(0.0, uShine.x, d)) * 0.7 * shape.a;
        float a = band + c.a * (1.0 - band);
        c.rgb = a > 0.0 ? (vec3(band) + c.rgb * c.a * (1.0 - band)) / a : c.rgb;
        c.a = a;
    }
    oColor = c;
}
)";

// A full-screen triangle from the vertex index alone: no buffers.
constexpr std::string_view kEdgeSmoothVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Edge smoothing of the finished 3D image in one pass: where the brightness of the four diagonal
// neighbours says an edge runs through the pixel, the image is sampled along the edge and blended,
// unless that strays outside the neighbourhood's range (a detail, not a stair step, is then kept).
// The neighbourhood is read texel by texel (no filtering: cheaper in a software rasteriser), the
// two or four reads along the edge filtered.
constexpr std::string_view kEdgeSmoothFragment = R"(
in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uTexel; // one pixel of the frame in texture units
layout(location = 0) out vec4 oColor;
float Brightness(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 size = textureSize(uFrame, 0);
    ivec2 at = clamp(ivec2(vUv * vec2(size)), ivec2(1), size - 2);
    vec3 m = texelFetch(uFrame, at, 0).rgb;
    float nw = Brightness(texelFetch(uFrame, at + ivec2(-1, -1), 0).rgb);
    float ne = Brightness(texelFetch(uFrame, at + ivec2(1, -1), 0).rgb);
    float sw = Brightness(texelFetch(uFrame, at + ivec2(-1, 1), 0).rgb);
    float se = Brightness(texelFetch(uFrame, at + ivec2(1, 1), 0).rgb);
    float c = Brightness(m);
    float low = min(c, min(min(nw, ne), min(sw, se)));
    float high = max(c, max(max(nw, ne), max(sw, se)));
    // Across the edge the brightness changes most; along it least.
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 near = 0.5 * (texture(uFrame, vUv - dir * (1.0 / 6.0)).rgb + texture(uFrame, vUv + dir * (1.0 / 6.0)).rgb);
    vec3 wide = near * 0.5 + 0.25 * (texture(uFrame, vUv - dir * 0.5).rgb + texture(uFrame, vUv + dir * 0.5).rgb);
    float b = Brightness(wide);
    oColor = vec4((b < low || b > high) ? near : wide, 1.0);
}
)";

// GLSL has no include of its own, so the shared block is pasted in here. Both surface bodies hold
// the token inside an #if on LIGHTING, so the block drops out of the stages that do not need it.
std::string ReplaceLightingUniforms(std::string_view body)
{
    std::string text(body);
    const std::string_view token = "LIGHTING_UNIFORMS";
    // Only the first match is replaced, so a body may hold the token once; a second would reach
    // the GLSL compiler as an unknown word.
    const std::size_t at = text.find(token);
    // Without the token the text comes back unchanged. The test is needed because replace throws
    // when given npos as its position.
    if (at != std::string::npos)
        text.replace(at, token.size(), kLightingUniforms);
    return text;
}

} // namespace

// The defines must end in a line break: kParticleFragment starts directly with a declaration,
// which would otherwise become part of the last #define. Empty defines are fine and leave header
// and body alone.
std::string Compose(GlslDialect dialect, std::string_view body, std::string_view defines)
{
    // Any dialect other than Es300 gets the desktop header. The ES precision lines have to come
    // before the body, as they apply only to declarations after them.
    std::string source(dialect == GlslDialect::Es300 ? kEsHeader : kDesktopHeader);
    source += defines;
    source += body;
    return source;
}

// Writes all six macros even when they are 0, because GLSL does not treat an undefined name in #if
// as 0. Equal features give identical text. The numeric values of the lighting enum go straight
// into the shader, so they must stay the 0, 1 and 2 its #if lines test.
std::string SurfaceDefines(const SurfaceFeatures& features)
{
    // The conditionals need their parentheses, since + binds tighter than ?: does.
    return "#define LIGHTING " + std::to_string(static_cast<int>(features.lighting)) +
           "\n#define SHADOW_TAPS " + std::to_string(features.shadowTaps) + "\n#define FOG_MODE " +
           std::to_string(features.fogMode) + "\n#define ADDITIVE " + (features.additive ? "1" : "0") +
           "\n#define TEXTURED " + (features.textured ? "1" : "0") + "\n#define POINT_LIGHTS " +
           (features.pointLights ? "1" : "0") + "\n";
}

// These bodies do not compile alone: Compose must be given the text from SurfaceDefines with them.
// The block is pasted once, on the first call, and C++ guarantees that this happens only once even
// if several threads arrive together.
const ShaderPair& SurfaceShader()
{
    // Both strings are static and declared before the pair, so they are complete when it is built
    // and stay alive as long as it can be used, whether or not it copies them.
    static const std::string vertex = ReplaceLightingUniforms(kStandardVertex);
    static const std::string fragment = ReplaceLightingUniforms(kStandardFragment);
    static const ShaderPair pair{"Surface", vertex, fragment};
    return pair;
}

// Draw it as one triangle of three vertices, with no attributes. Vertex ids 0, 1 and 2 give clip
// positions (-1, -1), (3, -1) and (-1, 3); the part outside the screen is clipped and vUv runs
// from 0 to 1 over what remains.
const ShaderPair& EdgeSmoothShader()
{
    // With a bright upper pair of neighbours (1) and a dark lower pair (0), dir starts as (-2, 0),
    // reduce is 0.0625 and the scaled -32 is clamped to -8. The near reads then lie 1.33 pixels
    // either side along the edge and the wide ones 4. Where all four are equal, dir is zero and
    // every filtered read falls on the pixel itself. Clamping the centre one texel in from the
    // border keeps the neighbour fetches inside the image, where texelFetch is defined.
    static const ShaderPair pair{"EdgeSmooth", kEdgeSmoothVertex, kEdgeSmoothFragment};
    return pair;
}

// Uses none of the feature macros, so it needs no defines and one program serves whatever surface
// features are in use.
const ShaderPair& ShadowShader()
{
    static const ShaderPair pair{"Shadow", kShadowVertex, kShadowFragment};
    return pair;
}

// Fog is chosen by the uFogMode uniform here, so one program covers the curves; a value other than
// 1, 2 or 3 means no fog.
const ShaderPair& ParticleShader()
{
    static const ShaderPair pair{"Particle", kParticleVertex, kParticleFragment};
    return pair;
}

const ShaderPair& LineShader()
{
    static const ShaderPair pair{"Line", kLineVertex, kLineFragment};
    return pair;
}

// DrawUi looks up uScreen, uTexture and uShine by name and fills locations 0 to 3. The C++
// compiler cannot check either, so a rename here needs the same change there.
const ShaderPair& UiShader()
{
    static const ShaderPair pair{"Ui", kUiVertex, kUiFragment};
    return pair;
}

} // namespace host::gl
