#pragma once
// MeshRenderer: draws its object's MeshFilter mesh with `materials` (one per sub-mesh; meshes
// here have one, so materials[0] is the one used). Disabled renderers, renderers on inactive
// objects and renderers without a material draw nothing.
//
// - sharedMaterial(): materials[0] as assigned (nullptr when there is none); setting it
//   replaces materials[0] (nullptr is allowed: the object then draws nothing).
// - material(): this renderer's own copy of materials[0], made on the first call (later calls
//   return the same copy), so changing it changes this object only; nullptr when there is no
//   material. set_material() assigns a material as this renderer's own without copying.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  std::vector<std::shared_ptr<Material>> materials;
  bool castShadows = true;
  bool receiveShadows = true;

  std::shared_ptr<Material> sharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
  void set_sharedMaterial(std::shared_ptr<Material> m);

  Material* material();
  void set_material(std::shared_ptr<Material> m);

 private:
  std::shared_ptr<Material> own_;
};

}  // namespace engine
