#pragma once
// Character: the player's own body in notebook levels: a physics body that carries the
// first-person virtual camera, highlights the living person under the screen centre while the
// notebook can take a new target, and blocks look-around while the finger is on the notebook.
#include <functional>

#include "engine/math/Vector.h"
#include "game/frame/BNBehaviour.h"

namespace engine {
class Rigidbody;
class Animator;
class VirtualCamera;
class HighlightingRenderer;
}  // namespace engine

namespace Brannoc {

class Book;
class IInteractable;

class Character : public BNBehaviour {
 public:
  engine::Vector3 _cameraOffset{0, 1.5f, 0};
  float _movementSpeed = 3;
  float _maxInteractionDistance = 3.5f;
  int playerMask = ~0;
  int _defaultHighlightSize = 3;

  float MaxInteractionDistance() const { return _maxInteractionDistance; }
  engine::VirtualCamera* VirtualCamera() const;

  void Move(float ratioMovement);
  void StopMoving();
  void MoveTo(const engine::Vector3& worldPos, const engine::Vector3& rotation, float moveTime,
              std::function<void()> onComplete);
  void Interact(engine::Vector2 fingerPos);
  void footStep();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::HighlightingRenderer> _highlight;
  engine::Ref<Book> _book;
  engine::Ref<engine::Rigidbody> _rbCharacter;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Component> _interactableComponent;  // the IInteractable, by its component
  IInteractable* _interactable = nullptr;
  engine::Ref<engine::VirtualCamera> virtualCamera;
};

}  // namespace Brannoc
