/*
 * Simulates particles on the CPU. Each update passes the frame's delta to Simulate, which ages and
 * moves the live particles, removes the expired ones, then emits new ones for the part of the
 * cycle the step covers. Play and Stop only set flags and counters that the next step reads. Calls
 * that can include children go through one helper that lists the systems concerned.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  // Without an owning object there is no hierarchy to search, so the system acts alone.
  if (!withChildren || !gameObject()) return {this};
  std::vector<ParticleSystem*> all = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
  // This system first even when its object carries other systems before it.
  auto it = std::find(all.begin(), all.end(), this);
  if (it != all.end()) all.erase(it);
  all.insert(all.begin(), this);
  return all;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) {
    s->playing_ = true;
    s->emitting_ = true;
    s->cycleTime_ = 0.0f;
    s->emitCarry_ = 0.0f;
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced by 1.
    s->rng_ = s->main.randomSeed ? s->main.randomSeed : 1u;
  }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (ParticleSystem* s : Family(withChildren)) {
    s->playing_ = false;
    s->emitting_ = false;
    if (clear) s->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) s->particles_.clear();
}

void ParticleSystem::SetStartColor(const Color& c, bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) s->main.startColor = c;
}

void SetParticleStartColor(ParticleSystem* system, const Color& c) {
  if (system && system->IsAlive()) system->SetStartColor(c, true);
}

void ParticleSystem::OnEnable() {
  // Plays this system alone; each child has its own playOnAwake and gets its own call.
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnUpdate() { Simulate(Time::deltaTime()); }

float ParticleSystem::Random01() {
  // xorshift32: small, fast and the same on every platform.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Keeps the upper 24 bits, which a float holds exactly, and divides by 2^24, so the result is at
  // least 0 and below 1.
  return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= std::max(main.maxParticles, 0)) return;
  // A direction inside the cone around +z, and an origin on the disc.
  float half = Mathf::Clamp(shape.angle, 0.0f, 180.0f) * Mathf::Deg2Rad;
  // A uniform cosine spreads directions evenly over the cone's cap; a uniform angle would crowd
  // them around the axis. At 90 degrees the cosine runs from 1 down to 0.
  float cosT = 1.0f - Random01() * (1.0f - Mathf::Cos(half));
  float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  float phi = Random01() * 2.0f * Mathf::PI;
  Vector3 dir{sinT * Mathf::Cos(phi), sinT * Mathf::Sin(phi), cosT};
  // The square root evens out density over the disc's area: a draw of 0.25 lands at half the
  // radius.
  float r = std::max(shape.radius, 0.0f) * std::sqrt(Random01());
  float phiO = Random01() * 2.0f * Mathf::PI;
  Vector3 origin{r * Mathf::Cos(phiO), r * Mathf::Sin(phiO), 0};
  Particle p;
  p.color = main.startColor;
  p.size = main.startSize;
  p.lifetime = std::max(main.startLifetime, 1e-3f);
  p.position = origin;
  p.velocity = dir * main.startSpeed;
  if (main.simulationSpace == ParticleSimulationSpace::World && transform()) {
    p.position = transform()->TransformPoint(origin);
    p.velocity = transform()->TransformDirection(p.velocity);
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // The negated test also rejects NaN.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  // Age and move the live particles.
  Vector3 gravity{0, -9.81f * main.gravityModifier, 0};
  if (main.simulationSpace == ParticleSimulationSpace::Local && transform())
    gravity = transform()->InverseTransformDirection(gravity);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Runs before emission, so freed places count towards maxParticles in this same step.
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      particles_.end());

  // Comes after the movement above, so particles of a stopped system still live out their time.
  if (!playing_) return;
  if (emitting_) {
    float duration = std::max(main.duration, 1e-3f);
    float from = cycleTime_;
    float to = cycleTime_ + dt;
    // Walk through the cycle boundaries the step crosses (a looping system restarts).
    while (emitting_) {
      // With duration 5, cycle time 4.9 and a step of 0.3, the first pass covers 4.9 to 5 and a
      // looping system's second covers 0 to 0.2.
      float end = std::min(to, duration);
      if (emission.enabled) {
        // Fractions carry over between steps: at 10 per second and 0.016 s steps, 0.16 is added
        // each time, and the seventh step reaches 1.12, emits one and keeps 0.12.
        emitCarry_ += emission.rateOverTime * (end - from);
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        for (const ParticleBurst& b : emission.bursts) {
          float at = std::max(b.time, 0.0f);
          // The half-open range fires a burst once when its time falls on the border between two
          // steps.
          if (at >= from && at < end) Emit(b.count);
        }
      }
      if (to < duration) {
        cycleTime_ = to;
        break;
      }
      if (!main.loop) {
        cycleTime_ = duration;
        emitting_ = false;
        break;
      }
      to -= duration;
      from = 0.0f;
      cycleTime_ = 0.0f;
      if (to <= 0.0f) break;
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  // Uses the transform as it is now, so local particles follow their object.
  if (main.simulationSpace == ParticleSimulationSpace::Local && transform())
    return transform()->TransformPoint(p.position);
  return p.position;
}

}  // namespace engine
