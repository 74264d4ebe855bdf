/*
 * Walks from a transform to the root, either to sum up its state for change checks or to compose
 * its world pose; a null transform yields the default value.
 */
#include "engine/physics/internal/PoseChain.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine::physics_internal {

ChainSig Signature(const Transform* t) {
  ChainSig s;
  for (const GameObject* g = t ? t->gameObject() : nullptr; g; g = g->parent()) {
    // Multiplying before mixing makes the order of the ancestors count.
    s.chain = s.chain * 0x100000001b3ull ^ reinterpret_cast<uintptr_t>(g);
    s.version += g->transform()->version();
    ++s.depth;
  }
  return s;
}

Pose WorldPose(const Transform* t) {
  // Collect the chain, then compose from the root down (as Transform::TransformPoint does).
  const Transform* chain[32];
  std::vector<const Transform*> deep;
  int n = 0;
  for (const GameObject* g = t ? t->gameObject() : nullptr; g; g = g->parent()) {
    if (n < 32)
      chain[n++] = g->transform();
    else
      deep.push_back(g->transform());
  }
  Pose p;
  auto apply = [&p](const Transform* tr) {
    // Position comes first, since it needs the parent's rotation and scale: parent scale 2 and
    // local x 3 give an offset of 6.
    p.position = p.position + p.rotation * Vector3::Scale(p.scale, tr->localPosition());
    p.rotation = p.rotation * tr->localRotation();
    p.scale = Vector3::Scale(p.scale, tr->localScale());
  };
  // Entries past the first 32 are nearest the root, so they apply first.
  for (auto it = deep.rbegin(); it != deep.rend(); ++it) apply(*it);
  for (int i = n - 1; i >= 0; --i) apply(chain[i]);
  return p;
}

}  // namespace engine::physics_internal
