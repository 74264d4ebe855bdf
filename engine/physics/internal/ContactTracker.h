#pragma once
// ContactTracker: the set of touching collider pairs from one physics step to the next, turned
// into enter / stay / exit events.
//
// A pair is keyed by the two colliders' instance ids (lower first) and whether it is a trigger
// pair, so a collider switching to or from a trigger ends the old pair and starts a new one.
// Events come out in the order of the pair list (the same from run to run).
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
  Ref<Collider> a, b;  // a has the lower instance id
  // For an exit raised because a collider leaves the simulation: the colliders themselves, which
  // may be dying (their memory lasts until the end of the frame, and the exit is delivered
  // within it).
  Collider* leavingA = nullptr;
  Collider* leavingB = nullptr;
  std::vector<ContactPoint> points;  // collisions only; as seen from a (normals from b towards a)
};

class ContactTracker {
 public:
  void BeginStep();
  // Records that a and b touch this step; `fromA` is the contact as seen from a.
  void Touch(Collider* a, Collider* b, bool trigger, const ContactPoint& fromA);
  // Appends Enter for new pairs, Stay for pairs still touching, Exit for pairs that no longer
  // touch (which are dropped).
  void EndStep(std::vector<ContactEvent>& out);
  // Drops every pair `c` is in, appending an Exit for each pair whose enter was delivered.
  void RemovePairsOf(Collider* c, std::vector<ContactEvent>& out);
  // True while the pair that produced an event still exists.
  bool IsCurrent(const PairKey& key, uint64_t serial) const;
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
  uint32_t stamp_ = 0;
  uint64_t nextSerial_ = 1;
};

}  // namespace engine::physics_internal
