#pragma once
// PropertyTween<T>: a tween of one value read and written through a getter and a setter.
//
// At start (after the delay) the getter gives the start value; the end is the given value, the
// start plus it (relative), or what `endAtStart` computes from the start (look-at). From()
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

  // Computes the end from the start value at start (replaces the given end).
  std::function<T(const T& start)> endAtStart;

  bool HasAccessors() const { return getter_ && setter_; }
  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  void Startup() override {
    T current = getter_();
    T target = endAtStart ? endAtStart(current) : (relative ? TweenValue<T>::Add(current, endArg_) : endArg_);
    if (from) {
      start_ = target;
      end_ = current;
    } else {
      start_ = current;
      end_ = target;
    }
  }

  void ApplyAt(int loop, double t) override {
    int k = 0;
    float e = 0;
    Shape(loop, t, k, e);
    const T a = k == 0 ? start_ : TweenValue<T>::LoopStart(start_, end_, k);
    if (e == 0.0f) return setter_(a);
    const T b = k == 0 ? end_ : TweenValue<T>::LoopStart(start_, end_, k + 1);
    if (e == 1.0f) return setter_(b);
    setter_(TweenValue<T>::Lerp(a, b, e));
  }

 private:
  Getter getter_;
  Setter setter_;
  T endArg_;
  T start_{};
  T end_{};
};

}  // namespace engine
