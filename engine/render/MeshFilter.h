#pragma once
// MeshFilter: the mesh its object's MeshRenderer draws.
//
// - sharedMesh: the mesh as assigned (possibly shared with other objects: a primitive, a mesh
//   built elsewhere).
// - mesh(): this filter's own mesh, for editing. On the first call it copies the shared mesh
//   (or creates an empty mesh when there is none), then returns that copy from then on.
//   Assigning set_mesh() makes the given mesh this filter's own.
// - primitive (content field): setting it assigns the shared built-in mesh of that type (None
//   clears the mesh).
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> sharedMesh;

  Mesh* mesh();
  void set_mesh(std::shared_ptr<Mesh> m);

  PrimitiveType primitive() const { return primitive_; }
  void set_primitive(PrimitiveType type);

 private:
  PrimitiveType primitive_ = PrimitiveType::None;
  std::shared_ptr<Mesh> own_;  // the copy made by mesh(), or the mesh given to set_mesh()
};

}  // namespace engine
