// Labels inside props: a person's name label whose centre lies inside a prop (a solid collider
// or a drawn mesh's bounds of the map, other than the people's own and the player's) is hidden or
// cut through by it from every side. The label is taken where the template places it.
#include <algorithm>
#include <cmath>

#include "engine/assets/ContentError.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/checks/Checks.h"
#include "game/frame/Map.h"
#include "game/frame/Player.h"
#include "game/people/CharacterInteraction.h"

namespace Brannoc::checks {

namespace {

using engine::Vector3;

bool UnderAny(const engine::GameObject* o, const std::vector<engine::GameObject*>& roots) {
  for (const engine::Transform* t = o->transform(); t; t = t->parent())
    if (std::find(roots.begin(), roots.end(), t->gameObject()) != roots.end()) return true;
  return false;
}

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Whether a world point is inside a collider's shape.
bool InsideCollider(const engine::Collider& c, const Vector3& world) {
  const engine::Transform* t = c.transform();
  engine::ShapeDesc s = c.Shape(Abs(t->lossyScale()));
  Vector3 p = engine::Quaternion::Inverse(t->rotation()) * (world - t->position()) - s.center;
  switch (s.kind) {
    case engine::ShapeDesc::Kind::Box:
      return std::fabs(p.x) <= s.halfExtents.x && std::fabs(p.y) <= s.halfExtents.y &&
             std::fabs(p.z) <= s.halfExtents.z;
    case engine::ShapeDesc::Kind::Sphere:
      return p.Length() <= s.radius;
    case engine::ShapeDesc::Kind::Capsule: {
      float half = std::max(0.0f, s.height * 0.5f - s.radius);
      float along = std::clamp(p[s.axis], -half, half);
      Vector3 q = p;
      q[s.axis] -= along;
      return q.Length() <= s.radius;
    }
  }
  return false;
}

bool InsideMesh(engine::MeshRenderer& r, const Vector3& world) {
  auto* f = r.gameObject()->GetComponent<engine::MeshFilter>();
  if (!f || !f->sharedMesh || f->sharedMesh->vertices().empty()) return false;
  return f->sharedMesh->bounds().Contains(r.transform()->InverseTransformPoint(world));
}

}  // namespace

void CheckLabelsInProps(const std::string& file, Map& map) {
  engine::GameObject* root = map.gameObject();
  auto people = root->GetComponentsInChildren<CharacterInteraction>();
  std::vector<engine::GameObject*> bodies;
  for (auto* p : people) bodies.push_back(p->gameObject());
  // the player (its body, camera and notebook) is not a prop of the map
  for (auto* player : root->GetComponentsInChildren<Player>(true)) bodies.push_back(player->gameObject());
  auto colliders = root->GetComponentsInChildren<engine::Collider>();
  auto renderers = root->GetComponentsInChildren<engine::MeshRenderer>();
  for (auto* p : people) {
    engine::Canvas* canvas = p->labelCanvas();
    if (!canvas) canvas = p->gameObject()->GetComponentInChildren<engine::Canvas>(true);
    engine::RectTransform* rt = canvas ? canvas->rectTransform() : nullptr;
    if (!rt) continue;
    engine::Vector2 c = rt->rect().center();
    Vector3 centre = rt->transform()->TransformPoint({c.x, c.y, 0});
    std::string prop;
    for (engine::Collider* col : colliders)
      if (!col->isTrigger() && !UnderAny(col->gameObject(), bodies) && InsideCollider(*col, centre)) {
        prop = col->gameObject()->Path() + " (its collider)";
        break;
      }
    if (prop.empty())
      for (engine::MeshRenderer* r : renderers)
        if (!UnderAny(r->gameObject(), bodies) && InsideMesh(*r, centre)) {
          prop = r->gameObject()->Path() + " (its mesh's bounds)";
          break;
        }
    if (!prop.empty())
      engine::ContentErrors::Report(file, canvas->gameObject()->Path(), "Canvas",
                                    engine::Str("the label of \"", p->Name(), "\" has its centre inside the prop ",
                                                prop, ": it is hidden or cut through"));
  }
}

}  // namespace Brannoc::checks
