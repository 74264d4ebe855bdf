#pragma once
// SurfacePrograms: the variants of the surface program (Shaders.h, kSurfaceFragment), each
// built on first use. A variant holds only what its surfaces use (lit or not, a texture, the
// number of point lights, spot cones, the sun's shadow map, the fog's mode, how normals are
// taken), so a surface pays per pixel for nothing it does not show: the software rasteriser
// runs both sides of a branch, so uniforms that switch features off would save nothing.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/app/gl/ShaderProgram.h"

namespace engine::app::gl {

struct SurfaceVariant {
  bool lit = false;
  bool textured = false;
  int lights = 0;  // point and spot lights, 0..8 (lit only)
  bool spots = false;
  bool shadows = false;
  int fogMode = 0;  // 0 off, 1 linear, 2 exponential, 3 exponential squared (lit only)
  int normals = 2;  // 0 none (flat), 1 some (per pixel), 2 all (smooth)

  // The variant as built: what an unlit surface cannot use is dropped. Equal variants have
  // equal keys.
  SurfaceVariant Normalised() const;
  unsigned Key() const;
  // The #defines of the variant.
  std::string Defines() const;
};

class SurfacePrograms {
 public:
  // The program of `variant` (normalised), built on first use; nullptr when it does not build
  // (logged once).
  ShaderProgram* Get(const SurfaceVariant& variant);
  size_t built() const { return programs_.size(); }

 private:
  std::unordered_map<unsigned, std::unique_ptr<ShaderProgram>> programs_;
};

}  // namespace engine::app::gl
