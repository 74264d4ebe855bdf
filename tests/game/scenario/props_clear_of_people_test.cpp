// No prop of a shipped notebook map stands through a person or through a person's name plate
// as the level starts: the world box of every drawn mesh of the map (but the people and the
// player's own body) keeps clear of each person's body column and label plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "bots/MenuPilot.h"
#include "engine/input/InputScript.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/Bootstrap.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/Player.h"
#include "game/frame/ResourcesManager.h"
#include "game/people/CharacterInteraction.h"

using namespace Brannoc;
using engine::Vector3;

namespace {

// Overlap needs all three axes to cross, and the strict comparisons let boxes that merely touch
// pass. A prop ending at x = 1.0 beside a column starting at x = 1.0 is therefore clear.
struct Box {
  Vector3 min, max;
  bool Overlaps(const Box& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y && min.z < o.max.z &&
           o.min.z < max.z;
  }
};

// Takes the mesh's local bounds through the renderer's transform corner by corner, so position,
// rotation and scale are included. The result stays aligned to the world axes and can be larger
// than the mesh itself: a unit cube turned 45 degrees about y spans about 0.707 to each side
// instead of 0.5. Gives nullopt when there is no filter, no mesh or no vertices.
std::optional<Box> WorldBox(engine::MeshRenderer* r) {
  auto* filter = r->gameObject()->GetComponent<engine::MeshFilter>();
  engine::Mesh* mesh = filter ? (filter->sharedMesh ? filter->sharedMesh.get() : filter->mesh()) : nullptr;
  if (!mesh || mesh->vertices().empty()) return std::nullopt;
  const engine::Bounds& b = mesh->bounds();
  // Starts inside out, so the first corner replaces both ends on each axis.
  Box out{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i choose the signs: i = 5 (binary 101) is the corner at +x, -y, +z.
    Vector3 local{b.center.x + ((i & 1) ? b.extents.x : -b.extents.x),
                  b.center.y + ((i & 2) ? b.extents.y : -b.extents.y),
                  b.center.z + ((i & 4) ? b.extents.z : -b.extents.z)};
    Vector3 w = r->transform()->TransformPoint(local);
    out.min = {std::min(out.min.x, w.x), std::min(out.min.y, w.y), std::min(out.min.z, w.z)};
    out.max = {std::max(out.max.x, w.x), std::max(out.max.y, w.y), std::max(out.max.z, w.z)};
  }
  return out;
}

// Walks up the parents starting at o itself, so an object counts as under itself.
bool Under(engine::GameObject* o, engine::GameObject* root) {
  for (engine::Transform* t = o->transform(); t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

class PropsClearOfPeople : public ::testing::TestWithParam<int> {};

TEST_P(PropsClearOfPeople, NoDrawnPropStandsThroughAPersonOrTheirLabel) {
  engine::World world;
  engine::Resources::SetContentDir(DEADLINE_CONTENT);
  ASSERT_TRUE(StartGame(world));
  auto& order = BNBehaviour::RESOURCESMANAGER->_gameOrder;
  int turn = -1, maps = 0;
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] && order[i]->name == "notebook") {
      turn = static_cast<int>(i);
      maps = order[i]->numberMaps;
    }
  // The index stays -1 if no game order entry has this name, which would make the level number
  // below meaningless.
  ASSERT_GE(turn, 0);
  const int map = GetParam();
  ASSERT_LT(map, maps);
  // The saved level and map numbers count from 1, while turn and the test parameter count from 0.
  // They must be saved before the frames that load the map.
  BNBehaviour::DATAMANAGER->SetInt(DataManager::LEVEL, turn + 1);
  BNBehaviour::DATAMANAGER->SetInt("notebook", map + 1);
  world.StepFrames(2);
  bots::MenuPilot menus;
  // The pilot feeds the input script before each frame until play begins. The 600 frame cap keeps
  // a stuck menu from hanging the test, and the assertion after the loop reports it.
  for (int i = 0; i < 600 && BNBehaviour::GAME->state() != Game::States::Playing; ++i) {
    menus.Tick(world.System<engine::InputScript>());
    world.StepFrames(1);
  }
  ASSERT_EQ(BNBehaviour::GAME->state(), Game::States::Playing);
  world.StepFrames(2);

  engine::GameObject* root = BNBehaviour::GAME->map->gameObject();
  std::vector<engine::GameObject*> people;
  std::vector<std::pair<std::string, Box>> keepClear;
  for (const auto& ref : BNBehaviour::GAME->map->Characters) {
    CharacterInteraction* p = ref.get();
    if (!p) continue;
    people.push_back(p->gameObject());
    // Only x and z follow the person; the column's heights, 0.05 to 1.8, are fixed world values.
    Vector3 at = p->transform()->position();
    // the body's column (a little inside its 0.3 collider), from just above the ground
    keepClear.push_back(
        {p->Name() + "'s body", Box{{at.x - 0.26f, 0.05f, at.z - 0.26f}, {at.x + 0.26f, 1.8f, at.z + 0.26f}}});
    if (engine::Canvas* label = p->labelCanvas()) {
      Vector3 c = label->transform()->position();
      // A plate 0.7 wide, 0.3 high and 0.1 deep around the canvas position, laid along the world
      // axes whatever way the label is turned.
      keepClear.push_back({p->Name() + "'s label",
                           Box{{c.x - 0.35f, c.y - 0.15f, c.z - 0.05f}, {c.x + 0.35f, c.y + 0.15f, c.z + 0.05f}}});
    }
  }
  // With nobody on the map there would be nothing to keep clear, and the loop below would pass
  // without testing anything.
  ASSERT_FALSE(people.empty());
  engine::GameObject* body = BNBehaviour::PLAYER ? BNBehaviour::PLAYER->gameObject() : nullptr;
  int checked = 0;
  for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>()) {
    engine::GameObject* o = r->gameObject();
    if (!o->activeInHierarchy() || !r->enabled()) continue;
    if (body && Under(o, body)) continue;
    // People's own meshes fill their own columns, so they have to be left out.
    if (std::any_of(people.begin(), people.end(), [&](engine::GameObject* p) { return Under(o, p); })) continue;
    auto box = WorldBox(r);
    if (!box) continue;
    ++checked;
    for (const auto& [what, clear] : keepClear)
      EXPECT_FALSE(box->Overlaps(clear)) << o->Path() << " stands through " << what;
  }
  // Guards against an empty pass, for example if the filters above dropped nearly every mesh.
  EXPECT_GT(checked, 50) << "the map's props were looked at";
}

// Range(0, 5) gives maps 0 to 4. Another shipped map is not checked until the end is raised.
INSTANTIATE_TEST_SUITE_P(EveryNotebookMap, PropsClearOfPeople, ::testing::Range(0, 5));

}  // namespace
