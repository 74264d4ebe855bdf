// Each kill action's marker keeps the interface outline found on it or below it when the level
// starts, inactive ones included.
#include "engine/ui/Outline.h"
#include "tests/game/people/people_fixture.h"

using namespace Brannoc;

namespace {

class ActionOutline : public test::NotebookScene {
 protected:
  // A marker whose hidden first child holds `children` (JSON objects).
  static std::string MarkerWith(const std::string& name, const std::string& children) {
    return "{\"name\": \"" + name +
           "\", \"position\": [0, 2.5, 3], \"components\": [{\"type\": \"AnimBookAction\", \"actionName\": \"Stop\"}], "
           "\"children\": [{\"name\": \"Visual\", \"active\": false, \"children\": [" +
           children + "]}]}";
  }
};

}  // namespace

TEST_F(ActionOutline, TheFirstOutlineBelowTheMarkerIsFoundEvenWhenInactive) {
  BuildInline(
      LevelJson({PersonJson("Kim", 0, 5, {"KimStop"}), PersonJson("Bob", 1, 5, {"BobStop"})},
                {MarkerWith("KimStop",
                            "{\"name\": \"Plain\"}, {\"name\": \"Ring\", \"components\": [{\"type\": \"Outline\", "
                            "\"effectDistance\": [3, -2]}]}, {\"name\": \"Second\", \"components\": "
                            "[{\"type\": \"Outline\", \"effectDistance\": [9, 9]}]}"),
                 MarkerWith("BobStop", "{\"name\": \"Plain\"}")}));
  BookAction* kim = ActionOf(Person("Kim"), "Stop");
  BookAction* bob = ActionOf(Person("Bob"), "Stop");
  ASSERT_TRUE(kim && bob);
  ASSERT_TRUE(kim->_Outline);
  EXPECT_EQ(kim->_Outline->gameObject()->name, "Ring");
  EXPECT_FLOAT_EQ(kim->_Outline->effectDistance.x, 3);
  EXPECT_FLOAT_EQ(kim->_Outline->effectDistance.y, -2);
  EXPECT_FALSE(bob->_Outline);  // a marker without one keeps none
}

TEST_F(ActionOutline, TheContentMarkersCarryTheirOutline) {
  BuildMap("Maps/Notebook/Map0");
  ASSERT_NE(map(), nullptr);
  int markers = 0;
  for (BookAction* a : map()->gameObject()->GetComponentsInChildren<BookAction>(true)) {
    ++markers;
    EXPECT_TRUE(a->_Outline) << a->gameObject()->name << " has no outline";
  }
  EXPECT_GT(markers, 0);
}
