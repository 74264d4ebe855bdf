#pragma once
// ContactTracker: the set of touching collider pairs from one physics step to the next, turned
// into enter / stay / exit events.
//
// A pair is keyed by the two colliders' instance ids (lower first) and whether it is a trigger
// pair, so a collider switching to or from a trigger ends the old pair and starts a new one.
// Events come out in the order of the pair list (the same from run to run).
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace engine::physics_internal {

struct PairKey {
  uint64_t lo = 0, hi = 0;
  bool trigger = false;
  bool operator==(const PairKey& o) const { return lo == o.lo && hi == o.hi && trigger == o.trigger; }
};

struct PairKeyHash {
  size_t operator()(const PairKey& k) const {
    uint64_t h = k.lo * 0x9E3779B97F4A7C15ull ^ (k.hi + 0x632BE59BD9B4E019ull + (k.lo << 6));
    return static_cast<size_t>(h ^ (k.trigger ? 0x5bd1e995u : 0u));
  }
};

struct ContactEvent {
  enum class Kind { Enter, Stay, Exit };
  Kind kind = Kind::Enter;
  PairKey key;
  uint64_t serial = 0;
  // a has the lower instance id. Events are delivered within the step (or the call) that made
  // them, while the colliders' memory is sure to last (it is reclaimed at the end of the frame),
  // so plain pointers do; an exit may name a collider that is being destroyed.
  Collider* a = nullptr;
  Collider* b = nullptr;
};

class ContactTracker {
 public:
  void BeginStep();
  // Records that a and b (with their instance ids) touch this step. For a collision pair, returns
  // where its contact points go, as seen from the pair's lower side: `swapped` tells that this is
  // b (so normals must be turned round and the collider fields exchanged).
  struct Points {
    std::vector<ContactPoint>* list = nullptr;
    bool swapped = false;
  };
  Points Touch(Collider* a, uint64_t idA, Collider* b, uint64_t idB, bool trigger);
  // Appends Enter for new pairs, Stay for pairs still touching, Exit for pairs that no longer
  // touch (which are dropped).
  void EndStep(std::vector<ContactEvent>& out);
  // Drops every pair `c` is in, appending an Exit for each pair whose enter was delivered.
  void RemovePairsOf(Collider* c, std::vector<ContactEvent>& out);
  // True while the pair that produced an event still exists.
  bool IsCurrent(const PairKey& key, uint64_t serial) const;
  // This step's contact points of a current pair (as seen from its lower side), or nullptr.
  const std::vector<ContactPoint>* PointsOf(const PairKey& key, uint64_t serial) const;
  void MarkEntered(const PairKey& key);
  int PairCount() const { return static_cast<int>(pairs_.size()); }
  void Clear();

 private:
  struct Pair {
    PairKey key;
    uint64_t serial = 0;
    Ref<Collider> a, b;
    uint32_t stamp = 0;
    bool fresh = true;     // no Enter produced yet
    bool entered = false;  // an Enter was delivered
    std::vector<ContactPoint> points;
  };
  void Erase(size_t i);

  std::vector<Pair> pairs_;
  std::unordered_map<PairKey, size_t, PairKeyHash> index_;
  // The pair of the previous Touch (manifold points come in runs of the same pair).
  PairKey lastKey_;
  size_t lastIndex_ = SIZE_MAX;
  uint32_t stamp_ = 0;
  uint64_t nextSerial_ = 1;
};

}  // namespace engine::physics_internal
