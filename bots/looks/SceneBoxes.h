#pragma once
// Where things of a running world are on the screen, as the look checks need them:
// - ScreenBox: the projected bounds of an object's drawn meshes (every active, enabled mesh
//   renderer in its tree: the local bounds of its mesh, through its transform, projected by the
//   main camera, and boxed);
// - BannerBand: the screen rectangle reserved for the banner (the ads manager's banner mark,
//   shown or not; without one, the bottom 180 reference pixels);
// - Covers: what hides the 3D view now: the notebook (its meshes and opaque interface images),
//   the opaque images of the home, win and lose menus, a full-screen ad (the whole screen) and
//   the banner band.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/render/Bounds.h"

namespace engine {
class Camera;
class MeshRenderer;
class World;
}  // namespace engine

namespace bots::looks {

// The mesh renderers an object draws (active, enabled, with a mesh), in its tree.
std::vector<engine::MeshRenderer*> DrawnRenderers(engine::GameObject* root);
// A renderer's mesh bounds in its object's local space (nothing without a mesh).
std::optional<engine::Bounds> LocalBounds(engine::MeshRenderer* renderer);
// The eight world corners of a renderer's mesh bounds.
std::vector<engine::Vector3> WorldCorners(engine::MeshRenderer* renderer);

std::optional<engine::Rect> ScreenBox(engine::GameObject* root, const engine::Camera& camera);
engine::Rect ScreenRectOfScreen();
engine::Rect BannerBand(engine::World& world);

struct Cover {
  std::string what;  // "notebook", "menu", "advert", "banner band"
  engine::Rect rect;
};
std::vector<Cover> Covers(engine::World& world, const engine::Camera& camera);
std::vector<engine::Rect> Rects(const std::vector<Cover>& covers);

}  // namespace bots::looks
