#pragma once
// CounterTween: an integer counted from `from` to `to` that reports every integer it passes.
// onValue runs with `from` when the tween starts, then, on each update, once for each integer
// between the last reported value and the current one, in order (at most 10,000 per update;
// a longer jump reports only its last value). The last report of a completed counter is `to`
// (for Yoyo loops ending backwards: `from`). Relative: counts to from + to.
#include <functional>

#include "engine/tween/Tweener.h"

namespace engine {

class CounterTween : public Tweener {
 public:
  CounterTween(int from, int to, std::function<void(int)> onValue);

  int value() const { return last_; }

 protected:
  void Startup() override;
  void ApplyAt(int loop, double t) override;

 private:
  void StepTo(int v);
  void Report(int v);

  int from_;
  int to_;
  std::function<void(int)> onValue_;
  int last_ = 0;
};

}  // namespace engine
