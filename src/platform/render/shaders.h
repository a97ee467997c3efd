#pragma once
// GLSL sources of the renderer's programs; GlProgram puts the platform's version line first.
namespace qr::shaders {

// A faceted mesh's vertex: the face's normal turned to the eye and its ambient and sun light are
// the same at every point of a flat face, so they are worked out here, once a vertex.
inline constexpr const char* kSurfaceVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
out vec3 vWorld;
flat out vec3 vNormal;
flat out vec3 vLight;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    // A pose scaled along its own axes: each axis scaled back once more keeps the normal square
    // to the face.
    mat3 m = mat3(uModel);
    vec3 n = m[0] * (aNormal.x / dot(m[0], m[0])) + m[1] * (aNormal.y / dot(m[1], m[1])) +
             m[2] * (aNormal.z / dot(m[2], m[2]));
    n = normalize(n);
    // Every point of a plane lies on the same side of the eye, so one vertex decides for the face.
    if (dot(n, uEye - w.xyz) < 0.0) n = -n;
    vWorld = w.xyz;
    vNormal = n;
    vLight = uAmbient + uSunColour * max(dot(n, uSunDir), 0.0);
    gl_Position = uViewProj * w;
}
)";

// Per pixel only what changes across a face: the point lights chosen for this draw (LIGHTS of
// them, a compile-time count so the loop unrolls), distance fog, the surface's PATTERN (0 flat,
// 1 ground speckle, 2 chequer; compiled in, so no pixel branches on it) and, where the quality
// level builds it with SPECULAR, highlights. Shadows are drawn afterwards as decals, so no pixel
// pays for them here.
inline constexpr const char* kSurfaceFragmentBody = R"(
in vec3 vWorld;
flat in vec3 vNormal;
flat in vec3 vLight;
uniform vec3 uColour;
uniform float uEmissive;
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColour;
uniform vec3 uFogColour;
uniform float uFogScale;   // fog is clear to 0.3 of the draw distance: this is 1 / (0.7 of it)
uniform float uAlpha;
#if LIGHTS > 0
uniform vec4 uLights[LIGHTS];   // xyz position, w 1 / range
uniform vec3 uLightColour;
#endif
out vec4 oColour;

#if PATTERN == 1
// A cell's noise from arithmetic alone: a sine costs a software rasteriser dearly.
float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
#endif

void main() {
    vec3 toEye = uEye - vWorld;
    float eyeSquared = max(dot(toEye, toEye), 1e-6);
    float toEyeScale = inversesqrt(eyeSquared);
    float eyeDistance = eyeSquared * toEyeScale;
    vec3 base = uColour;
#if PATTERN == 1
    float coarse = hash(floor(vWorld.xz * 0.7));
    float fine = hash(floor(vWorld.xz * 4.0));
    base *= 0.86 + 0.18 * coarse + 0.06 * fine;
#elif PATTERN == 2
    vec3 c = floor(vWorld * 2.0);
    base *= mod(c.x + c.y + c.z, 2.0) < 0.5 ? 0.12 : 1.0;
#endif
    vec3 light = vLight;
#if LIGHTS > 0
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 d = uLights[i].xyz - vWorld;
        float squared = max(dot(d, d), 1e-6);
        float scale = inversesqrt(squared);
        float fall = clamp(1.0 - squared * scale * uLights[i].w, 0.0, 1.0);
        light += uLightColour * fall * fall * max(dot(vNormal, d) * scale, 0.0);
    }
#endif
    vec3 col = base * light;
#ifdef SPECULAR
    vec3 h = normalize(uSunDir + toEye * toEyeScale);
    // The 40th power by squaring: six products instead of a logarithm and an exponential.
    float s = max(dot(vNormal, h), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
    col += uSunColour * (s32 * s8) * 0.2;
#endif
    col = mix(col, base, uEmissive);
    float f = clamp(eyeDistance * uFogScale - 0.3 / 0.7, 0.0, 1.0);
    oColour = vec4(mix(col, uFogColour, f), uAlpha);
}
)";

// A racer's soft shadow: a patch laid on the ground under it, multiplied into what is drawn
// there. It darkens as the sun and the ambient light would be shaded on an upward face.
inline constexpr const char* kShadowVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aPatch;   // -1..1 across the patch
uniform mat4 uViewProj;
out vec2 vPatch;
out vec3 vWorld;
void main() {
    vPatch = aPatch;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(in vec2 vPatch;
in vec3 vWorld;
uniform vec3 uEye;
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform float uSunUp;      // the sun's light on an upward face
uniform float uFogScale;   // as the surfaces have it
out vec4 oColour;
void main() {
    float shade = mix(0.4, 1.0, smoothstep(0.35, 1.0, length(vPatch)));
    vec3 lit = uAmbient + uSunColour * uSunUp;
    vec3 shaded = uAmbient * mix(0.7, 1.0, shade) + uSunColour * uSunUp * shade;
    float f = clamp(length(uEye - vWorld) * uFogScale - 0.3 / 0.7, 0.0, 1.0);
    oColour = vec4(mix(shaded / max(lit, vec3(1e-3)), vec3(1.0), f), 1.0);
}
)";

inline constexpr const char* kSkyVertex = R"(out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    // On the far plane: drawn last, it shades only what nothing else covers.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTan;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
uniform int uNight;
out vec4 oColour;
void main() {
    vec3 d = normalize(uForward + vNdc.x * uTan.x * uRight + vNdc.y * uTan.y * uUp);
    float t = clamp(d.y, 0.0, 1.0);
    vec3 c = mix(uHorizon, uZenith, pow(t, 0.55));
    if (d.y < 0.0) c = uHorizon * 0.92;
    float s = max(dot(d, uSunDir), 0.0);
    if (uNight == 0) c += vec3(1.0, 0.92, 0.75) * (pow(s, 600.0) * 3.0 + pow(s, 12.0) * 0.12);
    else c += vec3(0.85, 0.88, 1.0) * smoothstep(0.9992, 0.9996, s);
    oColour = vec4(c, 1.0);
}
)";

inline constexpr const char* kStarVertex = R"(layout(location = 0) in vec3 aDir;
uniform mat4 uViewRot;
uniform float uTime;
out float vBright;
void main() {
    vec4 p = uViewRot * vec4(aDir, 1.0);
    gl_Position = p.xyww;
    float seed = fract(sin(dot(aDir.xy, vec2(12.9898, 78.233))) * 43758.5453);
    vBright = (0.55 + 0.45 * seed) * (0.8 + 0.2 * sin(uTime * (1.5 + 3.0 * seed) + seed * 40.0));
    gl_PointSize = seed > 0.92 ? 2.5 : 1.5;
}
)";

inline constexpr const char* kStarFragment = R"(in float vBright;
out vec4 oColour;
void main() { oColour = vec4(vec3(vBright), 1.0); }
)";

inline constexpr const char* kLineVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aColour;
uniform mat4 uViewProj;
out vec3 vColour;
void main() {
    vColour = aColour;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kLineFragment = R"(in vec3 vColour;
out vec4 oColour;
void main() { oColour = vec4(vColour, 1.0); }
)";

}  // namespace qr::shaders
