/*
 * Stores each ignored pair three ways: in a set for lookups, as a count per id, and as a list of
 * partners per id, so that forgetting an id needs no scan of all pairs. Set changes all three
 * together, and Forget goes through Set to keep them in step.
 */
#pragma once
// IgnoreTable: pairs of colliders (by instance id) that must not touch.
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace engine::physics_internal {

class IgnoreTable {
 public:
  // Returns true when the table changed.
  bool Set(uint64_t a, uint64_t b, bool ignore) {
    Key2 k = Key(a, b);
    if (ignore) {
      // A repeated pair stops here, so it is counted once however often it is set.
      if (!pairs_.insert(k).second) return false;
      ++count_[a];
      ++count_[b];
      others_[a].insert(b);
      others_[b].insert(a);
      return true;
    }
    if (!pairs_.erase(k)) return false;
    Drop(a, b);
    Drop(b, a);
    return true;
  }
  bool Contains(uint64_t a, uint64_t b) const { return !pairs_.empty() && pairs_.count(Key(a, b)) > 0; }
  int CountOf(uint64_t id) const {
    auto it = count_.find(id);
    return it == count_.end() ? 0 : it->second;
  }
  // Forgets every pair naming `id`; returns the other ids.
  std::unordered_set<uint64_t> Forget(uint64_t id) {
    std::unordered_set<uint64_t> others;
    auto it = others_.find(id);
    if (it == others_.end()) return others;
    // Iterate over a copy: each Set below erases from the stored set and finally removes it.
    others = it->second;
    for (uint64_t o : others) Set(id, o, false);
    return others;
  }

 private:
  using Key2 = std::pair<uint64_t, uint64_t>;
  struct Hash {
    size_t operator()(const Key2& k) const {
      return static_cast<size_t>(k.first * 0x9E3779B97F4A7C15ull ^ (k.second + 0x7F4A7C15ull + (k.first << 7)));
    }
  };
  // Orders the ids, so (7, 3) and (3, 7) are both stored as {3, 7}.
  static Key2 Key(uint64_t a, uint64_t b) { return a < b ? Key2{a, b} : Key2{b, a}; }
  void Drop(uint64_t id, uint64_t other) {
    if (--count_[id] <= 0) count_.erase(id);
    auto it = others_.find(id);
    if (it != others_.end()) {
      it->second.erase(other);
      if (it->second.empty()) others_.erase(it);
    }
  }
  std::unordered_set<Key2, Hash> pairs_;
  std::unordered_map<uint64_t, int> count_;
  std::unordered_map<uint64_t, std::unordered_set<uint64_t>> others_;
};

}  // namespace engine::physics_internal
