// The look checks over every shipped map with its pilot, at the three portrait shapes: the
// victim in view at each kill, the labels at each start, the interface in every state passed
// through, no black bars. Each failure is printed on its own line with the map, state, objects
// and figure.
#include <gtest/gtest.h>

#include <iostream>

#include "bots/looks/LookRun.h"

namespace {

using namespace bots::looks;

class LooksOverEveryMap : public ::testing::TestWithParam<Shape> {};

TEST_P(LooksOverEveryMap, EveryCheckPasses) {
  const Shape& shape = GetParam();
  LookResult r = RunLooks(DEADLINE_CONTENT, shape);
  for (const std::string& p : r.problems) ADD_FAILURE() << "[" << shape.name << "] " << p;
  EXPECT_GE(r.maps.size(), 8u) << "every shipped map is played";
  EXPECT_FALSE(r.kills.empty()) << "the kills were watched";
  EXPECT_TRUE(r.states.count("Home")) << "the home menu was looked at";
  EXPECT_TRUE(r.states.count("Win")) << "the win menu was looked at";
  std::map<std::string, int> perCheck;
  for (const Finding& f : r.findings) {
    ++perCheck[f.check];
    ADD_FAILURE() << f.Line();
  }
  std::cout << "[" << shape.name << "] " << r.maps.size() << " maps, " << r.kills.size() << " kills, "
            << r.states.size() << " interface states;";
  for (const auto& [check, n] : perCheck) std::cout << " " << check << ": " << n;
  std::cout << "\n";
}

std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
  return std::to_string(info.param.across) + "x" + std::to_string(info.param.tall);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LooksOverEveryMap, ::testing::ValuesIn(PortraitShapes()), ShapeName);

}  // namespace
