/*
 * Runs a hungry demon along two paths that meet in OnAppleReceived. The frame update spends the
 * patience timer and then walks towards the launcher, while the trigger callbacks count souls on
 * entry and pull or swallow them while they stay inside. Each counted soul refills the timer,
 * which halts the walk, and raises the count that IsFed compares with the required number.
 * Reaching that number leads to OnComplete.
 */
#include "game/minigames/souls/Demon.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/frame/Game.h"
#include "game/minigames/souls/FillBar.h"
#include "game/minigames/souls/MapSoulGame.h"
#include "game/minigames/souls/Soul.h"
#include "game/minigames/souls/SoulLauncher.h"
#include "game/minigames/souls/SoulsSound.h"

namespace Brannoc::SoulsGame {

Soul* SoulOf(const engine::GameObject* object) { return object ? object->GetComponentInParent<Soul>(true) : nullptr; }
Soul* SoulOf(const engine::Collider* collider) { return collider ? SoulOf(collider->gameObject()) : nullptr; }

void Demon::WarnOnce(const char* what) {
  // One flag serves every message, so the first problem met silences later ones of another kind.
  if (_warned) return;
  _warned = true;
  engine::Log::Warning(std::string("Demon ") + gameObject()->Path() + ": " + what);
}

void Demon::OnCreate() {
  Activable::OnCreate();
  _animator.Reset(GetComponentInChildren<engine::Animator>(true));
  MapSoulGame* map = GetComponentInParent<MapSoulGame>(true);
  // The launcher is read once here, so the map must already have run its own OnCreate, which is
  // where it finds the launcher.
  _soulLauncher.Reset(map ? map->GetSoulLauncher() : nullptr);
  _patienceTimer = patience;
  engine::SphereCollider* volume = CatchVolume();
  if (!volume || !volume->isTrigger()) WarnOnce("no catch volume (a sphere trigger collider); it catches no soul");
}

void Demon::OnStart() {
  Activable::OnStart();
  if (_animator) _animator->SetInteger("Random", engine::Random::RangeInt(0, 3));
}

void Demon::SetBool(const char* name, bool value) {
  if (_animator) _animator->SetBool(name, value);
}

void Demon::OnUpdate() {
  Game* g = game();
  // Outside Playing, or while not activated, patience does not run down either; the timer resumes
  // where it stopped.
  if (!g || g->state() != Game::States::Playing || !isActivated) return;
  if (_patienceTimer > 0) {
    SetBool("Walk", false);
    _patienceTimer -= engine::Time::deltaTime();
  } else if (!IsFed()) {
    SetBool("Walk", true);
    if (_soulLauncher)
      MoveTo(_soulLauncher->transform()->position());
    else
      WarnOnce("no soul launcher in its map; it stays where it is");
  }
  SetBool("dance", IsFed());
}

void Demon::MoveTo(const engine::Vector3& targetPos) {
  engine::Transform* t = transform();
  // The step is a share of the remaining distance: at dt 0.02 and speed 0.5, k is 0.01, so a demon
  // 10 units away moves 0.1. The clamp stops a long frame from carrying it past the target.
  const float k = engine::Mathf::Clamp(engine::Time::deltaTime() * speed, 0.0f, 1.0f);
  const engine::Vector3 p = t->position();
  t->set_position(p + (targetPos - p) * k);
  if (engine::Vector3::Distance(t->position(), targetPos) <= rangeLoose) {
    if (Game* g = game()) g->set_state(Game::States::Lose);
    // Cleared here because OnUpdate returns early once the game has left Playing and would not
    // clear it.
    SetBool("Walk", false);
  }
}

engine::SphereCollider* Demon::CatchVolume() const { return GetComponentInChildren<engine::SphereCollider>(); }

void Demon::OnTriggerEnter(engine::Collider* other) {
  Soul* soul = SoulOf(other);
  // A soul is counted once: the absorbed mark set below turns away a later entry, into this demon
  // or another.
  if (!soul || IsFed() || soul->isAbsorbed()) return;
  soul->set_isAbsorbed(true);
  if (fxSuck) fxSuck->Play();
  OnAppleReceived();
}

void Demon::OnTriggerStay(engine::Collider* other) {
  Soul* soul = SoulOf(other);
  if (!soul) return;
  if (!tSuck) {
    WarnOnce("no tSuck; souls are neither pulled nor swallowed");
    return;
  }
  const engine::Vector3 mouth = tSuck->position();
  const engine::Vector3 at = soul->transform()->position();
  const float distance = engine::Vector3::Distance(at, mouth);
  // Being close is not enough; the soul must also have been counted, or it would vanish without
  // feeding anyone.
  if (distance <= SWALLOW_DISTANCE && soul->isAbsorbed()) {
    soul->Suck();
    PlaySoulsEffect(engine::Random::RangeInt(1, 3) == 1 ? "Chew1" : "Chew2", 0.5f);
    return;
  }
  engine::Rigidbody* rb = soul->body();
  engine::SphereCollider* volume = CatchVolume();
  if (!rb) return;
  if (!volume) {
    WarnOnce("no catch volume (a sphere collider); souls are not pulled");
    return;
  }
  // Uses the length of the whole scale vector: scale (1, 1, 1) and radius 2 give about 3.46. A
  // soul 1.73 away then has t = 0.5 and is pulled with 200 + 29800 * 0.5 = 15100, so the pull
  // weakens towards the mouth. A rim of 0 takes t = 1, which avoids dividing by zero.
  const float rim = transform()->localScale().Length() * volume->radius();
  const float t = rim > 0 ? distance / rim : 1.0f;
  const float force = PULL_MIN + (PULL_MAX - PULL_MIN) * engine::Mathf::Clamp(t, 0.0f, 1.0f);
  rb->set_drag(PULL_DRAG);
  rb->AddForce((mouth - at).Normalized() * force, engine::ForceMode::Force);
}

void Demon::OnAppleReceived() {
  // Both counts are floats, so the bar gets a true fraction: 1 soul of 4 leaves it at 0.75. With 0
  // required the demon is fed from the outset, and OnTriggerEnter returns before this division.
  _currentNbSouls += 1;
  if (_animator) _animator->SetTrigger("Eat");
  _patienceTimer = patience;
  if (fillBar)
    fillBar->Fill(1.0f - _currentNbSouls / nbSoulsRequired);
  else
    WarnOnce("no fillBar; its hunger does not show");
  if (IsFed()) OnComplete();
}

void Demon::OnComplete() {
  if (engine::Collider* c = GetComponentInChildren<engine::Collider>()) c->set_enabled(false);
  PlaySoulsEffect("LaughDemon", 1.0f);
  if (fillBar) fillBar->Complete();
}

}  // namespace Brannoc::SoulsGame
