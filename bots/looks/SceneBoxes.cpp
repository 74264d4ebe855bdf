/*
 * Turns meshes, interface images and a running full-screen advert into screen rectangles, measured
 * in pixels. Mesh boxes pass from LocalBounds through WorldCorners to ProjectedRect, while images
 * get theirs from UiQuery::ScreenRect. Covers gathers both kinds into one labelled list, and Rects
 * strips the labels to leave the plain rectangles that UncoveredFraction takes. Nothing is stored
 * between calls, so a result holds only for the state of the world it was read from.
 */
#include "bots/looks/SceneBoxes.h"

#include "bots/looks/ScreenGeometry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiQuery.h"
#include "game/frame/Game.h"
#include "game/frame/Menus.h"
#include "game/notebook/Book.h"
#include "game/services/AdsManager.h"

namespace bots::looks {

using engine::Rect;
using engine::Vector3;

namespace {
constexpr float kOpaque = 0.9f;        // an image at least this opaque hides what is behind it
constexpr float kBandReference = 180;  // the banner's height in reference pixels

// The screen rectangles of the opaque images drawn by the canvases in `root`'s tree.
void OpaqueImages(engine::GameObject* root, const char* what, std::vector<Cover>& out) {
  for (engine::Canvas* canvas : root->GetComponentsInChildren<engine::Canvas>()) {
    if (!canvas->isRootCanvas() || !canvas->IsShown()) continue;
    for (const engine::UiElement& e : engine::UiLayout::ElementsInDrawOrder(canvas)) {
      if (!dynamic_cast<engine::Image*>(e.graphic) || e.alpha < kOpaque) continue;
      bool ok = false;
      Rect r = engine::UiQuery::ScreenRect(e.graphic->rectTransform(), &ok);
      if (ok && Area(r) > 0) out.push_back({what, r});
    }
  }
}
}  // namespace

std::vector<engine::MeshRenderer*> DrawnRenderers(engine::GameObject* root) {
  std::vector<engine::MeshRenderer*> out;
  // A null or dead root gives an empty list, which ScreenBox in turn reports as no box.
  if (!root || !root->IsAlive()) return out;
  for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>())
    if (r->isActiveAndEnabled() && LocalBounds(r)) out.push_back(r);
  return out;
}

std::optional<engine::Bounds> LocalBounds(engine::MeshRenderer* renderer) {
  auto* filter = renderer->gameObject()->GetComponent<engine::MeshFilter>();
  if (!filter) return std::nullopt;
  engine::Mesh* mesh = filter->sharedMesh ? filter->sharedMesh.get() : nullptr;
  if (!mesh) mesh = filter->mesh();
  // A mesh without vertices counts as no mesh; otherwise its bounds would still add corners to the
  // object's box.
  if (!mesh || mesh->vertices().empty()) return std::nullopt;
  return mesh->bounds();
}

std::vector<Vector3> WorldCorners(engine::MeshRenderer* renderer) {
  std::vector<Vector3> out;
  auto b = LocalBounds(renderer);
  if (!b) return out;
  Vector3 lo = b->min(), hi = b->max();
  engine::Transform* t = renderer->transform();
  // The bits of i pick the sides: i = 5 takes hi.x, lo.y and hi.z. All eight corners are
  // transformed because, once rotated, lo and hi alone no longer span the box.
  for (int i = 0; i < 8; ++i)
    out.push_back(t->TransformPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
  return out;
}

std::optional<Rect> ScreenBox(engine::GameObject* root, const engine::Camera& camera) {
  std::vector<Vector3> corners;
  // Corners of all the renderers are pooled before projecting, so the result is one box that also
  // spans the gaps between meshes.
  for (engine::MeshRenderer* r : DrawnRenderers(root)) {
    std::vector<Vector3> c = WorldCorners(r);
    corners.insert(corners.end(), c.begin(), c.end());
  }
  return ProjectedRect(camera, corners);
}

Rect ScreenRectOfScreen() {
  return Rect(0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

Rect BannerBand(engine::World& world) {
  for (Brannoc::Quillkit::AdsManager* ads : world.FindObjectsOfType<Brannoc::Quillkit::AdsManager>(true)) {
    engine::GameObject* mark = ads->iBanner.get();
    auto* rt = mark ? mark->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) continue;
    bool ok = false;
    Rect r = engine::UiQuery::ScreenRect(rt, &ok);
    if (ok && Area(r) > 0) return r;
  }
  // Scales the reference height to the real screen: at 1344 pixels high, 180 * 1344 / 2688 gives a
  // band of 90.
  float h = kBandReference * static_cast<float>(engine::Screen::height()) / 2688.0f;
  return Rect(0, 0, static_cast<float>(engine::Screen::width()), h);
}

std::vector<Cover> Covers(engine::World& world, const engine::Camera& camera) {
  std::vector<Cover> out;
  // The system is looked up first, so Sdk::Get is not reached in a world without one.
  if (world.FindSystem<engine::Sdk>() && engine::Sdk::Get().ads.IsShowingFullscreenAd())
    out.push_back({"advert", ScreenRectOfScreen()});
  for (Brannoc::Book* book : world.FindObjectsOfType<Brannoc::Book>()) {
    // Each mesh becomes its own cover, since one box around the whole notebook would also hide the
    // gaps between its parts.
    for (engine::MeshRenderer* r : DrawnRenderers(book->gameObject()))
      if (auto box = ProjectedRect(camera, WorldCorners(r))) out.push_back({"notebook", *box});
    OpaqueImages(book->gameObject(), "notebook", out);
  }
  if (Brannoc::Game* game = Brannoc::BNBehaviour::GAME.get()) {
    engine::GameObject* menus[] = {game->menuHome ? game->menuHome->gameObject() : nullptr,
                                   game->menuWin ? game->menuWin->gameObject() : nullptr,
                                   game->menuLose ? game->menuLose->gameObject() : nullptr};
    for (engine::GameObject* m : menus)
      if (m && m->activeInHierarchy()) {
        // Images are read directly, as OpaqueImages would find nothing in a menu whose root canvas
        // sits above it in the tree.
        for (engine::Image* img : m->GetComponentsInChildren<engine::Image>()) {
          if (!img->IsDrawn() || img->EffectiveAlpha() < kOpaque) continue;
          bool ok = false;
          Rect r = engine::UiQuery::ScreenRect(img->rectTransform(), &ok);
          if (ok && Area(r) > 0) out.push_back({"menu", r});
        }
      }
  }
  // Added on every call, so the list is never empty.
  out.push_back({"banner band", BannerBand(world)});
  return out;
}

std::vector<Rect> Rects(const std::vector<Cover>& covers) {
  std::vector<Rect> out;
  for (const Cover& c : covers) out.push_back(c.rect);
  return out;
}

}  // namespace bots::looks
