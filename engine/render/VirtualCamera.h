#pragma once
// VirtualCamera: a camera pose that the main camera takes while this virtual camera is the
// active one (see CameraBrain).
//
// - Active virtual camera: among the enabled virtual cameras on active objects of the world,
//   the one with the highest priority; equal priorities go to the one activated (enabled or
//   made active) most recently. VirtualCamera::Active() answers it at any moment, so a map
//   that was just replaced already answers with the new map's camera.
// - Pose: the object's world position and rotation; fieldOfView > 0 also sets the camera's
//   vertical field of view (0 leaves the camera's own).
// - Noise channel (optional, "noise" in content): smooth hand-held wobble added to the main
//   camera's pose only (the virtual camera's own transform is never perturbed). The wobble
//   is amplitudeGain times the channel's amplitudes, at frequencyGain times its frequencies,
//   driven by game time and the channel's seed, so runs repeat exactly. amplitudeGain 0 gives
//   the exact pose. `noise` is empty when the camera has no channel (content: "noise": null
//   or absent).
// - Following (for content cameras; optional): with `follow` set, the object moves each late
//   update to the target's position plus followOffset (in world axes, the target's axes, or
//   the target's yaw only), approached with followDamping seconds of lag (0: rigid). With
//   `lookAt` set, it turns to face the target's position plus lookAtOffset. A dead target is
//   ignored (the camera stays where it is).
#include <optional>

#include "engine/assets/Reflection.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine {

class World;

struct NoiseChannel {
  float amplitudeGain = 1.0f;
  float frequencyGain = 1.0f;
  Vector3 positionAmplitude{0.0f, 0.0f, 0.0f};  // world units along the camera's axes
  Vector3 rotationAmplitude{1.0f, 1.0f, 0.5f};  // degrees of pitch, yaw, roll
  Vector3 frequency{0.35f, 0.3f, 0.25f};        // cycles per second per axis
  int seed = 0;

  // Offset of the pose at game time `t`: position in the camera's own axes, rotation as
  // euler degrees (pitch, yaw, roll). Zero when amplitudeGain is 0.
  void Sample(double t, Vector3& positionOffset, Vector3& eulerOffset) const;
};

enum class FollowOffsetSpace { World, Target, TargetYaw };

class VirtualCamera : public Component {
 public:
  int priority = 10;
  float fieldOfView = 0.0f;  // degrees; 0 leaves the camera's own

  Ref<Transform> follow;
  Vector3 followOffset{0.0f, 0.0f, 0.0f};
  FollowOffsetSpace followOffsetSpace = FollowOffsetSpace::TargetYaw;
  float followDamping = 0.0f;
  Ref<Transform> lookAt;
  Vector3 lookAtOffset{0.0f, 0.0f, 0.0f};

  // The active virtual camera of the current world (or of `world`), or nullptr.
  static VirtualCamera* Active();
  static VirtualCamera* ActiveIn(const World& world);

  std::optional<NoiseChannel> noise;

  // Moves/turns the object after its follow and look-at targets (run by CameraBrain).
  void UpdateFollow(float dt);
  // The pose the main camera takes at game time `t`: own pose plus noise.
  void PoseAt(double t, Vector3& position, Quaternion& rotation) const;
  // Order of activation (larger = more recent).
  uint64_t activationStamp() const { return stamp_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t stamp_ = 0;
};

// Content form of the optional noise channel: null (or absent) for none, else the record.
template <>
struct FieldTraits<std::optional<NoiseChannel>> {
  static const char* Name() { return "NoiseChannel or null"; }
  static bool Read(std::optional<NoiseChannel>& out, const Json& v, ReadContext& ctx) {
    if (v.is_null()) {
      out.reset();
      return true;
    }
    NoiseChannel n;
    if (!FieldTraits<NoiseChannel>::Read(n, v, ctx)) return false;
    out = n;
    return true;
  }
  static Json Write(const std::optional<NoiseChannel>& n, WriteContext& ctx) {
    return n ? FieldTraits<NoiseChannel>::Write(*n, ctx) : Json(nullptr);
  }
};

}  // namespace engine
