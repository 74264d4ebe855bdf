/*
 * Each update casts the fan into _hits, and the late update of the same frame turns those hits
 * into the mesh and picks the material. The two See queries read _hits as well, so they answer
 * from the last cast and cast nothing themselves. The vertex and triangle arrays persist between
 * frames; their sizes are compared with the number of hits to decide whether the triangles must be
 * built again.
 */
#include "game/frame/LineOfSight.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Brannoc {

void LineOfSight::OnStart() {
  _hits.clear();
  engine::GameObject* self = gameObject();
  if (auto* filter = self->GetComponent<engine::MeshFilter>()) {
    filter->mesh();  // makes the filter's mesh its own, so the rebuild never edits a shared one
    _mesh = filter->sharedMesh;
  }
  _meshRenderer.Reset(self->GetComponent<engine::MeshRenderer>());
  if (!_mesh || !_meshRenderer) {
    engine::Log::Error("LineOfSight " + self->name +
                       ": no MeshFilter or MeshRenderer on its object; the cone is not drawn");
    _loggedNoMesh = true;
  }
  ApplyMaterial();
}

void LineOfSight::OnUpdate() { CastRays(); }

void LineOfSight::OnLateUpdate() { RebuildMesh(); }

// Only stores the value; the renderer gets the matching material at the next RebuildMesh that has
// hits.
void LineOfSight::SetStatus(Status status) { _currentStatus = status; }

std::shared_ptr<engine::Material> LineOfSight::GetMaterialForStatus(Status status) const {
  switch (status) {
    case Status::Idle:
      return _idle;
    case Status::Suspicious:
      return _suspicious;
    case Status::Alerted:
      return _alerted;
  }
  return nullptr;
}

// Free rays carry no object and are skipped, so only real hits can match.
bool LineOfSight::SeeByTag(const std::string& tagName) const {
  for (const engine::RaycastHit& hit : _hits)
    if (hit.gameObject && hit.gameObject->CompareTag(tagName)) return true;
  return false;
}

bool LineOfSight::SeeByFunction(const std::function<bool(const engine::RaycastHit&)>& predicate) const {
  // Calling an empty std::function would throw, so a missing predicate counts as seeing nothing.
  if (!predicate) return false;
  for (const engine::RaycastHit& hit : _hits)
    if (predicate(hit)) return true;
  return false;
}

void LineOfSight::CastRays() {
  // Cleared before the settings are tested, so with bad settings the queries see nothing and
  // RebuildMesh returns early instead of using stale hits.
  _hits.clear();
  // isfinite also rejects NaN and infinity: an infinite length would put the end points of free
  // rays at infinity and ruin the mesh.
  if (_quality <= 0 || _maxAngle <= 0 || !(std::isfinite(_maxDistance) && _maxDistance > 0)) {
    if (!_loggedBadFan)
      engine::Log::Warning(engine::Str("LineOfSight ", gameObject()->name, ": _quality ", _quality, ", _maxAngle ",
                                       _maxAngle, " and _maxDistance ", _maxDistance,
                                       " must all be positive; no ray is cast"));
    _loggedBadFan = true;
    return;
  }
  _loggedBadFan = false;
  const engine::Transform* t = transform();
  const engine::Vector3 origin = t->position();
  const engine::Quaternion rotation = t->rotation();
  const engine::Vector3 forward = rotation * engine::Vector3::Forward();
  const engine::Vector3 right = rotation * engine::Vector3::Right();
  const int count = _quality * _maxAngle;
  const float step = 1.0f / static_cast<float>(_quality);
  // The fan is half open: _quality 2 and _maxAngle 3 give 6 rays from -1.5 to 1 degree, and none
  // at +1.5.
  const float first = -static_cast<float>(_maxAngle) / 2.0f;
  _hits.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // A turn by `a` about up takes forward towards right (left-handed axes).
    const float a = (first + static_cast<float>(i) * step) * engine::Mathf::Deg2Rad;
    // forward and right are perpendicular unit vectors, so the direction has length 1 and a free
    // ray ends _maxDistance away.
    const engine::Vector3 direction = forward * engine::Mathf::Cos(a) + right * engine::Mathf::Sin(a);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, direction, hit, _maxDistance, _cullingMask))
      _hits.push_back(std::move(hit));
    else
      _hits.emplace_back(origin + direction * _maxDistance);
  }
}

void LineOfSight::RebuildMesh() {
  if (_hits.empty() || !_mesh) return;
  const int n = static_cast<int>(_hits.size());
  // n hits need n + 1 vertices and n - 1 triangles: 4 hits give 5 vertices and the 9 indices 0 1
  // 2, 0 2 3, 0 3 4. A single hit gives no triangle.
  const bool resized = _mesh->vertexCount() != n + 1 || static_cast<int>(_vertices.size()) != n + 1 ||
                       static_cast<int>(_triangles.size()) != 3 * n - 3;
  if (resized) {
    _mesh->Clear();
    _vertices.assign(static_cast<size_t>(n) + 1, engine::Vector3());
    _triangles.assign(static_cast<size_t>(3 * n - 3), 0);
    for (int k = 1; k < n; ++k) {
      const size_t at = static_cast<size_t>(3 * (k - 1));
      _triangles[at] = 0;
      _triangles[at + 1] = k;
      _triangles[at + 2] = k + 1;
    }
  }
  // World to local is affine: the images of the origin and of the three unit axes give it
  // for every hit at the cost of four conversions.
  const engine::Transform* t = transform();
  // For an unrotated, unscaled object at (10, 0, 0), o is (-10, 0, 0) and a hit at (12, 0, 5)
  // becomes (2, 0, 5).
  const engine::Vector3 o = t->InverseTransformPoint(engine::Vector3());
  const engine::Vector3 ex = t->InverseTransformPoint(engine::Vector3(1, 0, 0)) - o;
  const engine::Vector3 ey = t->InverseTransformPoint(engine::Vector3(0, 1, 0)) - o;
  const engine::Vector3 ez = t->InverseTransformPoint(engine::Vector3(0, 0, 1)) - o;
  _vertices[0] = engine::Vector3();
  std::vector<engine::Vector2> uv(static_cast<size_t>(n) + 1);
  uv[0] = engine::Vector2(0, 0);
  for (int k = 1; k <= n; ++k) {
    const engine::Vector3& p = _hits[static_cast<size_t>(k - 1)].point;
    const engine::Vector3 local = o + ex * p.x + ey * p.y + ez * p.z;
    _vertices[static_cast<size_t>(k)] = local;
    uv[static_cast<size_t>(k)] = engine::Vector2(local.x, local.z);
  }
  _mesh->set_vertices(_vertices);
  // Set after the vertices, since the indices must refer to existing ones.
  if (resized) _mesh->set_triangles(_triangles);
  _mesh->set_uv(std::move(uv));
  _mesh->RecalculateNormals();
  _mesh->RecalculateBounds();
  ApplyMaterial();
}

void LineOfSight::ApplyMaterial() {
  if (!_meshRenderer) return;
  std::shared_ptr<engine::Material> m = GetMaterialForStatus(_currentStatus);
  // Assigns only on a change, as this runs with every rebuild.
  if (_meshRenderer->sharedMaterial() != m) _meshRenderer->set_sharedMaterial(std::move(m));
}

}  // namespace Brannoc
