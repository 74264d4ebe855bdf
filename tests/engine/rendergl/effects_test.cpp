// Outline highlights and particles.
#include "GlTestSupport.h"
#include "engine/render/Highlighter.h"
#include "engine/render/ParticleSystem.h"

namespace {

using namespace gltest;

// Draws small scenes with outlined objects and particles into the shared offscreen target and
// reads single pixels back to judge them. The outline tests go through Build, then Draw, then
// RightEdge and OutlinedAt, which look at the picture last drawn along its centre row. Build and
// Draw take the World as an argument, so a test can use the fixture's world or one of its own. The
// particle tests use the fixture's world and Render, and look mainly at the centre pixel.
const Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const Color kRed{1, 0, 0, 1};
const Color kYellow{1, 0.85f, 0.1f, 1};

// A red cube in front of a grey background, on a child of the highlighted object.
struct OutlineScene {
  // The pointers come from the World given to Build, so they may be used only while that World
  // lives.
  Camera* camera = nullptr;
  GameObject* root = nullptr;
  Highlighter* highlighter = nullptr;
};

class Outline : public GlTest {
 protected:
  OutlineScene Build(World& w, bool cameraSettings) {
    OutlineScene s;
    s.camera = w.CreateGameObject("Cam")->AddComponent<Camera>();
    // The camera is left unturned: from z = -10 it faces +z, straight at the cube at the origin.
    s.camera->transform()->set_position({0, 0, -10});
    s.camera->clearFlags = CameraClearFlags::SolidColor;
    s.camera->backgroundColor = kGrey;
    if (cameraSettings) s.camera->gameObject()->AddComponent<HighlightingRenderer>();
    s.root = w.CreateGameObject("Person");
    GameObject* body = w.CreateGameObject("Body", s.root);
    body->AddComponent<MeshFilter>()->set_primitive(PrimitiveType::Cube);
    body->AddComponent<MeshRenderer>()->set_sharedMaterial(Unlit(kRed));
    body->transform()->set_localScale({2, 2, 2});
    // The highlighter sits on the root, which has no renderer; the cube is on its child. An
    // outline therefore appears only if the renderers below the highlighter are found.
    s.highlighter = s.root->AddComponent<Highlighter>();
    s.highlighter->color = kYellow;
    return s;
  }
  void Draw(World& w) {
    w.StepFrames(1);
    ASSERT_TRUE(target().Render(w));
  }
  // The first column right of the centre row that is not red.
  int RightEdge() {
    // If the centre pixel is not red the result is 60 at once, and if red runs to the border it is
    // kWidth. Yellow is not red either, so the edge is the same with and without an outline.
    int x = kWidth / 2;
    while (x < kWidth && Near(At(x, kHeight / 2), kRed)) ++x;
    return x;
  }
  bool OutlinedAt(int x) {
    // kYellow is about (255, 217, 26) and passes; the grey (128, 128, 128) fails all three limits
    // and the red fails on green. An even blend of yellow and grey, about (191, 172, 77), still
    // passes, so a soft outline counts.
    Rgba p = At(x, kHeight / 2);
    // Towards the outline colour: much more red and green than blue, unlike the grey.
    return p.r > 170 && p.g > 150 && p.b < 110;
  }
};

TEST_F(Outline, AShownHighlighterOutlinesItsRenderersSilhouette) {
  OutlineScene s = Build(world, true);
  Draw(world);
  int edge = RightEdge();
  // Leaves room for the probes to the right. The cube's front face is 9 units away, so its edge
  // falls near column 85, and edge + 30 is about 115 of 120.
  ASSERT_LT(edge, kWidth - 10);
  EXPECT_TRUE(Near(At(edge + 1, kHeight / 2), kGrey)) << "off by default";

  s.highlighter->On();
  Draw(world);
  EXPECT_EQ(RightEdge(), edge) << "the object itself is not covered";
  EXPECT_TRUE(OutlinedAt(edge + 1));
  EXPECT_TRUE(Near(At(edge + 30, kHeight / 2), kGrey)) << "the outline hugs the silhouette";

  s.highlighter->Off();
  Draw(world);
  EXPECT_TRUE(Near(At(edge + 1, kHeight / 2), kGrey));
}

TEST_F(Outline, TheOutlineFollowsItsObjectAndLeavesNothingBehind) {
  OutlineScene s = Build(world, true);
  s.highlighter->On();
  s.root->transform()->set_position({-2, 3, 0});
  Draw(world);
  // Counts outline-coloured pixels in a 60 x 60 window around a world point. The point (-2, 3, 0)
  // lands near pixel (15, 197) and (2, -3, 0) near (105, 62), so the two windows share no pixel
  // and a glow in one cannot be counted in the other.
  auto outlinedNear = [&](Vector3 at) {
    Vector3 p = s.camera->WorldToScreenPoint(at);
    int n = 0;
    for (int y = static_cast<int>(p.y) - 30; y < static_cast<int>(p.y) + 30; ++y)
      for (int x = static_cast<int>(p.x) - 30; x < static_cast<int>(p.x) + 30; ++x) {
        Rgba c = At(x, y);
        n += c.r > 170 && c.g > 150 && c.b < 110 ? 1 : 0;
      }
    return n;
  };
  EXPECT_GT(outlinedNear({-2, 3, 0}), 20);
  s.root->transform()->set_position({2, -3, 0});
  Draw(world);
  EXPECT_GT(outlinedNear({2, -3, 0}), 20);
  EXPECT_EQ(outlinedNear({-2, 3, 0}), 0) << "no glow left where the object was";

  // Two highlighted objects far apart are both outlined.
  GameObject* other = MakePrimitive(PrimitiveType::Cube, {-2, 3, 0}, {2, 2, 2}, Unlit(kRed));
  // The colour is set after On but before Draw, so the frame is drawn in yellow, which the count
  // looks for.
  other->AddComponent<Highlighter>()->On();
  other->GetComponent<Highlighter>()->color = kYellow;
  Draw(world);
  EXPECT_GT(outlinedNear({-2, 3, 0}), 20);
  EXPECT_GT(outlinedNear({2, -3, 0}), 20);
}

TEST_F(Outline, NotDrawnWhenItShouldNotBe) {
  struct Case {
    const char* name;
    bool cameraSettings;
    // Applied after a first frame with the highlighter on, so the change has to take effect in the
    // very next frame.
    std::function<void(OutlineScene&)> spoil;
  };
  const Case cases[] = {
      {"a camera without outline settings", false, [](OutlineScene&) {}},
      {"a disabled highlighter", true, [](OutlineScene& s) { s.highlighter->set_enabled(false); }},
      {"an inactive object", true, [](OutlineScene& s) { s.root->SetActive(false); }},
      {"disabled outline settings", true,
       [](OutlineScene& s) { s.camera->GetComponent<HighlightingRenderer>()->set_enabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A world for each case keeps one case's disabled parts out of the next; the target is shared,
    // and each Draw replaces its picture.
    World w;
    OutlineScene s = Build(w, c.cameraSettings);
    s.highlighter->On();
    Draw(w);
    // Measured before spoil: once the object is inactive the centre is grey and RightEdge would
    // return 60, which says nothing about where the silhouette was.
    int edge = RightEdge();
    c.spoil(s);
    Draw(w);
    EXPECT_FALSE(OutlinedAt(edge + 1));
  }
}

class Particles : public GlTest {
 protected:
  // Sets up the camera too, so a test calls it once and adds no camera of its own.
  ParticleSystem* Emitter(Color color) {
    Camera* cam = MakeCamera();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = kGrey;
    ParticleSystem* ps = world.CreateGameObject("Fx")->AddComponent<ParticleSystem>();
    ps->main.startColor = color;
    ps->main.startSpeed = 0;  // they stay where they are born
    ps->main.startSize = 3;
    ps->emission.rateOverTime = 30;
    return ps;
  }
};

TEST_F(Particles, LiveParticlesAreDiscsOfTheirColour) {
  ParticleSystem* ps = Emitter(Color(0, 1, 0));
  // Particles are born over time, so several frames are stepped before the count is checked.
  Render(10);
  ASSERT_GT(ps->particleCount(), 0);
  EXPECT_TRUE(Near(Centre(), Color(0, 1, 0)));
  EXPECT_EQ(target().renderer().stats().particles, ps->particleCount());
  // Round, not square: the corners of the 3-unit quad stay background.
  const float pxPerUnit = kHeight / (2 * std::tan(30 * Mathf::Deg2Rad) * 10);
  // At 10 units away one unit is about 22.5 pixels, so corner is 31. That is inside the quad's
  // half side of about 34 pixels, but the diagonal distance of about 44 is outside the disc's
  // radius of 34.
  int corner = static_cast<int>(1.4f * pxPerUnit);
  EXPECT_TRUE(Near(At(kWidth / 2 + corner, kHeight / 2 + corner), kGrey));

  // The centre must turn grey in the next frame, so living particles have to vanish, not just new
  // ones stop.
  ps->Stop(true, true);
  Render();
  EXPECT_TRUE(Near(Centre(), kGrey));
}

TEST_F(Particles, AreHiddenBehindOpaqueSurfacesAndWithTheirSystem) {
  ParticleSystem* ps = Emitter(Color(0, 1, 0));
  // At z = -2 the wall stands between the camera at -10 and the particles at 0, and is large
  // enough to cover the whole disc.
  GameObject* wall = MakePrimitive(PrimitiveType::Quad, {0, 0, -2}, {6, 6, 1}, Unlit(Color(0, 0, 1)));
  Render(10);
  EXPECT_TRUE(Near(Centre(), Color(0, 0, 1))) << "the wall is in front";
  // With the wall gone the green shows, which proves that the particles were there and merely
  // hidden.
  wall->SetActive(false);
  Render();
  EXPECT_TRUE(Near(Centre(), Color(0, 1, 0)));
  ps->set_enabled(false);
  Render();
  EXPECT_TRUE(Near(Centre(), kGrey)) << "a disabled system draws nothing";
}

}  // namespace
