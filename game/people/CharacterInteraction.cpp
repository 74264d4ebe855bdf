#include "game/people/CharacterInteraction.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Highlighter.h"
#include "engine/ui/Canvas.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/people/CharacterFxs.h"
#include "game/people/PeopleSupport.h"

namespace Brannoc {

namespace {

// The walk over the map's people after a death: see the header.
engine::Task FrightenedReactions() {
  co_await engine::Wait(engine::Random::Range(1.0f, 2.0f));
  Game* game = BNBehaviour::GAME.get();
  Map* map = game ? game->map.get() : nullptr;
  if (!map) co_return;
  // A copy of the list: the map may be replaced while the walk waits; its people then test dead.
  std::vector<engine::Ref<CharacterInteraction>> people = map->Characters;
  for (const auto& ref : people) {
    CharacterInteraction* c = ref.get();
    if (!c || c->IsDead() || !c->CanBeScared()) continue;
    int r = engine::Random::RangeInt(0, 4);
    std::string trigger = r == 1 ? "worried" : "scared";
    engine::Log::Info(trigger);
    c->PlayAnim(trigger);
    co_await engine::Wait(0.5f);
  }
}

}  // namespace

void CharacterInteraction::OnCreate() {
  BNBehaviour::OnCreate();
  _highlighter.Reset(GetComponent<engine::Highlighter>());
  _anim.Reset(GetComponentInChildren<engine::Animator>(true));
  _canvas.Reset(GetComponentInChildren<engine::Canvas>(true));
  if (_highlighter) _highlighter->Off();
  _isDead = false;
  _fxs.Reset(GetComponentInChildren<CharacterFxs>(true));
  for (const auto& a : _actions)
    if (IKillAction* action = a.get()) action->Init(gameObject());
}

void CharacterInteraction::OnStart() {
  if (!_startTriggerAnim.empty()) PlayAnim(_startTriggerAnim);
}

void CharacterInteraction::OnUpdate() {
  engine::Canvas* canvas = _canvas.get();
  engine::Camera* cam = NotebookCamera();
  if (canvas && cam) FaceCameraReadable(canvas->transform(), *cam->transform());
}

CharacterFxs* CharacterInteraction::Fxs() const { return _fxs.get(); }
engine::Highlighter* CharacterInteraction::highlighter() const { return _highlighter.get(); }
engine::Animator* CharacterInteraction::animator() const { return _anim.get(); }
engine::Canvas* CharacterInteraction::labelCanvas() const { return _canvas.get(); }

void CharacterInteraction::set_IsDead(bool value) {
  if (value) {
    if (engine::Canvas* canvas = _canvas.get()) {
      // The label lives on its own child; a canvas authored on the person's root is only
      // switched off, so the body (and this component's tasks) stay alive.
      if (canvas->gameObject() == gameObject())
        canvas->set_enabled(false);
      else
        canvas->gameObject()->SetActive(false);
    }
    if (_highlighter) _highlighter->Off();
    StartFrightenedReactions();
  }
  _isDead = value;
}

void CharacterInteraction::StartFrightenedReactions() {
  // A task of this component: it dies with this person's object.
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  StartTask(FrightenedReactions());
}

void CharacterInteraction::AllCharactersScared() { StartFrightenedReactions(); }

void CharacterInteraction::ShowName(bool show) {
  if (_canvas) _canvas->set_enabled(show);
}

void CharacterInteraction::EnableActions(bool enable) {
  if (_isDying && enable) return;
  for (const auto& a : _actions)
    if (IKillAction* action = a.get()) action->Enable(enable);
  if (enable && _highlighter) _highlighter->Off();
}

void CharacterInteraction::OnEnter() {
  if (_highlighter) _highlighter->On();
}

void CharacterInteraction::OnExit() {
  if (_highlighter) _highlighter->Off();
}

void CharacterInteraction::PlayAnim(const std::string& trigger) {
  if (_anim) _anim->SetTrigger(trigger);
}

}  // namespace Brannoc
