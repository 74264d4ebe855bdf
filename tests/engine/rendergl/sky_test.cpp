// What a camera's clear puts behind the scene: the world's sky, its own background colour,
// or the picture of an earlier camera.
#include "GlTestSupport.h"

namespace {

using namespace gltest;

class Sky : public GlTest {};

TEST_F(Sky, AFlatSkyMaterialFillsTheFrame) {
  MakeCamera();
  RenderSettings::Of(world).skybox = Unlit(Color(0.9f, 0.4f, 0.1f));
  Render();
  for (int y : {kHeight - 1, kHeight / 2, 0}) EXPECT_TRUE(Near(At(kWidth / 2, y), Color(0.9f, 0.4f, 0.1f))) << y;
  EXPECT_EQ(At(3, kHeight - 1).a, 255) << "the picture is opaque";
}

TEST_F(Sky, AGradientSkyRunsFromTheHorizonToTheTop) {
  const Color top(0.1f, 0.3f, 0.9f), horizon(0.9f, 0.9f, 0.8f);
  MakeCamera({0, 0, 0}, {0, 0, 10});  // looking at the horizon
  auto sky = Material::Create(ShaderKind::Sky, top);
  sky->secondaryColor = horizon;
  RenderSettings::Of(world).skybox = sky;
  Render();
  Rgba high = At(kWidth / 2, kHeight - 1), atHorizon = At(kWidth / 2, kHeight / 2), low = At(kWidth / 2, 5);
  EXPECT_TRUE(Near(atHorizon, horizon, 6)) << "the middle row looks at the horizon";
  EXPECT_TRUE(Near(low, horizon, 3)) << "below the horizon the sky keeps the horizon colour";
  // The top row is 30 degrees up: well on its way to the top colour.
  EXPECT_LT(high.r, atHorizon.r - 60);
  EXPECT_GT(high.b, 200);
}

TEST_F(Sky, ABottomColourTakesOverBelowTheHorizon) {
  // Looking 30 degrees down: the lower rows run from the horizon colour towards the bottom
  // colour, the upper ones keep their way to the top colour.
  const Color top(0.1f, 0.3f, 0.9f), horizon(0.9f, 0.9f, 0.8f), bottom(0.6f, 0.2f, 0.1f);
  MakeCamera({0, 0, 0}, {0, -5.77f, 10});
  auto sky = Material::Create(ShaderKind::Sky, top);
  sky->secondaryColor = horizon;
  sky->bottomColor = bottom;
  RenderSettings::Of(world).skybox = sky;
  Render();
  Rgba low = At(kWidth / 2, 2), atHorizon = At(kWidth / 2, kHeight - 2);
  EXPECT_TRUE(Near(atHorizon, horizon, 6)) << "the top row looks at the horizon";
  EXPECT_GT(low.r, low.g + 60) << "60 degrees down: mostly the bottom colour";
  EXPECT_LT(low.b, 80);
  // A transparent bottom colour (the default) keeps the horizon colour below it.
  sky->bottomColor = Color(0, 0, 0, 0);
  Render();
  EXPECT_TRUE(Near(At(kWidth / 2, 2), horizon, 3));
}

TEST_F(Sky, WithoutASkyTheCameraBackgroundShows) {
  Camera* cam = MakeCamera();
  cam->backgroundColor = Color(0.2f, 0.8f, 0.3f, 0.0f);  // its alpha does not make holes
  Render();
  EXPECT_TRUE(Near(Centre(), Color(0.2f, 0.8f, 0.3f)));
  EXPECT_EQ(Centre().a, 255);
}

TEST_F(Sky, ClearFlags) {
  // A first camera fills the frame blue; a second one over it clears as its flags say.
  struct Case {
    const char* name;
    CameraClearFlags flags;
    Color expected;
  };
  const Color blue(0.1f, 0.2f, 0.9f), background(0.9f, 0.9f, 0.1f), sky(0.8f, 0.1f, 0.6f);
  const Case cases[] = {
      {"Skybox draws the sky", CameraClearFlags::Skybox, sky},
      {"SolidColor ignores the sky", CameraClearFlags::SolidColor, background},
      {"Depth keeps the earlier picture", CameraClearFlags::Depth, blue},
      {"Nothing keeps the earlier picture", CameraClearFlags::Nothing, blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    RenderSettings::Of(w).skybox = Unlit(sky);
    auto* first = w.CreateGameObject("First")->AddComponent<Camera>();
    first->clearFlags = CameraClearFlags::SolidColor;
    first->backgroundColor = blue;
    first->depth = -1;
    auto* second = w.CreateGameObject("Second")->AddComponent<Camera>();
    second->clearFlags = c.flags;
    second->backgroundColor = background;
    w.StepFrames(1);
    ASSERT_TRUE(target().Render(w));
    EXPECT_TRUE(Near(Centre(), c.expected));
  }
}

TEST_F(Sky, ACameraViewportClearsOnlyItsPart) {
  Camera* left = MakeCamera();
  left->clearFlags = CameraClearFlags::SolidColor;
  left->backgroundColor = Color(1, 0, 0);
  left->rect = Rect(0, 0, 0.5f, 1);
  Camera* right = MakeCamera();
  right->clearFlags = CameraClearFlags::SolidColor;
  right->backgroundColor = Color(0, 0, 1);
  right->rect = Rect(0.5f, 0, 0.5f, 1);
  Render();
  EXPECT_TRUE(Near(At(10, kHeight / 2), Color(1, 0, 0)));
  EXPECT_TRUE(Near(At(kWidth - 10, kHeight / 2), Color(0, 0, 1)));
}

TEST_F(Sky, NoCameraGivesABlackFrameAndSaysSo) {
  auto fresh = engine::app::OffscreenTarget::Create(16, 16);
  ASSERT_NE(fresh, nullptr);
  MakePrimitive(PrimitiveType::Cube, {0, 0, 0}, {1, 1, 1}, Unlit(Color::White()));
  world.StepFrames(1);
  ASSERT_TRUE(fresh->Render(world));
  EXPECT_TRUE(Near(fresh->PixelAt(8, 8), Color::Black(), 0));
  EXPECT_EQ(Log::Count("no enabled camera"), 1);
  ASSERT_TRUE(fresh->Render(world));
  EXPECT_EQ(Log::Count("no enabled camera"), 1) << "said once, not every frame";
}

}  // namespace
