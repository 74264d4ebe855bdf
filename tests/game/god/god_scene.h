#pragma once
// A headless game scene (tests/game/frame/GameFixture.h) with a god level built in code under
// the loaded map:
//   MainCamera   the main camera at (0, 30, 4), looking straight down (a touch's ray falls on a
//                walker from above, so the dead never hide the living)
//   God          DeathGod at (0, 0, -8) facing +z, one death ("die_fall", ragdoll 0.4 s later)
//     Book       the notebook (optional): a name page with a line template, a hand animator
//   Bar, Name    the score bar (filled image) and the hunted name's text
//   Wall         scenery: a box collider at (0, 1, -6), no walker on it; nothing lies below the
//                point (0, 0, -11) (no ground)
//   Guy<n>       walkers at x = 2.5n - 5 (n from 0), z = 0, facing +z: capsule, Guy, CharacterRagdoll,
//                an animator with the walkers' triggers, and a label (canvas with a text)
// The score pop-up template is a root object of the scene (not under the map), so the pop-ups
// the god makes are the map's children named "ScorePopup".
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ControllerLoader.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/god/DeathGod.h"
#include "game/minigames/god/Guy.h"
#include "game/notebook/Book.h"
#include "game/people/CharacterRagdoll.h"
#include "tests/game/frame/GameFixture.h"

namespace test {

struct GuySpec {
  std::string name = "John";
  bool target = false;
  bool label = true;
  bool startGuy = false;
};

class GodScene : public GameFixture {
 public:
  struct Options {
    std::vector<GuySpec> guys;
    bool book = true;
    bool deaths = true;
    int winScore = 10;
    int abWinScore = 3;
  };

 protected:
  void SetUp() override {
    GameFixture::SetUp();
    BuildScene({"A"});
    world.StepFrames(1);  // Home: the fixture map is loaded
  }

  static std::shared_ptr<engine::AnimatorController> WalkerController() {
    // Any state goes to the state named after each trigger.
    engine::Json params = engine::Json::array(), states = engine::Json::array(), transitions = engine::Json::array();
    states.push_back({{"name", "Idle"}, {"length", 1}, {"loop", true}});
    for (const char* t : {"idle_up", "walk", "run", "die_fall", "die_burn"}) {
      params.push_back({{"name", t}, {"type", "trigger"}});
      states.push_back({{"name", t}, {"length", 1}, {"loop", true}});
      transitions.push_back({{"from", "Any"}, {"to", t}, {"conditions", {{{"param", t}, {"mode", "If"}}}}});
    }
    engine::Json controller = {{"kind", "controller"},
                               {"parameters", params},
                               {"layers",
                                {{{"name", "Base"},
                                  {"weight", 1},
                                  {"defaultState", "Idle"},
                                  {"states", states},
                                  {"transitions", transitions}}}}};
    return engine::ParseAnimatorController(controller, "inline controller", "Inline/Walker");
  }

  engine::GameObject* MapObject() const { return gameComp->map->gameObject(); }

  template <class T>
  T* Add(const char* name, engine::GameObject* parent, const engine::Vector3& at = {}) {
    auto o = std::make_unique<engine::GameObject>(name);
    o->transform()->set_localPosition(at);
    T* c = o->AddComponent<T>();
    parent->AddChild(std::move(o));
    return c;
  }

  void Build(const Options& o) {
    engine::GameObject* map = MapObject();
    auto camObject = std::make_unique<engine::GameObject>("MainCamera");
    camObject->tag = "MainCamera";
    camObject->transform()->set_position({0, 30, 4});
    camObject->transform()->set_eulerAngles({90, 0, 0});
    camera = camObject->AddComponent<engine::Camera>();
    world.Attach(std::move(camObject), map);

    auto wall = std::make_unique<engine::GameObject>("Wall");
    wall->transform()->set_position({0, 1, -6});
    wall->AddComponent<engine::BoxCollider>()->set_size({4, 2, 1});
    world.Attach(std::move(wall), map);

    auto popup = std::make_unique<engine::GameObject>("ScorePopup");
    popup->transform()->set_position({0, -50, 0});
    Add<engine::Text>("Text", popup.get());
    popupTemplate = popup.get();
    world.Attach(std::move(popup));

    auto godObject = std::make_unique<engine::GameObject>("God");
    godObject->transform()->set_position({0, 0, -8});
    god = godObject->AddComponent<Brannoc::GodGame::DeathGod>();
    god->_winScore = o.winScore;
    god->_abWinScore = o.abWinScore;
    if (o.deaths) god->_deaths.push_back({"Fall", "die_fall", 0.4f});
    god->_scoreTemplate.object.Reset(popupTemplate);
    bar = Add<engine::Image>("Bar", godObject.get());
    nameText = Add<engine::Text>("Name", godObject.get());
    god->_fillBar.Reset(bar);
    god->_nameText.Reset(nameText);
    if (o.book) {
      auto bookObject = std::make_unique<engine::GameObject>("Book");
      book = bookObject->AddComponent<Brannoc::Book>();
      hand = Add<engine::Animator>("Hand", bookObject.get());
      book->_handAnim.Reset(hand);
      book->_namePage.container.Reset(
          bookObject->AddChild(std::make_unique<engine::GameObject>("NamePage"))->transform());
      auto line = std::make_unique<engine::GameObject>("Line");
      line->AddComponent<engine::Image>();
      Add<engine::Text>("Text", line.get());
      line->SetActive(false);
      book->_pfTxt.object.Reset(line.get());
      bookObject->AddChild(std::move(line));
      godObject->AddChild(std::move(bookObject));
    }
    world.Attach(std::move(godObject), map);

    for (size_t i = 0; i < o.guys.size(); ++i) {
      const GuySpec& s = o.guys[i];
      auto g = std::make_unique<engine::GameObject>("Guy" + std::to_string(i));
      g->transform()->set_position({2.5f * static_cast<float>(i) - 5, 0, 0});
      auto* capsule = g->AddComponent<engine::CapsuleCollider>();
      capsule->set_radius(0.5f);
      capsule->set_height(2);
      capsule->set_center({0, 1, 0});
      g->AddComponent<engine::Animator>()->controller = WalkerController();
      auto* guy = g->AddComponent<Brannoc::GodGame::Guy>();
      guy->_name = s.name;
      guy->_isTarget = s.target;
      guy->_isStartGuy = s.startGuy;
      g->AddComponent<Brannoc::CharacterRagdoll>();
      if (s.label) {
        auto label = std::make_unique<engine::GameObject>("Label");
        label->transform()->set_localPosition({0, 2.5f, 0});
        label->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
        Add<engine::Text>("Text", label.get())->text = s.name;
        g->AddChild(std::move(label));
      }
      guys.push_back(guy);
      world.Attach(std::move(g), map);
    }
    gameComp->GetComponent<Brannoc::PanController>()->Reset();
    world.StepFrames(1);  // their starts
  }

  // Enters Playing and notes the moment.
  void Play() {
    gameComp->set_state(Brannoc::Game::States::Playing);
    start = engine::Time::time();
  }
  double Now() const { return engine::Time::time() - start; }
  void StepTo(double seconds) {
    while (Now() < seconds - 1e-6) world.StepFrames(1);
  }
  void StepFor(double seconds) {
    double until = engine::Time::time() + seconds;
    while (engine::Time::time() < until - 1e-6) world.StepFrames(1);
  }

  // A finger down on the screen point of `world` (plus a one-pixel move: the pan begins with
  // the first movement), then lifted.
  void TouchAt(const engine::Vector3& worldPoint) {
    engine::Vector3 p = camera->WorldToScreenPoint(worldPoint);
    auto& script = world.System<engine::InputScript>();
    script.Press({p.x, p.y});
    script.Move({p.x + 1, p.y});
    world.StepFrames(1);
    script.Release();
    world.StepFrames(1);
  }
  void TouchNothing() { TouchAt({0, 0, -11}); }
  void TouchWall() { TouchAt({0, 1, -6}); }
  // Touches the middle of a walker's body.
  void Touch(const Brannoc::GodGame::Guy* guy) { TouchAt(guy->transform()->position() + engine::Vector3{0, 1, 0}); }

  std::vector<engine::GameObject*> Popups() const {
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < MapObject()->transform()->childCount(); ++i) {
      engine::GameObject* c = MapObject()->transform()->GetChild(i)->gameObject();
      if (c->name.rfind("ScorePopup", 0) == 0) out.push_back(c);
    }
    return out;
  }

  engine::Camera* camera = nullptr;
  engine::GameObject* popupTemplate = nullptr;
  Brannoc::GodGame::DeathGod* god = nullptr;
  Brannoc::Book* book = nullptr;
  engine::Animator* hand = nullptr;
  engine::Image* bar = nullptr;
  engine::Text* nameText = nullptr;
  std::vector<Brannoc::GodGame::Guy*> guys;
  double start = 0;
};

}  // namespace test
