#pragma once
// Finding: one thing a look check found wrong, said so a reader can go to it: the check, the
// screen shape, the map, the interface state, the objects and the figure.
#include <string>
#include <vector>

namespace bots::looks {

struct Finding {
  std::string check;   // "victim in view", "label", "layout", "black bars"
  std::string shape;   // "4:3", "9:16", "9:21"
  std::string map;     // "notebook map0"
  std::string state;   // "Playing", "Win", "Playing, actions shown", ...
  std::string detail;  // the objects and the figure
  std::string Line() const { return check + " [" + shape + "] " + map + " (" + state + "): " + detail; }
};

using Findings = std::vector<Finding>;

}  // namespace bots::looks
