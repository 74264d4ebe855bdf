#pragma once
// BookAction: one way a person of a notebook level can die, on a small marker object placed
// next to the props it drives. The person links its actions to itself at creation (Init); the
// notebook shows them as buttons and calls Action() when the player picks one.
//
// - Start (every kind runs this first): Enable(false), then `_Outline` := the first interface
//   outline effect (engine::Outline) on the marker or below it, inactive ones included
//   (stored only).
// - Every frame the marker turns to look at the main camera's position.
// - Enable(true): the marker bobs (height +0.1 and scale +0.2 over 1 s, sine in-out, endless
//   yoyo), its first child shows and its collider is enabled. Enable(false) hides the first
//   child and disables the collider; running tweens are left running.
// - Action(): when `_fxDelay` is not -1, plays `_fx` on the target's effects `_fxDelay` s later
//   (game time, dropped with the marker); then raises `_onAct`.
// - A target without the component a step needs (person, ragdoll, animator, effects) is an
//   authoring fault: that step logs and does nothing. Action() without a target logs and does
//   only the base part.
// - The delayed steps belong to the marker (InvokeCallback): they are dropped when the marker
//   is destroyed or deactivated.
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Outline.h"
#include "game/frame/BNBehaviour.h"
#include "game/notebook/SceneEvent.h"
#include "game/people/CharacterFxs.h"
#include "game/people/IKillAction.h"

namespace Brannoc {

class CharacterInteraction;
class CharacterRagdoll;

class BookAction : public BNBehaviour, public IKillAction {
 public:
  std::string actionName;
  CharacterFxs::FXName _fx = CharacterFxs::FXName::None;
  float _fxDelay = -1;
  SceneEvent _onAct;
  bool _isReward = false;
  std::shared_ptr<engine::Sprite> _icon;
  std::string soundName;
  engine::Ref<engine::Outline> _Outline;

  const std::string& ActionName() const override { return actionName; }
  engine::GameObject* Target() const { return _target.get(); }
  bool IsReward() const { return _isReward; }
  const std::shared_ptr<engine::Sprite>& Icon() const { return _icon; }

  void Init(engine::GameObject* target) override;
  void Enable(bool enable) override;
  virtual void Action();

 protected:
  void OnStart() override;
  void OnUpdate() override;

  // Helpers shared by the kinds; each logs (naming this action) when the target lacks the part.
  CharacterInteraction* TargetInteraction(const char* step) const;
  CharacterRagdoll* TargetRagdoll(const char* step) const;
  // Ragdoll on, then IsDead := true.
  void KillTarget();
  void PlayTargetFx(CharacterFxs::FXName fx);
  // soundName, when set: volume 1, default pitch, empty key, delta 0.03.
  void PlaySound();
  // The contact kinds' test: `other` is the target's own object.
  bool IsTarget(const engine::GameObject* other) const;
  std::string Describe() const;

  engine::Ref<engine::GameObject> _target;
};

}  // namespace Brannoc
