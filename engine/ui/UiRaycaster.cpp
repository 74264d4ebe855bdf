/*
 * Turns a screen point into an ordered list of hit graphics. For each shown root canvas,
 * RaycastAll gets a ray from PointerRay, walks the canvas's elements in reverse draw order through
 * Intersect, and then sorts the canvases as whole groups before joining their hits. Hits of two
 * canvases therefore never interleave, whatever the distances of the single graphics.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine::UiRaycaster {

namespace {
constexpr float kOverlayRayStart = 10000.0f;  // overlay rays start this far in front of the screen

// The canvas's own plane, for ordering world-space canvases.
bool PlaneHit(const Transform& t, const Ray& ray, float& distance) {
  Vector3 n = t.rotation() * Vector3::Forward();
  float denom = Vector3::Dot(ray.direction, n);
  if (std::fabs(denom) < 1e-6f) return false;
  distance = Vector3::Dot(t.position() - ray.origin, n) / denom;
  return distance >= 0 && std::isfinite(distance);
}
}  // namespace

bool Intersect(const UiElement& e, const Ray& ray, Vector3& point, float& distance) {
  const Matrix4x4& m = e.localToWorld;
  Vector3 ax = m.MultiplyVector({1, 0, 0}), ay = m.MultiplyVector({0, 1, 0});
  Vector3 n = Vector3::Cross(ax, ay);
  float denom = Vector3::Dot(ray.direction, n);
  // The threshold grows with the normal's length because ax and ay carry the element's scale. At
  // scale 0.01 on both axes the normal is 0.0001 long, and a fixed limit could reject small
  // elements. A zero normal fails too, since 0 > 0 is false.
  if (!(std::fabs(denom) > 1e-12f * n.Length())) return false;  // edge-on, or collapsed to a line
  Vector3 origin = m.GetPosition();
  distance = Vector3::Dot(origin - ray.origin, n) / denom;
  if (!(distance >= 0) || !std::isfinite(distance)) return false;
  point = ray.GetPoint(distance);
  // Local coordinates: solve point - origin = a * ax + b * ay in the plane.
  Vector3 v = point - origin;
  // Dot products of the axes allow for scaled or skewed ones. With ax = (2, 0, 0), ay = (0, 2, 0)
  // and v = (6, 4, 0): xx = yy = 4, xy = 0, det = 16, vx = 12, vy = 8, so local is (3, 2).
  float xx = Vector3::Dot(ax, ax), xy = Vector3::Dot(ax, ay), yy = Vector3::Dot(ay, ay);
  float det = xx * yy - xy * xy;
  if (!(std::fabs(det) > 0)) return false;
  float vx = Vector3::Dot(v, ax), vy = Vector3::Dot(v, ay);
  Vector2 local{(vx * yy - vy * xy) / det, (vy * xx - vx * xy) / det};
  return e.graphic->ContainsLocalPoint(local, e.rect);
}

bool PointerRay(const Canvas& root, Vector2 p, Ray& ray) {
  if (root.renderMode == RenderMode::ScreenSpaceOverlay) {
    ray = Ray({p.x, p.y, -kOverlayRayStart}, Vector3::Forward());
    return true;
  }
  Camera* cam = root.eventCamera();
  if (!cam) return false;
  ray = cam->ScreenPointToRay(p);
  return true;
}

std::vector<UiHit> RaycastAll(World& world, Vector2 p) { return RaycastAll(UiLayout::RootCanvases(world), p); }

std::vector<UiHit> RaycastAll(const std::vector<Canvas*>& roots, Vector2 p) {
  struct CanvasHits {
    Canvas* canvas;
    bool overlay;
    float planeDistance;
    int order;                // hierarchy order among root canvases
    std::vector<UiHit> hits;  // topmost first
  };
  std::vector<CanvasHits> per;
  int order = 0;
  for (Canvas* c : roots) {
    ++order;
    if (!c->IsShown()) continue;
    Ray ray;
    if (!PointerRay(*c, p, ray)) continue;
    CanvasHits ch{c, c->renderMode == RenderMode::ScreenSpaceOverlay, 0, order, {}};
    RectTransform* crt = c->rectTransform();
    // Infinity marks a canvas whose own plane gives no distance. Its graphics may still be hit,
    // for instance when tilted out of that plane, and the topmost hit's distance then stands in
    // below.
    if (!ch.overlay && (!crt || !PlaneHit(*crt, ray, ch.planeDistance))) ch.planeDistance = INFINITY;
    std::vector<UiElement> elements = UiLayout::ElementsInDrawOrder(c);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
      if (!it->raycastable) continue;
      UiHit h;
      if (!Intersect(*it, ray, h.worldPosition, h.distance)) continue;
      h.graphic = it->graphic;
      h.object = it->graphic->gameObject();
      h.canvas = c;
      ch.hits.push_back(h);
    }
    if (!ch.hits.empty()) {
      if (!ch.overlay && !std::isfinite(ch.planeDistance)) ch.planeDistance = ch.hits.front().distance;
      per.push_back(std::move(ch));
    }
  }
  // Overlays compare order explicitly because the later one lies on top. World-space canvases
  // equal in both distance and sortingOrder keep the order of roots, which the stable sort
  // preserves.
  std::stable_sort(per.begin(), per.end(), [](const CanvasHits& a, const CanvasHits& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.overlay) {
      if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder > b.canvas->sortingOrder;
      return a.order > b.order;
    }
    if (a.planeDistance != b.planeDistance) return a.planeDistance < b.planeDistance;
    return a.canvas->sortingOrder > b.canvas->sortingOrder;
  });
  std::vector<UiHit> out;
  for (auto& ch : per) out.insert(out.end(), ch.hits.begin(), ch.hits.end());
  return out;
}

}  // namespace engine::UiRaycaster
