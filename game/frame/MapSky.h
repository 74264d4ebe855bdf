#pragma once
// MapSky: a map's time of day. At creation it captures the main light's rotation and the
// world's fog, then turns the sun to `_sunRotation` (Euler degrees: a low pitch is morning or
// dusk light, a steep one noon) and sets the fog; when the map goes it restores what it
// captured. Colours of the sky and the ambient light stay with Map and MapLighting.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderSettings.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class MapSky : public BNBehaviour {
 public:
  struct Fog {
    bool enabled = false;
    engine::Color color = engine::Color::White();
    float start = 20;  // linear fog: fully clear nearer than this
    float end = 80;    // and fully fogged beyond this
  };
  engine::Vector3 _sunRotation{50, -30, 0};
  Fog _fog;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  bool captured_ = false;
  bool sunCaptured_ = false;
  engine::Quaternion defaultSun_;
  bool defaultFogOn_ = false;
  engine::Color defaultFogColor_;
  float defaultFogStart_ = 0, defaultFogEnd_ = 0;
  engine::FogMode defaultFogMode_ = engine::FogMode::Linear;
};

}  // namespace Brannoc
