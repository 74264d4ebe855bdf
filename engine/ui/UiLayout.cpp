#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiKind.h"

namespace engine::UiLayout {

namespace {

using namespace uikind;
uint8_t KindOf(Component* c) { return uikind::Of(c); }

// A root object's place among the world's roots.
int IndexAmongRoots(const GameObject* g, const std::vector<GameObject*>& roots) {
  return static_cast<int>(std::find(roots.begin(), roots.end(), g) - roots.begin());
}

}  // namespace

std::vector<Canvas*> RootCanvases(World& world) {
  // Hierarchy order: each canvas's key is the sibling indices from the scene root down to it,
  // and comparing keys orders objects as a pre-order walk of the scene would. Called several
  // times a frame, so the keys share one buffer and one walk up from each canvas both rules out
  // canvases nested in another and writes its key.
  struct Found {
    size_t begin, end;  // its key in `keys`, root first
    Canvas* canvas;
  };
  std::vector<Found> found;
  std::vector<int> keys;
  std::vector<GameObject*> roots = world.RootObjects();
  for (Canvas* c : world.System<CanvasRegistry>().canvases) {
    GameObject* g = c->gameObject();
    if (!c->IsAlive() || !g->activeInHierarchy()) continue;
    if (Canvas::On(g) != c) continue;  // one root canvas per object: the first of its Canvas components
    size_t begin = keys.size();
    bool root = true;
    for (const GameObject* p = g; p; p = p->parent()) {
      if (p != g && Canvas::On(p)) {
        root = false;
        break;
      }
      keys.push_back(p->parent() ? p->GetSiblingIndex() : IndexAmongRoots(p, roots));
    }
    if (!root) {
      keys.resize(begin);
      continue;
    }
    std::reverse(keys.begin() + static_cast<std::ptrdiff_t>(begin), keys.end());
    found.push_back({begin, keys.size(), c});
  }
  std::sort(found.begin(), found.end(), [&keys](const Found& a, const Found& b) {
    return std::lexicographical_compare(
        keys.begin() + static_cast<std::ptrdiff_t>(a.begin), keys.begin() + static_cast<std::ptrdiff_t>(a.end),
        keys.begin() + static_cast<std::ptrdiff_t>(b.begin), keys.begin() + static_cast<std::ptrdiff_t>(b.end));
  });
  std::vector<Canvas*> out;
  out.reserve(found.size());
  for (const Found& f : found) out.push_back(f.canvas);
  return out;
}

std::vector<Canvas*> CanvasesInDrawOrder(World& world) {
  std::vector<Canvas*> shown;
  for (Canvas* c : RootCanvases(world))
    if (c->IsShown()) shown.push_back(c);
  std::stable_sort(shown.begin(), shown.end(), [](const Canvas* a, const Canvas* b) {
    bool ao = a->renderMode == RenderMode::ScreenSpaceOverlay, bo = b->renderMode == RenderMode::ScreenSpaceOverlay;
    if (ao != bo) return !ao;  // world-space first: overlays draw over them
    return ao && a->sortingOrder < b->sortingOrder;
  });
  return shown;
}

namespace {

// What an object passes down to its children.
struct Inherited {
  Matrix4x4 world;
  Vector2 pivot, size;  // of the nearest RectTransform (size 0 when there is none)
  bool rect = false;    // the parent has a RectTransform
  float alpha = 1;
  bool blocks = true;
  bool interactable = true;  // CanvasGroups
  int selectable = 0;        // nearest enabled Selectable: 0 none, 1 interactable, -1 not
};

void Walk(GameObject* g, const Inherited& up, bool isRoot, std::vector<UiElement>& out) {
  if (!g->IsAlive() || !g->activeInHierarchy()) return;
  Inherited here = up;
  Transform* t = g->transform();
  here.world = isRoot ? Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale())
                      : up.world * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
  auto* rt = (KindOf(t) & kRect) ? static_cast<RectTransform*>(t) : nullptr;
  if (rt) {
    Vector2 sd = rt->sizeDelta(), lo = rt->anchorMin(), hi = rt->anchorMax();
    here.size = isRoot    ? rt->size()
                : up.rect ? Vector2{sd.x + (hi.x - lo.x) * up.size.x, sd.y + (hi.y - lo.y) * up.size.y}
                          : sd;
    here.pivot = rt->pivot();
  }
  here.rect = rt != nullptr;
  const int n = g->componentCount();
  uint8_t kinds = 0;
  for (int i = 0; i < n; ++i) {
    Component* c = g->GetComponentAt(i);
    if (!c->IsAlive()) continue;
    uint8_t k = KindOf(c);
    kinds |= k;
    if ((k & kCanvas) && !c->enabled()) return;  // a disabled canvas hides its tree
    if ((k & kGroup) && c->enabled()) {
      auto* group = static_cast<CanvasGroup*>(c);
      here.alpha *= Mathf::Clamp01(group->alpha);
      here.blocks = here.blocks && group->blocksRaycasts;
      here.interactable = here.interactable && group->interactable;
    }
  }
  if (kinds & kSelectable)
    for (int i = 0; i < n; ++i) {
      Component* c = g->GetComponentAt(i);
      if (!(KindOf(c) & kSelectable) || !c->IsAlive() || !c->enabled()) continue;
      here.selectable = static_cast<Selectable*>(c)->interactable() && here.interactable ? 1 : -1;
      break;
    }
  if (rt && (kinds & kGraphic)) {
    for (int i = 0; i < n; ++i) {
      Component* c = g->GetComponentAt(i);
      if (!(KindOf(c) & kGraphic) || !c->IsAlive() || !c->enabled()) continue;
      auto* gr = static_cast<Graphic*>(c);
      UiElement e;
      e.graphic = gr;
      e.localToWorld = here.world;
      e.rect = {-here.pivot.x * here.size.x, -here.pivot.y * here.size.y, here.size.x, here.size.y};
      e.alpha = gr->color.a * here.alpha;
      e.raycastable = gr->raycastTarget && here.blocks && here.selectable >= 0;
      out.push_back(e);
    }
  }
  for (int i = 0; i < g->childCount(); ++i) Walk(g->GetChild(i), here, false, out);
}

}  // namespace

std::vector<UiElement> ElementsInDrawOrder(Canvas* root) {
  std::vector<UiElement> out;
  if (!root || !root->gameObject() || !root->IsShown()) return out;
  // What the canvas inherits from above it (usually nothing).
  Inherited top;
  GameObject* above = root->gameObject()->parent();
  top.alpha = CanvasGroup::AlphaAt(above);
  top.blocks = CanvasGroup::BlocksRaycastsAt(above);
  top.interactable = CanvasGroup::InteractableAt(above);
  if (Selectable* s = Selectable::NearestEnabled(above)) top.selectable = s->IsInteractable() ? 1 : -1;
  Walk(root->gameObject(), top, true, out);
  return out;
}

std::vector<Graphic*> GraphicsInDrawOrder(Canvas* root) {
  std::vector<Graphic*> out;
  for (const UiElement& e : ElementsInDrawOrder(root)) out.push_back(e.graphic);
  return out;
}

void LayoutAll(World& world) { LayoutAll(RootCanvases(world)); }

void LayoutAll(const std::vector<Canvas*>& roots) {
  for (Canvas* c : roots)
    if (RectTransform* rt = c->rectTransform()) rt->LayoutSubtree();
}

}  // namespace engine::UiLayout
