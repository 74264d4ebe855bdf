#pragma once
// RenderSettings: the lighting environment of one world (sky, ambient light, fog, sun).
//
// RenderSettings::Of(world) gets (creating on first use) the settings of a world;
// RenderSettings::Current() those of World::Current() (nullptr when there is no current
// world). Each world starts from the defaults below, so two worlds never share settings.
// Scenes author their settings with a SceneRenderSettings component (applied at its
// creation, before the other components of the same creation batch).
//
// Ambient: with ambientMode Trilight the renderer blends ambientSkyColor (from above),
// ambientEquatorColor (the horizon) and ambientGroundColor (from below); Flat uses
// ambientLight only, and Skybox derives it from the sky material. ambientLight is the same
// value as ambientSkyColor (setting either sets both).
// Fog (when `fog` is on): Linear fades from fogStartDistance to fogEndDistance; Exponential
// and ExponentialSquared use fogDensity.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace engine {

enum class AmbientMode { Skybox, Trilight, Flat };
enum class FogMode { Linear, Exponential, ExponentialSquared };

// The authored values: shared by RenderSettings and SceneRenderSettings.
struct RenderEnvironment {
  std::shared_ptr<Material> skybox;  // empty: no sky (the camera clears to its colour)
  AmbientMode ambientMode = AmbientMode::Trilight;
  Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
  Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
  Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
  float ambientIntensity = 1.0f;
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
  float fogDensity = 0.01f;
  Ref<Light> sun;  // the main directional light (may be empty)
};

class RenderSettings : public Subsystem, public RenderEnvironment {
 public:
  explicit RenderSettings(World& world);

  static RenderSettings& Of(World& world) { return world.System<RenderSettings>(); }
  static RenderSettings* Current();

  Color ambientLight() const { return ambientSkyColor; }
  void set_ambientLight(const Color& c) { ambientSkyColor = c; }

  // The sun if set and alive, else the first enabled directional light of the world.
  Light* SunOrFirstDirectional() const;

 private:
  World* world_;
};

}  // namespace engine
