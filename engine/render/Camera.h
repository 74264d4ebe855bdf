#pragma once
// Camera: looks along its object's forward axis (+z) from its world position; the object's
// scale is ignored. It maps between world space, viewport space (0..1 across its viewport,
// origin bottom-left) and screen pixels (origin bottom-left, y up), using the surface size
// from Screen and its normalised viewport `rect`.
//
// - View space: x right, y up, z forward (depth of a point in front of the camera > 0).
// - projectionMatrix() maps view depth near..far to clip depth -1..+1 (OpenGL ES clip space).
// - Rays (ScreenPointToRay, ViewportPointToRay) start on the near plane and have unit
//   direction; the ray through the viewport centre points along the camera's forward axis.
// - WorldToScreenPoint / WorldToViewportPoint return x, y on the screen (or viewport) and in z
//   the depth of the point along the camera's forward axis. A point behind the camera has a
//   negative z (its x, y mirror through the centre); a point on the camera plane projects as
//   if it were just in front of it.
// - ScreenToWorldPoint / ViewportToWorldPoint take x, y and a depth in z and return the world
//   point at that depth along forward.
// - Non-finite input is logged and gives a documented neutral result: a ray from the camera
//   position along its forward axis, the world point at the camera position, or (0, 0, 0)
//   for a projection.
//
// Camera::main() is the first enabled camera on an active object tagged "MainCamera" in the
// current world, else the first enabled camera there, else nullptr. "First" is the order in
// which cameras became enabled (a camera disabled and enabled again moves to the end).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

namespace engine {

class World;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units when orthographic
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  float depth = 0.0f;     // draw order: lower depth draws first
  int cullingMask = -1;   // layer bit mask of what the camera sees (-1: every layer)
  Rect rect{0, 0, 1, 1};  // normalised viewport on the screen

  static Camera* main();
  // The same choice in a given world.
  static Camera* mainIn(const World& world);
  // Every enabled camera on an active object of the current world, in enable order.
  static std::vector<Camera*> allCameras();

  // Viewport in pixels, and its size (at least 1 x 1).
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 forward() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Ray ScreenPointToRay(const Vector2& pixel) const;
  Ray ScreenPointToRay(const Vector3& pixel) const { return ScreenPointToRay(Vector2{pixel.x, pixel.y}); }
  Ray ViewportPointToRay(const Vector2& viewport) const;
  Ray ViewportPointToRay(const Vector3& viewport) const { return ViewportPointToRay(Vector2{viewport.x, viewport.y}); }

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& pixelAndDepth) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewportAndDepth) const;
  Vector3 ScreenToViewportPoint(const Vector3& pixel) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half extents of the view at depth 1 (perspective) or of the view box (orthographic).
  Vector2 HalfExtent() const;
  // View-space point for viewport (x, y) at view depth z.
  Vector3 ViewportToView(float vx, float vy, float z) const;
};

}  // namespace engine
