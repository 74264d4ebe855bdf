/*
 * Turns the touches of a step into enter, stay and exit events. A step runs BeginStep, then Touch
 * for the touching pairs, then EndStep, which compares stamps to tell touched pairs from ended
 * ones. Pairs sit in a dense vector and index_ maps their keys to positions, so code that moves a
 * pair must update both. Until MarkEntered is called for a pair, its end raises no exit.
 */
#include "engine/physics/internal/ContactTracker.h"

#include <utility>

namespace engine::physics_internal {

void ContactTracker::BeginStep() {
  ++stamp_;
  for (Pair& p : pairs_) p.points.clear();
}

ContactTracker::Points ContactTracker::Touch(Collider* a, uint64_t idA, Collider* b, uint64_t idB, bool trigger) {
  // Ordering by id gives both argument orders one key: ids 9 and 4 become 4 and 9, with swapped
  // true.
  bool swapped = idA > idB;
  if (swapped) {
    std::swap(a, b);
    std::swap(idA, idB);
  }
  PairKey key{idA, idB, trigger};
  Pair* p;
  if (lastIndex_ < pairs_.size() && lastKey_ == key) {
    p = &pairs_[lastIndex_];
  } else {
    auto it = index_.find(key);
    if (it == index_.end()) {
      index_.emplace(key, pairs_.size());
      pairs_.push_back(Pair{});
      p = &pairs_.back();
      p->key = key;
      p->serial = nextSerial_++;
      p->a = Ref<Collider>(a);
      p->b = Ref<Collider>(b);
    } else {
      p = &pairs_[it->second];
    }
    lastKey_ = key;
    lastIndex_ = static_cast<size_t>(p - pairs_.data());
  }
  p->stamp = stamp_;
  // The pointer leads into pairs_ and holds only until a later Touch adds a pair or a removal
  // moves one.
  return {trigger ? nullptr : &p->points, swapped};
}

void ContactTracker::EndStep(std::vector<ContactEvent>& out) {
  for (size_t i = 0; i < pairs_.size();) {
    Pair& p = pairs_[i];
    if (p.stamp == stamp_ && p.a && p.b) {
      ContactEvent e;
      e.kind = p.fresh ? ContactEvent::Kind::Enter : ContactEvent::Kind::Stay;
      e.key = p.key;
      e.serial = p.serial;
      e.a = p.a.get();
      e.b = p.b.get();
      p.fresh = false;
      out.push_back(std::move(e));
      ++i;
      continue;
    }
    if (p.entered && p.a && p.b) {
      ContactEvent e;
      e.kind = ContactEvent::Kind::Exit;
      e.key = p.key;
      e.serial = p.serial;
      e.a = p.a.get();
      e.b = p.b.get();
      out.push_back(std::move(e));
    }
    // Erase moves the last pair into slot i, so i stays put to visit it.
    Erase(i);
  }
}

void ContactTracker::RemovePairsOf(Collider* c, std::vector<ContactEvent>& out) {
  uint64_t id = c->InstanceId();
  for (size_t i = 0; i < pairs_.size();) {
    Pair& p = pairs_[i];
    if (p.key.lo != id && p.key.hi != id) {
      ++i;
      continue;
    }
    if (p.entered) {
      ContactEvent e;
      e.kind = ContactEvent::Kind::Exit;
      e.key = p.key;
      e.serial = p.serial;
      e.a = p.key.lo == id ? c : p.a.get();
      e.b = p.key.hi == id ? c : p.b.get();
      out.push_back(std::move(e));
    }
    Erase(i);
  }
}

bool ContactTracker::IsCurrent(const PairKey& key, uint64_t serial) const {
  auto it = index_.find(key);
  // The serial tells a pair that ended and formed again from the earlier one with the same key.
  return it != index_.end() && pairs_[it->second].serial == serial;
}

const std::vector<ContactPoint>* ContactTracker::PointsOf(const PairKey& key, uint64_t serial) const {
  auto it = index_.find(key);
  if (it == index_.end() || pairs_[it->second].serial != serial) return nullptr;
  return &pairs_[it->second].points;
}

void ContactTracker::MarkEntered(const PairKey& key) {
  auto it = index_.find(key);
  if (it != index_.end()) pairs_[it->second].entered = true;
}

void ContactTracker::Clear() {
  lastIndex_ = SIZE_MAX;
  pairs_.clear();
  index_.clear();
}

void ContactTracker::Erase(size_t i) {
  // The cached slot may soon hold another pair or lie past the end.
  lastIndex_ = SIZE_MAX;
  index_.erase(pairs_[i].key);
  if (i + 1 != pairs_.size()) {
    pairs_[i] = std::move(pairs_.back());
    index_[pairs_[i].key] = i;
  }
  pairs_.pop_back();
}

}  // namespace engine::physics_internal
