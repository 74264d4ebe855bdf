/*
 * Holds the GLSL sources as raw strings, each with its #version line directly after the opening
 * delimiter, because GLSL accepts nothing but blanks and comments before it. Stages pair up by the
 * names and types of their outputs and inputs: both mesh vertex sources feed the surface shader,
 * and the full-screen triangle feeds sky, blur and outline. A lit surface sums ambient, sun and
 * local lights, eases the sum with Shoulder, multiplies it into the base colour and mixes in fog
 * last, so fog itself is not lit.
 */
#include "engine/app/gl/Shaders.h"

namespace engine::app::gl::shaders {

// A normal needs the inverse of the scale, while uModel applies the scale itself; multiplying by 1
// / scale^2 first leaves exactly 1 / scale. With scale (2, 1, 1) the normal (1, 1, 0) becomes
// (0.25, 1, 0) and then (0.5, 1, 0), which is still perpendicular to the stretched face. Its
// length is not 1, so the surface shader normalizes it.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aNormal;  // (0, 0, 0) when the mesh has no normals
uniform mat4 uModel;
uniform vec3 uInverseScale2;  // 1 / scale^2 per axis: normals follow a non-uniform scale
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uModel) * (aNormal * uInverseScale2);
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Locations 4 to 7 carry the matrix columns here and in kShadowVertex, so one instance layout can
// feed both; change them together. A zero normal stays zero through the transform, and the
// SOME_NORMALS branch of the surface shader relies on that to find vertices without one.
const char* const kInstancedMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aNormal;  // (0, 0, 0) when the mesh has no normals
layout(location = 4) in vec4 aModel0;  // the model matrix's columns
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aInverseScale2;  // 1 / scale^2 per axis: normals follow a non-uniform scale
layout(location = 9) in vec4 aTint;           // the material's colour
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(model) * (aNormal * aInverseScale2.xyz);
  vUv = aUv;
  vColor = aTint * aColor;
  gl_Position = uViewProjection * world;
}
)";

// What a surface does not use is not in its program: the variant's defines come first.
const char* const kSurfaceFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
#ifndef LIGHT_COUNT
#define LIGHT_COUNT 0
#endif
#ifndef FOG_MODE
#define FOG_MODE 0
#endif
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;  // material colour times vertex colour
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform int uOrthographic;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;      // colour times intensity; black without a sun
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uFogParams;     // start, end, density
uniform vec3 uFogColor;
#if LIGHT_COUNT > 0
// Point and spot lights: position and range, colour times intensity, spot direction and the
// cosines of the cone's edge and of where its soft edge ends (point lights: -2, -1).
uniform vec4 uLightPosition[LIGHT_COUNT];
uniform vec3 uLightColor[LIGHT_COUNT];
#ifdef SPOT_LIGHTS
uniform vec3 uLightDirection[LIGHT_COUNT];
uniform vec2 uLightCone[LIGHT_COUNT];
#endif
#endif
#ifdef SUN_SHADOWS
// The sun's shadow map: light-space depth, compared in hardware (linear: 2 x 2 taps each).
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;    // world -> shadow map uv and depth (0..1)
uniform vec3 uShadowParams;    // texel size, normal offset (world units), depth bias
#endif
out vec4 fragColor;

#ifdef LIT
vec3 Ambient(vec3 n) {
  return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
}

float FogFactor(float depth) {
#if FOG_MODE == 1
  return clamp((uFogParams.y - depth) / max(uFogParams.y - uFogParams.x, 1e-5), 0.0, 1.0);
#elif FOG_MODE == 2
  return exp(-uFogParams.z * depth);
#else
  float k = uFogParams.z * depth;
  return exp(-k * k);
#endif
}

// Cartoon diffuse: a soft terminator that ends just past the side turned away, and a lit side
// a little broader than the plain cosine's, so round shapes keep their gradient.
float Diffuse(float cosine) {
  return smoothstep(-0.1, 0.6, cosine) * (0.5 + 0.5 * clamp(cosine, 0.0, 1.0));
}

#ifdef SUN_SHADOWS
// Fraction of the sun that reaches the point (1 outside the map): four bilinear compares half
// a texel around it (a 3 x 3 texel tent), so edges fade over a few texels.
float SunShadow(vec3 world, vec3 n, float cosine) {
  vec3 offset = n * uShadowParams.y * (1.0 - 0.5 * clamp(cosine, 0.0, 1.0));
  vec4 s = uShadowMatrix * vec4(world + offset, 1.0);
  if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  float d = s.z - uShadowParams.z;
  float t = uShadowParams.x * 0.5;
  return 0.25 * (texture(uShadowMap, vec3(s.xy + vec2(-t, -t), d)) + texture(uShadowMap, vec3(s.xy + vec2(t, -t), d)) +
                 texture(uShadowMap, vec3(s.xy + vec2(-t, t), d)) + texture(uShadowMap, vec3(s.xy + vec2(t, t), d)));
}
#endif

// Light above 1 (a bright sun on a bright ambient) is eased towards 1.25 instead of growing
// on, so bright maps keep their hues; up to 1 the authored colours stay exactly as they are.
vec3 Shoulder(vec3 light) {
  vec3 over = max(light - 1.0, 0.0);
  return min(light, 1.0) + 0.25 * (1.0 - exp(-over / 0.25));
}

#if LIGHT_COUNT > 0
vec3 LocalLights(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    vec3 toLight = uLightPosition[i].xyz - vWorld;
    float dist = length(toLight);
    float x = dist / max(uLightPosition[i].w, 1e-4);
    vec3 l = toLight / max(dist, 1e-5);
    // Full at the light, smoothly to zero at the range (and nothing beyond it).
    float fade = clamp(1.0 - x * x, 0.0, 1.0);
    fade *= fade;
    float lambert = clamp(dot(n, l) * 0.8 + 0.2, 0.0, 1.0);
#ifdef SPOT_LIGHTS
    fade *= smoothstep(uLightCone[i].x, uLightCone[i].y, dot(-l, uLightDirection[i]));
#endif
    sum += uLightColor[i] * (fade * lambert);
  }
  return sum;
}
#endif
#endif

void main() {
#ifdef TEXTURED
  vec4 base = vColor * texture(uTexture, vUv);
#else
  vec4 base = vColor;
#endif
  vec3 rgb = base.rgb;
#ifdef LIT
  vec3 toEye = uOrthographic == 1 ? -uCameraForward : uCameraPosition - vWorld;
  vec3 n;
#if defined(FLAT_NORMALS)
  // No normals: the face normal from the derivatives of the world position, turned towards
  // the viewer (the visible side of a face is the lit one).
  n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  if (dot(n, toEye) < 0.0) n = -n;
#elif defined(SOME_NORMALS)
  // Normals on some vertices only: smooth where there are, flat where there are none.
  if (dot(vNormal, vNormal) > 1e-8) {
    n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
  } else {
    n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, toEye) < 0.0) n = -n;
  }
#else
  // Smooth shading from the mesh's normals; the back of a double-sided face is lit as the
  // side it is seen from.
  n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
#endif
  float cosine = dot(n, -uSunDirection);
#ifdef SUN_SHADOWS
  float shadow = SunShadow(vWorld, n, cosine);
#else
  float shadow = 1.0;
#endif
  vec3 sun = uSunColor * (Diffuse(cosine) * shadow);
  // A small highlight from the sun keeps round shapes reading as round.
  vec3 h = normalize(-uSunDirection + normalize(toEye));
  sun += uSunColor * (0.08 * shadow * step(0.0, cosine) * pow(max(dot(n, h), 0.0), 24.0));
  // Shadowed ground also loses some of the sky's light, so shadows read on bright maps.
  vec3 light = Ambient(n) * (0.7 + 0.3 * shadow) + sun;
#if LIGHT_COUNT > 0
  light += LocalLights(n);
#endif
  light = Shoulder(light);
  rgb *= light;
#if FOG_MODE != 0
  float depth = max(dot(vWorld - uCameraPosition, uCameraForward), 0.0);
  rgb = mix(uFogColor, rgb, FogFactor(depth));
#endif
#endif
  fragColor = vec4(rgb, base.a);
}
)";

// Shadow map: depth only, from the sun.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;  // the model matrix's columns
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0)); }
)";

// GLSL ES 3.00 programs need a fragment stage to link. The colour goes nowhere, as ShadowPass
// draws into a framebuffer without colour buffers; the depth comes from the rasterizer.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Reads nothing from the vertex stage, so it links with any of the vertex sources here. In a mask,
// the alpha of uColor matters: kOutlineFragment counts a pixel as inside only when its alpha is
// above 0.5.
const char* const kSolidFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Draw it with three vertices and no buffers. Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and
// (-1, 3), one triangle that covers the whole screen once the rest is clipped. Vertex 1 gets uv
// (2, 0), so uv still runs from 0 to 1 across the visible part. With the depth test on, the
// comparison must let equal values pass, or nothing shows over a cleared depth of 1.
const char* const kFullScreenVertex = R"(#version 300 es
out vec2 vNdc;
out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: a clear leaves depth 1
}
)";

// The direction is normalized per pixel because interpolation across the screen does not keep its
// length. At dir.y = 0.2 the mix is 1 - 0.8^3 = 0.488, already almost half of the top colour. At
// dir.y = 0 it is 0, so the switch between uTop and uBottom leaves no seam. The clamp keeps the
// base of pow from turning negative when rounding takes dir.y past 1.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;  // camera right times the half-width of the view at depth 1
uniform vec3 uUp;     // camera up times the half-height of the view at depth 1
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(uForward + uRight * vNdc.x + uUp * vNdc.y);
  // The horizon colour at the horizon, the top colour straight up and the bottom colour
  // straight down; the change is fastest near the horizon, as in a real sky.
  float t = 1.0 - pow(1.0 - abs(clamp(dir.y, -1.0, 1.0)), 3.0);
  vec3 end = dir.y >= 0.0 ? uTop.rgb : uBottom.rgb;
  fragColor = vec4(mix(uHorizon.rgb, end, t), 1.0);
}
)";

// The four weights add up to 1, so an evenly covered area keeps its value. Colour and alpha are
// averaged alike, which keeps the colour premultiplied: with two taps inside a mask and two
// outside, both drop to half, and the division in kOutlineFragment gets the full colour back.
const char* const kBlurFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uOffset;  // tap offset in uv units
out vec4 fragColor;
void main() {
  fragColor = 0.25 * (texture(uSource, vUv + vec2(uOffset.x, uOffset.y)) +
                      texture(uSource, vUv + vec2(-uOffset.x, uOffset.y)) +
                      texture(uSource, vUv + vec2(uOffset.x, -uOffset.y)) +
                      texture(uSource, vUv + vec2(-uOffset.x, -uOffset.y)));
}
)";

// gl_FragCoord counts from the corner of the target, so the viewport's origin is taken off before
// dividing by its size. Dropping faint glow also keeps the division by glow.a away from zero.
// Alpha is tripled to firm up the line: 0.2 becomes 0.6, and anything from a third up is opaque.
// The result is not premultiplied, so it suits source-alpha blending.
const char* const kOutlineFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uGlow;  // blurred mask (premultiplied colour, coverage in alpha)
uniform sampler2D uMask;  // sharp mask at full size
uniform vec4 uViewport;   // x, y, width, height of the drawn area in the target
out vec4 fragColor;
void main() {
  vec2 uv = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;
  if (texture(uMask, uv).a > 0.5) discard;
  vec4 glow = texture(uGlow, uv);
  if (glow.a < 0.004) discard;
  fragColor = vec4(glow.rgb / glow.a, clamp(glow.a * 3.0, 0.0, 1.0));
}
)";

// Corners span one unit, so aSize is the full width of the quad: size 2 reaches 1 unit to each
// side of the centre, provided uCameraRight and uCameraUp have unit length. vUv runs from -1 to 1,
// so its length is 1 at the middle of an edge and about 1.41 at a corner.
const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;  // -0.5..0.5
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSize;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec3 world = aCenter + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aSize;
  vUv = aCorner * 2.0;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full strength up to 0.55 of the radius, then a smooth fade: at r = 0.775 half the alpha is left,
// and from r = 1 none, so the corners of the quad are discarded. Discarded pixels write neither
// colour nor depth.
const char* const kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float r = length(vUv);
  float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
  if (a < 0.004) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

// What aUv means depends on the mode: a texture coordinate for modes 0 and 1, the offset from the
// centre for mode 2. The vertices of one rectangle must share the same aParams, because the values
// are interpolated and the fragment stage expects them constant.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;  // mode, then per mode (rounded rect: half width, half height, radius)
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vParams = aParams;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Mode 2 measures the distance to the outline, negative inside. With half size (50, 20) and radius
// 8, the point (50, 0) gives q = (8, -12) and distance 8 - 8 = 0, so half alpha; the square corner
// (50, 20) gives q = (8, 8) and 11.3 - 8 = 3.3, outside. The radius is capped at the shorter half
// size, which turns a large one into a pill. fwidth ties the soft edge to screen pixels at any
// scale, and its lower limits keep the two smoothstep edges apart, since equal ones are undefined.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
#ifndef UI_MODE
#define UI_MODE 0
#endif
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#if UI_MODE == 1
  // Signed-distance glyphs: 0.5 is the outline of the glyph.
  float d = texture(uTexture, vUv).r;
  float w = max(fwidth(d) * 0.75, 1e-3);
  float a = smoothstep(0.5 - w, 0.5 + w, d);
  fragColor = vec4(vColor.rgb, vColor.a * a);
#elif UI_MODE == 2
  // Rounded rectangle; vUv is the offset from its centre in its own units.
  vec2 half_ = vParams.yz;
  float r = min(vParams.w, min(half_.x, half_.y));
  vec2 q = abs(vUv) - half_ + vec2(r);
  float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  float w = max(fwidth(dist), 1e-4);
  float a = 1.0 - smoothstep(-w * 0.5, w * 0.5, dist);
  fragColor = vec4(vColor.rgb, vColor.a * a);
#else
  fragColor = vColor * texture(uTexture, vUv);
#endif
  if (fragColor.a < 0.002) discard;
}
)";

}  // namespace engine::app::gl::shaders
