/*
 * Drives the light cycle from OnUpdate. When `timer` runs out, `_count` latches and StartCount
 * runs once; it reaches StateUpdated through three Counts in green, or directly in red.
 * StateUpdated raises the events and starts the turn, and a later callback reloads `timer` and
 * clears `_count`, which arms the next phase. Meanwhile OnUpdate watches for a press in red and
 * leads to Catch. Count, StateUpdated and the callback raising Go recheck Running(), because the
 * race can end while they wait.
 */
#include "game/minigames/redlight/SRDemon.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/frame/Game.h"
#include "game/frame/LineOfSight.h"
#include "game/frame/Map.h"
#include "game/minigames/redlight/SRPlayer.h"
#include "game/services/BNManager.h"
#include "game/services/SoundManager.h"

namespace Brannoc {

namespace {
// Shared by the turning tweens and the delayed calls that stand in for their completion, so phases
// stay in step with the visible turn.
constexpr float kTurnDuration = 0.5f;
constexpr float kLookDuration = 0.1f;
constexpr float kCountEndDelay = 0.25f;
constexpr float kSignDuration = 0.5f;
}  // namespace

void SRDemon::OnCreate() {
  BNBehaviour::OnCreate();
  _animator.Reset(gameObject()->GetComponentInChildren<engine::Animator>(true));
  if (_lineOfSight) _lineOfSight->gameObject()->SetActive(true);
}

void SRDemon::OnStart() {
  Game* g = game();
  if (g && g->map) _player.Reset(g->map->gameObject()->GetComponentInChildren<SRPlayer>(true));
  // Only set here, so a watcher that starts without a player stays idle. The rest of OnStart still
  // runs, which clears the text and hides both signs.
  _idle = !_player;
  if (_idle) engine::Log::Error("SRDemon " + gameObject()->name + ": no SRPlayer in the map; the watcher stays idle");
  if (!_neck) engine::Log::Warning("SRDemon " + gameObject()->name + ": no head (_neck); the head does not turn");
  if (!_tCount)
    engine::Log::Warning("SRDemon " + gameObject()->name + ": no count text (_tCount); the count is not shown");
  // The fallbacks repeat the header's initial values; change both together.
  Sanitize(WAIT_STOP, "WAIT_STOP", 2.0f);
  Sanitize(WAIT_GO, "WAIT_GO", 1.5f);
  Sanitize(TIMER_COUNT, "TIMER_COUNT", 1.0f);
  _count = false;
  timer = WAIT_STOP;
  SetCountText("");
  canMove = true;
  SetActive(_stop, false);
  SetActive(_go, false);
}

void SRDemon::Sanitize(float& seconds, const char* name, float fallback) {
  // The finite test is needed for infinity, which would pass `> 0` and never count down. NaN fails
  // both tests.
  if (std::isfinite(seconds) && seconds > 0) return;
  engine::Log::Error(engine::Str("SRDemon ", gameObject()->name, ": ", name, " ", seconds,
                                 " is not a positive number of seconds; ", fallback, " is used"));
  seconds = fallback;
}

bool SRDemon::Running() const {
  Game* g = game();
  return !_idle && g && g->state() == Game::States::Playing && _player && !_player->ended();
}

void SRDemon::OnUpdate() {
  Game* g = game();
  if (_idle || !g || g->state() != Game::States::Playing) return;
  // Once the player's race is over the cycle stops for good: no further count, turn or event.
  if (!_player || _player->ended()) return;
  // The count starts on the frame after the timer runs out: 0.010 s left and a 0.016 s frame give
  // -0.006, and the next frame takes the other branch.
  if (timer > 0) {
    timer -= engine::Time::deltaTime();
  } else if (!_count) {
    _count = true;
    StartCount();
  }
  if (!canMove && _player->panDown()) {
    if (_neck) {
      const engine::Vector3 at = _player->transform()->position() + engine::Vector3::Up();
      // The press test stays true on each frame until Catch marks the player ended, so a held
      // press can start several look-ats. The first to complete does the catch.
      engine::Tweens::LookAt(_neck.get(), at, kLookDuration).SetEase(engine::Ease::InOutBack).OnComplete([this] {
        Catch();
      });
    } else {
      Catch();
    }
    SetActive(_stop, false);
    SetActive(_go, false);
    if (_tCount) _tCount->gameObject()->SetActive(false);
  }
}

void SRDemon::Catch() {
  // Lets only the first completed look-at through, and drops the catch if the player finished
  // during the look.
  if (!_player || _player->ended()) return;
  if (_neck) {
    // Killing comes before the reset, otherwise a running tween would overwrite the zeroed angles.
    engine::Tweens::Kill(_neck.get(), false);
    _neck->set_localEulerAngles({0, 0, 0});
  }
  if (_animator) _animator->SetTrigger("Happy");
  _player->Die();
  _player->set_ended(true);
}

void SRDemon::StartCount() {
  _counter = 0;
  onUpdate.Raise(e_onUpdate::StartCount);
  if (canMove) {
    // The first number shows at once and the repeats follow one interval later. With TIMER_COUNT
    // at 1: "1" at 0 s, "2" at 1 s, "3" at 2 s, then StateUpdated at 2.25 s.
    Count();
    if (_counter <= 2) InvokeRepeating("Count", TIMER_COUNT, TIMER_COUNT);
  } else {
    StateUpdated();
  }
}

void SRDemon::Count() {
  if (!Running()) {
    CancelInvoke("Count");
    return;
  }
  _counter += 1;
  SetCountText(std::to_string(_counter));
  if (_counter > 2) {
    CancelInvoke("Count");
    InvokeCallback(kCountEndDelay, [this] { StateUpdated(); });
  }
}

void SRDemon::StateUpdated() {
  if (!Running()) return;
  SetCountText("");
  // Raised before `canMove` changes, because the runners read that flag to tell the end of green
  // from the end of red.
  onUpdate.Raise(e_onUpdate::CountFinished);
  if (canMove) {
    onUpdate.Raise(e_onUpdate::Stop);
    SetActive(_stop, true);
    InvokeCallback(kSignDuration, [this] { SetActive(_stop, false); });
    if (_lineOfSight)
      engine::Tweens::LocalRotate(_lineOfSight->transform(), {0, 180, 0}, kTurnDuration)
          .SetEase(engine::Ease::InOutBack);
    PlaySound("TurnHead", true);
    // Red starts only when the turn is done. Until then `_count` stays true, so the expired timer
    // cannot start another count in OnUpdate.
    Turn({0, -180, 0}, [this] {
      _count = false;
      timer = WAIT_GO;
      canMove = false;
    });
  } else {
    SetActive(_go, true);
    if (_lineOfSight)
      engine::Tweens::LocalRotate(_lineOfSight->transform(), {0, 0, 0}, kTurnDuration).SetEase(engine::Ease::InOutBack);
    PlaySound("TurnHead", true);
    Turn({0, 0, 0}, nullptr);
    // Green starts at once, before the head has turned back, so a press during this turn is not a
    // catch.
    canMove = true;
    // A delayed call rather than the tween's completion, hence the nullptr above. `_count` is
    // still latched until it runs, which holds back the next count.
    InvokeCallback(kTurnDuration, [this] {
      // The race may have ended during the turn: then no further phase event.
      if (!Running()) return;
      onUpdate.Raise(e_onUpdate::Go);
      _count = false;
      timer = WAIT_STOP;
      PlaySound("Timer", false);
      SetActive(_go, false);
    });
  }
}

// With a head, `onTurned` runs when the tween completes; without one, after the same 0.5 s. An
// empty callback is allowed.
void SRDemon::Turn(const engine::Vector3& angles, std::function<void()> onTurned) {
  if (_neck) {
    auto tween = engine::Tweens::LocalRotate(_neck.get(), angles, kTurnDuration).SetEase(engine::Ease::InOutBack);
    if (onTurned) tween.OnComplete(std::move(onTurned));
  } else if (onTurned) {
    InvokeCallback(kTurnDuration, std::move(onTurned));
  }
}

// Changes looks only: `timer`, `_count` and `canMove` are untouched, so this call does not itself
// stop the cycle.
void SRDemon::Sad() {
  if (_lineOfSight) _lineOfSight->gameObject()->SetActive(false);
  if (_animator) _animator->SetTrigger("Sad");
}

void SRDemon::SetCountText(const std::string& text) {
  if (_tCount) _tCount->text = text;
}

void SRDemon::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SRDemon::PlaySound(const std::string& name, bool randomPitch) {
  auto* root = Quillkit::BNManager::instance.get();
  Quillkit::SoundManager* s = root ? root->soundManager.get() : nullptr;
  // Without a sound manager the cue is skipped and the cycle goes on.
  if (!s) return;
  if (randomPitch)
    s->PlayEffect(name, 1.0f, engine::Random::Range(0.8f, 1.2f), "", 0.03f);
  else
    s->PlayEffect(name, 1.0f, "", 0.03f);
}

}  // namespace Brannoc
