#pragma once
// LookRun: plays every shipped map of the game order with its pilot at one screen shape and
// runs the look checks on the way:
// - victim in view at every kill (KillWatch);
// - the labels as each level starts (LabelCheck);
// - the interface in every state passed through: home, playing, the notebook's pages, win,
//   lose, full-screen ads (LayoutCheck, looked at every kLayoutEvery frames and at every
//   change of state; a picture is judged once it is at rest: the same at two looks in a row);
// - no black bars: the first frame of each level drawn offscreen at the shape (BarsCheck).
// The maps come from the game order itself (every template of every entry), so a new mode's
// maps are checked once they are in the order and have a pilot.
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "bots/looks/Finding.h"
#include "bots/looks/KillWatch.h"

namespace bots::looks {

// A portrait screen shape, `across` : `tall` (4:3 is 3 across, 4 tall), at the reference height.
struct Shape {
  std::string name;
  int across = 9, tall = 16;
  int width() const;   // round(2688 * across / tall)
  int height() const;  // 2688
};
const std::vector<Shape>& PortraitShapes();  // 4:3, 9:16, 9:21
// For test output: the shape's name.
inline void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

struct LookOptions {
  uint32_t seed = 1;
  bool draw = true;      // draw a frame per level for the black-bars check
  int drawHeight = 448;  // of that frame, pixels (its width follows the shape)
};

struct LookResult {
  Findings findings;  // every failure of every check, deduplicated
  std::vector<KillWatch::Kill> kills;
  std::set<std::string> maps;         // "notebook map0", ... played
  std::set<std::string> states;       // interface states looked at
  std::vector<std::string> problems;  // what kept the run from checking (a stuck level, no drawing)
};

constexpr int kLayoutEvery = 10;

LookResult RunLooks(const std::string& contentDir, const Shape& shape, const LookOptions& options = {});

}  // namespace bots::looks
