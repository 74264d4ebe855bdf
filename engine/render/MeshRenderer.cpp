/*
 * Keeps the first material slot and the renderer's private copy in step.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshRenderer::set_sharedMaterial(std::shared_ptr<Material> m) {
  if (materials.empty()) materials.resize(1);
  materials[0] = std::move(m);
}

Material* MeshRenderer::material() {
  auto current = sharedMaterial();
  if (!current) return nullptr;
  // Differs after the slot was reassigned, so the new material is copied in turn.
  if (own_ != current) {
    own_ = Material::Instantiate(*current);
    materials[0] = own_;
  }
  return own_.get();
}

void MeshRenderer::set_material(std::shared_ptr<Material> m) {
  own_ = m;
  set_sharedMaterial(std::move(m));
}

}  // namespace engine
