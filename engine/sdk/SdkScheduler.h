#pragma once
// SdkScheduler: the queue through which every simulated service delivers its callbacks on the
// main thread. Items are due at a real (unscaled) time; Drain runs, in (due time, posting
// order), every item that is due and was posted before the drain began, so a callback is never
// run inside the call that posted it, and an item posted by a callback waits for a later drain.
// An item posted with an owner is dropped when its owner is dead by then. An exception thrown
// by a callback is caught and logged; the other items still run.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SdkScheduler {
 public:
  using Fn = std::function<void()>;
  void Post(double due, Fn fn, const Object* owner = nullptr);
  // Returns how many items ran.
  int Drain(double now);
  int Pending() const { return static_cast<int>(items_.size()); }
  void Clear() { items_.clear(); }

 private:
  struct Item {
    double due;
    uint64_t seq;
    Fn fn;
    std::shared_ptr<LifeToken> owner;
    bool owned;
  };
  std::vector<Item> items_;
  uint64_t nextSeq_ = 0;
};

}  // namespace engine
