// Draws that share a mesh and a surface program go to the GPU together, each copy still in
// its own place and colour; point lights reach only what their range covers.
#include "GlTestSupport.h"

namespace {

using namespace gltest;

class Batching : public GlTest {
 protected:
  int Batches() { return target().renderer().stats().meshBatches; }
  Rgba Seen(Camera* cam, Vector3 p) const {
    Vector3 s = cam->WorldToScreenPoint(p);
    return At(static_cast<int>(s.x), static_cast<int>(s.y));
  }
};

TEST_F(Batching, CopiesOfAMeshDrawTogetherEachInItsPlaceAndColour) {
  Camera* cam = MakeCamera({0, 0, -12});
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::Black();
  // A 3 x 4 grid of cubes, each with a material of its own colour.
  std::vector<std::pair<Vector3, Color>> cubes;
  for (int i = 0; i < 12; ++i) {
    Vector3 p{-1.5f + 1.5f * static_cast<float>(i % 3), -3.0f + 2.0f * static_cast<float>(i / 3), 0};
    Color c(0.1f + 0.07f * static_cast<float>(i), static_cast<float>(i % 2), 1.0f - 0.08f * static_cast<float>(i));
    MakePrimitive(PrimitiveType::Cube, p, {0.8f, 0.8f, 0.8f}, Unlit(c));
    cubes.push_back({p, c});
  }
  Render();
  EXPECT_EQ(Batches(), 1) << "twelve cubes of one kind are one draw";
  for (const auto& [p, c] : cubes) EXPECT_TRUE(Near(Seen(cam, p), c)) << "the cube at " << p.x << ", " << p.y;
  // Between the cubes is the background: no copy stands where another should.
  EXPECT_TRUE(Near(Seen(cam, {-0.75f, -2.0f, 0}), Color::Black()));

  // A cube of another mesh, and a mirrored one (its faces turn the other way), draw apart.
  MakePrimitive(PrimitiveType::Sphere, {3.0f, 0, 0}, {0.8f, 0.8f, 0.8f}, Unlit(Color::Red()));
  MakePrimitive(PrimitiveType::Cube, {-3.0f, 0, 0}, {-0.8f, 0.8f, 0.8f}, Unlit(Color::Green()));
  Render();
  EXPECT_EQ(Batches(), 3);
  EXPECT_TRUE(Near(Seen(cam, {3.0f, 0, 0}), Color::Red()));
  EXPECT_TRUE(Near(Seen(cam, {-3.0f, 0, 0}), Color::Green()));
  for (const auto& [p, c] : cubes) EXPECT_TRUE(Near(Seen(cam, p), c)) << "the cube at " << p.x << ", " << p.y;
}

TEST_F(Batching, ALightLightsAndCostsOnlyWhatItsRangeReaches) {
  RenderSettings& rs = RenderSettings::Of(world);
  rs.ambientMode = AmbientMode::Flat;
  rs.ambientSkyColor = Color(0.3f, 0.3f, 0.3f);
  Camera* cam = MakeCamera({0, 0, -12});
  const Vector3 near{-2.5f, 0, 0}, far{2.5f, 0, 0};
  MakePrimitive(PrimitiveType::Cube, near, {1, 1, 1}, Lit(Color::White()));
  MakePrimitive(PrimitiveType::Cube, far, {1, 1, 1}, Lit(Color::White()));
  Render();
  ASSERT_EQ(Batches(), 1);
  int nearDark = Brightness(Seen(cam, near)), farDark = Brightness(Seen(cam, far));

  // A lamp in front of the near cube whose range ends well before the far one.
  Light* lamp = world.CreateGameObject("Lamp")->AddComponent<Light>();
  lamp->type = LightType::Point;
  lamp->range = 2.5f;
  lamp->intensity = 2.0f;
  lamp->transform()->set_position({-2.5f, 0, -1.2f});
  Render();
  EXPECT_GT(Brightness(Seen(cam, near)), nearDark + 60) << "the lamp lights what it reaches";
  EXPECT_NEAR(Brightness(Seen(cam, far)), farDark, 3) << "and nothing beyond its range";
  EXPECT_EQ(Batches(), 2) << "the lit cube takes the lamp, the other a program without it";

  // Moved away from both, the lamp reaches nothing: one draw without lights again.
  lamp->transform()->set_position({0, 20, -1.2f});
  Render();
  EXPECT_EQ(Batches(), 1);
  EXPECT_NEAR(Brightness(Seen(cam, near)), nearDark, 3);
  EXPECT_NEAR(Brightness(Seen(cam, far)), farDark, 3);
}

}  // namespace
