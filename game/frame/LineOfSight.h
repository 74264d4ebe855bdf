#pragma once
// LineOfSight: a flat, fan-shaped view cone in front of its object, cut off where the view is
// blocked.
//
// - Every frame (OnUpdate) it casts _quality x _maxAngle rays from the object's position, the
//   first at -_maxAngle / 2 degrees from the forward axis about the object's up axis, each next
//   one 1 / _quality degrees further (the defaults: 360 rays from -45 to +44.75 degrees), at most
//   _maxDistance long, against _cullingMask (triggers count). A ray that hits nothing yields an
//   empty hit at position + direction x _maxDistance. _hits holds this frame's hits in fan order.
// - After every update of the frame (OnLateUpdate, so after the object and its parents have
//   turned and the frame's tweens have run) the mesh of the object's own MeshFilter is rebuilt
//   from the hits: vertex 0 at the local origin, vertex k at hit k - 1 in local space, a fan of
//   triangles (0, k, k + 1), uv = local (x, z), normals and bounds recomputed. The vertex and
//   triangle arrays are reallocated only when the number of rays changes; otherwise the mesh is
//   rewritten in place (its triangles stay).
// - The renderer shows the material of _currentStatus (none for a value outside the
//   enumeration).
// - Bad settings never crash: a _quality, _maxAngle or _maxDistance that is not positive casts
//   no ray and leaves the last mesh as it is (logged once until fixed); a missing MeshFilter or
//   MeshRenderer is logged once at start and the steps that need it do nothing.
//
// A plain engine component: it needs nothing from the rest of the game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class MeshRenderer;
}

namespace Brannoc {

class LineOfSight : public engine::Component {
 public:
  enum class Status { Idle = 0, Suspicious = 1, Alerted = 2 };

  int _quality = 4;                         // rays per degree
  int _maxAngle = 90;                       // opening of the fan, degrees
  float _maxDistance = 15;                  // length of a ray that hits nothing
  int _cullingMask = engine::Layers::kAll;  // layers that block the view
  std::shared_ptr<engine::Material> _idle;
  std::shared_ptr<engine::Material> _suspicious;
  std::shared_ptr<engine::Material> _alerted;
  Status _currentStatus = Status::Idle;
  bool _displayRaysInEditor = false;  // editor-only debug drawing; no effect at run time

  std::vector<engine::RaycastHit> _hits;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  std::vector<engine::Vector3> _vertices;
  std::vector<int> _triangles;
  std::shared_ptr<engine::Mesh> _mesh;

  void SetStatus(Status status);
  Status GetStatus() const { return _currentStatus; }
  // Whether any ray of the last cast hit an object whose tag equals tagName.
  bool SeeByTag(const std::string& tagName) const;
  // Whether any hit of the last cast satisfies the predicate (empty hits included).
  bool SeeByFunction(const std::function<bool(const engine::RaycastHit&)>& predicate) const;
  const std::vector<engine::RaycastHit>& GetHits() const { return _hits; }
  std::shared_ptr<engine::Material> GetMaterialForStatus(Status status) const;

  // The steps of a frame, public for tests and benchmarks.
  void CastRays();
  void RebuildMesh();

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  void ApplyMaterial();
  bool _loggedBadFan = false;
  bool _loggedNoMesh = false;
};

}  // namespace Brannoc
