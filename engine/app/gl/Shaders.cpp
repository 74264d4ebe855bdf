#include "engine/app/gl/Shaders.h"

namespace engine::app::gl::shaders {

const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

const char* const kSurfaceFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform int uOrthographic;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;      // colour times intensity; black without a sun
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uFogMode;        // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogParams;     // start, end, density
uniform vec3 uFogColor;
out vec4 fragColor;

vec3 Ambient(vec3 n) {
  return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
}

float FogFactor(float depth) {
  if (uFogMode == 1) return clamp((uFogParams.y - depth) / max(uFogParams.y - uFogParams.x, 1e-5), 0.0, 1.0);
  if (uFogMode == 2) return exp(-uFogParams.z * depth);
  if (uFogMode == 3) { float k = uFogParams.z * depth; return exp(-k * k); }
  return 1.0;
}

void main() {
  vec4 base = uColor * vColor * texture(uTexture, vUv);
  vec3 rgb = base.rgb;
  if (uLit == 1) {
    // Flat shading: the face normal from the derivatives of the world position, turned
    // towards the viewer (the visible side of a face is the lit one).
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toEye = uOrthographic == 1 ? -uCameraForward : uCameraPosition - vWorld;
    if (dot(n, toEye) < 0.0) n = -n;
    vec3 light = Ambient(n) + uSunColor * max(dot(n, -uSunDirection), 0.0);
    rgb *= light;
    float depth = max(dot(vWorld - uCameraPosition, uCameraForward), 0.0);
    rgb = mix(uFogColor, rgb, FogFactor(depth));
  }
  fragColor = vec4(rgb, base.a);
}
)";

const char* const kSolidFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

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

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;  // camera right times the half-width of the view at depth 1
uniform vec3 uUp;     // camera up times the half-height of the view at depth 1
uniform vec4 uTop;
uniform vec4 uHorizon;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(uForward + uRight * vNdc.x + uUp * vNdc.y);
  // Horizon colour at and below the horizon, the top colour straight up; the change is
  // fastest near the horizon, as in a real sky.
  float t = 1.0 - pow(1.0 - clamp(dir.y, 0.0, 1.0), 3.0);
  fragColor = vec4(mix(uHorizon.rgb, uTop.rgb, t), 1.0);
}
)";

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

const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  int mode = int(vParams.x + 0.5);
  if (mode == 1) {
    // Signed-distance glyphs: 0.5 is the outline of the glyph.
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d) * 0.75, 1e-3);
    float a = smoothstep(0.5 - w, 0.5 + w, d);
    fragColor = vec4(vColor.rgb, vColor.a * a);
  } else if (mode == 2) {
    // Rounded rectangle; vUv is the offset from its centre in its own units.
    vec2 half_ = vParams.yz;
    float r = min(vParams.w, min(half_.x, half_.y));
    vec2 q = abs(vUv) - half_ + vec2(r);
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float w = max(fwidth(dist), 1e-4);
    float a = 1.0 - smoothstep(-w * 0.5, w * 0.5, dist);
    fragColor = vec4(vColor.rgb, vColor.a * a);
  } else {
    fragColor = vColor * texture(uTexture, vUv);
  }
  if (fragColor.a < 0.002) discard;
}
)";

}  // namespace engine::app::gl::shaders
