#pragma once
// CharacterInteraction: a named person of a level (the notebook's people and the mini-games'
// figures). Its kill actions are whatever the level offers (IKillAction).
//
// - At creation: finds its highlighter (own object), its animator and label canvas (first on the
//   object or below), switches the highlight off, finds its death effects (CharacterFxs on the
//   object or below) and links every action of `_actions` to this object (IKillAction::Init).
// - At start: sets `_startTriggerAnim` on the animator when not empty.
// - Every frame: turns the label canvas to face the main camera (CAM's bnCamera), reading left
//   to right on screen (FaceCameraReadable), whichever way the person turns.
// - set_IsDead(true) hides the label's object (a canvas on the person's own root is only
//   disabled, so the body stays), switches the highlight off, starts the frightened reactions
//   (below) and stores the value; set_IsDead(false) only stores it.
// - Frightened reactions (a task of this component, so dropped with its object): wait 1-2 s,
//   then walk GAME->map->Characters in order; skip the dead, those that cannot be scared and
//   dead references, as found when the walk reaches them; every other one gets "worried" (r == 1
//   of r in 0..3) or "scared", logged, then the walk pauses 0.5 s. Without a map the walk finds
//   nobody. Setting IsDead twice starts two walks.
// - A person without highlighter or animator skips OnEnter/OnExit/PlayAnim silently.
#include <string>
#include <vector>

#include "game/frame/BNBehaviour.h"
#include "game/people/IInteractable.h"
#include "game/people/IKillAction.h"

namespace engine {
class Animator;
class Canvas;
class Highlighter;
}  // namespace engine

namespace Brannoc {

class CharacterFxs;

class CharacterInteraction : public BNBehaviour, public IInteractable {
 public:
  std::string _name;
  std::string _startTriggerAnim;
  std::vector<engine::Ref<IKillAction>> _actions;
  bool _canBeScared = true;
  bool isMan = true;

  const std::string& Name() const { return _name; }
  bool IsDead() const { return _isDead; }
  void set_IsDead(bool value);
  bool IsDying() const { return _isDying; }
  void set_IsDying(bool value) { _isDying = value; }
  CharacterFxs* Fxs() const;
  // The actions offered, in button order (a destroyed action tests dead: skip it).
  const std::vector<engine::Ref<IKillAction>>& Actions() const { return _actions; }
  bool CanBeScared() const { return _canBeScared; }

  engine::Highlighter* highlighter() const;
  engine::Animator* animator() const;
  engine::Canvas* labelCanvas() const;

  // Enables or disables the label canvas component (its object stays active).
  void ShowName(bool show);
  // On a dying person EnableActions(true) does nothing; otherwise Enable(enable) on every action
  // in order, then, when enabling, the highlight goes off.
  void EnableActions(bool enable);
  void OnEnter() override;
  void OnExit() override;
  void PlayAnim(const std::string& trigger);
  // Starts the frightened reactions from this person (for scene events).
  void AllCharactersScared();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void StartFrightenedReactions();

  engine::Ref<engine::Highlighter> _highlighter;
  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<CharacterFxs> _fxs;
  bool _isDead = false;
  bool _isDying = false;
};

}  // namespace Brannoc
