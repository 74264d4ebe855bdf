/*
 * Works out each element's size and local position from its parent's rectangle. Both routes end in
 * SyncIn: EnsureLayout runs Sync down the chain of parents, while LayoutSubtree hands each child
 * its parent's size. SyncIn recognises a move made from outside by comparing the current x, y with
 * written_, so layout code that writes the local position must record it there too. The setters
 * lay out once with the old values, so that such a move is adopted first, then store the field and
 * lay out the subtree.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKind.h"

namespace engine {

namespace {
bool finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
Vector2 mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

bool accept(Vector2 v, const char* what, const GameObject* go) {
  if (finite(v)) return true;
  Log::Error(Str("RectTransform: non-finite ", what, " ignored on '", go ? go->name : std::string("?"), "'"));
  return false;
}
}  // namespace

RectTransform* RectTransform::CreateObject(World& world, const std::string& name, GameObject* parent) {
  auto g = std::make_unique<GameObject>(name);
  auto rt = std::make_unique<RectTransform>();
  RectTransform* raw = rt.get();
  g->ReplaceTransform(std::move(rt));
  // The object owns the RectTransform by now, so the raw pointer is returned only if the world
  // took the object.
  return world.Attach(std::move(g), parent) ? raw : nullptr;
}

namespace {
RectTransform* AsRect(Transform* t) {
  return t && (uikind::Of(t) & uikind::kRect) ? static_cast<RectTransform*>(t) : nullptr;
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
  GameObject* g = gameObject();
  if (!g || !g->parent()) return nullptr;
  return AsRect(g->parent()->transform());
}

Canvas* RectTransform::DrivingCanvas() const {
  GameObject* g = gameObject();
  if (!g) return nullptr;
  for (int i = 0; i < g->componentCount(); ++i) {
    Component* c = g->GetComponentAt(i);
    if (!c->IsAlive() || !(uikind::Of(c) & uikind::kCanvas)) continue;
    auto* canvas = static_cast<Canvas*>(c);
    return canvas->renderMode == RenderMode::ScreenSpaceOverlay && canvas->isRootCanvas() ? canvas : nullptr;
  }
  return nullptr;
}

// Computed from the fields up the chain on each call, so it needs no prior layout. Anchors
// (0,0)-(1,1) with sizeDelta (-20, -10) in a 400 by 300 parent give 380 by 290. A driving canvas
// overrides sizeDelta.
Vector2 RectTransform::size() const {
  if (Canvas* c = DrivingCanvas()) return c->ReferenceSize();
  if (RectTransform* p = parentRect()) return sizeDelta_ + mul(anchorMax_ - anchorMin_, p->size());
  return sizeDelta_;
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  EnsureLayout();
  auto c = GetLocalCorners();
  for (auto& p : c) p = TransformPoint(p);
  return c;
}

// For a 200 by 100 parent with pivot (0.5, 0.5), origin is (-100, -50). Anchors (0,1)-(1,1) give
// lo (-100, 50) and hi (100, 50); pivot x 0.5 then picks (0, 50), the middle of the top edge.
Vector2 RectTransform::AnchorReference(Vector2 parentPivot, Vector2 ps) const {
  Vector2 origin{-parentPivot.x * ps.x, -parentPivot.y * ps.y};  // the parent rect's min corner
  Vector2 lo = origin + mul(anchorMin_, ps);
  Vector2 hi = origin + mul(anchorMax_, ps);
  return lo + mul(hi - lo, pivot_);
}

void RectTransform::Sync() {
  RectTransform* p = parentRect();
  if (p && !DrivingCanvas())
    SyncIn(p->pivot_, p->size());
  else
    SyncIn({}, {});
}

Vector2 RectTransform::SyncIn(Vector2 parentPivot, Vector2 parentSize) {
  GameObject* g = gameObject();
  // Returning before hasWritten_ is set lets the first layout after attaching place the element
  // from anchoredPosition_.
  if (!g || !g->IsAttached()) return size();  // being built (a prefab): only the fields count yet
  Vector2 cur{localPosition_.x, localPosition_.y};
  if (Canvas* c = DrivingCanvas()) {
    c->PlaceRoot(*this);
    written_ = {localPosition_.x, localPosition_.y};
    hasWritten_ = true;
    return c->ReferenceSize();
  }
  if (!parentRect()) {  // free: the Transform's own position is the truth
    anchoredPosition_ = written_ = cur;
    hasWritten_ = true;
    return sizeDelta_;
  }
  Vector2 ref = AnchorReference(parentPivot, parentSize);
  // With the reference at x 50 and the last write at 60, a move to 75 makes anchoredPosition_ 25.
  // The exact comparison works because written_ holds the very value that was stored.
  if (hasWritten_ && cur != written_) anchoredPosition_ = cur - ref;  // moved through the Transform API
  Vector2 want = ref + anchoredPosition_;
  // Repeated layouts of an unmoved element leave version_ alone.
  if (cur != want) {
    localPosition_.x = want.x;
    localPosition_.y = want.y;
    ++version_;
  }
  written_ = want;
  hasWritten_ = true;
  return sizeDelta_ + mul(anchorMax_ - anchorMin_, parentSize);
}

void RectTransform::EnsureLayout() const {
  std::vector<RectTransform*> chain;
  // Collected from the element upwards and run in reverse, parents first. The const_cast lets
  // const readers adopt moves and write positions.
  for (RectTransform* r = const_cast<RectTransform*>(this); r; r = r->parentRect()) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

void RectTransform::LayoutSubtree() {
  EnsureLayout();
  GameObject* g = gameObject();
  if (!g) return;
  // Top-down, each element placed in its parent's size worked out just before.
  struct Item {
    GameObject* object;
    Vector2 parentPivot, parentSize;
  };
  std::vector<Item> stack;
  auto pushChildren = [&stack](GameObject* parent, Vector2 pivot, Vector2 size) {
    // Pushed last to first, so the stack hands the children out in index order.
    for (int i = parent->childCount() - 1; i >= 0; --i) stack.push_back({parent->GetChild(i), pivot, size});
  };
  pushChildren(g, pivot_, size());
  while (!stack.empty()) {
    Item it = stack.back();
    stack.pop_back();
    if (!it.object->IsAlive()) continue;
    RectTransform* rt = AsRect(it.object->transform());
    if (!rt) continue;  // a plain Transform ends the laid-out part of this branch
    // The returned size goes straight to the children, which spares each of them a walk up the
    // chain.
    Vector2 size = rt->SyncIn(it.parentPivot, it.parentSize);
    pushChildren(it.object, rt->pivot_, size);
  }
}

void RectTransform::Changed() { LayoutSubtree(); }

void RectTransform::OnCreate() { EnsureLayout(); }

Vector2 RectTransform::anchoredPosition() const {
  EnsureLayout();
  if (IsLaidOut()) return anchoredPosition_;
  return {localPosition_.x, localPosition_.y};
}

void RectTransform::set_anchoredPosition(Vector2 v) {
  if (!accept(v, "anchoredPosition", gameObject())) return;
  // Uses up any pending outside move; left until after the assignment, it would overwrite the new
  // value in the next SyncIn.
  EnsureLayout();
  anchoredPosition_ = v;
  // For a free element SyncIn copies the local position into anchoredPosition_, so the value must
  // be written there or it would be lost.
  if (!IsLaidOut()) {
    localPosition_.x = v.x;
    localPosition_.y = v.y;
    ++version_;
  }
  Changed();
}

void RectTransform::set_anchorMin(Vector2 v) {
  if (!accept(v, "anchorMin", gameObject())) return;
  EnsureLayout();
  anchorMin_ = v;
  Changed();
}

void RectTransform::set_anchorMax(Vector2 v) {
  if (!accept(v, "anchorMax", gameObject())) return;
  EnsureLayout();
  anchorMax_ = v;
  Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  // Both are checked before either is stored, so one bad value leaves both anchors as they were.
  if (!accept(min, "anchorMin", gameObject()) || !accept(max, "anchorMax", gameObject())) return;
  EnsureLayout();
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}

// anchoredPosition is kept, so the rectangle shifts: with equal anchors, width 100 and no scaling
// or rotation, changing pivot x from 0.5 to 0 moves it 50 to the right.
void RectTransform::set_pivot(Vector2 v) {
  if (!accept(v, "pivot", gameObject())) return;
  EnsureLayout();
  pivot_ = v;
  Changed();
}

void RectTransform::set_sizeDelta(Vector2 v) {
  if (!accept(v, "sizeDelta", gameObject())) return;
  EnsureLayout();
  sizeDelta_ = v;
  Changed();
}

}  // namespace engine
