/*
 * Turns a camera, and the settings and lights of a world, into plain values that passes can use
 * without asking the scene again. RenderView::Of derives the matrices, axes and clip planes, and
 * MaySee tests spheres against those planes. Environment::Of resolves sun, ambient, fog and local
 * lights, replacing or dropping many unusable numbers on the way; Apply and SetLights then hand
 * the results to a shader program, while LightsFor picks the lights nearest to mattering for a
 * view.
 */
#include "engine/app/gl/RenderView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/gl/ShaderProgram.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace engine::app::gl {

RenderView RenderView::Of(const Camera& camera, const Rect& viewport) {
  RenderView v;
  // Only the address is kept, so the camera must outlive the view.
  v.camera = &camera;
  v.view = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  v.viewProjection = v.projection * v.view;
  Quaternion q = camera.rotation();
  v.position = camera.position();
  v.forward = q * Vector3::Forward();
  v.right = q * Vector3::Right();
  v.up = q * Vector3::Up();
  v.orthographic = camera.orthographic;
  float aspect = viewport.height > 0 ? viewport.width / viewport.height : 1.0f;
  float fov = camera.orthographic || !std::isfinite(camera.fieldOfView) ? 60.0f : camera.fieldOfView;
  // Keeps the half-angle below 90 degrees, where the tangent would run off to infinity. An
  // orthographic camera gets 60 degrees, so tanHalfY is tan 30 = 0.577.
  fov = Mathf::Clamp(fov, 1e-3f, 179.0f);
  v.tanHalfY = Mathf::Tan(fov * 0.5f * Mathf::Deg2Rad);
  v.tanHalfX = v.tanHalfY * aspect;
  v.viewport = viewport;
  v.cullingMask = camera.cullingMask;
  // Gribb and Hartmann: each side of the clip volume is the last row plus or minus another.
  Vector4 w = v.viewProjection.GetRow(3);
  // A point is inside when -w <= x <= w in clip space, and likewise for y and z, so row 3 plus or
  // minus row i gives a plane that is negative outside. With an orthographic half-width of 5 about
  // the origin, the first plane is (0.2, 0, 0, 1): x = -5 gives 0 and x = -6 gives -0.2.
  for (int i = 0; i < 3; ++i) {
    Vector4 r = v.viewProjection.GetRow(i);
    v.planes[i * 2] = {w.x + r.x, w.y + r.y, w.z + r.z, w.w + r.w};
    v.planes[i * 2 + 1] = {w.x - r.x, w.y - r.y, w.z - r.z, w.w - r.w};
  }
  return v;
}

// The planes are not normalised, so the radius is scaled by the normal's length instead. For plane
// (0.2, 0, 0, 1) and a centre at x = -6, radius 2 compares -0.2 with -0.4 and passes, while radius
// 0.5 compares it with -0.1 and fails. A sphere just outside a corner may pass, and so does a NaN
// centre, so true is no proof of visibility.
bool RenderView::MaySee(const Vector3& c, float radius) const {
  for (const Vector4& p : planes) {
    float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // A plane without a usable normal cannot exclude anything.
    if (!(len > 0.0f)) continue;
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius * len) return false;
  }
  return true;
}

namespace {

// Alpha is left alone, and channels may go above 1.
Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The light as the shader takes it, or false when it lights nothing.
bool LocalLightOf(const Light& l, LocalLight& out) {
  if (!std::isfinite(l.range) || !std::isfinite(l.intensity) || l.range <= 0.0f || l.intensity <= 0.0f) return false;
  out.position = l.transform()->position();
  if (!Finite(out.position)) return false;
  out.range = l.range;
  out.color = Scaled(l.color, l.intensity);
  // A point light leaves direction and cone untouched, so `out` must arrive with its defaults.
  if (l.type == LightType::Spot) {
    Vector3 d = l.direction();
    if (!Finite(d) || d.SqrLength() < 1e-12f) return false;
    out.direction = d.Normalized();
    // spotAngle is the full angle: 60 gives a half-angle of 30, an outer cosine of 0.866 and, at
    // 24 degrees, an inner one of 0.914. The inner cosine is the larger because the angle is
    // smaller.
    float half = Mathf::Clamp(std::isfinite(l.spotAngle) ? l.spotAngle : 30.0f, 0.1f, 179.0f) * 0.5f;
    // The soft edge takes the outer fifth of the cone's half-angle.
    out.coneOuter = Mathf::Cos(half * Mathf::Deg2Rad);
    out.coneInner = Mathf::Cos(half * 0.8f * Mathf::Deg2Rad);
  }
  return true;
}

}  // namespace

Environment Environment::Of(World& world) {
  Environment e;
  RenderSettings& rs = RenderSettings::Of(world);
  // A disabled sun is not replaced by another light here; the scene then has no sun and sunColor
  // stays black.
  if (Light* sun = rs.SunOrFirstDirectional(); sun && sun->isActiveAndEnabled()) {
    Vector3 d = sun->direction();
    if (d.SqrLength() > 1e-12f && std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z)) {
      e.hasSun = true;
      e.sunDirection = d.Normalized();
      // An unusable intensity gives a black sun, whereas the ambient intensity below falls back to
      // 1.
      e.sunColor = Scaled(sun->color, std::isfinite(sun->intensity) ? std::max(0.0f, sun->intensity) : 0.0f);
      e.sunShadows = sun->shadows;
    }
  }
  for (Light* l : world.FindObjectsOfType<Light>()) {
    // Directional lights other than the chosen sun end up nowhere, as this list takes only local
    // ones.
    if (l->type == LightType::Directional || !l->isActiveAndEnabled()) continue;
    LocalLight local;
    if (LocalLightOf(*l, local)) e.lights.push_back(local);
  }
  float k = std::isfinite(rs.ambientIntensity) ? std::max(0.0f, rs.ambientIntensity) : 1.0f;
  // A new mode needs its own case, or the three ambient colours keep their defaults.
  switch (rs.ambientMode) {
    case AmbientMode::Trilight:
      e.ambientSky = Scaled(rs.ambientSkyColor, k);
      e.ambientEquator = Scaled(rs.ambientEquatorColor, k);
      e.ambientGround = Scaled(rs.ambientGroundColor, k);
      break;
    case AmbientMode::Flat:
      e.ambientSky = e.ambientEquator = e.ambientGround = Scaled(rs.ambientSkyColor, k);
      break;
    case AmbientMode::Skybox: {
      // Derived from the sky: its top colour from above, its horizon colour around, half the
      // horizon from below. Without a sky material, the authored sky colour is used flat.
      if (rs.skybox) {
        Color top = rs.skybox->color;
        // A skybox with another shader has one colour, used above and around, and at half strength
        // below.
        Color horizon = rs.skybox->shader == ShaderKind::Sky ? rs.skybox->secondaryColor : top;
        e.ambientSky = Scaled(top, k);
        e.ambientEquator = Scaled(horizon, k);
        // A bottom colour counts only when its alpha is above 0, and it is then not halved.
        bool bottom = rs.skybox->shader == ShaderKind::Sky && rs.skybox->bottomColor.a > 0.0f;
        e.ambientGround = bottom ? Scaled(rs.skybox->bottomColor, k) : Scaled(horizon, 0.5f * k);
      } else {
        e.ambientSky = e.ambientEquator = e.ambientGround = Scaled(rs.ambientSkyColor, k);
      }
      break;
    }
  }
  if (rs.fog) {
    e.fogMode = rs.fogMode == FogMode::Linear ? 1 : rs.fogMode == FogMode::Exponential ? 2 : 3;
    e.fogStart = rs.fogStartDistance;
    e.fogEnd = rs.fogEndDistance;
    e.fogDensity = rs.fogDensity;
    e.fogColor = rs.fogColor;
  }
  return e;
}

std::vector<LocalLight> Environment::LightsFor(const RenderView& view) const {
  std::vector<LocalLight> out = lights;
  // Negative when the camera stands within the light's range. A light 30 away with range 25 (gap
  // 5) comes before one 10 away with range 2 (gap 8). LocalLightOf admits only finite positions
  // and ranges, which keeps NaN from those out of the sort.
  auto gap = [&](const LocalLight& l) { return Vector3::Distance(l.position, view.position) - l.range; };
  std::stable_sort(out.begin(), out.end(), [&](const LocalLight& a, const LocalLight& b) { return gap(a) < gap(b); });
  if (out.size() > static_cast<size_t>(kMaxLocalLights)) out.resize(kMaxLocalLights);
  return out;
}

// hasSun, sunShadows and fogMode are not sent, so a program that depends on them must learn of
// them elsewhere.
void Environment::Apply(ShaderProgram& s, const RenderView& view) const {
  s.Set("uCameraPosition", view.position);
  s.Set("uCameraForward", view.forward);
  s.Set("uOrthographic", view.orthographic ? 1 : 0);
  s.Set("uSunDirection", sunDirection);
  s.Set("uSunColor", Vector3{sunColor.r, sunColor.g, sunColor.b});
  s.Set("uAmbientSky", Vector3{ambientSky.r, ambientSky.g, ambientSky.b});
  s.Set("uAmbientEquator", Vector3{ambientEquator.r, ambientEquator.g, ambientEquator.b});
  s.Set("uAmbientGround", Vector3{ambientGround.r, ambientGround.g, ambientGround.b});
  s.Set("uFogParams", Vector3{fogStart, fogEnd, fogDensity});
  s.Set("uFogColor", Vector3{fogColor.r, fogColor.g, fogColor.b});
}

void Environment::SetLights(ShaderProgram& s, const std::vector<LocalLight>& lights) {
  // The uniforms' names, made once.
  struct Names {
    std::string position, color, direction, cone;
  };
  // Built on the first call and kept, so setting lights per object builds no strings.
  static const std::vector<Names> names = [] {
    std::vector<Names> n;
    for (int i = 0; i < kMaxLocalLights; ++i) {
      // Appended piece by piece: gcc 12 at -O3 takes "literal" + std::string for an overlapping copy
      // (a false -Wrestrict).
      const std::string k = std::string("[").append(std::to_string(i)).append("]");
      auto name = [&k](const char* stem) { return std::string(stem).append(k); };
      n.push_back({name("uLightPosition"), name("uLightColor"), name("uLightDirection"), name("uLightCone")});
    }
    return n;
  }();
  // Surplus lights are ignored. With fewer lights the higher slots keep their earlier values, so a
  // program must not read past the count it is given.
  size_t count = std::min(lights.size(), static_cast<size_t>(kMaxLocalLights));
  for (size_t i = 0; i < count; ++i) {
    const LocalLight& l = lights[i];
    // The range travels in the fourth component of the position.
    s.Set(names[i].position.c_str(), l.position.x, l.position.y, l.position.z, l.range);
    s.Set(names[i].color.c_str(), Vector3{l.color.r, l.color.g, l.color.b});
    s.Set(names[i].direction.c_str(), l.direction);
    s.Set(names[i].cone.c_str(), Vector2{l.coneOuter, l.coneInner});
  }
}

}  // namespace engine::app::gl
