/*
 * Keeps a per-world list of enabled cameras, picks the main one from it, and converts points
 * between world, viewport and screen space. The conversions share two bases: pixelRect() for the
 * viewport in pixels and HalfExtent() for the view's size. Screen functions go through viewport
 * space, and viewport functions through view space, so a change to either base reaches them all.
 * Nothing is cached, so each call sees the current fields, transform and screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// The enabled cameras of one world, in the order they became enabled.
class CameraSet : public Subsystem {
 public:
  explicit CameraSet(World&) {}
  std::vector<Camera*> cameras;
};

// The list holds raw pointers, so readers filter it again here rather than rely on OnDisable
// alone.
bool Usable(const Camera* c) { return c && c->IsAlive() && c->isActiveAndEnabled(); }

bool Finite2(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void Camera::OnEnable() {
  if (World* w = world()) w->System<CameraSet>().cameras.push_back(this);
}

void Camera::OnDisable() {
  World* w = world();
  if (!w) return;
  if (auto* set = w->FindSystem<CameraSet>()) {
    auto& v = set->cameras;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  World* w = World::Current();
  if (!w) return out;
  if (auto* set = w->FindSystem<CameraSet>())
    for (Camera* c : set->cameras)
      if (Usable(c)) out.push_back(c);
  return out;
}

Camera* Camera::main() {
  World* w = World::Current();
  return w ? mainIn(*w) : nullptr;
}

Camera* Camera::mainIn(const World& w) {
  auto* set = w.FindSystem<CameraSet>();
  if (!set) return nullptr;
  Camera* fallback = nullptr;
  for (Camera* c : set->cameras) {
    if (!Usable(c)) continue;
    // A tagged camera wins at once wherever it stands in the list; the fallback is used only after
    // the whole list had none.
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!fallback) fallback = c;
  }
  return fallback;
}

Rect Camera::pixelRect() const {
  float sw = static_cast<float>(Screen::width());
  float sh = static_cast<float>(Screen::height());
  Rect r = rect;
  // One non-finite component discards the whole rect for the full screen, so NaN cannot reach the
  // pixel sizes.
  if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height)))
    r = Rect(0, 0, 1, 1);
  // The viewport is clipped to the screen.
  float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
  // Edges are clamped, not the width. On an 800 pixel wide screen, x 0.5 with width 0.8 gives
  // edges 0.5 and 1, so the result starts at 400 and is 400 wide.
  float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
  // The floor of one pixel keeps aspect() and ScreenToViewportPoint() from dividing by zero when
  // the rect is empty or lies off screen.
  float w = std::max((x1 - x0) * sw, 1.0f);
  float h = std::max((y1 - y0) * sh, 1.0f);
  return Rect(x0 * sw, y0 * sh, w, h);
}

int Camera::pixelWidth() const { return std::max(1, static_cast<int>(std::lround(pixelRect().width))); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(std::lround(pixelRect().height))); }

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.width / r.height;
}

Vector3 Camera::position() const { return transform() ? transform()->position() : Vector3{}; }
Quaternion Camera::rotation() const { return transform() ? transform()->rotation() : Quaternion{}; }
Vector3 Camera::forward() const { return rotation() * Vector3::Forward(); }

Matrix4x4 Camera::worldToCameraMatrix() const { return Matrix4x4::View(position(), rotation()); }

Matrix4x4 Camera::cameraToWorldMatrix() const { return Matrix4x4::TRS(position(), rotation(), Vector3::One()); }

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    Vector2 h = HalfExtent();
    return Matrix4x4::Ortho(-h.x, h.x, -h.y, h.y, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector2 Camera::HalfExtent() const {
  float a = aspect();
  if (orthographic) {
    // A zero, negative or non-finite size falls back to 5, because WorldToViewportPoint() divides
    // by these extents.
    float s = std::isfinite(orthographicSize) && orthographicSize > 0 ? orthographicSize : 5.0f;
    return {s * a, s};
  }
  // The clamp keeps the tangent positive and finite. At 90 degrees t is 1, so with aspect 2 the
  // view at depth 1 reaches 2 sideways and 1 up.
  float fov = std::isfinite(fieldOfView) ? Mathf::Clamp(fieldOfView, 1e-3f, 179.0f) : 60.0f;
  float t = Mathf::Tan(fov * 0.5f * Mathf::Deg2Rad);
  return {t * a, t};
}

Vector3 Camera::ViewportToView(float vx, float vy, float z) const {
  Vector2 h = HalfExtent();
  // Maps 0..1 to -1..1, so 0.5 is the centre and 0.75 lies halfway to the right or top edge.
  float nx = vx * 2.0f - 1.0f, ny = vy * 2.0f - 1.0f;
  if (orthographic) return {nx * h.x, ny * h.y, z};
  return {nx * h.x * z, ny * h.y * z, z};
}

Ray Camera::ViewportPointToRay(const Vector2& vp) const {
  Quaternion q = rotation();
  Vector3 pos = position();
  if (!Finite2(vp)) {
    Log::Warning("Camera.ViewportPointToRay: non-finite point; using the camera's forward ray");
    return Ray(pos, q * Vector3::Forward());
  }
  // A non-finite near plane makes the ray start at depth 0.
  float nearZ = std::isfinite(nearClipPlane) ? nearClipPlane : 0.0f;
  if (orthographic) {
    Vector3 o = ViewportToView(vp.x, vp.y, nearZ);
    return Ray(pos + q * o, q * Vector3::Forward());
  }
  Vector3 dir = ViewportToView(vp.x, vp.y, 1.0f);  // through depth 1
  Vector3 worldDir = q * dir;
  // worldDir has a forward component of 1 at this point, so scaling it by nearZ lands on the near
  // plane. Normalising it first would leave off-centre rays short of that plane.
  return Ray(pos + worldDir * nearZ, worldDir);
}

Ray Camera::ScreenPointToRay(const Vector2& pixel) const {
  Vector3 vp = ScreenToViewportPoint({pixel.x, pixel.y, 0});
  return ViewportPointToRay(Vector2{vp.x, vp.y});
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  if (!world.IsFinite()) {
    Log::Warning("Camera.WorldToViewportPoint: non-finite point");
    return {};
  }
  // Undoes the camera's position, then its rotation, leaving a view-space point whose z is the
  // depth.
  Vector3 p = Quaternion::Inverse(rotation()) * (world - position());
  Vector2 h = HalfExtent();
  float z = p.z;
  // With size 5 and aspect 2, h.x is 10, so a point 5 to the right gives viewport x 0.75.
  if (orthographic) return {(p.x / h.x + 1.0f) * 0.5f, (p.y / h.y + 1.0f) * 0.5f, z};
  float d = z;
  // Only the divisor is nudged away from zero, keeping its sign; the returned z is still the true
  // depth.
  if (std::fabs(d) < 1e-7f) d = d < 0 ? -1e-7f : 1e-7f;
  return {(p.x / (d * h.x) + 1.0f) * 0.5f, (p.y / (d * h.y) + 1.0f) * 0.5f, z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  if (!world.IsFinite()) {
    Log::Warning("Camera.WorldToScreenPoint: non-finite point");
    return {};
  }
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  if (!v.IsFinite()) {
    Log::Warning("Camera.ViewportToWorldPoint: non-finite point; using the camera position");
    return position();
  }
  return position() + rotation() * ViewportToView(v.x, v.y, v.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& pixel) const {
  // Checked before converting, so that the warning names the function the caller used.
  if (!pixel.IsFinite()) {
    Log::Warning("Camera.ScreenToWorldPoint: non-finite point; using the camera position");
    return position();
  }
  return ViewportToWorldPoint(ScreenToViewportPoint(pixel));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& pixel) const {
  // Points outside the viewport are not clamped; they give values below 0 or above 1.
  Rect r = pixelRect();
  return {(pixel.x - r.x) / r.width, (pixel.y - r.y) / r.height, pixel.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

}  // namespace engine
