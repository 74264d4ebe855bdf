#pragma once
// Shared fixture of the renderer tests: an offscreen target (the tests skip, saying why, only
// when this machine has no EGL device), scenes built in code, and pixel checks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/app/offscreen/OffscreenTarget.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

namespace gltest {

using namespace engine;
using Rgba = engine::app::OffscreenTarget::Rgba;

// One target per size for the whole run (contexts are slow to make); a test that needs a
// renderer of its own asks for a fresh one.
inline engine::app::OffscreenTarget* SharedTarget(int w, int h, std::string* why) {
  static std::map<std::pair<int, int>, std::unique_ptr<engine::app::OffscreenTarget>> targets;
  static std::string failure;
  auto& t = targets[{w, h}];
  if (!t && failure.empty()) t = engine::app::OffscreenTarget::Create(w, h, &failure);
  if (why) *why = failure;
  return t.get();
}

class GlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 120, kHeight = 260;

  void SetUp() override {
    std::string why;
    target_ = SharedTarget(kWidth, kHeight, &why);
    if (!target_) GTEST_SKIP() << "no EGL device, offscreen drawing is not possible here: " << why;
    Screen::SetSize(kWidth, kHeight);
    Log::Clear();
  }
  void TearDown() override { Screen::ResetSize(); }

  engine::app::OffscreenTarget& target() { return *target_; }
  // Draws the world (after stepping `frames` frames so layouts and simulations are current).
  void Render(int frames = 1) {
    if (frames > 0) world.StepFrames(frames);
    ASSERT_TRUE(target_->Render(world));
  }
  Rgba At(int x, int y) const { return target_->PixelAt(x, y); }
  Rgba Centre() const { return At(kWidth / 2, kHeight / 2); }

  // A camera at `position` looking at `target`.
  Camera* MakeCamera(Vector3 position = {0, 0, -10}, Vector3 lookAt = {0, 0, 0}) {
    GameObject* g = world.CreateGameObject("Cam");
    g->tag = "MainCamera";
    Camera* c = g->AddComponent<Camera>();
    g->transform()->set_position(position);
    if (lookAt != position) g->transform()->LookAt(lookAt);
    return c;
  }
  GameObject* MakePrimitive(PrimitiveType type, Vector3 position, Vector3 scale, std::shared_ptr<Material> m,
                            GameObject* parent = nullptr) {
    GameObject* g = world.CreateGameObject("Primitive", parent);
    g->AddComponent<MeshFilter>()->set_primitive(type);
    g->AddComponent<MeshRenderer>()->set_sharedMaterial(std::move(m));
    g->transform()->set_position(position);
    g->transform()->set_localScale(scale);
    return g;
  }
  static std::shared_ptr<Material> Unlit(Color c) { return Material::Create(ShaderKind::Unlit, c); }
  static std::shared_ptr<Material> Lit(Color c) { return Material::Create(ShaderKind::Lit, c); }

  // Pixels of the rectangle [x0, x1) x [y0, y1) for which `pred` holds.
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgba)>& pred) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (pred(At(x, y))) ++n;
    return n;
  }

  World world;

 private:
  engine::app::OffscreenTarget* target_ = nullptr;
};

// Each channel within `tolerance` (0..255) of the colour.
inline ::testing::AssertionResult Near(Rgba p, Color c, int tolerance = 3) {
  auto ch = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  int r = ch(c.r), g = ch(c.g), b = ch(c.b);
  if (std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b)
                                       << ") is not within " << tolerance << " of (" << r << ", " << g << ", " << b
                                       << ")";
}

inline int Brightness(Rgba p) { return p.r + p.g + p.b; }
inline bool IsDark(Rgba p) { return Brightness(p) < 150; }

}  // namespace gltest
