/*
 * Counts by walking from the last reported integer to the one the eased progress gives, so no step
 * is lost when an update covers several.
 */
#include "engine/tween/CounterTween.h"

#include <cstdlib>
#include <utility>

#include "engine/tween/TweenValue.h"

namespace engine {
namespace {
constexpr long long kMaxReportsPerUpdate = 10000;
}

CounterTween::CounterTween(int start, int end, std::function<void(int)> onValue)
    : from_(start), to_(end), onValue_(std::move(onValue)), last_(start) {
  label = "Counter";
}

void CounterTween::Startup() {
  // Relative is resolved before the swap: start 5, end 3 with From() counts from 8 to 5.
  if (relative) to_ = from_ + to_;
  if (from) std::swap(from_, to_);
  last_ = from_;
  Report(from_);
}

void CounterTween::ApplyAt(int loop, double t) {
  int k = 0;
  float e = 0;
  Shape(loop, t, k, e);
  int a = TweenValue<int>::LoopStart(from_, to_, k);
  int b = TweenValue<int>::LoopStart(from_, to_, k + 1);
  StepTo(e == 0.0f ? a : (e == 1.0f ? b : TweenValue<int>::Lerp(a, b, e)));
}

void CounterTween::StepTo(int v) {
  if (v == last_) return;
  // Widened first, because the difference of two ints can overflow.
  if (std::llabs(static_cast<long long>(v) - last_) > kMaxReportsPerUpdate) {
    last_ = v;
    Report(v);
    return;
  }
  int dir = v > last_ ? 1 : -1;
  // The callback may kill the tween, which ends the walk at once.
  while (last_ != v && active()) {
    last_ += dir;
    Report(last_);
  }
}

void CounterTween::Report(int v) {
  if (onValue_) RunCallback([this, v] { onValue_(v); }, "value");
}

}  // namespace engine
