#pragma once
// ParticleSystem: a simple emitter simulated in game time (state only; the renderer draws the
// live particles as camera-facing billboards).
//
// - Play(withChildren): starts (or restarts the cycle of) this system and, by default, every
//   particle system below it, inactive ones included (they simulate once active). Particles
//   already alive keep living.
// - Stop(withChildren, clear): stops emitting; live particles finish their lives unless
//   `clear`. isPlaying() turns false at once.
// - Clear(withChildren): removes the live particles; emission state is unchanged.
// - A non-looping system emits for main.duration seconds, then stays "playing" until its last
//   particle dies, then stops by itself. A looping one restarts its cycle every duration.
// - main.playOnAwake: the system plays each time it becomes enabled and active.
// - main.startColor, startSize, startLifetime, startSpeed apply to particles emitted from then
//   on; SetStartColor(c, withChildren) sets the start colour here and on every child system.
// - Particles leave the object's position in a cone of shape.angle degrees around its forward
//   axis (shape.radius spreads their origins over a disc). In Local simulation space the
//   particles' positions are in the object's space (they move with it); in World space they
//   stay where they were emitted. Random draws come from the system's own generator (seeded by
//   main.randomSeed at each Play), so effects never disturb the world's random sequence and
//   runs repeat exactly.
// - Simulation runs in the update phase, scaled time (time scale 0 freezes particles).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

enum class ParticleSimulationSpace { Local, World };

struct ParticleMainModule {
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  Color startColor = Color::White();
  float startSize = 1.0f;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float gravityModifier = 0.0f;
  int maxParticles = 1000;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  uint32_t randomSeed = 1;
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 10;
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
};

struct ParticleShapeModule {
  float angle = 25.0f;  // half-angle of the emission cone, degrees
  float radius = 0.0f;  // radius of the emitting disc
};

struct Particle {
  Vector3 position;  // in the simulation space
  Vector3 velocity;
  Color color;
  float size = 1.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleSystem : public Component {
 public:
  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emits `count` particles now (whether playing or not).
  void Emit(int count);
  void SetStartColor(const Color& c, bool withChildren = true);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  // Not playing and no live particle.
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Position of a live particle in world space (whatever the simulation space).
  Vector3 WorldPosition(const Particle& p) const;

  // Advances the simulation by `dt` seconds (called every update with the scaled delta).
  void Simulate(float dt);

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  std::vector<ParticleSystem*> Family(bool withChildren);
  float Random01();
  void EmitOne();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float emitCarry_ = 0.0f;
  uint32_t rng_ = 1;
};

// Sets the start colour of `system` and of every particle system below it.
void SetParticleStartColor(ParticleSystem* system, const Color& c);

}  // namespace engine
