/*
 * Moves a runner along the track and turns contacts into bar changes, level changes and the end of
 * the game. A contact goes through Gain() or HitObstacle() to Fill(), which tweens the bar; the
 * tween's completion then decides between LevelUp(), LevelDown() and Die(). A level change sets
 * model, scale, speed and bar colour together. Drags move the runner sideways at once and leave
 * _deltaX for the late update, which eases it into a yaw. After death or the end line, isDead
 * shuts off running and steering.
 */
#include "game/minigames/runner/CharacterRun.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/frame/Map.h"
#include "game/minigames/runner/Door.h"
#include "game/minigames/runner/PickUp.h"
#include "game/services/BNManager.h"
#include "game/services/SoundManager.h"

namespace Brannoc {

namespace {
constexpr float kFillDuration = 0.15f;
constexpr float kLevelTweenDuration = 0.25f;
constexpr float kEndTurnDuration = 0.25f;
constexpr float kLoseDelay = 1.0f;
constexpr float kWinDelay = 1.5f;
constexpr float kLevelTriggerDelay = 0.5f;
constexpr float kHitLoss = 0.2f;
}  // namespace

void CharacterRun::OnCreate() {
  Movable::OnCreate();
  engine::GameObject* self = gameObject();
  _animator.Reset(self->GetComponentInChildren<engine::Animator>(true));
  if (self->childCount() > 0) _meshPivot.Reset(self->GetChild(0));
  if (!_meshPivot || _meshPivot->childCount() == 0)
    engine::Log::Error("CharacterRun " + self->name + ": no models (children under its first child)");
  if (!_iFillBar) engine::Log::Error("CharacterRun " + self->name + ": no fill bar (_iFillBar)");
  // Recorded before any SetScale() call, which places the bar relative to this height.
  if (_canvas) _canvasStartPosY = _canvas->transform()->localPosition().y;
  if (_fxLevelUp) {
    if (engine::GameObject* fx = engine::Instantiate(_fxLevelUp, self))
      _fxLevelUpParticle.Reset(fx->GetComponentInChildren<engine::ParticleSystem>(true));
  }
}

void CharacterRun::OnStart() {
  for (Level& level : _levels)
    if (level.prop) level.prop->SetActive(false);
  _currentLevel = -1;
  if (_iFillBar) _iFillBar->set_fillAmount(0);
  _invincible = false;
  _speedFactor = MAX_SPEED * 0 + 1;
  SetScale(0, 0);
  if (Game* g = game()) {
    g->onStateChange.Add([this](Game::States s) { OnStateUpdate(s); }, this);
    // The game subscribed to is remembered so that OnDestroy unsubscribes from that same object.
    _subscribedGame.Reset(g);
  }
  PAN_SPEED = 0.4f;
}

void CharacterRun::OnDestroy() {
  if (_subscribedGame) _subscribedGame->onStateChange.RemoveOwner(this);
  Movable::OnDestroy();
}

void CharacterRun::OnStateUpdate(Game::States state) {
  if (state == Game::States::Playing) SetTrigger("run");
}

void CharacterRun::OnUpdate() {
  const float dt = engine::Time::deltaTime();
  if (_invincible) {
    if (_invincibleTimer > 0)
      _invincibleTimer -= dt;
    else
      _invincible = false;
  }
  if (Steering()) {
    engine::Transform* t = transform();
    // The step follows the world's forward axis, so the yaw never bends the path. With a factor of
    // 1.5 and dt 0.02 it is 8 * 1.5 * 0.02 = 0.24 units.
    t->set_position(t->position() + engine::Vector3::Forward() * (SPEED * _speedFactor * dt));
  }
}

// The yaw is written after the frame's tweens, so the end line's turn is overridden by it; once
// the character has crossed the end line its rotation belongs to that turn (the yaw is still
// computed, not applied).
void CharacterRun::OnLateUpdate() { UpdateRotation(_deltaX); }

void CharacterRun::UpdateRotation(float x) {
  const float dt = engine::Time::deltaTime();
  const float scale = ScreenScaleH();
  const float target = scale > 0 ? x / scale : 0.0f;
  _customDeltaX = engine::Mathf::Lerp(_customDeltaX, target, ROTATION_SENSITIVITY * dt);
  // The divisor is 8 * 0.5 + 1 = 5, so the yaw is twice _customDeltaX: 10 gives 20 degrees, and 30
  // or more reaches the 60 degree limit. The level's speed plays no part.
  const float yaw = _customDeltaX * ANGLE_FACTOR / (SPEED * CHARACTER_SPEED_FACTOR + 1);
  _angleDeltaX = engine::Mathf::Clamp(yaw, -MAX_ANGLE, MAX_ANGLE);
  if (!_finished) {
    engine::Transform* t = transform();
    engine::Vector3 e = t->localEulerAngles();
    t->set_localEulerAngles({e.x, _angleDeltaX, 0});
  }
  // Set in world space after the yaw is written, so the bar keeps facing the same way however the
  // runner turns.
  if (_canvas) _canvas->transform()->set_rotation(engine::Quaternion::LookRotation(engine::Vector3::Back()));
}

bool CharacterRun::Steering() const {
  Game* g = game();
  return g && g->state() == Game::States::Playing && !isDead;
}

void CharacterRun::GesturePanDown() {}

void CharacterRun::GesturePanDeltaX(float deltaX) {
  if (!Steering() || !std::isfinite(deltaX)) return;
  engine::Transform* t = transform();
  engine::Vector3 p = t->position();
  // With dt 0.02, a delta of 100 and PAN_SPEED 0.4 the shift is 0.8 units; from x = 4.5 that gives
  // 5.3, clamped to 4.9.
  p.x = engine::Mathf::Clamp(p.x + engine::Time::deltaTime() * deltaX * PAN_SPEED, -CLAMP_X, CLAMP_X);
  t->set_position(p);
  _deltaX = deltaX;
}

void CharacterRun::GesturePanUp() {
  if (!Steering()) return;
  // The target drops to 0 and the late update eases the yaw back to straight ahead.
  _deltaX = 0;
}

void CharacterRun::SetSpeed(float speed) { _speedFactor = MAX_SPEED * speed + 1; }

void CharacterRun::SetScale(float scale, float duration) {
  // The targets are absolute, so repeated calls do not add up. With MAX_SCALE 1, a scale of 0.5
  // gives 1.5 for the body, 0.6 for the wings and a bar 1 unit above its start.
  if (_meshPivot) engine::Tweens::Scale(_meshPivot->transform(), MAX_SCALE * scale + 1, duration);
  if (_wings) engine::Tweens::Scale(_wings->transform(), MAX_SCALE * scale + 0.1f, duration);
  if (_canvas) engine::Tweens::LocalMoveY(_canvas->transform(), _canvasStartPosY + 2 * scale, duration);
}

float CharacterRun::fill() const { return _iFillBar ? _iFillBar->fillAmount() : 0.0f; }

void CharacterRun::Fill(float value) {
  if (!_iFillBar) {
    if (!_loggedNoBar) engine::Log::Warning("CharacterRun " + gameObject()->name + ": Fill without a fill bar");
    _loggedNoBar = true;
    return;
  }
  if (!std::isfinite(value)) {
    engine::Log::Warning("CharacterRun " + gameObject()->name + ": Fill with a value that is not finite");
    return;
  }
  // A tween still running on the bar is killed first, so that two of them do not drive the same
  // amount.
  engine::Tweens::Kill(_iFillBar.get());
  engine::UiTweens::FillAmount(_iFillBar.get(), engine::Mathf::Clamp01(value), kFillDuration).OnComplete([this] {
    if (!_iFillBar) return;
    // The level is judged here alone, when the tween ends. Writing the amount directly, as
    // OnStart, LevelUp() and LevelDown() do, changes no level, so a bar reset to 0 neither shrinks
    // nor kills the runner.
    const float amount = _iFillBar->fillAmount();
    if (amount == 0 && _currentLevel < 0)
      Die();
    else if (amount <= 0)
      LevelDown();
    else if (amount >= 1)
      LevelUp();
  });
}

void CharacterRun::Die() {
  isDead = true;
  if (_meshPivot) _meshPivot->SetActive(false);
  Game* g = game();
  engine::GameObject* mapObject = g && g->map ? g->map->gameObject() : nullptr;
  if (_fxDie) engine::Instantiate(_fxDie, transform()->position(), engine::Quaternion::Identity(), mapObject);
  if (_canvas) _canvas->SetActive(false);
  InvokeCallback(kLoseDelay, [this] {
    if (Game* gg = game()) gg->set_state(Game::States::Lose);
  });
}

void CharacterRun::Finish() {
  isDead = true;
  _finished = true;
  engine::Tweens::Rotate(transform(), {0, 180, 0}, kEndTurnDuration);
  PlaySound("LaughDemon");
  SetTrigger("dance");
  InvokeCallback(kWinDelay, [this] {
    if (Game* g = game()) g->set_state(Game::States::Win);
  });
}

void CharacterRun::LevelUp() {
  const int count = static_cast<int>(_levels.size());
  if (_currentLevel < count - 1) {
    PlaySound("Grow");
    _currentLevel += 1;
    if (_iFillBar) _iFillBar->set_fillAmount(0);
    // The model is switched before the triggers below are set, because SetModel() points _animator
    // at the new model's animator.
    GenericLvlUp();
    SpawnFx(_fxLevelUp, transform()->position(), gameObject());
    if (_fxLevelUpParticle) _fxLevelUpParticle->Play();
    SetTrigger("level_up");
    InvokeCallback(kLevelTriggerDelay, [this] {
      // The level is read again after the half second, since a loss may have lowered it to -1 in
      // the meantime.
      if (_currentLevel >= 0 && _currentLevel < static_cast<int>(_levels.size()) &&
          !_levels[static_cast<size_t>(_currentLevel)].animTrigger.empty())
        SetTrigger(_levels[static_cast<size_t>(_currentLevel)].animTrigger);
    });
  }
  // Tested after the increase, so a top level reached just now gets a full bar instead of an empty
  // one: with three levels, index 2 ends at 1. With no levels the count is 0 and the level stays
  // at -1.
  if (_currentLevel >= count - 1) {
    if (_iFillBar) _iFillBar->set_fillAmount(1);
    _currentLevel = count - 1;
  }
}

void CharacterRun::ApplyLevel(const Level& level) {
  SetModel(std::min(_currentLevel + 1, 2));
  SetScale(level.scale, kLevelTweenDuration);
  // A level speed of 0.5 with MAX_SPEED 1 gives a factor of 1.5, or 12 units per second.
  _speedFactor = level.speed * MAX_SPEED + 1;
  SetBarColor(level.fillColor);
}

void CharacterRun::GenericLvlUp() {
  if (_currentLevel < 0 || _currentLevel >= static_cast<int>(_levels.size())) return;
  const Level& level = _levels[static_cast<size_t>(_currentLevel)];
  if (level.prop) level.prop->SetActive(true);
  ApplyLevel(level);
}

void CharacterRun::LevelDown() {
  PlaySound("Shrink");
  // The lower level begins with a full bar, so a further loss is taken from the top.
  if (_iFillBar) _iFillBar->set_fillAmount(1);
  if (_currentLevel >= 0 && _currentLevel < static_cast<int>(_levels.size())) {
    const Level& left = _levels[static_cast<size_t>(_currentLevel)];
    // Just the prop of the level being left is hidden; those of the levels below stay on, as
    // climbing switched them on one by one.
    if (left.prop) left.prop->SetActive(false);
  }
  _currentLevel -= 1;
  if (_currentLevel < 0 || _currentLevel >= static_cast<int>(_levels.size())) {
    LevelZero();
    return;
  }
  const Level& level = _levels[static_cast<size_t>(_currentLevel)];
  if (!level.animTrigger.empty()) SetTrigger(level.animTrigger);
  ApplyLevel(level);
}

void CharacterRun::LevelZero() {
  _currentLevel = -1;
  SetModel(0);
  _speedFactor = 1;
  SetScale(0, kLevelTweenDuration);
  SetTrigger("run");
  SetBarColor(engine::Color(0, 1, 0, 1));
}

void CharacterRun::SetModel(int lvl) {
  if (!_meshPivot) return;
  for (int i = 0; i < _meshPivot->childCount(); ++i) {
    engine::GameObject* model = _meshPivot->GetChild(i);
    if (i == lvl) {
      model->SetActive(true);
      _animator.Reset(model->GetComponentInChildren<engine::Animator>(true));
    } else {
      model->SetActive(false);
    }
  }
}

void CharacterRun::HitObstacle() {
  _invincible = true;
  _invincibleTimer = INVINCIBLE_TIME;
  // A bar at 0.5 drops to 0.3. At 0.1 the result is -0.1, which Fill() clamps to 0, costing a
  // level, or the runner's life at the base level.
  Fill(fill() - kHitLoss);
  PlaySound("Hit1");
}

void CharacterRun::Gain(float points) {
  // 10 points add 0.4 of a bar. 100 points would add 4, but Fill() clamps the sum to 1, so one
  // gain raises the runner by at most one level.
  Fill(fill() + points * 4 / 100);
  engine::Vector3 at = transform()->position();
  const bool up = points > 0;
  if (!up) at = at + engine::Vector3::Up();
  SpawnFx(up ? _fxUp : _fxDown, at + engine::Vector3::Back(), gameObject());
  PlaySound(up ? "Skull" : "Hit1");
}

void CharacterRun::CollidePickup(PickUp* pickup) {
  if (!pickup) return;
  if (!std::isfinite(pickup->points)) {
    engine::Log::Warning("CharacterRun: pickup " + pickup->gameObject()->name + " has points that are not finite");
    return;
  }
  // The points are read before the pickup is destroyed. One whose points are not finite has
  // returned above and stays in the world.
  Gain(pickup->points);
  world()->Destroy(pickup->gameObject());
}

void CharacterRun::EnterDoor(Door* door) {
  if (!door) return;
  if (!std::isfinite(door->points)) {
    engine::Log::Warning("CharacterRun: door " + door->gameObject()->name + " has points that are not finite");
    return;
  }
  Gain(door->points);
}

void CharacterRun::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()) return;
  engine::GameObject* o = other->gameObject();
  PickUp* pickup = o->GetComponent<PickUp>();
  Door* door = o->GetComponent<Door>();
  const bool obstacle = o->CompareTag("Obstacle");
  if (obstacle || pickup || door) {
    // During invincibility an obstacle costs nothing, while pickups and gates still count, even
    // when they sit on the obstacle itself.
    if (obstacle && !_invincible)
      HitObstacle();
    else if (pickup)
      CollidePickup(pickup);
    else if (door)
      EnterDoor(door);
  } else if (o->CompareTag("End")) {
    Finish();
  }
}

void CharacterRun::SetTrigger(const std::string& name) {
  if (_animator) _animator->SetTrigger(name);
}

void CharacterRun::SetBarColor(const engine::Color& c) {
  if (_iFillBar) _iFillBar->color = c;
}

void CharacterRun::PlaySound(const std::string& name) {
  auto* root = Quillkit::BNManager::instance.get();
  Quillkit::SoundManager* s = root ? root->soundManager.get() : nullptr;
  const float pitch = engine::Random::Range(0.8f, 1.2f);
  if (s) s->PlayEffect(name, 1.0f, pitch, "", 0.03f);
}

engine::GameObject* CharacterRun::SpawnFx(const engine::PrefabRef& fx, const engine::Vector3& at,
                                          engine::GameObject* parent) {
  if (!fx) return nullptr;
  return engine::Instantiate(fx, at, engine::Quaternion::Identity(), parent);
}

}  // namespace Brannoc
