#pragma once
// Shared bits of the animator tests: controllers from inline JSON, an animated object, and
// event receivers registered with the reflection registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ControllerLoader.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Reflection.h"
#include "engine/core/Engine.h"

namespace animtest {

inline std::shared_ptr<engine::AnimatorController> Controller(const std::string& json) {
  engine::ContentErrors::Clear();
  auto c = engine::ParseAnimatorController(engine::Json::parse(json), "test.json", "Test/Controller");
  EXPECT_TRUE(c) << json;
  return c;
}

// Records the animation events it receives, with the frame they came in.
class Receiver : public engine::Component {
 public:
  std::vector<std::string> got;
  static inline int total = 0;  // events received by every receiver (outlives destroyed ones)
  void Note(const char* what) {
    ++total;
    got.push_back(std::string(what) + "@" + std::to_string(engine::Time::frameCount()));
  }
  void Footstep() { Note("Footstep"); }
  void OnClose() { Note("OnClose"); }
  void Start() { Note("Start"); }
};

// Has no animation methods.
class Bystander : public engine::Component {};

inline void RegisterTestTypes() {
  engine::RegisterAnimTypes();
  engine::TypeRegistry::Instance()
      .Component<Receiver>("AnimTestReceiver")
      .Method("Footstep", &Receiver::Footstep)
      .Method("OnClose", &Receiver::OnClose)
      .Method("Start", &Receiver::Start);
  engine::TypeRegistry::Instance().Component<Bystander>("AnimTestBystander");
}

struct Rig {
  engine::World world;
  engine::GameObject* go;
  engine::Animator* anim;
  Receiver* receiver;
  explicit Rig(const std::string& controllerJson) {
    RegisterTestTypes();
    go = world.CreateGameObject("body");
    receiver = go->AddComponent<Receiver>();
    anim = go->AddComponent<engine::Animator>();
    anim->controller = Controller(controllerJson);
  }
  std::string State(int layer = 0) const { return anim->GetCurrentStateName(layer); }
};

}  // namespace animtest
