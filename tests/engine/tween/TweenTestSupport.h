#pragma once
// Shared bits of the tween tests: a component holding tweenable values and a float tween on it.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

class Holder : public engine::Component {
 public:
  float value = 0;
  int count = 0;
  engine::Color color{1, 1, 1, 1};
};

// A linear float tween of holder->value to `end` over `duration` seconds.
inline engine::Tween FloatTo(Holder* h, float end, float duration) {
  return engine::Tweens::To<float>(
             h, [h] { return h->value; }, [h](const float& v) { h->value = v; }, end, duration)
      .SetEase(engine::Ease::Linear);
}

constexpr float kTolerance = 1e-3f;

}  // namespace tweentest
