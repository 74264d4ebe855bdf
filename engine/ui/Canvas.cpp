/*
 * Decides which canvas is the root of a tree, how large a reference unit is on screen, and where a
 * root's rectangle sits. Creation enters the canvas in the world's CanvasRegistry and destruction
 * takes it out, so the raw pointers there stay valid. scaleFactor() is the shared basis:
 * ReferenceSize() divides the screen by it and PlaceRoot() turns it into the object's scale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKind.h"

namespace engine {

// The per-type kind cache avoids a dynamic_cast per component.
Canvas* Canvas::On(const GameObject* g) {
  if (!g) return nullptr;
  for (int i = 0; i < g->componentCount(); ++i) {
    Component* c = g->GetComponentAt(i);
    // The kind bit is tested before the static_cast, which checks nothing itself. Disabled
    // canvases are returned as well, so a disabled ancestor still makes a canvas nested.
    if (c->IsAlive() && (uikind::Of(c) & uikind::kCanvas)) return static_cast<Canvas*>(c);
  }
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  GameObject* g = gameObject();
  for (GameObject* p = g ? g->parent() : nullptr; p; p = p->parent())
    if (On(p)) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  GameObject* g = gameObject();
  // Walks to the top without stopping, so the last canvas found is the outermost.
  for (GameObject* p = g ? g->parent() : nullptr; p; p = p->parent())
    if (Canvas* c = On(p)) root = c;
  return root;
}

float Canvas::scaleFactor() const {
  if (renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return 1.0f;
  bool byWidth = screenMatch == ScreenMatch::Width;
  float ref = byWidth ? referenceResolution.x : referenceResolution.y;
  // With the default settings a screen 1344 high gives 1344 / 2688 = 0.5 pixels per unit.
  float screen = static_cast<float>(byWidth ? Screen::width() : Screen::height());
  if (!(ref > 0)) return 1.0f;  // a bad reference resolution: pixels as they are
  return screen / ref;
}

Vector2 Canvas::ReferenceSize() const {
  float s = scaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Camera* Canvas::eventCamera() const {
  if (Camera* c = worldCamera.get())
    if (c->isActiveAndEnabled()) return c;
  return Camera::main();
}

RectTransform* Canvas::rectTransform() const {
  return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

bool Canvas::IsShown() const {
  if (!isActiveAndEnabled()) return false;
  // Looks at every canvas component of each ancestor, where On() would stop at the first live one:
  // a single disabled canvas hides the tree.
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    for (int i = 0; i < p->componentCount(); ++i) {
      Component* c = p->GetComponentAt(i);
      if (c->IsAlive() && (uikind::Of(c) & uikind::kCanvas) && !c->enabled()) return false;
    }
  return true;
}

void Canvas::OnCreate() {
  if (!rectTransform())
    Log::Error(Str("Canvas: '", gameObject()->name,
                   "' has no RectTransform (give the object a \"rect\"); its tree is not laid out"));
  if (World* w = world()) {
    // System returns a reference, so this ensures the world has an EventSystem, whose constructor
    // hooks pointer handling into the input stages.
    w->System<EventSystem>();
    w->System<CanvasRegistry>().canvases.push_back(this);
  }
}

void Canvas::OnDestroy() {
  if (World* w = world()) {
    auto& list = w->System<CanvasRegistry>().canvases;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

void Canvas::PlaceRoot(RectTransform& rt) {
  float s = scaleFactor();
  Vector2 piv = rt.pivot();
  // The pivot's screen point: pivot (0.5, 0.5) on 1242 x 2688 gives (621, 1344, 0).
  Vector3 worldPos{Screen::width() * piv.x, Screen::height() * piv.y, 0};
  Transform* parent = rt.parent();
  Vector3 local = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
  Quaternion rot = parent ? Quaternion::Inverse(parent->rotation()) : Quaternion::Identity();
  Vector3 ps = parent ? parent->lossyScale() : Vector3::One();
  // Cancels the parent's scale so that the world scale comes out as s: s = 1 under a parent scale
  // of 2 gives local 0.5. A zero parent scale cannot be cancelled, so s is used undivided.
  auto div = [s](float p) { return p != 0 ? s / p : s; };
  Vector3 scale{div(ps.x), div(ps.y), div(ps.z)};
  if (rt.localPosition() != local) rt.set_localPosition(local);
  // The absolute value is needed because q and -q are the same rotation. As with position and
  // scale, the setter is skipped when the root is already in place.
  if (std::fabs(Quaternion::Dot(rt.localRotation(), rot)) < 0.9999999f) rt.set_localRotation(rot);
  if (rt.localScale() != scale) rt.set_localScale(scale);
}

}  // namespace engine
