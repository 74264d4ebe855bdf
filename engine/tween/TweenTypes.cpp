/*
 * Enters the names of the Ease and LoopType values into the shared TypeRegistry, one Enum call per
 * type. Each call takes a table that pairs a text name with its enumerator.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweener.h"

namespace engine {

void RegisterTweenTypes() {
  // Bound by reference, so the entries go into the shared registry and not into a copy.
  auto& reg = TypeRegistry::Instance();
  // The compiler does not compare this table with the enum: a new easing builds without an entry
  // here, and renaming an enumerator leaves its string unchanged. Keep both in step by hand.
  reg.Enum<Ease>("Ease", {
                             {"Linear", Ease::Linear},           {"InSine", Ease::InSine},
                             {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
                             {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
                             {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
                             {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
                             {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
                             {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
                             {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
                             {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
                             {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
                             {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
                             {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
                             {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
                             {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
                             {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
                             {"InOutBounce", Ease::InOutBounce},
                         });
  // Tweener::Shape tests for Yoyo and Incremental only; Restart is the case where neither applies.
  reg.Enum<LoopType>(
      "LoopType", {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
}

}  // namespace engine
