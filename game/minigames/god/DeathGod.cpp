/*
 * Runs a level in which touching a walker writes its name and kills it after a delay, and each
 * kill moves a score towards winning or losing. A touch goes through GesturePanDown, which finds
 * the walker and schedules KillGuy; that applies a random death, changes the score, and calls
 * UpdateScore and ShowScore. The first kill sets hasKill, which starts both the drift and the
 * countdown in OnUpdate. UpdateScore is where the score decides the level, while OnUpdate ends it
 * when time runs out.
 */
#include "game/minigames/god/DeathGod.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/minigames/god/Guy.h"
#include "game/notebook/Book.h"

namespace Brannoc::GodGame {

namespace {
constexpr float kHandSpeed = 2;        // the notebook writes names twice as fast
constexpr float kScoreRise = 2;        // the pop-up's height above the walker
constexpr float kScoreFadeIn = 0.25f;  // seconds
constexpr float kScoreHold = 1;        // seconds from the pop-up's appearance to its fade-out
constexpr float kScoreFadeOut = 0.5f;  // seconds
}  // namespace

void DeathGod::OnStart() {
  const std::string me = "DeathGod " + gameObject()->name;
  _score = 1;
  if (_nameText) _nameText->text = _targetName;
  // UpdateScore divides by _threshold, so it has to be set, and be at least 1, before the first
  // call below.
  _threshold = _winScore;
  if (_threshold < 1) {
    engine::Log::Error(engine::Str(me, ": _winScore ", _winScore, " is below 1; the bar's first fill takes 1"));
    _threshold = 1;
  }
  UpdateScore();

  _guys.clear();
  bool anyTarget = false;
  // The list is rebuilt from the walkers in the scene, replacing whatever it held, and KillGuy
  // later uses it to ready them all.
  for (Guy* guy : world()->FindObjectsOfType<Guy>()) {
    _guys.emplace_back(guy);
    guy->SetTextColor(guy->IsTarget() ? _rightSelectionColor : _badSelectionColor);
    anyTarget = anyTarget || guy->IsTarget();
  }
  if (!anyTarget) engine::Log::Error(me + ": no walker is a target (_isTarget); the level cannot be won");

  // From here the smaller goal counts without redrawing the bar. With the defaults it stays at 1 /
  // 10 until the first kill; a right one then gives 2 / 3.
  _threshold = _abWinScore;
  if (_abWinScore <= 1) {
    engine::Log::Error(engine::Str(me, ": _abWinScore ", _abWinScore,
                                   " is not above the starting score 1; the first right kill wins"));
    if (_threshold < 1) _threshold = 1;
  }

  _book.Reset(GetComponentInChildren<Book>());
  if (!_book) {
    engine::Log::Error(me + ": no Book below it; touches are ignored");
  } else if (engine::Animator* hand = _book->HandAnim()) {
    hand->speed = kHandSpeed;
  }
}

void DeathGod::OnUpdate() {
  Game* g = game();
  // Until the first kill neither the movement nor the clock advances, so the player has unlimited
  // time to make the first choice.
  if (!g || g->state() != Game::States::Playing || !hasKill) return;
  float dt = engine::Time::deltaTime();
  transform()->Translate(transform()->forward() * (SPEED * dt));
  _gameTime += dt;
  if (_gameTime >= _duration) g->set_state(Game::States::Lose);
}

void DeathGod::GesturePanDown(engine::PanGesture& gesture) {
  Game* g = game();
  if (!g || g->state() != Game::States::Playing || !_book) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(gesture.focus()), hit, MAX_INTERACTION_DISTANCE)) return;
  // A touch on any collider of a walker (its body or a limb) is a touch on the walker.
  Guy* guy = hit.gameObject ? hit.gameObject->GetComponentInParent<Guy>() : nullptr;
  // While a name is being written further touches are dropped, so names do not overlap in the
  // notebook.
  if (!guy || guy->IsDead() || _book->Writting()) return;
  _book->WriteCustomName(guy->Name(), WRITE_DURATION);
  // The timer holds a reference rather than the raw pointer, because the walker can disappear
  // during the delay; KillGuy tests it first.
  engine::Ref<Guy> target(guy);
  InvokeCallback(WRITE_DURATION, [this, target] { KillGuy(target); });
}

void DeathGod::KillGuy(engine::Ref<Guy> guy) {
  if (!guy) return;  // the walker went with its map
  // This comes before hasKill is set, so without deaths the clock does not start and the score
  // does not move.
  if (_deaths.empty()) {
    if (!_loggedNoDeaths)
      engine::Log::Error("DeathGod " + gameObject()->name + ": no deaths (_deaths is empty); nobody is killed");
    _loggedNoDeaths = true;
    return;
  }
  // The chosen walker is readied too, but Kill marks it dead later in this same call, before its
  // own update could start it walking.
  if (!hasKill) {
    for (auto& each : _guys)
      if (each) each->set_IsReady(true);
    hasKill = true;
  }
  const Death& death = _deaths[engine::Random::RangeInt(0, static_cast<int>(_deaths.size()))];
  guy->Kill(death.deathTrigger, death.ragdollDelay);
  bool right = guy->IsTarget();
  // The score starts at 1, so one wrong kill leaves 0 and the game goes on; a second wrong one in
  // a row gives -1 and loses.
  _score += right ? 1 : -1;
  UpdateScore();
  ShowScore(*guy, right);
}

void DeathGod::UpdateScore() {
  if (_fillBar) _fillBar->set_fillAmount(static_cast<float>(_score) / static_cast<float>(_threshold));
  Game* g = game();
  // The bar is drawn in any state, but only a running game can be won or lost, so a kill landing
  // after the end changes no result.
  if (!g || g->state() != Game::States::Playing) return;
  if (_score < 0)
    g->set_state(Game::States::Lose);
  else if (_score >= _threshold)
    g->set_state(Game::States::Win);
}

void DeathGod::ShowScore(const Guy& guy, bool right) {
  if (!_scoreTemplate) return;
  Game* g = game();
  // Placed under the map when there is one; otherwise the pop-up is created without a parent.
  engine::GameObject* parent = g && g->map ? g->map->gameObject() : nullptr;
  engine::Vector3 at = guy.transform()->position() + engine::Vector3::Up() * kScoreRise;
  engine::GameObject* popup = engine::Instantiate(_scoreTemplate, at, engine::Quaternion::Identity(), parent);
  if (!popup) return;
  popup->transform()->LookAt(transform()->position());
  engine::Text* text = popup->GetComponentInChildren<engine::Text>(true);
  if (!text) return;
  text->text = right ? "+1" : "-1";
  engine::Color color = right ? _rightSelectionColor : _badSelectionColor;
  // Starts invisible so that the first fade has something to raise.
  color.a = 0;
  text->color = color;
  engine::UiTweens::Fade(text, 1, kScoreFadeIn);
  // The delay counts from now, not from the end of the fade-in: the text is opaque from 0.25 s to
  // 1 s and gone at 1.5 s.
  engine::UiTweens::Fade(text, 0, kScoreFadeOut).SetDelay(kScoreHold);
}

}  // namespace Brannoc::GodGame
