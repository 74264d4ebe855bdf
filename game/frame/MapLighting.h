#pragma once
// MapLighting: per-map ambient and sun lighting. At creation it captures the current ambient
// gradient and the main light's colour and intensity, then applies the map's own; when the map
// goes it restores what it captured.
#include "engine/math/Color.h"
#include "game/frame/BNSingleton.h"

namespace engine {
class Light;
}

namespace Brannoc {

class MapLighting : public BNBehaviour {
 public:
  struct Lighting {
    engine::Color skyColor = engine::Color::White();
    engine::Color equatorColor = engine::Color::White();
    engine::Color groundColor = engine::Color::White();
    engine::Color lightColor = engine::Color::White();
    float lightIntensity = 1;
  };
  Lighting _lighting;
  Lighting _defaultLighting;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void SetLighting(const Lighting& lighting);
};

// The scene's main directional light.
class MainLight : public BNSingleton<MainLight> {
 public:
  engine::Ref<engine::Light> _light;
};

}  // namespace Brannoc
