#pragma once
// Multicast events.
//
// - Listeners run synchronously, in subscription order.
// - Raise works on a snapshot: adding or removing listeners while the event is being raised
//   (also from inside a listener) does not affect the raise in progress; the change applies to
//   the next raise.
// - A listener added with an owner (any Object) is skipped once its owner is dead, and dropped
//   from the list at the next change. Some gameplay code never unsubscribes; this keeps it safe.
// - Raising with no listener is a no-op.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  // Adds a listener; returns an id for Remove. `owner` (optional) makes the listener die with it.
  ListenerId Add(Fn fn, const Object* owner = nullptr) {
    auto next = std::make_shared<List>();
    if (list_) {
      next->reserve(list_->size() + 1);
      for (const auto& e : *list_)
        if (!e.owner || e.owner->alive) next->push_back(e);
    }
    ListenerId id = ++nextId_;
    next->push_back({id, owner ? owner->Token() : nullptr, std::move(fn)});
    list_ = std::move(next);
    return id;
  }
  void Remove(ListenerId id) {
    if (!list_) return;
    auto next = std::make_shared<List>();
    for (const auto& e : *list_)
      if (e.id != id && (!e.owner || e.owner->alive)) next->push_back(e);
    list_ = std::move(next);
  }
  // Removes every listener added with this owner.
  void RemoveOwner(const Object* owner) {
    if (!list_ || !owner) return;
    auto next = std::make_shared<List>();
    for (const auto& e : *list_)
      if (e.owner != owner->Token() && (!e.owner || e.owner->alive)) next->push_back(e);
    list_ = std::move(next);
  }
  void Clear() { list_.reset(); }

  // Number of listeners whose owner (if any) is alive.
  int Count() const {
    if (!list_) return 0;
    int n = 0;
    for (const auto& e : *list_)
      if (!e.owner || e.owner->alive) ++n;
    return n;
  }
  bool HasListeners() const { return Count() > 0; }

  void Raise(Args... args) const {
    std::shared_ptr<const List> snapshot = list_;
    if (!snapshot) return;
    for (const auto& e : *snapshot) {
      if (e.owner && !e.owner->alive) continue;
      e.fn(args...);
    }
  }
  void operator()(Args... args) const { Raise(args...); }

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<LifeToken> owner;
    Fn fn;
  };
  using List = std::vector<Entry>;
  std::shared_ptr<const List> list_;
  ListenerId nextId_ = 0;
};

}  // namespace engine
