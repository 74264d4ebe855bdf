#pragma once
// A headless game scene (tests/game/frame/GameFixture.h) with a souls map built from JSON, so
// the map is read through the registered field names as content would be:
//   Souls (MapSoulGame, menuSoulGame -> Menu)
//     Launcher (SoulLauncher at the origin, looking along +z; soul: a code-built prefab)
//       Launch              <- tLaunch, local (0, -0.5, 1)
//       Camera (Camera, tagged MainCamera)
//     Menu (MenuSoulGame)
//       Right, Left         <- the indicators (inactive)
//     Demon0..N-1 (Demon or FlyingDemon, a trigger sphere of radius 1)
//       Mouth               <- tSuck, local (0, 0.5, 0)
//       Bar (FillBar): Fill, BG, Over, Done (Images)
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/minigames/souls/Demon.h"
#include "game/minigames/souls/FillBar.h"
#include "game/minigames/souls/MapSoulGame.h"
#include "game/minigames/souls/MenuSoulGame.h"
#include "game/minigames/souls/Soul.h"
#include "game/minigames/souls/SoulLauncher.h"
#include "tests/game/frame/GameFixture.h"

namespace test {

using nlohmann::json;

struct DemonSpec {
  engine::Vector3 at{0, 0, 10};
  float required = 1;
  float patience = 5;
  float speed = 1;
  float range = 1;
  bool flying = false;
  bool activeByDefault = true;
};

class SoulsScene : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Layers::SetNames(
        {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Player", "Projectile"});
    BuildScene({"A"});
    world.StepFrames(1);  // Home: the fixture map is loaded
  }

  static json Vec(const engine::Vector3& v) { return json::array({v.x, v.y, v.z}); }
  static json RefTo(const std::string& path) { return json{{"ref", path}}; }

  static json DemonJson(const std::string& name, const DemonSpec& d) {
    const std::string p = name + "/";
    json images = json::array();
    for (const char* n : {"Fill", "BG", "Over", "Done"})
      images.push_back({{"name", n}, {"active", std::string(n) != "Done"}, {"components", {{{"type", "Image"}}}}});
    return {{"name", name},
            {"position", Vec(d.at)},
            {"components",
             {{{"type", d.flying ? "FlyingDemon" : "Demon"},
               {"tSuck", RefTo(p + "Mouth")},
               {"fillBar", RefTo(p + "Bar")},
               {"rangeLoose", d.range},
               {"nbSoulsRequired", d.required},
               {"patience", d.patience},
               {"speed", d.speed},
               {"isActivatedByDefault", d.activeByDefault}},
              {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1}}}},
            {"children",
             {{{"name", "Mouth"}, {"position", {0, 0.5, 0}}},
              {{"name", "Bar"},
               {"components",
                {{{"type", "FillBar"},
                  {"iFill", RefTo(p + "Bar/Fill")},
                  {"iFillBG", RefTo(p + "Bar/BG")},
                  {"iOverlay", RefTo(p + "Bar/Over")},
                  {"iComplete", RefTo(p + "Bar/Done")}}}},
               {"children", images}}}}};
  }

  static json MapJson(const std::vector<DemonSpec>& demons) {
    json children = json::array();
    children.push_back(
        {{"name", "Launcher"},
         {"components",
          {{{"type", "SoulLauncher"}, {"tLaunch", RefTo("Launcher/Launch")}, {"launchForce", 10}, {"fireRate", 0}}}},
         {"children",
          {{{"name", "Launch"}, {"position", {0, -0.5, 1}}},
           {{"name", "Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}}}}});
    children.push_back({{"name", "Menu"},
                        {"components",
                         {{{"type", "MenuSoulGame"},
                           {"rightTargetIndicator", RefTo("Menu/Right")},
                           {"leftTargetIndicator", RefTo("Menu/Left")}}}},
                        {"children", {{{"name", "Right"}, {"active", false}}, {{"name", "Left"}, {"active", false}}}}});
    for (size_t i = 0; i < demons.size(); ++i) children.push_back(DemonJson("Demon" + std::to_string(i), demons[i]));
    return {{"name", "Souls"},
            {"components", {{{"type", "MapSoulGame"}, {"menuSoulGame", RefTo("Menu")}}}},
            {"children", children}};
  }

  static std::shared_ptr<engine::PrefabAsset> Prefab(const json& j, const char* name) {
    auto asset = std::make_shared<engine::PrefabAsset>();
    asset->path = name;
    EXPECT_TRUE(engine::ParseObject(j, asset->root, name, "", -1)) << j.dump();
    return asset;
  }

  // A soul without gravity: a body and a small solid sphere.
  static json SoulJson() {
    return {{"name", "Soul"},
            {"layer", "Default"},
            {"components",
             {{{"type", "Soul"}},
              {{"type", "Rigidbody"}, {"useGravity", false}},
              {{"type", "SphereCollider"}, {"radius", 0.1}}}}};
  }

  // Replaces the fixture's map by a souls map with these demons (created inside this call; the
  // map's first check and the components' starts come with the next frame).
  Brannoc::SoulsGame::MapSoulGame* MakeMap(const std::vector<DemonSpec>& demons) {
    if (gameComp->map) world.Destroy(gameComp->map->gameObject());
    mapAsset = Prefab(MapJson(demons), "souls map");
    engine::GameObject* root = engine::Instantiate(*mapAsset);
    EXPECT_TRUE(root);
    auto* map = root ? root->GetComponent<Brannoc::SoulsGame::MapSoulGame>() : nullptr;
    gameComp->map.Reset(map);
    launcher = map ? map->GetSoulLauncher() : nullptr;
    EXPECT_TRUE(launcher);
    if (launcher) launcher->soul.asset = Prefab(SoulJson(), "soul");
    return map;
  }

  void Play() {
    gameComp->set_state(Brannoc::Game::States::Playing);
    world.StepFrames(1);
  }

  Brannoc::SoulsGame::Demon* DemonAt(int i) const {
    engine::GameObject* g = gameComp->map->gameObject()->Find("Demon" + std::to_string(i));
    return g ? g->GetComponent<Brannoc::SoulsGame::Demon>() : nullptr;
  }
  engine::GameObject* MapObject() const { return gameComp->map->gameObject(); }

  std::vector<Brannoc::SoulsGame::Soul*> Souls() const {
    return MapObject()->GetComponentsInChildren<Brannoc::SoulsGame::Soul>(true);
  }

  // A loose soul in the map at `at`, moving with `velocity`.
  Brannoc::SoulsGame::Soul* LooseSoul(const engine::Vector3& at, const engine::Vector3& velocity = {}, float mass = 1) {
    auto g = std::make_unique<engine::GameObject>("Soul");
    g->transform()->set_position(at);
    auto* soul = g->AddComponent<Brannoc::SoulsGame::Soul>();
    auto* rb = g->AddComponent<engine::Rigidbody>();
    rb->set_useGravity(false);
    rb->set_mass(mass);
    rb->set_velocity(velocity);
    g->AddComponent<engine::SphereCollider>()->set_radius(0.1f);
    MapObject()->AddChild(std::move(g));
    return soul;
  }

  Brannoc::Game::States State() const { return gameComp->state(); }

  std::shared_ptr<engine::PrefabAsset> mapAsset;
  Brannoc::SoulsGame::SoulLauncher* launcher = nullptr;
};

}  // namespace test
