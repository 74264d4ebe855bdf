#pragma once
// Demon: a hungry target of the souls level. While Playing and activated it waits out its
// patience, then walks straight at the launcher (each frame clamp(dt * speed, 0, 1) of the
// remaining distance); within rangeLoose of it the level is lost. A soul entering its catch
// volume (the first sphere collider on it or its children, a trigger) is counted at once, then
// pulled to `tSuck` every physics step and swallowed within 0.5 units of it; every soul restarts
// the patience. Fed (nbSoulsRequired souls), it dances, laughs and its catch volume goes off.
//
// Pieces the template may lack (no launcher above it, no catch volume, no tSuck, no fillBar)
// are logged once and the steps that need them do nothing.
#include "engine/math/Vector.h"
#include "game/minigames/souls/Activable.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
class SphereCollider;
}  // namespace engine

namespace Brannoc {
class FillBar;
}

namespace Brannoc::SoulsGame {

class Soul;
class SoulLauncher;

class Demon : public Activable {
 public:
  static constexpr float SWALLOW_DISTANCE = 0.5f;
  static constexpr float PULL_MIN = 200.0f;
  static constexpr float PULL_MAX = 30000.0f;
  static constexpr float PULL_DRAG = 2.0f;

  // Map-template settings.
  engine::Ref<engine::Transform> tSuck;
  engine::Ref<engine::ParticleSystem> fxSuck;
  engine::Ref<FillBar> fillBar;
  float rangeLoose = 0;       // units
  float nbSoulsRequired = 0;  // souls
  float patience = 0;         // seconds
  float speed = 0;            // per second
  // Run time.
  engine::Ref<engine::Animator> _animator;
  float _currentNbSouls = 0;
  float _patienceTimer = 0;
  engine::Ref<SoulLauncher> _soulLauncher;

  bool IsFed() const { return _currentNbSouls >= nbSoulsRequired; }

  virtual void MoveTo(const engine::Vector3& targetPos);
  virtual void OnAppleReceived();
  virtual void OnComplete();

  // The catch volume: the first sphere collider on the demon or among its children.
  engine::SphereCollider* CatchVolume() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;

  void SetBool(const char* name, bool value);

 private:
  void WarnOnce(const char* what);
  bool _warned = false;
};

// The soul on a collider's object or one of its parents, or nullptr.
Soul* SoulOf(const engine::Collider* collider);
Soul* SoulOf(const engine::GameObject* object);

}  // namespace Brannoc::SoulsGame
