#pragma once
// A headless notebook scene built in code: Game (with the menus left out), DataManager, the level
// loader, the camera rig with its camera, and the services root with a sound manager whose
// sounds are journaled. A level is either a real map of the content folder or a small level
// written inline in a test; it is handed to the loader before Game's first frame, so Home
// instantiates it under Game as it would any map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Scene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/frame/Cam.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/Player.h"
#include "game/frame/ResourcesManager.h"
#include "game/notebook/BookAction.h"
#include "game/people/CharacterInteraction.h"
#include "game/people/CharacterRagdoll.h"
#include "game/services/BNConfig.h"
#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"
#include "game/services/SoundManager.h"

namespace test {

using Brannoc::CharacterInteraction;
using States = Brannoc::Game::States;

class NotebookScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Brannoc::RegisterGameTypes();
    engine::Resources::SetContentDir(DEADLINE_CONTENT);
    engine::LoadSettings();
    engine::Log::Clear();
    Brannoc::Player::killCount = 0;
  }

  // A level written in the test: an OBJECT (see Prefab.h) whose root carries a Map.
  static std::shared_ptr<engine::PrefabAsset> InlineLevel(const std::string& json) {
    auto asset = std::make_shared<engine::PrefabAsset>();
    asset->path = "Inline/Level";
    if (!engine::ParseObject(engine::Json::parse(json), asset->root, "inline level", "", -1)) return nullptr;
    return asset;
  }

  // Builds the scene around `level` and runs two frames: Game enters Home and the level loads,
  // then the level's components start.
  void Build(std::shared_ptr<engine::PrefabAsset> level) {
    ASSERT_TRUE(level) << "the level does not parse";
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    auto gameObj = std::make_unique<engine::GameObject>("Game");
    game = gameObj->AddComponent<Brannoc::Game>();
    roots.push_back(std::move(gameObj));
    auto dm = std::make_unique<engine::GameObject>("DataManager");
    dm->AddComponent<Brannoc::DataManager>();
    roots.push_back(std::move(dm));
    auto rm = std::make_unique<engine::GameObject>("ResourcesManager");
    rm->AddComponent<Brannoc::ResourcesManager>()->mapLast = level;
    roots.push_back(std::move(rm));
    auto cam = std::make_unique<engine::GameObject>("Cam");
    auto* rig = cam->AddComponent<Brannoc::Cam>();
    auto camObj = std::make_unique<engine::GameObject>("MainCamera");
    camObj->tag = "MainCamera";
    camObj->transform()->set_position({0, 1.5f, 0});
    rig->bnCamera.Reset(camObj->AddComponent<engine::Camera>());
    cam->AddChild(std::move(camObj));
    roots.push_back(std::move(cam));
    roots.push_back(ServicesRoot());
    world.AttachRoots(std::move(roots));
    world.StepFrames(2);
  }
  void BuildMap(const std::string& path) { Build(engine::Resources::Load<engine::PrefabAsset>(path)); }
  void BuildInline(const std::string& json) { Build(InlineLevel(json)); }

  // Pieces of inline levels. A person of the content's person prefab at (x, 0, z), facing the
  // player at the origin, with the names of its action markers (objects "Actions/<marker>").
  static std::string PersonJson(const std::string& name, float x, float z, std::vector<std::string> actions = {},
                                const std::string& extra = "") {
    std::string refs;
    for (const auto& a : actions) refs += std::string(refs.empty() ? "" : ", ") + "{\"ref\": \"Actions/" + a + "\"}";
    return engine::Str("{\"prefab\": \"Notebook/People/Person\", \"name\": \"", name, "\", \"position\": [", x, ", 0, ",
                       z, "], \"rotation\": [0, 180, 0], \"overrides\": [{\"path\": \"\", ",
                       "\"type\": \"CharacterInteraction\", \"_name\": \"", name, "\", \"_actions\": [", refs, "]",
                       extra, "}]}");
  }
  // A level with a ground, the given people, action markers and props (each a list of OBJECTs).
  static std::string LevelJson(const std::vector<std::string>& people, const std::vector<std::string>& actions = {},
                               const std::vector<std::string>& props = {}) {
    auto join = [](const std::vector<std::string>& v) {
      std::string out;
      for (const auto& e : v) out += (out.empty() ? "" : ", ") + e;
      return out;
    };
    return "{\"name\": \"Level\", \"components\": [{\"type\": \"Map\"}], \"children\": ["
           "{\"name\": \"Ground\", \"layer\": \"Ground\", \"position\": [0, -0.05, 0], \"scale\": [60, 0.1, 60], "
           "\"components\": [{\"type\": \"BoxCollider\"}]}, "
           "{\"name\": \"People\", \"children\": [" +
           join(people) +
           "]}, "
           "{\"name\": \"Actions\", \"children\": [" +
           join(actions) +
           "]}, "
           "{\"name\": \"Props\", \"children\": [" +
           join(props) + "]}]}";
  }
  // An action marker: a "Visual" first child and the action component given as JSON members.
  static std::string MarkerJson(const std::string& name, const std::string& component) {
    return "{\"name\": \"" + name + "\", \"position\": [0, 2.5, 3], \"components\": [{" + component +
           "}], \"children\": [{\"name\": \"Visual\"}]}";
  }

  Brannoc::Map* map() const { return game ? game->map.get() : nullptr; }

  // The n-th person of the map's list bearing `name`.
  CharacterInteraction* Person(const std::string& name, int nth = 0) const {
    if (!map()) return nullptr;
    for (const auto& c : map()->Characters)
      if (c && c->Name() == name && nth-- == 0) return c.get();
    return nullptr;
  }
  // The action of `person` named `actionName`.
  template <class T = Brannoc::BookAction>
  static T* ActionOf(CharacterInteraction* person, const std::string& actionName) {
    if (!person) return nullptr;
    for (const auto& a : person->Actions())
      if (a && a->ActionName() == actionName) return dynamic_cast<T*>(a.get());
    return nullptr;
  }
  static Brannoc::CharacterRagdoll* Ragdoll(CharacterInteraction* person) {
    return person ? person->GetComponent<Brannoc::CharacterRagdoll>() : nullptr;
  }

  void Play() { game->set_state(States::Playing); }

  // Sounds started since the scene was built (one-shots and plays), by clip name.
  int Plays(const std::string& clip) {
    int n = 0;
    for (const auto& e : world.System<engine::AudioSystem>().journal().entries())
      if (e.clip == clip && (e.event == "oneshot" || e.event == "play")) ++n;
    return n;
  }
  // Sounds whose clip name starts with `prefix`.
  int PlaysStartingWith(const std::string& prefix) {
    int n = 0;
    for (const auto& e : world.System<engine::AudioSystem>().journal().entries())
      if (e.clip.rfind(prefix, 0) == 0 && (e.event == "oneshot" || e.event == "play")) ++n;
    return n;
  }

  engine::World world;
  Brannoc::Game* game = nullptr;

 private:
  static std::unique_ptr<engine::GameObject> ServicesRoot() {
    auto root = std::make_unique<engine::GameObject>("BNManager");
    auto* bn = root->AddComponent<Brannoc::Quillkit::BNManager>();
    auto config = std::make_shared<Brannoc::Quillkit::BNConfig>();
    config->SoundEffect = true;
    bn->bnConfig = config;
    for (const char* name : {"BNDataManager", "SoundManager"}) {
      auto o = std::make_unique<engine::GameObject>(name);
      if (std::string(name) == "BNDataManager")
        o->AddComponent<Brannoc::Quillkit::BNDataManager>();
      else
        o->AddComponent<Brannoc::Quillkit::SoundManager>();
      root->AddChild(std::move(o));
    }
    return root;
  }
};

}  // namespace test
