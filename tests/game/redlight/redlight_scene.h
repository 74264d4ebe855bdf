#pragma once
// A headless game scene (tests/game/frame/GameFixture.h) with a red-light race built in code
// under the loaded map:
//   Ground        static box, its top at y = 0
//   Runner        SRPlayer, Joystick, Rigidbody (rotation frozen), capsule standing at y = 1
//     Animated    Animator with the runners' parameters
//     Ragdoll     inactive, one box collider
//   Demon         SRDemon at z = 30, facing the runners (-z)
//     Neck        the head (optional)
//     Model       Animator with "Happy" and "Sad"; its events count them (HappyCounter)
//     Cone        LineOfSight with its mesh
//     Stop, Go    the signs
//     Count       Text (optional)
//   Finish        trigger box tagged "End" (optional, at finishZ)
//   AI<n>         SRAI runners at x = 2n + 3 heading for a target at z = 25
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ControllerLoader.h"
#include "engine/assets/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/frame/Joystick.h"
#include "game/frame/LineOfSight.h"
#include "game/minigames/redlight/SRAI.h"
#include "game/minigames/redlight/SRDemon.h"
#include "game/minigames/redlight/SRPlayer.h"
#include "tests/game/frame/GameFixture.h"

namespace test {

// Counts the watcher's "Happy" and "Sad" through the animation events of its model.
class HappyCounter : public engine::Component {
 public:
  int happy = 0, sad = 0;
  void OnHappy() { ++happy; }
  void OnSad() { ++sad; }
};

class RedlightScene : public GameFixture {
 public:
  struct Options {
    bool neck = true;
    bool countText = true;
    bool player = true;
    bool finish = false;
    float finishZ = 20;
    float playerY = 1;
    int computers = 0;
  };

 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::TypeRegistry::Instance()
        .Component<HappyCounter>("RedlightTest.HappyCounter")
        .Method("OnHappy", &HappyCounter::OnHappy)
        .Method("OnSad", &HappyCounter::OnSad);
    BuildScene({"A"});
    world.StepFrames(1);  // Home: the fixture map is loaded
  }

  static std::shared_ptr<engine::AnimatorController> Controller() {
    // Any state goes to "Happy" / "Sad" on its trigger; each of those states calls back at 0.01 s.
    return engine::ParseAnimatorController(engine::Json::parse(R"({"kind": "controller",
        "parameters": [{"name": "Happy", "type": "trigger"}, {"name": "Sad", "type": "trigger"},
                       {"name": "Run", "type": "bool"}, {"name": "Fall", "type": "trigger"},
                       {"name": "Dance", "type": "trigger"}],
        "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
          "states": [{"name": "Idle", "length": 1, "loop": true},
                     {"name": "Happy", "length": 1, "events": [{"time": 0.01, "method": "OnHappy"}]},
                     {"name": "Sad", "length": 1, "events": [{"time": 0.01, "method": "OnSad"}]}],
          "transitions": [
            {"from": "Any", "to": "Happy", "conditions": [{"param": "Happy", "mode": "If"}], "canTransitionToSelf": true},
            {"from": "Any", "to": "Sad", "conditions": [{"param": "Sad", "mode": "If"}], "canTransitionToSelf": true}]}]})"),
                                           "inline controller", "Inline/Redlight");
  }

  engine::GameObject* MapObject() const { return gameComp->map->gameObject(); }

  void Build(const Options& o) {
    engine::GameObject* map = MapObject();
    auto ground = std::make_unique<engine::GameObject>("Ground");
    ground->transform()->set_position({0, -0.5f, 10});
    ground->AddComponent<engine::BoxCollider>()->set_size({60, 1, 80});
    world.Attach(std::move(ground), map);

    if (o.player) {
      auto runner = std::make_unique<engine::GameObject>("Runner");
      runner->transform()->set_position({0, o.playerY, 0});
      auto* body = runner->AddComponent<engine::CapsuleCollider>();
      body->set_radius(0.5f);
      body->set_height(2);
      auto* rb = runner->AddComponent<engine::Rigidbody>();
      rb->set_constraints(engine::kFreezeRotation);
      runner->AddComponent<Brannoc::Joystick>();
      auto* p = runner->AddComponent<Brannoc::SRPlayer>();
      auto animated = std::make_unique<engine::GameObject>("Animated");
      animated->AddComponent<engine::Animator>()->controller = Controller();
      p->_animated.Reset(animated.get());
      runner->AddChild(std::move(animated));
      auto ragdoll = std::make_unique<engine::GameObject>("Ragdoll");
      ragdoll->AddComponent<engine::BoxCollider>();
      p->_ragdoll.Reset(ragdoll.get());
      runner->AddChild(std::move(ragdoll));
      p->_ragdoll->SetActive(false);
      player = p;
      world.Attach(std::move(runner), map);
      gameComp->map->playerColSolarGame.Reset(body);
    }

    auto demonObject = std::make_unique<engine::GameObject>("Demon");
    demonObject->transform()->set_position({0, 0, 30});
    demonObject->transform()->set_eulerAngles({0, 180, 0});
    auto* d = demonObject->AddComponent<Brannoc::SRDemon>();
    if (o.neck) {
      auto neck = std::make_unique<engine::GameObject>("Neck");
      neck->transform()->set_localPosition({0, 2, 0});
      d->_neck.Reset(neck->transform());
      demonObject->AddChild(std::move(neck));
    }
    auto model = std::make_unique<engine::GameObject>("Model");
    model->AddComponent<engine::Animator>()->controller = Controller();
    counter = model->AddComponent<HappyCounter>();
    demonObject->AddChild(std::move(model));
    auto cone = std::make_unique<engine::GameObject>("Cone");
    cone->AddComponent<engine::MeshFilter>();
    cone->AddComponent<engine::MeshRenderer>();
    d->_lineOfSight.Reset(cone->AddComponent<Brannoc::LineOfSight>());
    cone->SetActive(false);  // the watcher shows it
    demonObject->AddChild(std::move(cone));
    for (const char* sign : {"Stop", "Go"}) {
      auto s = std::make_unique<engine::GameObject>(sign);
      (std::string(sign) == "Stop" ? d->_stop : d->_go).Reset(s.get());
      demonObject->AddChild(std::move(s));
    }
    if (o.countText) {
      auto text = std::make_unique<engine::GameObject>("Count");
      d->_tCount.Reset(text->AddComponent<engine::Text>());
      demonObject->AddChild(std::move(text));
    }
    demon = d;
    world.Attach(std::move(demonObject), map);

    if (o.finish) {
      auto finish = std::make_unique<engine::GameObject>("Finish");
      finish->tag = "End";
      finish->transform()->set_position({0, 1, o.finishZ});
      auto* box = finish->AddComponent<engine::BoxCollider>();
      box->set_size({4, 2, 1});
      box->set_isTrigger(true);
      world.Attach(std::move(finish), map);
    }

    for (int i = 0; i < o.computers; ++i) {
      auto ai = std::make_unique<engine::GameObject>("AI" + std::to_string(i));
      const float x = 2.0f * static_cast<float>(i) + 3;
      ai->transform()->set_position({x, 1, 0});
      auto* capsule = ai->AddComponent<engine::CapsuleCollider>();
      capsule->set_radius(0.5f);
      capsule->set_height(2);
      ai->AddComponent<engine::Rigidbody>()->set_constraints(engine::kFreezeRotation);
      auto* c = ai->AddComponent<Brannoc::SRAI>();
      auto animated = std::make_unique<engine::GameObject>("Animated");
      animated->AddComponent<engine::Animator>()->controller = Controller();
      c->_animatedChar.Reset(animated.get());
      ai->AddChild(std::move(animated));
      auto ragdoll = std::make_unique<engine::GameObject>("Ragdoll");
      ragdoll->AddComponent<engine::BoxCollider>();
      ragdoll->AddChild(std::make_unique<engine::GameObject>("Limb"))->AddComponent<engine::BoxCollider>();
      c->_ragdoll.Reset(ragdoll.get());
      ai->AddChild(std::move(ragdoll));
      auto target = std::make_unique<engine::GameObject>("Target" + std::to_string(i));
      target->transform()->set_position({x, 1, 25});
      c->_targetPos.Reset(target->transform());
      world.Attach(std::move(target), map);
      computers.push_back(c);
      world.Attach(std::move(ai), map);
    }
    if (beforeStart) beforeStart(demon, computers.empty() ? nullptr : computers.front());
    world.StepFrames(1);  // their starts
  }

  // Runs in Build once everything is attached and created, before the first frame starts it.
  std::function<void(Brannoc::SRDemon*, Brannoc::SRAI*)> beforeStart;

  // Enters Playing and notes the moment, so times below count from there.
  void Play() {
    gameComp->set_state(Brannoc::Game::States::Playing);
    start = engine::Time::time();
  }
  double Now() const { return engine::Time::time() - start; }
  // Steps until `seconds` after Play.
  void StepTo(double seconds) {
    while (Now() < seconds - 1e-6) world.StepFrames(1);
  }

  Brannoc::SRPlayer* player = nullptr;
  Brannoc::SRDemon* demon = nullptr;
  HappyCounter* counter = nullptr;
  std::vector<Brannoc::SRAI*> computers;
  double start = 0;
};

}  // namespace test
