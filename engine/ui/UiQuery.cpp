/*
 * Converts an element's rectangle or centre into screen pixels. Both queries set ok to false first
 * and to true just before a successful return, so an early exit reports failure without further
 * work. The outermost canvas decides whether a camera projection is needed and which camera does
 * it.
 */
#include "engine/ui/UiQuery.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::UiQuery {

namespace {

// Overwrites root at each canvas met on the way up, so the outermost one wins; null when neither
// the object nor an ancestor has a canvas.
Canvas* RootCanvasOf(const GameObject* g) {
  Canvas* root = nullptr;
  for (const GameObject* p = g; p; p = p->parent())
    if (Canvas* c = p->GetComponent<Canvas>()) root = c;
  return root;
}

// The camera that shows `g`: nullptr with `overlay` set for overlay canvases.
Camera* CameraFor(const GameObject* g, bool& overlay) {
  Canvas* root = RootCanvasOf(g);
  overlay = root && root->renderMode == RenderMode::ScreenSpaceOverlay;
  if (overlay) return nullptr;
  return root ? root->eventCamera() : Camera::main();
}

bool Project(Camera* cam, const Vector3& world, Vector2& out) {
  Vector3 s = cam->WorldToScreenPoint(world);
  // The negated test refuses a NaN depth as well as zero and negative ones.
  if (!(s.z > 0)) return false;
  out = {s.x, s.y};
  return true;
}

void Set(bool* ok, bool v) {
  if (ok) *ok = v;
}

}  // namespace

Rect ScreenRect(RectTransform* rt, bool* ok) {
  Set(ok, false);
  if (!IsAlive(rt) || !rt->gameObject()) {
    Log::Error("UiQuery: ScreenRect of a missing or destroyed element");
    return {};
  }
  auto corners = rt->GetWorldCorners();
  bool overlay = false;
  Camera* cam = CameraFor(rt->gameObject(), overlay);
  if (!overlay && !cam) {
    Log::Error(Str("UiQuery: no camera shows '", rt->gameObject()->name, "'"));
    return {};
  }
  // Inverted infinities let the first corner set all four bounds. Corners (10, 20), (110, 20),
  // (110, 70) and (10, 70) end as {10, 20, 100, 50}.
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Vector3& c : corners) {
    Vector2 s{c.x, c.y};
    if (!overlay && !Project(cam, c, s)) {
      Log::Error(Str("UiQuery: '", rt->gameObject()->name, "' is behind its camera"));
      return {};
    }
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  Set(ok, true);
  return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 ScreenCenter(Component* c, bool* ok) {
  Set(ok, false);
  if (!IsAlive(c) || !c->gameObject()) {
    Log::Error("UiQuery: ScreenCenter of a missing or destroyed component");
    return {};
  }
  GameObject* g = c->gameObject();
  Vector3 world;
  bool overlay = false;
  Camera* cam = nullptr;
  if (auto* rt = dynamic_cast<RectTransform*>(g->transform())) {
    rt->EnsureLayout();
    world = rt->TransformPoint(Vector3{rt->rect().center().x, rt->rect().center().y, 0});
    cam = CameraFor(g, overlay);
  } else {
    world = g->transform()->position();
    cam = Camera::main();
  }
  // Has to precede the camera check: CameraFor gives null for an overlay, which would otherwise be
  // logged as a failure.
  if (overlay) {
    Set(ok, true);
    return {world.x, world.y};
  }
  Vector2 s;
  if (!cam || !Project(cam, world, s)) {
    Log::Error(Str("UiQuery: '", g->name, "' is not in front of a camera"));
    return {};
  }
  Set(ok, true);
  return s;
}

bool IsPointerOverUI() {
  EventSystem* es = EventSystem::Current();
  return es && es->IsPointerOverUI();
}

}  // namespace engine::UiQuery
