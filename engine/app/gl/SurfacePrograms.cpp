/*
 * Builds shader programs on demand and caches one for each distinct set of surface features. Get
 * looks a variant up by its key and, on a miss, compiles the fragment source with the variant's
 * defines added. Key and Defines both start from Normalised, so variants that differ only in
 * features they cannot use share one program.
 */
#include "engine/app/gl/SurfacePrograms.h"

#include <algorithm>

#include "engine/app/gl/Shaders.h"

namespace engine::app::gl {

SurfaceVariant SurfaceVariant::Normalised() const {
  SurfaceVariant v = *this;
  v.lights = std::clamp(v.lights, 0, 8);
  v.fogMode = std::clamp(v.fogMode, 0, 3);
  v.normals = std::clamp(v.normals, 0, 2);
  if (!v.lit) {
    v.lights = 0;
    v.shadows = false;
    v.fogMode = 0;
    v.normals = 2;
  }
  if (v.lights == 0) v.spots = false;
  return v;
}

unsigned SurfaceVariant::Key() const {
  SurfaceVariant v = Normalised();
  // Each field has its own bits: lights from bit 4, fog from 8, normals from 10. Lit, textured, 3
  // lights, fog 1 and normals 2 give 1 + 2 + 48 + 256 + 2048 = 2355.
  return (v.lit ? 1u : 0u) | (v.textured ? 2u : 0u) | (v.spots ? 4u : 0u) | (v.shadows ? 8u : 0u) |
         static_cast<unsigned>(v.lights) << 4 | static_cast<unsigned>(v.fogMode) << 8 |
         static_cast<unsigned>(v.normals) << 10;
}

std::string SurfaceVariant::Defines() const {
  SurfaceVariant v = Normalised();
  std::string d;
  if (v.lit) d += "#define LIT 1\n";
  if (v.textured) d += "#define TEXTURED 1\n";
  if (v.lights > 0) d += "#define LIGHT_COUNT " + std::to_string(v.lights) + "\n";
  if (v.spots) d += "#define SPOT_LIGHTS 1\n";
  if (v.shadows) d += "#define SUN_SHADOWS 1\n";
  if (v.fogMode > 0) d += "#define FOG_MODE " + std::to_string(v.fogMode) + "\n";
  if (v.normals == 0) d += "#define FLAT_NORMALS 1\n";
  if (v.normals == 1) d += "#define SOME_NORMALS 1\n";
  return d;
}

ShaderProgram* SurfacePrograms::Get(const SurfaceVariant& variant) {
  unsigned key = variant.Key();
  auto it = programs_.find(key);
  if (it == programs_.end()) {
    std::string source = shaders::kSurfaceFragment;
    // Inserted after the first line, because GLSL wants a #version line ahead of any define.
    source.insert(source.find('\n') + 1, variant.Defines());
    auto program = std::make_unique<ShaderProgram>();
    // A variant that does not build stays in the map invalid: it is not tried again.
    program->Build("surface", shaders::kInstancedMeshVertex, source.c_str());
    it = programs_.emplace(key, std::move(program)).first;
  }
  return it->second->valid() ? it->second.get() : nullptr;
}

}  // namespace engine::app::gl
