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

bool PlaneHit(const Transform& t, const Ray& ray, float& distance) {
  Vector3 n = t.rotation() * Vector3::Forward();
  float denom = Vector3::Dot(ray.direction, n);
  if (std::fabs(denom) < 1e-6f) return false;
  distance = Vector3::Dot(t.position() - ray.origin, n) / denom;
  return distance >= 0 && std::isfinite(distance);
}
}  // namespace

bool Intersect(const Graphic& g, const Ray& ray, Vector3& point, float& distance) {
  RectTransform* rt = g.rectTransform();
  if (!rt) return false;
  Vector3 s = rt->lossyScale();
  if (s.x == 0 || s.y == 0) return false;  // collapsed: nothing to hit
  if (!PlaneHit(*rt, ray, distance)) return false;
  point = ray.GetPoint(distance);
  Vector3 local = rt->InverseTransformPoint(point);
  return g.ContainsLocalPoint({local.x, local.y});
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

std::vector<UiHit> RaycastAll(World& world, Vector2 p) {
  struct CanvasHits {
    Canvas* canvas;
    bool overlay;
    float planeDistance;
    int order;  // hierarchy order among root canvases
    std::vector<UiHit> hits;  // topmost first
  };
  std::vector<CanvasHits> per;
  int order = 0;
  for (Canvas* c : UiLayout::RootCanvases(world)) {
    ++order;
    if (!c->IsShown()) continue;
    Ray ray;
    if (!PointerRay(*c, p, ray)) continue;
    CanvasHits ch{c, c->renderMode == RenderMode::ScreenSpaceOverlay, 0, order, {}};
    RectTransform* crt = c->rectTransform();
    if (!ch.overlay && (!crt || !PlaneHit(*crt, ray, ch.planeDistance))) ch.planeDistance = INFINITY;
    std::vector<Graphic*> graphics = UiLayout::GraphicsInDrawOrder(c);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
      Graphic* g = *it;
      if (!g->IsRaycastable()) continue;
      UiHit h;
      if (!Intersect(*g, ray, h.worldPosition, h.distance)) continue;
      h.graphic = g;
      h.object = g->gameObject();
      h.canvas = c;
      ch.hits.push_back(h);
    }
    if (!ch.hits.empty()) {
      if (!ch.overlay && !std::isfinite(ch.planeDistance)) ch.planeDistance = ch.hits.front().distance;
      per.push_back(std::move(ch));
    }
  }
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
