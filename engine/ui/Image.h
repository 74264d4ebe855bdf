#pragma once
// Image: draws a sprite (or a plain rectangle of its colour when it has none).
//
// `type` ("imageType" in content, where "type" names the component): Simple draws the whole
// sprite; Filled draws the part given by fillAmount (0..1; setting it clamps, a non-finite
// value is logged and ignored):
// - Horizontal: from the left (fillOrigin 0) or the right (1);
// - Vertical: from the bottom (fillOrigin 0) or the top (1);
// - Radial360: a sector around the centre starting at the bottom (0), right (1), top (2) or
//   left (3), turning clockwise when fillClockwise, else anticlockwise.
// Hits test the whole rectangle, whatever the fill.
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float v);

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
