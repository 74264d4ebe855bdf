/*
 * Sweeps the view through yaw steps to find where each living person's label comes into view, then
 * tests its reading direction and the line of sight to it. CheckLabels drives the helpers:
 * InsideScreen decides visibility at a yaw, ReadsLeftToRight judges the first yaw that passes, and
 * Blocker looks for colliders before drawn meshes. The camera's rotation is borrowed for each
 * sweep and put back before the next person. Without a Game, its map and a main camera, it returns
 * with no findings.
 */
#include "bots/looks/LabelCheck.h"

#include <algorithm>

#include "bots/looks/SceneBoxes.h"
#include "bots/looks/ScreenGeometry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/notebook/Book.h"
#include "game/people/CharacterInteraction.h"

namespace bots::looks {

using engine::Vector3;

namespace {

// Climbs the parent chain from the object itself, so a root counts as under itself; a null object
// gives false.
bool Under(const engine::GameObject* object, const std::vector<engine::GameObject*>& roots) {
  for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
    if (std::find(roots.begin(), roots.end(), t->gameObject()) != roots.end()) return true;
  return false;
}

bool InsideScreen(const engine::Camera& camera, const Vector3& p) {
  // A point behind the camera can still project to x and y within the screen, so depth is tested
  // as well.
  Vector3 s = camera.WorldToScreenPoint(p);
  return s.z > 0 && ScreenRectOfScreen().Contains({s.x, s.y});
}

// The prop the segment from the camera to `target` crosses first, or "".
std::string Blocker(engine::GameObject* map, const Vector3& from, const Vector3& target,
                    const std::vector<engine::GameObject*>& excluded) {
  Vector3 d = target - from;
  float len = d.Length();
  if (len <= 1e-4f) return "";
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(from, d, len, engine::Layers::kAll, engine::QueryTriggers::Ignore)) {
    engine::GameObject* o = hit.gameObject.get();
    // Hits on people, the notebook or things outside the map are passed over and the search goes
    // on.
    if (o && Under(o, {map}) && !Under(o, excluded)) return o->Path() + " (collider)";
  }
  // A mesh without a collider can hide a label too, so drawn bounds are tried once no collider
  // qualifies.
  for (engine::MeshRenderer* r : DrawnRenderers(map)) {
    if (Under(r->gameObject(), excluded)) continue;
    auto b = LocalBounds(r);
    engine::Transform* t = r->transform();
    // Both ends of the segment go into the mesh's own space, so its box can be tested unrotated
    // and unscaled.
    Vector3 a = t->InverseTransformPoint(from);
    // a mesh the camera sits in (the player's own body) hides nothing of the view
    if (b && !PointInBox(a, *b) && SegmentHitsBox(a, t->InverseTransformPoint(target), *b))
      return r->gameObject()->Path() + " (mesh)";
  }
  return "";
}

}  // namespace

void CheckLabels(engine::World& world, const std::string& shape, const std::string& map, Findings& out) {
  Brannoc::Game* game = Brannoc::BNBehaviour::GAME.get();
  engine::Camera* camera = engine::Camera::main();
  if (!game || !game->map || !camera) return;
  engine::GameObject* root = game->map->gameObject();
  std::vector<engine::GameObject*> excluded;
  auto people = root->GetComponentsInChildren<Brannoc::CharacterInteraction>();
  for (auto* p : people) excluded.push_back(p->gameObject());
  for (auto* b : world.FindObjectsOfType<Brannoc::Book>()) excluded.push_back(b->gameObject());
  auto finding = [&](const std::string& detail) { out.push_back({"label", shape, map, "Playing, start", detail}); };
  engine::Transform* view = camera->transform();
  const engine::Quaternion saved = view->localRotation();
  // Each yaw is built from these start angles, not from the previous step, so rounding does not
  // add up over the turn.
  const Vector3 euler = view->eulerAngles();
  for (auto* p : people) {
    if (p->IsDead() || p->IsDying()) continue;
    engine::Canvas* canvas = p->labelCanvas();
    if (!canvas || !canvas->IsShown()) continue;
    auto* rt = canvas->rectTransform();
    if (!rt) continue;
    // The rectangle's centre differs from the transform's position when the pivot is off centre.
    engine::Vector2 c = rt->rect().center();
    Vector3 centre = rt->transform()->TransformPoint({c.x, c.y, 0});
    Vector3 right = rt->transform()->right();
    // in view now, or at some yaw of a full turn
    float seenAt = -1;
    // The yaws are 0, 10, ... 350, at most 36 looks. -1 marks "not seen", since 0 is a valid turn.
    for (float turn = 0; turn < 360.0f && seenAt < 0; turn += kTurnStep) {
      view->set_rotation(engine::Quaternion::Euler(euler.x, euler.y + turn, euler.z));
      if (InsideScreen(*camera, centre)) {
        seenAt = turn;
        if (!ReadsLeftToRight(*camera, centre, right))
          finding(engine::Str("\"", p->Name(), "\" label ", canvas->gameObject()->Path(),
                              " reads mirrored (its +x runs to screen -x) seen at a turn of ", turn, " degrees"));
      }
    }
    view->set_localRotation(saved);
    if (seenAt < 0) {
      finding(engine::Str("\"", p->Name(), "\" label ", canvas->gameObject()->Path(),
                          " never comes into view in a full turn at the start pitch"));
      // A label that is never seen gets this one finding and no test for blockers.
      continue;
    }
    std::string blocker = Blocker(root, camera->position(), centre, excluded);
    if (!blocker.empty())
      finding(engine::Str("\"", p->Name(), "\" label ", canvas->gameObject()->Path(), " is hidden from the camera by ",
                          blocker));
  }
}

}  // namespace bots::looks
