// The menus in every shipped language, at the three portrait shapes: the home menu, the settings
// panel, a level in play, the win and the lose menus laid out and checked as the look checks do
// (no overlapping or overflowing text, nothing in the banner band). Each failure is printed on
// its own line with the language, shape, state, objects and figure.
#include <gtest/gtest.h>

#include <tuple>

#include "bots/looks/MenuLooks.h"

namespace {

using namespace bots::looks;

using Case = std::tuple<std::string, Shape>;

class MenusInEveryLanguage : public ::testing::TestWithParam<Case> {};

TEST_P(MenusInEveryLanguage, TheLayoutCheckPasses) {
  const auto& [language, shape] = GetParam();
  MenuLookResult r = RunMenuLooks(DEADLINE_CONTENT, shape, language);
  for (const std::string& p : r.problems) ADD_FAILURE() << "[" << language << " " << shape.name << "] " << p;
  for (const char* state : {"Home", "Playing", "Win", "Lose"})
    EXPECT_TRUE(r.states.count(state)) << "the " << state << " interface was looked at";
  for (const Finding& f : r.findings) ADD_FAILURE() << f.Line();
}

TEST(MenusInEveryLanguage, EveryShippedLanguageIsChecked) { EXPECT_GE(ShippedLanguages(DEADLINE_CONTENT).size(), 7u); }

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  const Shape& shape = std::get<1>(info.param);
  return std::get<0>(info.param) + "_" + std::to_string(shape.across) + "x" + std::to_string(shape.tall);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenusInEveryLanguage,
                         ::testing::Combine(::testing::ValuesIn(ShippedLanguages(DEADLINE_CONTENT)),
                                            ::testing::ValuesIn(PortraitShapes())),
                         CaseName);

}  // namespace
