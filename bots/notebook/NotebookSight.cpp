#include "bots/notebook/NotebookSight.h"

#include <algorithm>
#include <cmath>

#include "bots/View.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/notebook/Book.h"
#include "game/notebook/BookKeyboard.h"

namespace bots {

namespace {

// How much closer (world units, on the ground plane) a label must come to count as charging.
constexpr float kApproach = 0.2f;

float GroundDistance(const engine::Vector3& a, const engine::Vector3& b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

void NotebookSight::Reset() {
  labels_.clear();
  tracks_.clear();
  firstSeen_ = -1;
}

Brannoc::Book* NotebookSight::FindBook(engine::World& world) { return world.FindObjectOfType<Brannoc::Book>(); }
Brannoc::BookKeyboard* NotebookSight::FindKeyboard(engine::World& world) {
  return world.FindObjectOfType<Brannoc::BookKeyboard>();
}

void NotebookSight::Look(engine::World& world, double time) {
  labels_.clear();
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vector3 eye = cam->transform()->position();
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  for (engine::Canvas* c : world.FindObjectsOfType<engine::Canvas>()) {
    // A label: a world-space canvas of its own, shown, not part of the notebook, with a name.
    if (c->renderMode != engine::RenderMode::WorldSpace || !c->isRootCanvas() || !c->IsShown()) continue;
    if (c->gameObject()->GetComponentInParent<Brannoc::Book>()) continue;
    engine::Text* t = c->gameObject()->GetComponentInChildren<engine::Text>();
    if (!t || t->text.empty() || !t->isActiveAndEnabled()) continue;
    engine::Vector3 pos = c->transform()->position();
    auto screen = View::ScreenPoint(pos);
    if (!screen || screen->x < 0.05f * w || screen->x > 0.95f * w || screen->y < 0 || screen->y > h) continue;
    float d = GroundDistance(pos, eye);
    auto [it, fresh] = tracks_.try_emplace(c, Track{engine::Ref<engine::Canvas>(c), d});
    if (firstSeen_ < 0) firstSeen_ = time;
    SeenLabel s;
    s.canvas = c;
    s.text = t->text;
    s.screen = *screen;
    s.position = pos;
    s.approaching = !fresh && it->second.firstDistance - d > kApproach;
    labels_.push_back(s);
  }
  // stable: labels as far from the middle keep the order they were seen in, on every library
  std::stable_sort(labels_.begin(), labels_.end(), [w](const SeenLabel& a, const SeenLabel& b) {
    return std::fabs(a.screen.x - w / 2) < std::fabs(b.screen.x - w / 2);
  });
}

}  // namespace bots
