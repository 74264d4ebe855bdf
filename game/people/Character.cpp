/*
 * Drives the first-person body: it caches its components on creation, finds the notebook at start,
 * and on each frame of play casts two rays that decide what is highlighted and whether the player
 * may turn the view. A scripted walk shares `_scriptedMove` with that frame check, which keeps
 * control off until the walk's tween completes. Components are held in Refs and tested before use,
 * so a missing one disables just its own feature.
 */
#include "game/people/Character.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Highlighter.h"
#include "engine/render/Screen.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Game.h"
#include "game/frame/Player.h"
#include "game/people/CharacterInteraction.h"
#include "game/people/IInteractable.h"
#include "game/people/ITargetChooser.h"
#include "game/people/PeopleSupport.h"

namespace Brannoc {

namespace {

// The first T below `g` (its own components excluded), active objects only.
template <class T>
T* InDescendants(engine::GameObject* g) {
  for (engine::GameObject* child : g->children())
    if (T* t = child->GetComponentInChildren<T>()) return t;
  return nullptr;
}

int AllButPlayerLayer() {
  int player = engine::Layers::NameToLayer("Player");
  // A negative index means there is no "Player" layer and must not reach the shift; the ray then
  // tests all layers. With index 8 the mask is ~(1 << 8), every bit but 256.
  return player < 0 ? engine::Layers::kAll : ~(1 << player);
}

}  // namespace

engine::VirtualCamera* Character::VirtualCamera() const { return virtualCamera.get(); }
std::vector<std::string> Character::PlayerMaskLayers() const {
  std::vector<std::string> names;
  for (int layer = 0; layer < engine::Layers::kCount; ++layer) {
    if (!(playerMask & (1 << layer))) continue;
    // Bits of unnamed layers are dropped here: with bits 0 and 5 set and just layer 0 named, one
    // name comes back.
    std::string name = engine::Layers::LayerToName(layer);
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

void Character::set_PlayerMaskLayers(const std::vector<std::string>& names) {
  playerMask = engine::Layers::GetMask(names);
}

ITargetChooser* Character::book() const { return _book.get(); }
// The raw interface pointer cannot tell that its object is gone, so the Ref to the same component
// is tested first.
IInteractable* Character::interactable() const { return _interactableComponent ? _interactable : nullptr; }

void Character::OnCreate() {
  // The body keeps out of the registry scan: its creation step is its own.
  _rbCharacter.Reset(GetComponent<engine::Rigidbody>());
  _animator.Reset(InDescendants<engine::Animator>(gameObject()));
  if (engine::Camera* cam = NotebookCamera()) {
    _highlight.Reset(cam->gameObject()->GetComponent<engine::HighlightingRenderer>());
    if (_highlight) _highlight->blurIterations = _defaultHighlightSize;
  }
  virtualCamera.Reset(InDescendants<engine::VirtualCamera>(gameObject()));
  if (!_rbCharacter) engine::Log::Warning(engine::Str("Character: '", gameObject()->name, "' has no rigid body"));
  if (!virtualCamera)
    engine::Log::Warning(engine::Str("Character: '", gameObject()->name, "' has no virtual camera below it"));
}

void Character::OnStart() {
  if (engine::World* w = world()) _book.Reset(w->FindObjectOfType<ITargetChooser>());
  if (engine::VirtualCamera* vc = virtualCamera.get()) {
    vc->transform()->set_localPosition(_cameraOffset);
    vc->transform()->set_localEulerAngles({_cameraPitch, 0, 0});
  }
}

void Character::OnFixedUpdate() {
  if (engine::Rigidbody* rb = _rbCharacter.get()) {
    rb->set_angularVelocity(engine::Vector3::Zero());
    rb->set_inertiaTensorRotation(engine::Quaternion::Identity());
  }
}

void Character::OnUpdate() {
  if (!GAME || GAME->state() != Game::States::Playing) return;
  if (engine::Camera* cam = NotebookCamera()) CheckInteraction(*cam);
}

void Character::SetControllable(bool value) {
  Player* p = GetComponentInParent<Player>();
  if (!p) p = PLAYER.get();
  if (p) p->IsControllable = value;
}

void Character::CheckInteraction(engine::Camera& cam) {
  // 1. What the screen centre rests on.
  engine::Vector2 centre{static_cast<float>(engine::Screen::width() / 2),
                         static_cast<float>(engine::Screen::height() / 2)};
  // Stays null when the nearest hit has no IInteractable on it or above it, so a wall in front of
  // a person hides that person.
  IInteractable* found = nullptr;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(cam.ScreenPointToRay(centre), hit, _maxInteractionDistance, AllButPlayerLayer(),
                               engine::QueryTriggers::Ignore) &&
      hit.gameObject)
    found = hit.gameObject->GetComponentInParent<IInteractable>();

  // 2. Whether the finger rests on the notebook.
  engine::RaycastHit pointerHit;
  // The ray reports the nearest collider in `playerMask`, so another object in front of the
  // notebook leaves the view free to turn.
  bool onBook = engine::Physics::Raycast(cam.ScreenPointToRay(engine::Input::pointerPosition()), pointerHit,
                                         _maxInteractionDistance, playerMask) &&
                pointerHit.gameObject && pointerHit.gameObject->GetComponentInParent<ITargetChooser>();
  SetControllable(!onBook && !_scriptedMove);

  // 3. The highlight.
  if (found) {
    _interactable = found;
    // IInteractable is not itself a component, so the cast crosses to the component side, whose
    // Ref notices destruction.
    _interactableComponent.Reset(dynamic_cast<engine::Component*>(found));
    auto* person = dynamic_cast<CharacterInteraction*>(found);
    ITargetChooser* book = _book.get();
    if (!book && !_warnedNoBook) {
      engine::Log::Warning("Character: no notebook in the scene; nobody is lit");
      _warnedNoBook = true;
    }
    // Runs on each frame the ray stays on the person, so someone looked at while the notebook was
    // busy lights up as soon as it can take a target.
    if (person && !person->IsDead() && book && book->CanSetNewInteraction()) person->OnEnter();
  } else if (_interactableComponent || _interactable) {
    // After the interactable is destroyed the raw pointer dangles, so OnExit is skipped and the
    // pointer is just cleared.
    if (_interactableComponent) _interactable->OnExit();
    _interactable = nullptr;
    _interactableComponent.Reset();
  }
}

void Character::Interact(engine::Vector2 fingerPos) {
  engine::Camera* cam = NotebookCamera();
  if (!cam) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(fingerPos), hit, _maxInteractionDistance, AllButPlayerLayer()) ||
      !hit.gameObject)
    return;
  auto* person = hit.gameObject->GetComponentInParent<CharacterInteraction>();
  if (person && !person->IsDead() && _book) {
    bool canChoose = _book->CanSetNewInteraction();
    (void)canChoose;  // the target is chosen by typing its name
  }
}

// Replaces the whole velocity, so repeated calls do not build up speed; at the default 3, a ratio
// of 0.5 gives 1.5.
void Character::Move(float ratioMovement) {
  if (engine::Rigidbody* rb = _rbCharacter.get())
    rb->set_velocity(transform()->forward() * (_movementSpeed * ratioMovement));
}

void Character::StopMoving() {
  if (engine::Rigidbody* rb = _rbCharacter.get()) rb->set_velocity(engine::Vector3::Zero());
}

void Character::MoveTo(const engine::Vector3& worldPos, const engine::Vector3& rotation, float moveTime,
                       std::function<void()> onComplete) {
  // Set before the tweens start, so that CheckInteraction cannot hand control back while the walk
  // is running.
  _scriptedMove = true;
  SetControllable(false);
  engine::Transform* t = transform();
  engine::Tweens::Rotate(t, {t->eulerAngles().x, rotation.y, rotation.z}, moveTime);
  // The callback may run after this object is destroyed; the Ref then tests dead and onComplete is
  // not called.
  engine::Ref<Character> self(this);
  auto move = engine::Tweens::Move(t, worldPos, moveTime);
  if (!move.IsActive()) {  // refused (bad position): the walk ends at once
    _scriptedMove = false;
    SetControllable(true);
    if (onComplete) onComplete();
    return;
  }
  move.OnComplete([self, onComplete] {
    Character* c = self.get();
    if (!c) return;
    // The walk is fully ended before onComplete runs, so a callback that starts another MoveTo
    // keeps the lock it sets.
    c->_scriptedMove = false;
    c->SetControllable(true);
    if (onComplete) onComplete();
  });
}

void Character::footStep() { PlayNotebookEffect("Footstep", 0.5f, engine::Random::Range(0.3f, 1.8f), 0.03f); }

}  // namespace Brannoc
