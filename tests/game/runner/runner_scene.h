#pragma once
// A headless game scene (tests/game/frame/GameFixture.h) with one runner character built in code:
//   Runner (CharacterRun)
//     MeshPivot          <- child 0: the models
//       Model0..ModelN-1 (each with an animator)
//     Canvas             <- _canvas, local y 1.5
//       Bar (Image, filled)  <- _iFillBar
//     Wings              <- _wings
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "game/minigames/runner/CharacterRun.h"
#include "tests/game/frame/GameFixture.h"

namespace test {

class RunnerScene : public GameFixture {
 protected:
  struct Options {
    int levels = 2;
    int models = 3;
    bool bar = true;
    bool pivot = true;
  };

  void SetUp() override {
    GameFixture::SetUp();
    BuildScene({"A"});
    world.StepFrames(1);  // Home: the fixture map is loaded
  }

  Brannoc::CharacterRun* MakeRunner(const Options& o) {
    auto root = std::make_unique<engine::GameObject>("Runner");
    auto* run = root->AddComponent<Brannoc::CharacterRun>();
    if (o.pivot) {
      auto pivot = std::make_unique<engine::GameObject>("MeshPivot");
      for (int i = 0; i < o.models; ++i) {
        auto model = std::make_unique<engine::GameObject>("Model" + std::to_string(i));
        model->AddComponent<engine::Animator>();
        pivot->AddChild(std::move(model));
      }
      root->AddChild(std::move(pivot));
    }
    auto canvas = std::make_unique<engine::GameObject>("Canvas");
    canvas->transform()->set_localPosition({0, 1.5f, 0});
    if (o.bar) {
      auto bar = std::make_unique<engine::GameObject>("Bar");
      auto* img = bar->AddComponent<engine::Image>();
      img->type = engine::ImageType::Filled;
      run->_iFillBar.Reset(img);
      canvas->AddChild(std::move(bar));
    }
    run->_canvas.Reset(canvas.get());
    root->AddChild(std::move(canvas));
    auto wings = std::make_unique<engine::GameObject>("Wings");
    run->_wings.Reset(wings.get());
    root->AddChild(std::move(wings));
    for (int i = 0; i < o.levels; ++i) {
      Brannoc::CharacterRun::Level l;
      l.speed = 0.5f * static_cast<float>(i + 1);
      l.scale = 0.25f * static_cast<float>(i + 1);
      l.fillColor = engine::Color(0, 0, 1.0f / static_cast<float>(i + 1), 1);
      run->_levels.push_back(l);
    }
    world.Attach(std::move(root));
    world.StepFrames(1);  // its start
    return run;
  }

  void Play() {
    gameComp->set_state(Brannoc::Game::States::Playing);
    world.StepFrames(1);
  }

  // An object the runner can touch: tagged, with a trigger collider.
  engine::GameObject* Thing(const std::string& name, const std::string& tag) {
    engine::GameObject* g = world.CreateGameObject(name);
    g->tag = tag;
    g->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
    world.StepFrames(1);
    return g;
  }

  void Touch(Brannoc::CharacterRun* run, engine::GameObject* other) {
    run->OnTriggerEnter(other->GetComponent<engine::Collider>());
  }

  // Lets the bar's tween and what it triggers finish.
  void Settle() { world.StepSeconds(0.2); }

  float Fill(Brannoc::CharacterRun* run) const { return run->fill(); }

  // Index of the only active model, -1 for none, -2 for several.
  static int ActiveModel(Brannoc::CharacterRun* run) {
    int found = -1;
    engine::GameObject* pivot = run->meshPivot();
    for (int i = 0; i < pivot->childCount(); ++i)
      if (pivot->GetChild(i)->activeSelf()) found = found == -1 ? i : -2;
    return found;
  }
};

}  // namespace test
