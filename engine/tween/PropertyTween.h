#pragma once
// PropertyTween<T>: a tween of one value read and written through a getter and a setter.
//
// At start (after the delay) the getter gives the start value; the end is the given value, the
// start plus it (relative), or what a subclass's EndFor computes from the start (look-at). From()
// swaps the two: the value jumps to the given value and tweens back to the one it had. The
// setter receives the exact start value at progress 0 and the exact end value at progress 1.
#include <functional>
#include <utility>

#include "engine/tween/TweenValue.h"
#include "engine/tween/Tweener.h"

namespace engine {

template <class T>
class PropertyTween : public Tweener {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  PropertyTween(Getter getter, Setter setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), endArg_(end) {}

  bool HasAccessors() const { return getter_ && setter_; }
  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  void Startup() override {
    T current = getter_();
    T target = EndFor(current);
    if (from) {
      start_ = target;
      end_ = current;
    } else {
      start_ = current;
      end_ = target;
    }
    loopCached_ = -1;
  }

  // The end value for a tween starting from `current`.
  virtual T EndFor(const T& current) { return relative ? TweenValue<T>::Add(current, endArg_) : endArg_; }

  void ApplyAt(int loop, double t) override {
    int k = 0;
    float e = 0;
    Shape(loop, t, k, e);
    if (k != loopCached_) {  // the ends of this loop (they move on with Incremental loops)
      loopCached_ = k;
      a_ = k == 0 ? start_ : TweenValue<T>::LoopStart(start_, end_, k);
      b_ = k == 0 ? end_ : TweenValue<T>::LoopStart(start_, end_, k + 1);
      segment_.Set(a_, b_);
    }
    if (e == 0.0f) return setter_(a_);
    if (e == 1.0f) return setter_(b_);
    setter_(segment_.At(e));
  }

 private:
  Getter getter_;
  Setter setter_;
  T endArg_;
  T start_{};
  T end_{};
  int loopCached_ = -1;  // loop whose ends a_, b_ and segment_ hold (-1: none)
  T a_{};
  T b_{};
  typename TweenValue<T>::Segment segment_;
};

}  // namespace engine
