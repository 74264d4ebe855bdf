#pragma once
// RawImage: draws a texture as it is (a video frame, a texture made at run time), the part
// `uvRect` of it (normalised, origin bottom-left) stretched over its rectangle.
#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture2D;

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture2D> texture;
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
