#pragma once
// Material: how a renderer colours its mesh.
//
// Authored as a JSON asset under Resources:
//   {"kind": "material", "shader": "Lit", "color": [1, 0, 0, 1], "secondaryColor": [...],
//    "bottomColor": [...], "texture": "Textures/Wood", "transparent": false, "doubleSided": false}
// Every key but "kind" is optional; an unknown key, a wrong value or a missing texture is a
// content error naming the file, and the material is not loaded (nullptr).
// Shaders: Lit (lights, ambient and fog), Unlit (colour times texture only), Sky (a vertical
// gradient from `color` at the top to `secondaryColor` at the horizon and, below it, to
// `bottomColor` straight down, used as a skybox; a bottomColor left transparent, as it is by
// default, keeps the horizon colour all the way down).
//
// Loaded materials are shared by everything that references them. Changing one at run time
// changes it everywhere; take a copy (Instantiate, or MeshRenderer::material()) to change one
// object only.
//
// As a field of a component, a material is either a resource path ("Materials/Red") or an
// inline object with the same keys as the file (without "kind"), which makes a material of
// its own for that component. Loaded materials are written back as their path, run-time
// materials and copies inline, so cloning a live object keeps what its renderers show.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/Reflection.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ShaderKind { Lit, Unlit, Sky };

class Material : public Asset {
 public:
  ShaderKind shader = ShaderKind::Lit;
  Color color = Color::White();
  Color secondaryColor = Color::White();
  Color bottomColor{0, 0, 0, 0};       // Sky: straight down (transparent: the horizon colour)
  std::shared_ptr<Texture2D> texture;  // may be empty
  bool transparent = false;
  bool doubleSided = false;

  Material() = default;
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;
  ~Material() override;

  static std::shared_ptr<Material> Create(ShaderKind shader = ShaderKind::Lit, Color color = Color::White());
  // A run-time copy ("<name> (Instance)"), sharing the texture.
  static std::shared_ptr<Material> Instantiate(const Material& source);
  // True for copies made by Instantiate.
  bool isInstance = false;
};

// Shader name as written in content ("Lit", "Unlit", "Sky").
const char* ShaderName(ShaderKind kind);

template <>
struct FieldTraits<std::shared_ptr<Material>> {
  static const char* Name() { return "material"; }
  static bool Read(std::shared_ptr<Material>& out, const Json& v, ReadContext& ctx);
  static Json Write(const std::shared_ptr<Material>& m, WriteContext& ctx);
};

// Registers the material loader with Resources. Idempotent; part of RegisterRenderTypes().
void RegisterMaterialLoader();

}  // namespace engine
