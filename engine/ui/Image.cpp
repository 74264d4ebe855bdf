/*
 * Stores the fill fraction clamped to 0..1, so 1.7 becomes 1; NaN and infinities are refused
 * before the clamp and leave the old value.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

void Image::set_fillAmount(float v) {
  if (!std::isfinite(v)) {
    Log::Error(
        Str("Image: non-finite fillAmount ignored on '", gameObject() ? gameObject()->name : std::string("?"), "'"));
    return;
  }
  fillAmount_ = Mathf::Clamp01(v);
}

}  // namespace engine
