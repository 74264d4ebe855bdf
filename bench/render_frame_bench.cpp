// Drawing one frame offscreen at the shot size (621 x 1344): a sunlit scene of 40 primitives
// (ground, 12 people of capsule, head and two eyes, props), 10 world-space name labels (white
// panel, bold name), one highlighted person, an effect, and a screen canvas (title, kill
// counter, two buttons with text, a filled bar). The figure is the time of one frame drawn
// and finished on the GPU (no read-back), in milliseconds.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/offscreen/OffscreenTarget.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Highlighter.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Each call makes its own material, so no two primitives share one, even when their colours match.
// The object is returned so that the caller can add components to it.
GameObject* Primitive(World& w, PrimitiveType t, Vector3 p, Vector3 s, Color c) {
  GameObject* g = w.CreateGameObject("Primitive");
  g->AddComponent<MeshFilter>()->set_primitive(t);
  g->AddComponent<MeshRenderer>()->set_sharedMaterial(Material::Create(ShaderKind::Lit, c));
  g->transform()->set_position(p);
  g->transform()->set_localScale(s);
  return g;
}

// Both anchors sit on the same point of the parent, so sizeDelta is the element's full size and
// pos is its offset from that point.
RectTransform* Element(World& w, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  RectTransform* rt = RectTransform::CreateObject(w, "Element", parent);
  rt->SetAnchors(anchor, anchor);
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(pos);
  return rt;
}

// The anchors span the whole parent and sizeDelta adds nothing, so the text takes the parent's
// rectangle and is centred in it. The parent therefore needs its size set by the caller.
Text* Label(World& w, GameObject* parent, const std::string& s, int size, Color c) {
  RectTransform* rt = RectTransform::CreateObject(w, "Text", parent);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->set_sizeDelta({0, 0});
  Text* t = rt->gameObject()->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->bold = true;
  t->color = c;
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

// Returns the number of meshes made through Primitive: 1 ground + 12 people of 3 + 3 cubes = 40.
// The count is kept by hand, so a new Primitive call needs its own increment; canvases and the
// effect are not counted.
int BuildScene(World& w) {
  RenderSettings& rs = RenderSettings::Of(w);
  rs.skybox = Material::Create(ShaderKind::Sky, Color(0.3f, 0.55f, 0.95f));
  rs.skybox->secondaryColor = Color(0.85f, 0.92f, 1.0f);
  rs.ambientSkyColor = Color(0.55f, 0.6f, 0.7f);
  rs.ambientEquatorColor = Color(0.45f, 0.45f, 0.45f);
  rs.ambientGroundColor = Color(0.25f, 0.22f, 0.2f);
  rs.fog = true;
  rs.fogMode = FogMode::Linear;
  // The middle cube stands about 24.6 m from the camera, just past the start of the fog, while the
  // front row at about 15 m is clear of it.
  rs.fogStartDistance = 20;
  rs.fogEndDistance = 60;
  GameObject* cam = w.CreateGameObject("Cam");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->AddComponent<HighlightingRenderer>();
  cam->transform()->set_position({0, 6, -12});
  // Must follow set_position, since the direction is worked out from where the camera stands.
  cam->transform()->LookAt({0, 1, 4});
  Light* sun = w.CreateGameObject("Sun")->AddComponent<Light>();
  sun->color = Color(1, 0.95f, 0.85f);
  sun->transform()->set_eulerAngles({50, -30, 0});

  int primitives = 0;
  Primitive(w, PrimitiveType::Plane, {0, 0, 5}, {4, 1, 4}, Color(0.45f, 0.75f, 0.35f));
  ++primitives;
  const char* names[] = {"John", "Anna", "Brutus", "Mia", "Leo", "Zoe", "Max", "Ivy", "Sam", "Eva"};
  for (int i = 0; i < 12; ++i) {
    // Two rows of six, 2 m apart: i = 8 gives column 2 of the back row, x = -1 and z = 8.
    float x = -5.0f + static_cast<float>(i % 6) * 2.0f, z = i < 6 ? 2.0f : 8.0f;
    GameObject* body = Primitive(w, PrimitiveType::Capsule, {x, 0.8f, z}, {0.6f, 0.8f, 0.6f},
                                 Color(0.2f + 0.06f * i, 0.3f, 0.9f - 0.06f * i));
    Primitive(w, PrimitiveType::Sphere, {x, 1.9f, z}, {0.5f, 0.5f, 0.5f}, Color(1.0f, 0.8f, 0.65f));
    // Lies about 0.25 m from the head's centre, on its surface, and on the negative z side where
    // the camera is.
    Primitive(w, PrimitiveType::Sphere, {x - 0.1f, 1.95f, z - 0.22f}, {0.08f, 0.08f, 0.08f}, Color(0.1f, 0.1f, 0.1f));
    primitives += 3;
    if (i == 3) body->AddComponent<Highlighter>()->On();
    // There are only ten names for twelve people; the test also keeps names[i] within its array.
    if (i < 10) {
      RectTransform* label = RectTransform::CreateObject(w, "Label");
      label->gameObject()->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
      // Laid out in canvas units and shrunk by the 0.01 scale below, the panel measures 1.6 by 0.5
      // m in the world.
      label->set_sizeDelta({160, 50});
      label->set_position({x, 2.55f, z});
      label->set_localScale({0.01f, 0.01f, 0.01f});
      label->gameObject()->AddComponent<Image>()->color = Color::White();
      Label(w, label->gameObject(), names[i], 34, Color::Black());
    }
  }
  for (int i = 0; i < 3; ++i) {
    Primitive(w, PrimitiveType::Cube, {-4.0f + 4 * i, 0.5f, 12}, {1.5f, 1, 1.5f}, Color(0.8f, 0.5f, 0.2f));
    ++primitives;
  }
  ParticleSystem* fx = w.CreateGameObject("Fx")->AddComponent<ParticleSystem>();
  fx->transform()->set_position({2, 1, 4});
  fx->main.startColor = Color(1, 0.5f, 0.1f, 0.8f);
  fx->main.startSize = 0.3f;
  fx->main.startSpeed = 1;

  RectTransform* canvas = RectTransform::CreateObject(w, "Menu");
  canvas->gameObject()->AddComponent<Canvas>();
  Label(w, Element(w, canvas->gameObject(), {0.5f, 1}, {0, -200}, {1000, 200})->gameObject(), "Deadline", 150,
        Color::White());
  Label(w, Element(w, canvas->gameObject(), {0.5f, 1}, {0, -400}, {400, 120})->gameObject(), "3 / 4", 90,
        Color::White());
  for (int i = 0; i < 2; ++i) {
    // Measured up from the bottom middle. Centres at -250 and 250 with a width of 420 leave a gap
    // of 80 between the buttons.
    RectTransform* b = Element(w, canvas->gameObject(), {0.5f, 0}, {i == 0 ? -250.0f : 250.0f, 400}, {420, 160});
    b->gameObject()->AddComponent<Image>()->color = i == 0 ? Color(0.2f, 0.7f, 0.3f) : Color(0.8f, 0.2f, 0.2f);
    Label(w, b->gameObject(), i == 0 ? "Play" : "Skip", 80, Color::White());
  }
  Image* bar = Element(w, canvas->gameObject(), {0.5f, 1}, {0, -560}, {800, 50})->gameObject()->AddComponent<Image>();
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  // Fills 60 percent of the bar, 480 of its 800 units.
  bar->set_fillAmount(0.6f);
  bar->color = Color(1, 0.8f, 0.1f);
  return primitives;
}

void render_frame_scene_ms(benchmark::State& state) {
  Log::SetEchoLevel(LogLevel::Warning);
  // Matches the size of the target created next, and is set before the world and its canvases
  // exist.
  Screen::SetSize(621, 1344);
  auto target = app::OffscreenTarget::Create(621, 1344);
  if (!target) {
    state.SkipWithError("no EGL device for offscreen drawing");
    return;
  }
  World world;
  int primitives = BuildScene(world);
  // All the stepping happens here. The timed loop only draws, so each iteration renders the same
  // unchanged scene.
  world.StepFrames(30);
  target->Render(world, false);  // uploads and glyphs happen once, before timing
  for (auto _ : state) target->Render(world, false);
  const app::RenderStats& s = target->renderer().stats();
  state.counters["meshes"] = s.opaqueMeshes + s.transparentMeshes;
  state.counters["primitives"] = primitives;
  state.counters["canvases"] = s.canvases;
  state.counters["ui_quads"] = s.uiQuads;
  // The size was set by a static call rather than on this World, so it would otherwise outlive it
  // and reach later benchmarks.
  Screen::ResetSize();
}

}  // namespace

// Wall time is used because CPU time of this thread would miss work done by the GPU or by driver
// threads.
BENCHMARK(render_frame_scene_ms)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
