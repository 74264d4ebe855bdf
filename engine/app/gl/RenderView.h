#pragma once
// RenderView: what the passes need to know about the camera being drawn (matrices, axes,
// the viewport in target pixels), and Environment: the lighting of the world being drawn
// (sun, ambient gradient, fog, point and spot lights), resolved once per frame from
// RenderSettings and the world's lights.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace engine::app::gl {

class ShaderProgram;

struct RenderView {
  const Camera* camera = nullptr;
  Matrix4x4 view, projection, viewProjection;
  Vector3 position, forward, right, up;
  bool orthographic = false;
  float tanHalfX = 0.577f, tanHalfY = 0.577f;  // half extents of the view at depth 1
  Rect viewport;                               // in target pixels (GL viewport)
  int cullingMask = -1;
  Vector4 planes[6];  // the view volume's sides (inside: dot(xyz, p) + w >= 0)

  // The view of `camera` drawn into `viewport` (target pixels).
  static RenderView Of(const Camera& camera, const Rect& viewport);
  bool Sees(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1) != 0; }
  // False only when a sphere lies wholly outside the view volume.
  bool MaySee(const Vector3& centre, float radius) const;
};

// A point or spot light as the surface shader takes it.
struct LocalLight {
  Vector3 position;
  float range = 10.0f;
  Color color;  // colour times intensity
  Vector3 direction{0, 0, 1};
  // Cosines of the cone's edge and of where its soft edge ends (a point light: -2 and -1,
  // lit all around).
  float coneOuter = -2.0f, coneInner = -1.0f;
};

struct Environment {
  static constexpr int kMaxLocalLights = 8;  // what one surface takes

  bool hasSun = false;
  bool sunShadows = false;  // the sun has Light::shadows on
  Vector3 sunDirection{0, -1, 0};
  Color sunColor = Color::Black();  // colour times intensity
  Color ambientSky, ambientEquator, ambientGround;
  int fogMode = 0;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
  float fogStart = 0, fogEnd = 300, fogDensity = 0.01f;
  Color fogColor;
  // Every enabled point and spot light on an active object that lights something (positive
  // range and intensity), in scene order.
  std::vector<LocalLight> lights;

  static Environment Of(World& world);
  // The lights a view uses: at most kMaxLocalLights, those whose reach comes closest to the
  // camera first (ties in scene order).
  std::vector<LocalLight> LightsFor(const RenderView& view) const;
  // Sets the lighting and camera uniforms of the surface program (the point and spot lights
  // are set per object, with SetLights).
  void Apply(ShaderProgram& surface, const RenderView& view) const;
  // Sets the point and spot lights of the surface program (at most kMaxLocalLights; a surface
  // variant takes the number it was built for).
  static void SetLights(ShaderProgram& surface, const std::vector<LocalLight>& lights);
};

}  // namespace engine::app::gl
