/*
 * Computes square cells for the active children and writes them into their transforms. The static
 * Layout works from plain numbers, the member Layout feeds it this object's own rectangle and
 * settings, and Arrange applies the result. The late update compares the active children, in
 * order, with those of the last completed Arrange.
 */
#include "game/notebook/BookActionGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Brannoc {

std::vector<engine::Rect> BookActionGrid::Layout(int count, const engine::Rect& area, int cols, float cell,
                                                 float gapUnits) {
  std::vector<engine::Rect> cells;
  // Written as negated comparisons so that a NaN size is refused along with zero and negative
  // ones.
  if (count <= 0 || !(area.width > 0) || !(area.height > 0)) return cells;
  cols = std::max(1, cols);
  cell = std::isfinite(cell) && cell > 0 ? cell : 1;
  gapUnits = std::isfinite(gapUnits) && gapUnits >= 0 ? gapUnits : 0;
  int perRow = std::min(cols, count);
  // Division rounded up: 7 buttons in 3 columns give (7 + 2) / 3 = 3 rows.
  int rows = (count + cols - 1) / cols;
  float wantW = perRow * cell + (perRow - 1) * gapUnits;
  float wantH = rows * cell + (rows - 1) * gapUnits;
  // With the default sizes, six buttons want 3 * 84 + 2 * 16 = 284 across; an area 142 wide and
  // tall enough gives k = 0.5, so side 42 and step 50.
  float k = std::min({1.0f, area.width / wantW, area.height / wantH});
  float side = cell * k, step = (cell + gapUnits) * k;
  float top = area.y + area.height * 0.5f + (rows * side + (rows - 1) * gapUnits * k) * 0.5f;
  float cx = area.x + area.width * 0.5f;
  for (int r = 0; r < rows; ++r) {
    int inRow = std::min(cols, count - r * cols);
    float rowW = inRow * side + (inRow - 1) * gapUnits * k;
    float left = cx - rowW * 0.5f;
    // The lower edge of the row, since y grows upwards.
    float y = top - side - r * step;
    for (int c = 0; c < inRow; ++c) cells.emplace_back(left + c * step, y, side, side);
  }
  return cells;
}

std::vector<engine::Rect> BookActionGrid::Layout(int count) const {
  auto* rt = dynamic_cast<engine::RectTransform*>(transform());
  if (!rt) return {};
  rt->EnsureLayout();
  return Layout(count, rt->rect(), columns, cellSize, gap);
}

std::vector<const engine::GameObject*> BookActionGrid::ActiveChildren() const {
  std::vector<const engine::GameObject*> out;
  for (engine::GameObject* child : gameObject()->children())
    if (child->IsAlive() && child->activeSelf()) out.push_back(child);
  return out;
}

void BookActionGrid::Arrange() {
  std::vector<const engine::GameObject*> active = ActiveChildren();
  std::vector<engine::Rect> cells = Layout(static_cast<int>(active.size()));
  // Layout gives no cells without a RectTransform or a usable area; leaving _arranged untouched
  // lets the late update try again.
  if (cells.size() != active.size()) return;
  for (size_t i = 0; i < active.size(); ++i) {
    auto* rt = dynamic_cast<engine::RectTransform*>(active[i]->transform());
    if (!rt || !rt->IsLaidOut()) continue;
    // The button's anchors meet at the grid's pivot, so its anchored position is local.
    rt->SetAnchors(rt->parentRect()->pivot(), rt->parentRect()->pivot());
    rt->set_pivot({0.5f, 0.5f});
    rt->set_sizeDelta({cells[i].width, cells[i].height});
    rt->set_anchoredPosition({cells[i].x + cells[i].width * 0.5f, cells[i].y + cells[i].height * 0.5f});
  }
  _arranged = active;
}

void BookActionGrid::OnLateUpdate() {
  if (ActiveChildren() != _arranged) Arrange();
}

}  // namespace Brannoc
