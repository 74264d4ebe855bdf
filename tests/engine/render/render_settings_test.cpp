/*
 * Verifies that render settings belong to a World, that a scene component can fill them from
 * prefab JSON, and that the sun lookup falls back sensibly. RenderSettings::Of reaches the
 * settings of a given world, while Current follows whichever world was made current last. FogProbe
 * acts as a witness: it samples the fog colour during its own creation, which reveals whether the
 * scene's settings were applied before that hook ran.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SceneRenderSettings.h"

using namespace engine;

namespace {

// Records the fog colour the world has when this component is created.
class FogProbe : public Component {
 public:
  // Starts with a colour other than the level's red, so a creation hook that never ran is noticed
  // too.
  Color seen = Color::Clear();

 protected:
  void OnCreate() override { seen = RenderSettings::Of(*world()).fogColor; }
};

class RenderSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterRenderTypes();
    // Prefab JSON refers to components by string, so the probe must be registered before a level
    // that contains it is loaded.
    TypeRegistry::Instance().Component<FogProbe>("FogProbe");
  }
};

}  // namespace

TEST_F(RenderSettingsTest, EachWorldHasItsOwnValues) {
  World a;
  RenderSettings& sa = RenderSettings::Of(a);
  sa.ambientSkyColor = Color::Red();
  sa.fog = true;
  sa.fogStartDistance = 50;
  World b;  // current now
  RenderSettings* sb = RenderSettings::Current();
  ASSERT_NE(sb, nullptr);
  EXPECT_NE(sb, &sa);
  EXPECT_NE(sb->ambientSkyColor, Color::Red());
  EXPECT_FALSE(sb->fog);
  EXPECT_FLOAT_EQ(sb->fogStartDistance, 0.0f);
  EXPECT_EQ(sb->skybox, nullptr);
  // Switching back must yield the very same settings object with its values intact, not a fresh
  // set of defaults.
  a.MakeCurrent();
  EXPECT_EQ(RenderSettings::Current(), &sa);
  EXPECT_EQ(RenderSettings::Current()->ambientSkyColor, Color::Red());
}

// The property and the field are two names for one value, so a write through either one is visible
// through the other.
TEST_F(RenderSettingsTest, AmbientLightIsTheSkyColour) {
  World w;
  RenderSettings& s = RenderSettings::Of(w);
  s.set_ambientLight(Color::Green());
  EXPECT_EQ(s.ambientSkyColor, Color::Green());
  s.ambientSkyColor = Color::Blue();
  EXPECT_EQ(s.ambientLight(), Color::Blue());
}

TEST_F(RenderSettingsTest, SceneSettingsApplyBeforeTheOtherCreationHooks) {
  rendertest::TempContent content("render_settings");
  content.Write("Materials/Sky.json", R"({"kind": "material", "shader": "Sky", "color": [0, 0, 1, 1]})");
  // FogProbe is listed ahead of SceneRenderSettings, so creation in plain list order would let it
  // see the default fog colour. The sun reference names a child that appears later in the JSON, so
  // it cannot be resolved while the text is read from front to back.
  content.Write("Prefabs/Level.json", R"({"kind": "prefab", "root": {"name": "Level", "components": [
      {"type": "FogProbe"},
      {"type": "SceneRenderSettings", "skybox": "Materials/Sky", "ambientMode": "Flat", "fog": true,
       "fogMode": "Linear", "fogColor": [1, 0, 0, 1], "fogStartDistance": 50, "fogEndDistance": 100,
       "sun": {"ref": "Sun"}}],
      "children": [{"name": "Sun", "components": [{"type": "Light", "intensity": 1.5}]}]}})");
  auto prefab = Resources::Load<PrefabAsset>("Prefabs/Level");
  ASSERT_TRUE(prefab);
  World w;
  GameObject* level = Instantiate(*prefab);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->GetComponent<FogProbe>()->seen, Color::Red());
  RenderSettings& s = RenderSettings::Of(w);
  EXPECT_TRUE(s.fog);
  EXPECT_EQ(s.fogMode, FogMode::Linear);
  EXPECT_EQ(s.ambientMode, AmbientMode::Flat);
  EXPECT_FLOAT_EQ(s.fogStartDistance, 50);
  EXPECT_FLOAT_EQ(s.fogEndDistance, 100);
  ASSERT_TRUE(s.skybox);
  EXPECT_EQ(s.skybox->shader, ShaderKind::Sky);
  Light* sun = level->Find("Sun")->GetComponent<Light>();
  // The JSON names an object, but the setting ends up holding that object's Light component.
  EXPECT_EQ(s.sun.get(), sun);
  EXPECT_EQ(s.SunOrFirstDirectional(), sun);
  EXPECT_EQ(ContentErrors::Count(), 0);
}

TEST_F(RenderSettingsTest, SunFallsBackToTheFirstDirectionalLight) {
  World w;
  RenderSettings& s = RenderSettings::Of(w);
  EXPECT_EQ(s.SunOrFirstDirectional(), nullptr);
  Light* point = w.CreateGameObject("Point")->AddComponent<Light>();
  point->type = LightType::Point;
  // No type is set here. The light is still found as directional further down, so that must be the
  // default type.
  Light* dir = w.CreateGameObject("Dir")->AddComponent<Light>();
  Light* sun = w.CreateGameObject("Sun")->AddComponent<Light>();
  s.sun = sun;
  EXPECT_EQ(s.SunOrFirstDirectional(), sun);
  w.Destroy(sun->gameObject());
  // The reference reads as empty right after Destroy, with no frame stepped in between, and the
  // lookup moves on to the next candidate.
  EXPECT_FALSE(s.sun);
  EXPECT_EQ(s.SunOrFirstDirectional(), dir);
  dir->set_enabled(false);
  EXPECT_EQ(s.SunOrFirstDirectional(), nullptr);
  // The destroyed sun and the disabled light have both left the list.
  EXPECT_EQ(Light::allLights().size(), 1u);  // the point light
}
