#pragma once
// World poses and change signatures of transforms, computed in one walk up the hierarchy.
//
// A signature mixes the identity of every object from the transform up to the root (`chain`:
// changes when the object is re-parented) with the sum of their transform versions (`version`:
// versions only grow, so the sum changes whenever any transform on the way changes).
#include <cstdint>

#include "engine/core/Transform.h"

namespace engine::physics_internal {

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1, 1, 1};  // lossy scale
};

struct ChainSig {
  uint64_t chain = 0;
  uint64_t version = 0;
  int depth = 0;
  bool operator==(const ChainSig& o) const { return chain == o.chain && version == o.version; }
  bool operator!=(const ChainSig& o) const { return !(*this == o); }
};

ChainSig Signature(const Transform* t);
Pose WorldPose(const Transform* t);
inline Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace engine::physics_internal
