#include "host/render/gl/GlShaderSource.h"

namespace host::gl
{
namespace
{

constexpr std::string_view kDesktopHeader = "#version 330 core\n";
// ES has no default float precision in fragment shaders and none at all for shadow samplers.
constexpr std::string_view kEsHeader = "#version 300 es\n"
                                       "precision highp float;\n"
                                       "precision highp int;\n"
                                       "precision highp sampler2D;\n"
                                       "precision highp sampler2DShadow;\n";

// Fog shared by the surface and particle programs: the same three curves as RenderSettings::FogFactor.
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

constexpr std::string_view kStandardVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat4 uLightSpace;
uniform vec4 uMainTexST;     // scale xy, offset zw
uniform vec4 uDeformNormal;  // contact normal times strength (world)
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vLightPos;
out vec3 vViewPos;
// Metres a vertex facing straight into the contact moves per unit of deformation.
const float kDeformScale = 0.02;
void main() {
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec4 world = uModel * vec4(aPosition, 1.0);
    float strength = length(uDeformNormal.xyz);
    if (strength > 0.0) {
        // The tire flattens where it meets the ground: vertices whose normals face the contact are
        // pushed back along its normal, the others stay.
        vec3 dir = uDeformNormal.xyz / strength;
        world.xyz += uDeformNormal.xyz * kDeformScale * max(0.0, dot(-n, dir));
    }
    vec4 viewPos = uView * world;
    gl_Position = uProjection * viewPos;
    vWorldPos = world.xyz;
    vNormal = n;
    vColor = aColor;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vLightPos = uLightSpace * world;
    vViewPos = viewPos.xyz;
}
)";

constexpr std::string_view kStandardFragment = "in vec3 vWorldPos;\n"
                                               "in vec3 vNormal;\n"
                                               "in vec4 vColor;\n"
                                               "in vec2 vUv;\n"
                                               "in vec4 vLightPos;\n"
                                               "in vec3 vViewPos;\n" STUNT_FOG_GLSL R"(
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uLightDir;    // the way the light travels (world, unit)
uniform vec3 uLightColor;  // colour times intensity; zero without a directional light
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec4 uPointPosRange[4]; // position (m), range (m)
uniform vec3 uPointColor[4];
uniform vec3 uCameraPos;
uniform float uGloss;      // 0 matte .. 1 polished
uniform int uShadowOn;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform int uShadowTaps;   // 1 or 4 filtered lookups
uniform int uAdditive;     // additive surfaces fade to nothing in fog instead of to the fog colour
layout(location = 0) out vec4 oColor;

float Shadow(vec3 n) {
    if (uShadowOn == 0) return 1.0;
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Slope-scaled bias keeps grazing surfaces from shadowing themselves.
    float bias = 0.0015 + 0.004 * (1.0 - clamp(dot(n, -uLightDir), 0.0, 1.0));
    float z = p.z - bias;
    // One filtered lookup is already a 2x2 comparison; the rich levels soften the edge with four.
    if (uShadowTaps < 4) return texture(uShadowMap, vec3(p.xy, z));
    float s = 0.0;
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, z));
    return s * 0.25;
}

void main() {
    vec4 albedo = texture(uMainTex, vUv) * uColor * vColor;
    vec3 rgb = albedo.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 toEye = normalize(uCameraPos - vWorldPos);
        vec3 toLight = -uLightDir;
        float diffuse = max(dot(n, toLight), 0.0);
        vec3 h = normalize(toLight + toEye);
        float power = mix(8.0, 96.0, uGloss);
        float specular = pow(max(dot(n, h), 0.0), power) * uGloss * step(0.0, diffuse);
        vec3 light = uAmbient + uLightColor * (diffuse + specular) * Shadow(n);
        for (int i = 0; i < uPointCount; ++i) {
            vec3 d = uPointPosRange[i].xyz - vWorldPos;
            float dist = length(d);
            float fall = clamp(1.0 - dist / max(uPointPosRange[i].w, 1e-3), 0.0, 1.0);
            light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * fall * fall;
        }
        rgb *= light;
    }
    rgb += uEmission;
    // Per fragment: a big ground quad's corners are far away, its middle is not.
    float fog = FogAmount(length(vViewPos));
    if (uAdditive != 0)
        rgb *= 1.0 - fog;
    else
        rgb = mix(rgb, uFogColor, fog);
    oColor = vec4(rgb, albedo.a);
}
)";

constexpr std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightSpace;
void main() {
    gl_Position = uLightSpace * (uModel * vec4(aPosition, 1.0));
}
)";

constexpr std::string_view kShadowFragment = R"(
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vec4(1.0);
}
)";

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

constexpr std::string_view kParticleFragment = "in vec2 vUv;\n"
                                               "in vec4 vColor;\n"
                                               "in float vViewDistance;\n" STUNT_FOG_GLSL R"(
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform int uAdditive;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 c = texture(uMainTex, vUv) * vColor * uColor;
    float fog = FogAmount(vViewDistance);
    if (uAdditive != 0)
        c.rgb *= 1.0 - fog;
    else
        c.rgb = mix(c.rgb, uFogColor, fog);
    oColor = c;
}
)";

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

constexpr std::string_view kLineFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vColor;
}
)";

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

constexpr std::string_view kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
uniform sampler2D uTexture;
uniform vec2 uShine; // band half-width, band position (the "_Width" and "_TimeController" of the image)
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

} // namespace

std::string Compose(GlslDialect dialect, std::string_view body)
{
    std::string source(dialect == GlslDialect::Es300 ? kEsHeader : kDesktopHeader);
    source += body;
    return source;
}

const ShaderPair& StandardShader()
{
    static const ShaderPair pair{"Surface", kStandardVertex, kStandardFragment};
    return pair;
}

const ShaderPair& ShadowShader()
{
    static const ShaderPair pair{"Shadow", kShadowVertex, kShadowFragment};
    return pair;
}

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

const ShaderPair& UiShader()
{
    static const ShaderPair pair{"Ui", kUiVertex, kUiFragment};
    return pair;
}

} // namespace host::gl
