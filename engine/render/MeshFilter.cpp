/*
 * Tracks whether the current mesh is this filter's own, copying it before edits when it is not.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshFilter::mesh() {
  // The second test catches a direct assignment to the public sharedMesh.
  if (!own_ || own_ != sharedMesh) {
    own_ = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    sharedMesh = own_;
  }
  return own_.get();
}

void MeshFilter::set_mesh(std::shared_ptr<Mesh> m) {
  own_ = m;
  sharedMesh = std::move(m);
  primitive_ = PrimitiveType::None;
}

void MeshFilter::set_primitive(PrimitiveType type) {
  primitive_ = type;
  sharedMesh = Mesh::Primitive(type);
  own_.reset();
}

}  // namespace engine
