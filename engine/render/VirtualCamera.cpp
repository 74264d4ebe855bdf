/*
 * Keeps virtual cameras registered with the world's CameraBrain while enabled, picks the winning
 * one and works out its pose. UpdateFollow writes the object's transform, while PoseAt only reads
 * it and adds noise to the returned copy, so the wobble never feeds back into the damped follow.
 * Activation stamps from the brain break ties between equal priorities.
 */
#include "engine/render/VirtualCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/CameraBrain.h"

namespace engine {
namespace {

// Smooth 1-D gradient noise in about [-1, 1]: random slopes at whole numbers, blended with a
// quintic fade, so the value and its slope are continuous.
float Slope(int64_t i, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(i) * 0x27d4eb2dU ^ (seed * 0x165667b1U + 0x9e3779b9U);
  h ^= h >> 15;
  h *= 0x85ebca6bU;
  h ^= h >> 13;
  h *= 0xc2b2ae35U;
  h ^= h >> 16;
  // The low 24 bits fit a float exactly: 0 maps to -1 and 16777215 maps to 1.
  return static_cast<float>(h & 0xffffffU) / 8388607.5f - 1.0f;
}

// At x = 2.25 the slopes of 2 and 3 are weighted by 0.25 and -0.75. The result is 0 at whole x,
// and the final doubling lifts the peak of 0.5 (slopes 1 and -1, halfway) to 1.
float GradientNoise(double x, uint32_t seed) {
  double fl = std::floor(x);
  auto i = static_cast<int64_t>(fl);
  auto f = static_cast<float>(x - fl);
  float a = Slope(i, seed) * f;
  float b = Slope(i + 1, seed) * (f - 1.0f);
  float fade = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
  return (a + (b - a) * fade) * 2.0f;
}

}  // namespace

void NoiseChannel::Sample(double t, Vector3& positionOffset, Vector3& eulerOffset) const {
  positionOffset = {};
  eulerOffset = {};
  if (amplitudeGain == 0.0f || !std::isfinite(amplitudeGain) || !std::isfinite(frequencyGain)) return;
  // Each seed owns six slope streams: seed 2 uses 12 to 14 for rotation and 15 to 17 for position,
  // and seed 3 starts at 18.
  auto base = static_cast<uint32_t>(seed) * 6u;
  for (int k = 0; k < 3; ++k) {
    double x = t * static_cast<double>(frequency[k]) * frequencyGain;
    eulerOffset[k] = rotationAmplitude[k] * amplitudeGain * GradientNoise(x + 0.5 * k, base + k);
    // The extra 0.25 keeps position from meeting its whole-number zeros at the same moment as
    // rotation, which shares the frequency.
    positionOffset[k] = positionAmplitude[k] * amplitudeGain * GradientNoise(x + 0.25 + 0.5 * k, base + 3 + k);
  }
}

void VirtualCamera::OnEnable() {
  World* w = world();
  if (!w) return;
  CameraBrain& brain = w->System<CameraBrain>();
  stamp_ = brain.NextStamp();
  brain.Add(this);
}

void VirtualCamera::OnDisable() {
  if (World* w = world())
    if (auto* brain = w->FindSystem<CameraBrain>()) brain->Remove(this);
}

VirtualCamera* VirtualCamera::ActiveIn(const World& world) {
  auto* brain = world.FindSystem<CameraBrain>();
  if (!brain) return nullptr;
  VirtualCamera* best = nullptr;
  for (VirtualCamera* vc : brain->cameras()) {
    if (!vc->IsAlive() || !vc->isActiveAndEnabled()) continue;
    if (!best || vc->priority > best->priority ||
        (vc->priority == best->priority && vc->activationStamp() > best->activationStamp()))
      best = vc;
  }
  return best;
}

VirtualCamera* VirtualCamera::Active() {
  World* w = World::Current();
  return w ? ActiveIn(*w) : nullptr;
}

void VirtualCamera::UpdateFollow(float dt) {
  Transform* self = transform();
  if (!self) return;
  if (Transform* target = follow.get()) {
    Vector3 offset = followOffset;
    switch (followOffsetSpace) {
      case FollowOffsetSpace::World:
        break;
      case FollowOffsetSpace::Target:
        offset = target->rotation() * offset;
        break;
      case FollowOffsetSpace::TargetYaw:
        offset = Quaternion::Euler(0, target->eulerAngles().y, 0) * offset;
        break;
    }
    Vector3 desired = target->position() + offset;
    // The exponential makes the lag independent of frame rate: with damping 0.5, one step of 0.5 s
    // covers about 63% of the gap, as do two steps of 0.25 s towards a still target.
    if (followDamping > 0.0f && dt > 0.0f && std::isfinite(followDamping)) {
      float k = 1.0f - Mathf::Exp(-dt / followDamping);
      desired = Vector3::Lerp(self->position(), desired, k);
    }
    if (desired.IsFinite()) self->set_position(desired);
  }
  // Runs after the move, so the direction is taken from this update's position.
  if (Transform* target = lookAt.get()) {
    Vector3 dir = target->position() + lookAtOffset - self->position();
    if (dir.IsFinite() && dir.SqrLength() > 1e-12f) self->set_rotation(Quaternion::LookRotation(dir));
  }
}

void VirtualCamera::PoseAt(double t, Vector3& position, Quaternion& rotation) const {
  Transform* self = transform();
  position = self ? self->position() : Vector3{};
  rotation = self ? self->rotation() : Quaternion{};
  if (!noise) return;
  Vector3 dp, de;
  noise->Sample(t, dp, de);
  // Returns the untouched pose exactly, without the rounding of a multiply and normalise.
  if (dp == Vector3{} && de == Vector3{}) return;
  // Must come before the rotation changes, because dp is measured along the unperturbed camera
  // axes.
  position += rotation * dp;
  rotation = (rotation * Quaternion::Euler(de)).Normalized();
}

}  // namespace engine
