/*
 * Stacks a container's active children downwards at a fixed step and, once they outnumber
 * Capacity, scrolls like a page: the earliest lines stop being drawn, the rest move up, and the
 * hand is shifted by the same number of lines. A change in the child count starts a new pass from
 * the late update.
 */
#include "game/notebook/BookPageLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Brannoc {

namespace {

// Larger than any real line count, so the subtraction in Arrange goes negative and nothing scrolls
// when the room cannot be measured.
constexpr int kUnlimited = 1 << 20;

std::vector<engine::GameObject*> Lines(engine::GameObject* container) {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* child : container->children())
    if (child->IsAlive() && child->activeSelf()) out.push_back(child);
  return out;
}

// Switches the graphics, not the object: a scrolled-out line stays active, so Lines still counts
// it on the next pass.
void SetDrawn(engine::GameObject* line, bool drawn) {
  for (engine::Graphic* g : line->GetComponentsInChildren<engine::Graphic>(true))
    if (g->enabled() != drawn) g->set_enabled(drawn);
}

}  // namespace

// Divides out the container's world scale: spacing 2 at scale 0.5 is a local step of 4. Zero means
// the scale is unusable.
float BookPageLayout::LocalStep() const {
  float sy = std::fabs(transform()->lossyScale().y);
  if (!(sy > 1e-9f) || !std::isfinite(sy)) return 0;
  return spacing / sy;
}

int BookPageLayout::Capacity() const {
  float step = LocalStep();
  auto* rt = dynamic_cast<engine::RectTransform*>(transform());
  if (step <= 0 || !rt || !rt->IsLaidOut()) return kUnlimited;
  // How far a line reaches below its anchored position (its pivot), the tallest line counts.
  float below = 0;
  for (engine::GameObject* child : Lines(gameObject()))
    if (auto* c = dynamic_cast<engine::RectTransform*>(child->transform()))
      below = std::max(below, c->pivot().y * c->rect().height);
  if (!(below > 0)) return kUnlimited;
  float room = rt->rect().height - topPadding - below;
  if (!std::isfinite(room)) return kUnlimited;
  // Room 100 and step 20 give 5 steps and so 6 lines, as the first needs no step. The small addend
  // keeps a rounded-down 4.99999 from losing a line, and at least one line is always kept.
  return std::max(1, static_cast<int>(std::floor(room / step + 1e-4f)) + 1);
}

void BookPageLayout::Arrange() {
  float step = LocalStep();
  if (step == 0) {
    if (!_warned)
      engine::Log::Warning(engine::Str("BookPageLayout: '", gameObject()->name, "' has no usable vertical scale"));
    _warned = true;
    return;
  }
  std::vector<engine::GameObject*> lines = Lines(gameObject());
  int scrolled = std::max(0, static_cast<int>(lines.size()) - Capacity());
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    engine::GameObject* child = lines[i];
    SetDrawn(child, i >= scrolled);
    float y = -topPadding - step * static_cast<float>(std::max(0, i - scrolled));
    if (auto* rt = dynamic_cast<engine::RectTransform*>(child->transform()); rt && rt->IsLaidOut()) {
      engine::Vector2 p = rt->anchoredPosition();
      if (p.y != y) rt->set_anchoredPosition({p.x, y});
    } else {
      engine::Vector3 p = child->transform()->localPosition();
      if (p.y != y) child->transform()->set_localPosition({p.x, y, p.z});
    }
  }
  ScrollHand(scrolled);
  _scrolled = scrolled;
  _arranged = gameObject()->childCount();
}

void BookPageLayout::ScrollHand(int lines) {
  engine::Transform* hand = handPos.get();
  if (!hand) return;
  auto* rt = dynamic_cast<engine::RectTransform*>(hand);
  engine::Transform* parent = hand->parent();
  float sy = parent ? std::fabs(parent->lossyScale().y) : 1.0f;
  if (!(sy > 1e-9f) || !std::isfinite(sy)) return;
  // Remembered once, before the first shift, so each call offsets from the authored place rather
  // than from an already scrolled one.
  if (!_handKnown) {
    engine::Vector3 p = hand->localPosition();
    _handAuthored = rt ? rt->anchoredPosition() : engine::Vector2{p.x, p.y};
    _handKnown = true;
  }
  // Up along the page by whole lines (the page and its container are parallel).
  float y = _handAuthored.y + spacing / sy * static_cast<float>(lines);
  if (rt) {
    rt->set_anchoredPosition({_handAuthored.x, y});
  } else {
    engine::Vector3 p = hand->localPosition();
    hand->set_localPosition({_handAuthored.x, y, p.z});
  }
}

void BookPageLayout::OnLateUpdate() {
  if (gameObject()->childCount() != _arranged) Arrange();
}

}  // namespace Brannoc
