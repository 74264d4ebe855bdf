// Light on surfaces: the sun's shadow map, point and spot lights, smooth shading.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/render/Mesh.h"

namespace {

using namespace gltest;

// Each scene is built in a world of its own (cases of a table start afresh).
class Lighting : public GlTest {
 protected:
  World& Fresh() {
    scene_ = std::make_unique<World>();
    RenderSettings& rs = RenderSettings::Of(*scene_);
    rs.ambientMode = AmbientMode::Flat;
    rs.ambientSkyColor = Color(0.3f, 0.3f, 0.3f);
    return *scene_;
  }
  GameObject* Shape(PrimitiveType type, Vector3 position, Vector3 scale) {
    GameObject* g = scene_->CreateGameObject("Shape");
    g->AddComponent<MeshFilter>()->set_primitive(type);
    g->AddComponent<MeshRenderer>()->set_sharedMaterial(Lit(Color::White()));
    g->transform()->set_position(position);
    g->transform()->set_localScale(scale);
    return g;
  }
  void LookFrom(Vector3 position, Vector3 at) {
    GameObject* g = scene_->CreateGameObject("Cam");
    camera_ = g->AddComponent<Camera>();
    g->transform()->set_position(position);
    g->transform()->LookAt(at);
  }
  // A fresh world with a white lit ground of 10 x 10 at y = 0 seen from above and in front.
  GameObject* Ground() {
    Fresh();
    LookFrom({0, 7, -7}, {0, 0, 0.5f});
    return Shape(PrimitiveType::Plane, {0, 0, 0}, {1, 1, 1});
  }
  Light* MakeLight(LightType type, Vector3 position, Vector3 euler, float intensity = 1.0f) {
    Light* l = scene_->CreateGameObject("Light")->AddComponent<Light>();
    l->type = type;
    l->intensity = intensity;
    l->transform()->set_position(position);
    l->transform()->set_eulerAngles(euler);
    return l;
  }
  void Draw() {
    scene_->StepFrames(1);
    ASSERT_TRUE(target().Render(*scene_));
  }
  // The pixel showing a world point.
  Rgba Seen(Vector3 p) const {
    Vector3 s = camera_->WorldToScreenPoint(p);
    return At(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  // Brightness (sum of channels) of a world point with the scene drawn as it is now.
  int BrightnessAt(Vector3 p) {
    Draw();
    return Brightness(Seen(p));
  }
  std::unique_ptr<World> scene_;
  Camera* camera_ = nullptr;
};

TEST_F(Lighting, APersonCastsASoftShadowOnTheGroundAwayFromTheSun) {
  // The sun is behind the person (it shines towards the camera, -z), so the shadow of a
  // person standing at the origin falls on the ground in front of them, between them and the
  // camera. Each case changes one thing.
  struct Case {
    const char* name;
    bool sunShadows, casts, receives;
    bool shadowExpected;
  };
  const Case cases[] = {
      {"shadows on", true, true, true, true},
      {"the sun casts none", false, true, true, false},
      {"the person casts none", true, false, true, false},
      {"the ground receives none", true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* ground = Ground();
    GameObject* person = Shape(PrimitiveType::Capsule, {0, 0.9f, 0}, {0.5f, 0.9f, 0.5f});
    Light* sun = MakeLight(LightType::Directional, {}, {40, 180, 0});
    sun->shadows = c.sunShadows;
    person->GetComponent<MeshRenderer>()->castShadows = c.casts;
    ground->GetComponent<MeshRenderer>()->receiveShadows = c.receives;
    Draw();
    int shadowSide = Brightness(Seen({0, 0, -1.2f}));
    int beside = Brightness(Seen({1.5f, 0, -1.2f}));
    int farAway = Brightness(Seen({-1.5f, 0, 3.0f}));
    EXPECT_NEAR(beside, farAway, 6) << "open ground is evenly lit";
    EXPECT_FALSE(IsDark(Seen({1.5f, 0, -1.2f}))) << "the open ground is sunlit";
    if (c.shadowExpected) {
      EXPECT_LT(shadowSide, beside - 150) << "a dark patch beside the person";
      EXPECT_GT(shadowSide, 60) << "shadows keep the ambient light";
    } else {
      EXPECT_NEAR(shadowSide, beside, 6);
    }
  }
}

TEST_F(Lighting, ShadowsFallOnOtherObjectsAndNotOnTheirCaster) {
  // A tall box shades a low box beside it; the lit top of the shading box shows no acne.
  Ground();
  Shape(PrimitiveType::Cube, {-0.8f, 1.5f, 0}, {1, 3, 1});
  Shape(PrimitiveType::Cube, {0.8f, 0.25f, 0}, {1, 0.5f, 1});
  MakeLight(LightType::Directional, {}, {50, 90, 0})->shadows = true;
  Draw();
  int shadedTop = Brightness(Seen({0.8f, 0.5f, 0}));
  int litTop = Brightness(Seen({-0.8f, 3.0f, -0.2f}));
  EXPECT_LT(shadedTop, litTop - 150);
  // Acne would make the lit top speckled: all of it is as bright as its centre.
  Vector3 s = camera_->WorldToScreenPoint({-0.8f, 3.0f, 0});
  int sx = static_cast<int>(s.x), sy = static_cast<int>(s.y);
  int speckled = Count(sx - 3, sy - 2, sx + 4, sy + 3, [&](Rgba p) { return std::abs(Brightness(p) - litTop) > 12; });
  EXPECT_EQ(speckled, 0);
}

TEST_F(Lighting, AKeptShadowMapIsRedrawnTheFrameACasterTheSunOrTheCameraMoves) {
  // Each change is drawn by the renderer that kept the last map and by a new renderer: the two
  // frames must be identical, and the change must redraw the map (and only then).
  auto pixels = [](const engine::app::OffscreenTarget& t) {
    std::vector<int> out;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        Rgba p = t.PixelAt(x, y);
        out.insert(out.end(), {p.r, p.g, p.b});
      }
    return out;
  };
  Ground();
  GameObject* box = Shape(PrimitiveType::Cube, {-1.5f, 1.0f, 0}, {0.8f, 2.0f, 0.8f});
  Light* sun = MakeLight(LightType::Directional, {}, {50, 90, 0});
  sun->shadows = true;
  Draw();
  EXPECT_EQ(target().renderer().stats().shadowMapsDrawn, 1);
  // The sun shines towards +x: the box's shadow lies on the ground on its +x side.
  const Vector3 firstShadow{-0.3f, 0, 0}, movedShadow{2.0f, 0, 0};
  int shadedBefore = Brightness(Seen(firstShadow)), openBefore = Brightness(Seen(movedShadow));
  EXPECT_LT(shadedBefore, openBefore - 150) << "the box shades the ground beside it";

  // `drawn`: the casters drawn into the map that frame (over the ground kept as a still map
  // once only the box moves; -1: not checked, the map's square changed too).
  struct Case {
    const char* name;
    std::function<void()> change;
    bool redraws;
    int drawn;
  };
  GameObject* cam = camera_->gameObject();
  const Case cases[] = {
      {"nothing moved", [] {}, false, 0},
      {"the caster moved",
       [&] {
         box->transform()->set_position({1.0f, 1.0f, 0});
       },
       true, 1},
      {"nothing moved again", [] {}, false, 0},
      {"the caster moved on",
       [&] {
         box->transform()->set_position({1.0f, 1.0f, 0.5f});
       },
       true, 1},
      {"the caster grew",
       [&] {
         box->transform()->set_localScale({0.8f, 2.5f, 0.8f});
       },
       true, -1},
      {"the sun turned",
       [&] {
         sun->transform()->set_eulerAngles({60, 80, 0});
       },
       true, -1},
      {"the camera moved",
       [&] {
         cam->transform()->set_position({0, 7, -5.5f});
       },
       true, -1},
      {"the caster stopped casting", [&] { box->GetComponent<MeshRenderer>()->castShadows = false; }, true, -1},
      {"it casts again", [&] { box->GetComponent<MeshRenderer>()->castShadows = true; }, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    Draw();
    EXPECT_EQ(target().renderer().stats().shadowMapsDrawn, c.redraws ? 1 : 0);
    if (c.drawn >= 0) {
      EXPECT_EQ(target().renderer().stats().shadowCastersDrawn, c.drawn);
    }
    std::string why;
    auto fresh = engine::app::OffscreenTarget::Create(kWidth, kHeight, &why);
    ASSERT_TRUE(fresh) << why;
    ASSERT_TRUE(fresh->Render(*scene_));
    EXPECT_TRUE(pixels(target()) == pixels(*fresh)) << "the kept map shows what a new one would";
    if (std::string(c.name) == "the caster moved") {
      EXPECT_GT(Brightness(Seen(firstShadow)), shadedBefore + 60) << "the old shadow is gone";
      EXPECT_LT(Brightness(Seen(movedShadow)), openBefore - 60) << "the shadow moved with the box";
    }
  }
}

TEST_F(Lighting, APointLightLightsASpotThatFadesWithDistance) {
  Ground();
  RenderSettings::Of(*scene_).ambientSkyColor = Color(0.05f, 0.05f, 0.05f);
  Light* lamp = MakeLight(LightType::Point, {0, 2, 0}, {});
  lamp->range = 5;
  lamp->color = Color(1.0f, 0.9f, 0.6f);
  const Vector3 under{0, 0, 0}, near_{0, 0, -1.5f}, edge{0, 0, -3.2f}, beyond{1.5f, 0, 4.9f};
  Draw();
  int atUnder = Brightness(Seen(under)), atNear = Brightness(Seen(near_)), atEdge = Brightness(Seen(edge));
  int atBeyond = Brightness(Seen(beyond));
  Rgba warm = Seen(under);
  lamp->set_enabled(false);
  Draw();
  int offUnder = Brightness(Seen(under)), offEdge = Brightness(Seen(edge)), offBeyond = Brightness(Seen(beyond));
  EXPECT_GT(atUnder, offUnder + 300) << "a bright spot under the light";
  EXPECT_GT(atUnder, atNear + 30);
  EXPECT_GT(atNear, atEdge + 30);
  EXPECT_GT(atEdge, offEdge + 6) << "still lit near the range's edge";
  EXPECT_NEAR(atBeyond, offBeyond, 3) << "nothing beyond the range";
  EXPECT_GT(warm.r, warm.b + 40) << "in the light's colour";
}

TEST_F(Lighting, ASpotLightLightsOnlyInsideItsCone) {
  // A spot 3 units up aiming down with a 40 degree cone: a disc of radius 3 tan 20 = 1.09.
  Ground();
  RenderSettings::Of(*scene_).ambientSkyColor = Color(0.05f, 0.05f, 0.05f);
  Light* spot = MakeLight(LightType::Spot, {0, 3, 0}, {90, 0, 0}, 2.0f);
  spot->range = 10;
  spot->spotAngle = 40;
  Draw();
  int centre = Brightness(Seen({0, 0, 0})), inside = Brightness(Seen({0.7f, 0, 0}));
  int outside = Brightness(Seen({1.6f, 0, 0})), farOut = Brightness(Seen({-1.5f, 0, 2.5f}));
  spot->set_enabled(false);
  int off = BrightnessAt({1.6f, 0, 0});
  EXPECT_GT(centre, off + 300);
  EXPECT_GT(inside, off + 200);
  EXPECT_NEAR(outside, off, 3) << "no light outside the cone";
  EXPECT_NEAR(farOut, off, 3);
  // The same light as a point light reaches past the cone.
  spot->set_enabled(true);
  spot->type = LightType::Point;
  EXPECT_GT(BrightnessAt({1.6f, 0, 0}), off + 100);
}

TEST_F(Lighting, ASmoothSphereShadesWithoutSteps) {
  // Across a sunlit sphere the brightness changes a little from pixel to pixel; the same
  // mesh without normals is shaded flat and shows the steps at its facets' edges.
  auto largestKink = [&](bool smooth, int* range) {
    Fresh();
    LookFrom({0, 0, -10}, {0, 0, 0});
    MakeLight(LightType::Directional, {}, {30, 40, 0}, 0.7f);
    GameObject* ball = Shape(PrimitiveType::Sphere, {0, 0, 0}, {4.5f, 4.5f, 4.5f});
    // Grey, so no pixel is clipped at white (a clip would be a kink of its own).
    ball->GetComponent<MeshRenderer>()->set_sharedMaterial(Lit(Color(0.6f, 0.6f, 0.6f)));
    if (!smooth) {
      auto copy = Mesh::CreatePrimitive(PrimitiveType::Sphere);
      copy->set_normals({});
      ball->GetComponent<MeshFilter>()->set_mesh(copy);
    }
    Draw();
    // The largest change of slope along three rows: a facet's edge is a kink in the slope.
    int kink = 0, lo = 1000, hi = 0;
    for (int row : {kHeight / 2 - 10, kHeight / 2, kHeight / 2 + 12})
      for (int x = kWidth / 2 - 35; x < kWidth / 2 + 35; ++x) {
        int a = Brightness(At(x - 1, row)), b = Brightness(At(x, row)), c = Brightness(At(x + 1, row));
        kink = std::max(kink, std::abs((c - b) - (b - a)));
        lo = std::min(lo, b);
        hi = std::max(hi, b);
      }
    *range = hi - lo;
    return kink;
  };
  int smoothRange = 0, flatRange = 0;
  int smoothKink = largestKink(true, &smoothRange);
  int flatKink = largestKink(false, &flatRange);
  EXPECT_GT(smoothRange, 120) << "the light changes across the sphere";
  EXPECT_LE(smoothKink, 12) << "the brightness changes smoothly from pixel to pixel";
  EXPECT_GT(flatKink, 40) << "flat shading shows its facets";
}

}  // namespace
