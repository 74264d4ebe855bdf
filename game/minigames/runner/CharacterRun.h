#pragma once
// CharacterRun: the runner. Once the game is Playing it runs forward along world z on its own;
// the player's horizontal drags steer it within x in [-CLAMP_X, CLAMP_X]. A bar above it
// (_iFillBar) fills with pickups and gates and drains with obstacles and negative pickups: a
// full bar grows it one level of _levels (bigger, faster, another model, its props), an empty
// bar shrinks it one level, and an empty bar at the base level (-1) kills it (Lose 1 s later).
// Crossing the collider tagged "End" finishes the level (Win 1.5 s later).
//
// Models: the children of the first child (_meshPivot); index 0 is the base model, 1 the model
// of level 0, 2 the model of every higher level. Missing pieces (no first child, no bar, no
// canvas) are logged once at creation and the steps that need them do nothing.
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "game/frame/Game.h"
#include "game/frame/Movable.h"

namespace engine {
class Animator;
class Image;
class ParticleSystem;
}  // namespace engine

namespace Brannoc {

class PickUp;
class Door;

class CharacterRun : public Movable {
 public:
  // One growth level, smallest first.
  struct Level {
    float speed = 0;
    float scale = 0;
    std::string animTrigger;
    engine::Ref<engine::GameObject> prop;
    engine::Color fillColor = engine::Color::White();
  };

  static constexpr float INVINCIBLE_TIME = 1.0f;
  static constexpr float CLAMP_X = 4.9f;
  static constexpr float MAX_ANGLE = 60.0f;
  static constexpr float SPEED = 8.0f;
  static constexpr float CHARACTER_SPEED_FACTOR = 0.5f;
  static constexpr float ROTATION_SENSITIVITY = 10.0f;
  static constexpr float ANGLE_FACTOR = 10.0f;
  // Lateral speed per unit of pan delta, shared by every runner; each one sets it to 0.4 when it
  // starts.
  static inline float PAN_SPEED = 0.5f;

  // Map-template settings.
  float MAX_SCALE = 1;
  float MAX_SPEED = 1;
  engine::Ref<engine::Image> _iFillBar;
  engine::Ref<engine::GameObject> _canvas;
  engine::Ref<engine::GameObject> _wings;
  std::vector<Level> _levels;
  engine::PrefabRef _fxUp;
  engine::PrefabRef _fxDown;
  engine::PrefabRef _fxDie;
  engine::PrefabRef _fxLevelUp;

  // True once the character died or crossed the end line: it no longer runs or steers.
  bool isDead = false;

  void SetSpeed(float speed);
  void SetScale(float scale, float duration);
  void Fill(float value);
  void LevelUp();
  void GenericLvlUp();
  void LevelDown();
  void LevelZero();
  void SetModel(int lvl);
  void HitObstacle();
  void CollidePickup(PickUp* pickup);
  void EnterDoor(Door* door);
  void UpdateRotation(float x);

  void GesturePanDown() override;
  void GesturePanDeltaX(float deltaX) override;
  void GesturePanUp() override;
  void OnStateUpdate(Game::States state);
  // Contact: an obstacle (tag "Obstacle"), a pickup, a gate or the end line (tag "End").
  void OnTriggerEnter(engine::Collider* other) override;

  // Read-only views of the run-time state.
  int currentLevel() const { return _currentLevel; }
  float speedFactor() const { return _speedFactor; }
  float angleDeltaX() const { return _angleDeltaX; }
  bool invincible() const { return _invincible; }
  // The bar's fill amount (0 without a bar).
  float fill() const;
  engine::Animator* animator() const { return _animator.get(); }
  engine::GameObject* meshPivot() const { return _meshPivot.get(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  bool Steering() const;
  void Die();
  void Finish();
  void Gain(float points);
  void SetTrigger(const std::string& name);
  void SetBarColor(const engine::Color& c);
  void ApplyLevel(const Level& level);
  void PlaySound(const std::string& name);
  engine::GameObject* SpawnFx(const engine::PrefabRef& fx, const engine::Vector3& at, engine::GameObject* parent);

  int _currentLevel = -1;
  float _speedFactor = 1;
  float _deltaX = 0;
  float _customDeltaX = 0;
  float _angleDeltaX = 0;
  float _canvasStartPosY = 0;
  engine::Ref<engine::GameObject> _meshPivot;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::ParticleSystem> _fxLevelUpParticle;
  bool _invincible = false;
  float _invincibleTimer = 0;
  bool _finished = false;
  bool _loggedNoBar = false;
  engine::Ref<Game> _subscribedGame;
  engine::TweenHandle _fillTween;
};

}  // namespace Brannoc
