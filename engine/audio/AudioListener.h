#pragma once
// AudioListener: the ears of the scene, normally on the main camera. 3D sources are attenuated
// by their distance to it and panned by their direction in its frame.
//
// The enabled, active listener that became so first is used. A second one enabled at the same
// time is ignored, with one warning each time the count rises above one. With no listener,
// 3D sounds are heard as from a listener at the world origin facing +z.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
