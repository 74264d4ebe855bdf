#include "engine/physics/internal/ContactTracker.h"

#include <utility>

namespace engine::physics_internal {

void ContactTracker::BeginStep() {
  ++stamp_;
  for (Pair& p : pairs_) p.points.clear();
}

void ContactTracker::Touch(Collider* a, Collider* b, bool trigger, const ContactPoint& fromA) {
  ContactPoint pt = fromA;
  if (a->InstanceId() > b->InstanceId()) {
    std::swap(a, b);
    pt.normal = -pt.normal;
    std::swap(pt.thisCollider, pt.otherCollider);
  }
  PairKey key{a->InstanceId(), b->InstanceId(), trigger};
  auto it = index_.find(key);
  Pair* p;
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
  p->stamp = stamp_;
  if (!trigger) p->points.push_back(pt);
}

void ContactTracker::EndStep(std::vector<ContactEvent>& out) {
  for (size_t i = 0; i < pairs_.size();) {
    Pair& p = pairs_[i];
    if (p.stamp == stamp_ && p.a && p.b) {
      ContactEvent e;
      e.kind = p.fresh ? ContactEvent::Kind::Enter : ContactEvent::Kind::Stay;
      e.key = p.key;
      e.serial = p.serial;
      e.a = p.a;
      e.b = p.b;
      e.points = std::move(p.points);
      p.points.clear();
      p.fresh = false;
      out.push_back(std::move(e));
      ++i;
      continue;
    }
    if (p.entered) {
      ContactEvent e;
      e.kind = ContactEvent::Kind::Exit;
      e.key = p.key;
      e.serial = p.serial;
      e.a = p.a;
      e.b = p.b;
      out.push_back(std::move(e));
    }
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
      e.a = p.a;
      e.b = p.b;
      e.leavingA = p.key.lo == id ? c : p.a.get();
      e.leavingB = p.key.hi == id ? c : p.b.get();
      out.push_back(std::move(e));
    }
    Erase(i);
  }
}

bool ContactTracker::IsCurrent(const PairKey& key, uint64_t serial) const {
  auto it = index_.find(key);
  return it != index_.end() && pairs_[it->second].serial == serial;
}

void ContactTracker::MarkEntered(const PairKey& key) {
  auto it = index_.find(key);
  if (it != index_.end()) pairs_[it->second].entered = true;
}

void ContactTracker::Clear() {
  pairs_.clear();
  index_.clear();
}

void ContactTracker::Erase(size_t i) {
  index_.erase(pairs_[i].key);
  if (i + 1 != pairs_.size()) {
    pairs_[i] = std::move(pairs_.back());
    index_[pairs_[i].key] = i;
  }
  pairs_.pop_back();
}

}  // namespace engine::physics_internal
