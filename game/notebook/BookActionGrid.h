#pragma once
// BookActionGrid: lays out the notebook's action buttons (its active children) inside its own
// rectangle, so that any number of them fits the page and none leaves it.
//
// Rows hold up to `columns` buttons; the last row may be shorter and is centred. Every button
// is a square of side `cellSize` (reference units of the notebook's canvas) with `gap` between
// neighbours; when the rows or a row would not fit the rectangle at that size, every button
// shrinks by the same factor until they do (a long death list gets a smaller grid, never an
// overflow). The grid is centred in the rectangle. Inactive children take no place.
//
// Layout(count) is the rule on its own (cell rectangles in the grid's local space, origin at
// its pivot, y up, first row at the top, left to right); Arrange() applies it to the active
// children now. The grid also re-arranges itself in the late update whenever the set of active
// children changed.
#include <vector>

#include "engine/math/Rect.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class BookActionGrid : public BNBehaviour {
 public:
  int columns = 3;
  float cellSize = 84;
  float gap = 16;

  // The cells of `count` buttons in a rectangle `area` (local units), by the rule above.
  static std::vector<engine::Rect> Layout(int count, const engine::Rect& area, int columns, float cellSize, float gap);
  std::vector<engine::Rect> Layout(int count) const;
  void Arrange();

 protected:
  void OnLateUpdate() override;

 private:
  std::vector<const engine::GameObject*> ActiveChildren() const;
  std::vector<const engine::GameObject*> _arranged;
};

}  // namespace Brannoc
