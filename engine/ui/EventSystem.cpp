/*
 * Turns one pointer and the frame's text input into calls on UI components. The constructor
 * registers Run() as an input stage; Run() lays out the canvases first, so that the raycast sees
 * current rectangles, then delivers text and goes through press, drag, release and hover. The
 * steps share data_, which is also what handlers receive, and clickTarget_, set by Press() and
 * used by Release(). Handlers may destroy objects, so whatever outlives a call is held in a Ref or
 * checked through a life token.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {

// The first live object from `start` up whose enabled components include an I.
template <class I>
GameObject* FindHandler(GameObject* start) {
  for (GameObject* g = start; g; g = g->parent()) {
    // A destroyed object on the way up ends the search; its ancestors are not tried.
    if (!g->IsAlive()) return nullptr;
    for (I* h : g->GetComponents<I>())
      if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) return g;
  }
  return nullptr;
}

// Calls `fn` on every enabled I of `g`, skipping components that die on the way.
template <class I, class Fn>
void Execute(GameObject* g, Fn fn) {
  if (!IsAlive(g)) return;
  // Handlers are collected with their life tokens before any runs, so one handler may destroy
  // another without breaking the loop. Enabled state is read only here: a component disabled by an
  // earlier handler is still called.
  std::vector<std::pair<I*, std::shared_ptr<LifeToken>>> handlers;
  for (I* h : g->GetComponents<I>())
    if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) handlers.emplace_back(h, c->Token());
  for (auto& [h, token] : handlers)
    if (token->alive) fn(*h);
}

std::vector<Ref<GameObject>> ChainOf(GameObject* leaf) {
  std::vector<Ref<GameObject>> chain;
  for (GameObject* g = leaf; g; g = g->parent()) chain.emplace_back(g);
  return chain;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const Ref<GameObject>& g) {
  return std::any_of(chain.begin(), chain.end(), [&](const Ref<GameObject>& r) { return r == g; });
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world), input_(world.System<InputSystem>()) {
  input_.AddStage(InputSystem::kUiStage, [this] { Run(); });
}

EventSystem* EventSystem::Current() {
  World* w = World::Current();
  return w ? &w->System<EventSystem>() : nullptr;
}

void EventSystem::SetFocused(InputField* f) { focused_ = f; }

void EventSystem::SetSelected(Selectable* s) {
  if (selected_.get() == s) return;
  Ref<Selectable> old = selected_;
  // Stored before the callbacks, so code they run sees the new selection. If OnDeselected selects
  // something else, the check below skips OnSelected for s.
  selected_ = s;
  if (Selectable* o = old.get()) o->OnDeselected();
  if (s && IsAlive(s) && selected_.get() == s) s->OnSelected();
}

// Clears the references without running OnDeselected.
void EventSystem::Forget(Selectable* s) {
  if (selected_.Address() == s) selected_ = nullptr;
  if (auto* f = dynamic_cast<InputField*>(s); f && focused_.Address() == f) focused_ = nullptr;
}

void EventSystem::LateUpdate() { UiLayout::LayoutAll(world_); }

void EventSystem::Run() {
  std::vector<Canvas*> roots = UiLayout::RootCanvases(world_);
  UiLayout::LayoutAll(roots);
  Vector2 p = input_.position();
  std::vector<UiHit> hits = UiRaycaster::RaycastAll(roots, p);
  overUI_ = !hits.empty();
  top_ = overUI_ ? hits.front() : UiHit{};
  GameObject* top = top_.object;
  data_.position = p;
  data_.delta = input_.delta();
  data_.hovered = top;
  data_.worldPosition = top_.worldPosition;

  // Text goes first, so it reaches the field that had focus before this frame's press can move it.
  DeliverText();

  if (input_.down()) {
    UpdateHover(top);
    Press(top);
  } else if (input_.held()) {
    UpdateHover(top);
    Drag();
  } else if (input_.up()) {
    // Delivers the last movement before the release. Once the pointer is no longer held, Drag()
    // can continue a drag but not begin one.
    Drag();
    Release(top);
    UpdateHover(nullptr);
  } else if (!hoverChain_.empty()) {
    UpdateHover(nullptr);
  }
}

void EventSystem::DeliverText() {
  for (const TextInput& t : input_.textInput()) {
    // Focus is read again for each entry, since processing one may end it; the remaining entries
    // are then dropped.
    InputField* f = focused_.get();
    if (!f || !f->isFocused()) return;
    f->ProcessTextInput(t);
  }
}

void EventSystem::UpdateHover(GameObject* top) {
  // Compares only the leaf: while the same object stays on top, the stored chain is kept even if
  // its ancestors change.
  if (!hoverChain_.empty() && hoverChain_.front().get() == top && top) return;
  std::vector<Ref<GameObject>> next = top ? ChainOf(top) : std::vector<Ref<GameObject>>{};
  std::vector<Ref<GameObject>> old = std::move(hoverChain_);
  hoverChain_ = next;
  // Exits run before enters, from the leaf up, and ancestors in both chains get neither. Moving
  // from child B to its sibling C exits B and enters C, while their parent hears nothing.
  for (const Ref<GameObject>& o : old)
    if (o && !Contains(next, o))
      Execute<IPointerExitHandler>(o.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  for (const Ref<GameObject>& n : next)
    if (n && !Contains(old, n))
      Execute<IPointerEnterHandler>(n.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::Press(GameObject* top) {
  data_.pressPosition = data_.position;
  data_.eligibleForClick = true;
  data_.dragging = false;
  data_.pointerPress = nullptr;
  data_.pointerDrag = nullptr;
  clickTarget_ = nullptr;
  Ref<GameObject> topRef(top);

  Selectable* s = Selectable::NearestEnabled(top);
  // Pressing anything that is not an interactable selectable, empty space included, clears the
  // selection.
  SetSelected(s && s->IsInteractable() ? s : nullptr);
  if (!topRef) return;  // a selection handler destroyed it

  // All targets are fixed before OnPointerDown runs. Each is the nearest handler of its kind, so
  // press, click and drag may belong to different objects.
  GameObject* down = FindHandler<IPointerDownHandler>(top);
  clickTarget_ = FindHandler<IPointerClickHandler>(top);
  data_.pointerDrag = FindHandler<IDragHandler>(top);
  data_.pointerPress = down ? down : clickTarget_.get();
  if (down) Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Drag() {
  GameObject* drag = data_.pointerDrag.get();
  if (!drag) return;
  if (!data_.dragging) {
    // Measured from the press position, not per frame: with a threshold of 10 and steps of 4 in
    // one direction, the drag begins on the third step, at 12.
    if (!input_.held() || Vector2::Distance(data_.position, data_.pressPosition) < dragThreshold) return;
    data_.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    // A drag owned by another object releases the pressed one early and cancels its click. When
    // both are the same object, the click stays possible.
    if (GameObject* press = data_.pointerPress.get(); press && press != drag) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
      data_.eligibleForClick = false;
      data_.pointerPress = nullptr;
      clickTarget_ = nullptr;
    }
  }
  // pointerDrag is read again because OnBeginDrag may have destroyed the object.
  if (data_.delta != Vector2{} && data_.pointerDrag)
    Execute<IDragHandler>(data_.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(GameObject* top) {
  if (GameObject* press = data_.pointerPress.get())
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  Ref<GameObject> topRef(top);
  // The search from the released object must end at the click target, so releasing over a child of
  // it still counts.
  if (data_.eligibleForClick && clickTarget_ && topRef && FindHandler<IPointerClickHandler>(top) == clickTarget_.get())
    Execute<IPointerClickHandler>(clickTarget_.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  // The drop comes before the end of the drag, while data_ still names the dragged object; the
  // fields are reset only after both.
  if (data_.dragging) {
    if (GameObject* drop = topRef ? FindHandler<IDropHandler>(top) : nullptr)
      Execute<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(data_); });
    if (GameObject* drag = data_.pointerDrag.get())
      Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  }
  data_.dragging = false;
  data_.eligibleForClick = false;
  data_.pointerPress = nullptr;
  data_.pointerDrag = nullptr;
  clickTarget_ = nullptr;
}

}  // namespace engine
