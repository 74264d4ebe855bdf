#pragma once
// SceneRenderSettings: the render settings a scene or map authors. At its creation it copies
// its values into the world's RenderSettings (it is created before the other components of
// the same creation batch, so they see the authored values). Later edits of this component
// change nothing; gameplay changes RenderSettings directly.
#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class SceneRenderSettings : public Component, public RenderEnvironment {
 public:
  static constexpr int kCreationPriority = -1000;
  // Copies the values into the world's RenderSettings now.
  void Apply();

 protected:
  void OnCreate() override { Apply(); }
};

}  // namespace engine
