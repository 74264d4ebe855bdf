// MapSky: a map turns the sun to its time of day and sets its fog while it lives, and gives
// both back when it goes.
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/frame/MapLighting.h"
#include "game/frame/MapSky.h"
#include "tests/game/frame/GameFixture.h"

using namespace Brannoc;

namespace {

// The sun hangs on a MainLight because that is where MapSky finds it; the scene's own sky set here
// is the state each test expects back.
class MapSkyTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    BuildScene({"A"});
    sun = world.CreateGameObject("Sun")->AddComponent<engine::Light>();
    sun->transform()->set_eulerAngles({50, -30, 0});
    world.CreateGameObject("MainLight")->AddComponent<MainLight>()->_light.Reset(sun);
    auto& rs = engine::RenderSettings::Of(world);
    // Mode, colour and distances all differ from what the cases below set, so a value left over
    // from a map cannot pass for a restored one.
    rs.fog = false;
    rs.fogColor = engine::Color(0.1f, 0.2f, 0.3f);
    rs.fogMode = engine::FogMode::ExponentialSquared;
    rs.fogStartDistance = 1;
    rs.fogEndDistance = 2;
  }
  void TearDown() override { MainLight::ResetInstance(); }

  // The settings are copied while the object is still outside the world. Attaching it is what
  // makes the sky take effect, so values set afterwards would come too late.
  engine::GameObject* Level(const MapSky& sky) {
    auto level = std::make_unique<engine::GameObject>("Level");
    auto* s = level->AddComponent<MapSky>();
    s->_sunRotation = sky._sunRotation;
    s->_fog = sky._fog;
    return world.Attach(std::move(level));
  }
  // The angle between the sun's travel and the direction `euler` points.
  float AngleTo(const engine::Vector3& euler) const {
    // Compares directions instead of Euler angles, since different angle triples can describe the
    // same turn.
    engine::Vector3 want = engine::Quaternion::Euler(euler) * engine::Vector3{0, 0, 1};
    return engine::Vector3::Angle(sun->direction(), want);
  }

  engine::Light* sun = nullptr;
};

TEST_F(MapSkyTest, TurnsTheSunAndSetsTheFogThenRestoresBoth) {
  struct Case {
    const char* name;
    engine::Vector3 sunRotation;
    bool fog;
  } cases[] = {{"low morning sun with haze", {20, 60, 0}, true},
               {"noon sun, clear", {75, 10, 0}, false},
               {"dusk from the other side", {12, -140, 0}, true}};
  auto& rs = engine::RenderSettings::Of(world);
  for (const Case& c : cases) {
    MapSky sky;
    sky._sunRotation = c.sunRotation;
    sky._fog.enabled = c.fog;
    sky._fog.color = engine::Color(0.9f, 0.6f, 0.5f);
    sky._fog.start = 12;
    sky._fog.end = 70;
    engine::GameObject* level = Level(sky);
    EXPECT_LT(AngleTo(c.sunRotation), 0.1f) << c.name;
    EXPECT_EQ(rs.fog, c.fog) << c.name;
    // With fog off only the switch matters, so the other fog values go unchecked.
    if (c.fog) {
      EXPECT_EQ(rs.fogMode, engine::FogMode::Linear) << c.name;
      EXPECT_EQ(rs.fogColor, engine::Color(0.9f, 0.6f, 0.5f)) << c.name;
      EXPECT_FLOAT_EQ(rs.fogStartDistance, 12) << c.name;
      EXPECT_FLOAT_EQ(rs.fogEndDistance, 70) << c.name;
    }
    // No frame is stepped before the checks, so the destruction itself has to give the sky back.
    // The next case then starts from the scene's values again.
    world.Destroy(level);
    EXPECT_LT(AngleTo({50, -30, 0}), 0.1f) << c.name << ": the scene's sun is back";
    EXPECT_FALSE(rs.fog) << c.name;
    EXPECT_EQ(rs.fogMode, engine::FogMode::ExponentialSquared) << c.name;
    EXPECT_EQ(rs.fogColor, engine::Color(0.1f, 0.2f, 0.3f)) << c.name;
    EXPECT_FLOAT_EQ(rs.fogStartDistance, 1) << c.name;
    EXPECT_FLOAT_EQ(rs.fogEndDistance, 2) << c.name;
  }
}

TEST_F(MapSkyTest, WithoutAMainLightOnlyTheFogChanges) {
  // The MainLight stays but holds no light, so the sun must keep its (50, -30, 0) while the fog is
  // still set and given back.
  MainLight::Instance()->_light.Reset();
  MapSky sky;
  sky._sunRotation = {10, 90, 0};
  sky._fog.enabled = true;
  engine::GameObject* level = Level(sky);
  EXPECT_LT(AngleTo({50, -30, 0}), 0.1f);
  EXPECT_TRUE(engine::RenderSettings::Of(world).fog);
  world.Destroy(level);
  EXPECT_FALSE(engine::RenderSettings::Of(world).fog);
}

}  // namespace
