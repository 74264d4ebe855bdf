#pragma once
// Highlighter: an outline around its object's renderers (the object and its descendants),
// drawn while it is on, the component enabled and the object active. Starts off.
// HighlightingRenderer (on a camera) holds that camera's outline settings; a camera without
// one draws no outlines.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Highlighter : public Component {
 public:
  Color color{1.0f, 0.85f, 0.1f, 1.0f};

  void On() { on_ = true; }
  void Off() { on_ = false; }
  void Set(bool on) { on_ = on; }
  bool isOn() const { return on_; }
  // On, enabled and on an active object: the outline is drawn.
  bool isShown() const { return on_ && isActiveAndEnabled(); }

  // Every shown highlighter of the current world, in scene order.
  static std::vector<Highlighter*> allShown();

 private:
  bool on_ = false;
};

class HighlightingRenderer : public Component {
 public:
  int blurIterations = 3;       // outline softness/width: passes of the blur
  float blurMinSpread = 0.65f;  // blur offset of the first pass, in pixels of the downsampled buffer
  float blurSpread = 0.25f;     // added per further pass
  int downsampleFactor = 4;     // the outline buffer is this many times smaller than the screen
};

}  // namespace engine
