#pragma once
// A headless notebook level for the notebook, keyboard and viewpoint tests: the game scene
// built in code (Game with its menus and kill counter, DataManager, ResourcesManager, the
// camera rig with a highlight renderer, a services root with sound and ads) and a map made
// from JSON in the test, holding the real player body and notebook prefabs, a floor and the
// people. The people's kill actions are RecordingActions: they note when they were run.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Scene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Highlighter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/GameTypes.h"
#include "game/frame/Cam.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/Menus.h"
#include "game/frame/PanController.h"
#include "game/frame/Player.h"
#include "game/frame/ResourcesManager.h"
#include "game/notebook/Book.h"
#include "game/notebook/BookAction.h"
#include "game/notebook/BookKeyboard.h"
#include "game/notebook/NotebookTypes.h"
#include "game/people/Character.h"
#include "game/people/CharacterInteraction.h"
#include "game/services/AdsManager.h"
#include "game/services/BNConfig.h"
#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"
#include "game/services/SoundManager.h"

namespace booktest {

// A kill action that only notes the game time of every Action() call.
class RecordingAction : public Brannoc::BookAction {
 public:
  std::vector<double> calls;
  void Action() override {
    BookAction::Action();
    calls.push_back(engine::Time::timeAsDouble());
  }
};

// One person of the test map: name, position and its actions (name, reward).
struct Person {
  std::string name;
  engine::Vector3 position;
  std::vector<std::pair<std::string, bool>> actions;
};

class NotebookScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Brannoc::RegisterGameTypes();
    Brannoc::RegisterNotebookTypes();
    engine::TypeRegistry::Instance().Component<RecordingAction>("RecordingAction").Base<Brannoc::BookAction>();
    engine::Resources::SetContentDir(DEADLINE_CONTENT);
    engine::LoadSettings();
    engine::Log::Clear();
    engine::ContentErrors::Clear();
    Brannoc::Player::killCount = 0;
    config = std::make_shared<Brannoc::Quillkit::BNConfig>();
    config->SoundEffect = true;
  }

  // The map: a floor, the player body at the origin looking along +z, and the people.
  static std::string MapJson(const std::vector<Person>& people) {
    nlohmann::json children = nlohmann::json::array();
    children.push_back({{"name", "Floor"},
                        {"layer", "Ground"},
                        {"position", {0, -0.5, 0}},
                        {"components", {{{"type", "BoxCollider"}, {"size", {40, 1, 40}}}}}});
    children.push_back({{"prefab", "Notebook/PlayerBody"}});
    int i = 0;
    for (const Person& p : people) {
      nlohmann::json actionRefs = nlohmann::json::array();
      nlohmann::json markers = nlohmann::json::array();
      for (size_t k = 0; k < p.actions.size(); ++k) {
        std::string marker = "Action" + std::to_string(k);
        actionRefs.push_back({{"ref", "Person" + std::to_string(i) + "/" + marker}});
        markers.push_back({{"name", marker},
                           {"components",
                            {{{"type", "RecordingAction"},
                              {"actionName", p.actions[k].first},
                              {"_isReward", p.actions[k].second},
                              {"_icon", "Sprites/Notebook/Icons/Skull"}}}}});
      }
      children.push_back({{"name", "Person" + std::to_string(i)},
                          {"layer", "Character"},
                          {"position", {p.position.x, p.position.y, p.position.z}},
                          {"components",
                           {{{"type", "CharacterInteraction"}, {"_name", p.name}, {"_actions", actionRefs}},
                            {{"type", "Highlighter"}},
                            {{"type", "CapsuleCollider"}, {"radius", 0.3}, {"height", 1.8}, {"center", {0, 0.9, 0}}}}},
                          {"children", markers}});
      ++i;
    }
    nlohmann::json root = {{"name", "TestMap"}, {"components", {{{"type", "Map"}}}}, {"children", children}};
    return root.dump();
  }

  // Builds the game scene; the map is instantiated by the game when it enters Home.
  void Build(const std::vector<Person>& people) {
    auto prefab = std::make_shared<engine::PrefabAsset>();
    prefab->path = "Tests/NotebookMap";
    ASSERT_TRUE(engine::ParseObject(nlohmann::json::parse(MapJson(people)), prefab->root, "test map", "", -1))
        << ContentErrorText();

    std::vector<std::unique_ptr<engine::GameObject>> roots;
    auto game = std::make_unique<engine::GameObject>("Game");
    gameComp = game->AddComponent<Brannoc::Game>();
    game->AddComponent<Brannoc::PanController>();
    roots.push_back(std::move(game));
    roots.push_back(Menus());

    auto dm = std::make_unique<engine::GameObject>("DataManager");
    dm->AddComponent<Brannoc::DataManager>();
    roots.push_back(std::move(dm));
    auto rm = std::make_unique<engine::GameObject>("ResourcesManager");
    resources = rm->AddComponent<Brannoc::ResourcesManager>();
    resources->mapLast = prefab;
    roots.push_back(std::move(rm));

    auto cam = std::make_unique<engine::GameObject>("Cam");
    Brannoc::Cam* rig = cam->AddComponent<Brannoc::Cam>();
    auto camObj = std::make_unique<engine::GameObject>("MainCamera");
    camObj->tag = "MainCamera";
    camera = camObj->AddComponent<engine::Camera>();
    highlight = camObj->AddComponent<engine::HighlightingRenderer>();
    highlight->blurIterations = 1;
    rig->bnCamera.Reset(camera);
    cam->AddChild(std::move(camObj));
    roots.push_back(std::move(cam));

    roots.push_back(Services());
    world.AttachRoots(std::move(roots));
    world.StepFrames(2);  // Game enters Home: the map is instantiated
    ASSERT_TRUE(gameComp->map) << ContentErrorText();
    map = gameComp->map.get();
    book = world.FindObjectOfType<Brannoc::Book>();
    keyboard = world.FindObjectOfType<Brannoc::BookKeyboard>();
    body = world.FindObjectOfType<Brannoc::Character>();
    player = world.FindObjectOfType<Brannoc::Player>();
    ASSERT_NE(book, nullptr);
    ASSERT_NE(keyboard, nullptr);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(engine::ContentErrors::Count(), 0) << ContentErrorText();
  }

  // Enters Playing and lets the notebook open.
  void Play() {
    gameComp->set_state(Brannoc::Game::States::Playing);
    world.StepSeconds(1.5);
    ASSERT_TRUE(book->isOpen);
  }

  Brannoc::CharacterInteraction* PersonAt(size_t i) const { return map->Characters.at(i).get(); }
  RecordingAction* ActionOf(size_t person, size_t k) const {
    return dynamic_cast<RecordingAction*>(PersonAt(person)->Actions().at(k).get());
  }

  // Chooses a target without the keyboard, then presses its k-th action button.
  void ChooseAndPress(size_t person, size_t k) {
    book->set_Interaction(PersonAt(person));
    book->ShowActions();
    world.StepFrames(1);
    Press(book->_actionButtons.at(k).button.get());
  }
  // A click on a button, as the event system delivers it.
  static void Press(engine::Button* b) { b->onClick.Raise(); }

  // Steps frame by frame until `done`, at most `maxSeconds`; returns the game time it took
  // (or -1 when it never happened).
  double SecondsUntil(const std::function<bool()>& done, double maxSeconds) {
    double start = world.time();
    while (world.time() - start <= maxSeconds) {
      if (done()) return world.time() - start;
      world.StepFrames(1);
    }
    return -1;
  }

  int Plays(const std::string& clip) const {
    int n = 0;
    for (const auto& e : const_cast<engine::World&>(world).System<engine::AudioSystem>().journal().entries())
      if (e.clip == clip && (e.event == "oneshot" || e.event == "play")) ++n;
    return n;
  }
  // Real time of the first play of `clip` (or of any clip starting with it), -1 when none.
  double FirstPlay(const std::string& prefix) const {
    for (const auto& e : const_cast<engine::World&>(world).System<engine::AudioSystem>().journal().entries())
      if (e.clip.rfind(prefix, 0) == 0 && (e.event == "oneshot" || e.event == "play")) return e.time;
    return -1;
  }

  engine::InputScript& Script() { return world.System<engine::InputScript>(); }
  bool Shown(const engine::Ref<engine::Button>& b) const { return b && b->gameObject()->activeInHierarchy(); }

  static std::string ContentErrorText() {
    std::string s;
    for (const auto& e : engine::ContentErrors::All()) s += e.Text() + "\n";
    return s;
  }

  static constexpr double kFrame = 1.0 / 60.0;

  engine::World world;
  std::shared_ptr<Brannoc::Quillkit::BNConfig> config;
  Brannoc::Game* gameComp = nullptr;
  Brannoc::ResourcesManager* resources = nullptr;
  Brannoc::Map* map = nullptr;
  Brannoc::Book* book = nullptr;
  Brannoc::BookKeyboard* keyboard = nullptr;
  Brannoc::Character* body = nullptr;
  Brannoc::Player* player = nullptr;
  Brannoc::UI_Killcount* killCounter = nullptr;
  engine::Camera* camera = nullptr;
  engine::HighlightingRenderer* highlight = nullptr;

 private:
  std::unique_ptr<engine::GameObject> Menus() {
    auto menus = std::make_unique<engine::GameObject>("Menus");
    Brannoc::Game* g = gameComp;
    g->menuHome.Reset(Menu<Brannoc::MenuHome>(*menus, "MenuHome"));
    Brannoc::MenuGame* inLevel = Menu<Brannoc::MenuGame>(*menus, "MenuGame");
    g->menuGame.Reset(inLevel);
    g->menuLose.Reset(Menu<Brannoc::MenuLose>(*menus, "MenuLose"));
    g->menuWin.Reset(Menu<Brannoc::MenuWin>(*menus, "MenuWin"));
    // The kill counter: a text and an image below it, on the in-level menu.
    auto counter = std::make_unique<engine::GameObject>("Killcount");
    counter->SetActive(false);
    killCounter = counter->AddComponent<Brannoc::UI_Killcount>();
    auto txt = std::make_unique<engine::GameObject>("Count");
    killText = txt->AddComponent<engine::Text>();
    counter->AddChild(std::move(txt));
    auto icon = std::make_unique<engine::GameObject>("Skull");
    icon->AddComponent<engine::Image>();
    counter->AddChild(std::move(icon));
    inLevel->uiKillcount.Reset(killCounter);
    inLevel->gameObject()->AddChild(std::move(counter));
    return menus;
  }

  template <class M>
  static M* Menu(engine::GameObject& parent, const char* name) {
    auto o = std::make_unique<engine::GameObject>(name);
    o->SetActive(false);
    auto* m = o->AddComponent<M>();
    parent.AddChild(std::move(o));
    return m;
  }

  std::unique_ptr<engine::GameObject> Services() {
    using namespace Brannoc::Quillkit;
    auto root = std::make_unique<engine::GameObject>("BNManager");
    BNManager* bn = root->AddComponent<BNManager>();
    bn->bnConfig = config;
    auto child = [&](auto* tag, const char* name) {
      using T = std::remove_pointer_t<decltype(tag)>;
      auto o = std::make_unique<engine::GameObject>(name);
      T* c = o->AddComponent<T>();
      root->AddChild(std::move(o));
      return c;
    };
    child(static_cast<BNDataManager*>(nullptr), "BNDataManager");
    child(static_cast<AdsManager*>(nullptr), "AdsManager");
    bn->soundManager.Reset(child(static_cast<SoundManager*>(nullptr), "SoundManager"));
    return root;
  }

 protected:
  engine::Text* killText = nullptr;
};

}  // namespace booktest
