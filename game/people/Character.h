#pragma once
// Character: the player's own body in first-person levels: a physics body that carries the
// first-person virtual camera, highlights the living person under the screen centre while the
// notebook can take a new target, and blocks look-around while the finger is on the notebook.
//
// - Creation (the base creation hook does not run here): finds its rigid body, the first
//   animator and the first virtual camera among its descendants, and the outline-highlight
//   renderer on the main camera (its blur iterations := `_defaultHighlightSize`).
// - Start: `_book` := the first target chooser (ITargetChooser: the notebook) of the scene; the virtual camera goes to
//   `_cameraOffset` with local angles (`_cameraPitch`, 0, 0): a map looks down on its people by
//   a few degrees so they stand above the notebook.
// - Every physics step: zero angular velocity and an identity inertia-tensor rotation, so
//   contacts never spin the body.
// - Every frame while the game is Playing (the interaction check):
//   1. a ray from the main camera through the screen centre (whole pixels), up to
//      `_maxInteractionDistance`, against every layer but "Player", ignoring triggers: the
//      first IInteractable on the hit collider's object or its ancestors;
//   2. a ray through the pointer's position, same reach, against `playerMask`: the player
//      cannot turn the view (Player::IsControllable false) while it hits the notebook (an
//      object carrying an ITargetChooser, or below one), and can otherwise;
//   3. a found interactable is remembered; it is lit (OnEnter) when it is a living person and
//      the notebook can take a new target. When the centre ray finds none, the remembered one
//      is switched off (OnExit) and forgotten. Looking straight from one person to another
//      leaves the first one lit.
//   Without a notebook nobody is lit; without a main camera nothing is tested.
// - A scripted walk (MoveTo) keeps IsControllable false until it ends, whatever the pointer.
// - Disabled (at Home) it does no per-frame or physics-step work; the last highlight stays.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "game/frame/BNBehaviour.h"

namespace engine {
class Rigidbody;
class Animator;
class VirtualCamera;
class HighlightingRenderer;
class Camera;
}  // namespace engine

namespace Brannoc {

class IInteractable;
class ITargetChooser;

class Character : public BNBehaviour {
 public:
  engine::Vector3 _cameraOffset{0, 1.5f, 0};
  float _cameraPitch = 0;  // degrees, positive looks down
  float _movementSpeed = 3;
  float _maxInteractionDistance = 3.5f;
  int playerMask = ~0;
  int _defaultHighlightSize = 3;

  // `playerMask` by layer names (authored as "playerMaskLayers": ["Notebook"]); reads back the
  // names of the named layers in the mask, so a live copy keeps the mask.
  std::vector<std::string> PlayerMaskLayers() const;
  void set_PlayerMaskLayers(const std::vector<std::string>& names);

  float MaxInteractionDistance() const { return _maxInteractionDistance; }
  engine::VirtualCamera* VirtualCamera() const;
  // What the centre ray rested on last (nullptr when none or destroyed).
  IInteractable* interactable() const;
  // The target chooser found at start (the notebook), nullptr when none or destroyed.
  ITargetChooser* book() const;
  bool IsMovingScripted() const { return _scriptedMove; }

  // Velocity := forward x `_movementSpeed` x ratioMovement.
  void Move(float ratioMovement);
  void StopMoving();
  // A scripted walk: turns to (current pitch, rotation.y, rotation.z) and moves to worldPos
  // over moveTime; IsControllable is false until the move ends, then true, then onComplete.
  void MoveTo(const engine::Vector3& worldPos, const engine::Vector3& rotation, float moveTime,
              std::function<void()> onComplete);
  // A tap at a screen position: reads whether the notebook could take the person under it as
  // a target; nothing follows (targets are named with the keyboard).
  void Interact(engine::Vector2 fingerPos);
  // The footstep sound, called by the walking animation's events.
  void footStep();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnUpdate() override;

 private:
  void CheckInteraction(engine::Camera& cam);
  void SetControllable(bool value);

  engine::Ref<engine::HighlightingRenderer> _highlight;
  engine::Ref<ITargetChooser> _book;
  engine::Ref<engine::Rigidbody> _rbCharacter;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Component> _interactableComponent;  // the IInteractable, by its component
  IInteractable* _interactable = nullptr;
  engine::Ref<engine::VirtualCamera> virtualCamera;
  bool _scriptedMove = false;
  bool _warnedNoBook = false;
};

}  // namespace Brannoc
