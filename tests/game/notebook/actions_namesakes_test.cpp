// Namesakes through the notebook's commit: people bearing the target's name who offer an
// action of the chosen name die with the target; the others are spared. And every notebook map
// can be finished by naming its people in turn.
#include "game/notebook/Book.h"
#include "tests/game/people/people_fixture.h"

using namespace Brannoc;
using test::States;

namespace {

class Namesakes : public test::NotebookScene {
 protected:
  Book* book() { return world.FindObjectOfType<Book>(); }
  // The notebook's commit of `action` on `target`, as the action button does it.
  void Commit(CharacterInteraction* target, const std::string& action) {
    ASSERT_TRUE(target);
    BookAction* a = ActionOf(target, action);
    ASSERT_TRUE(a) << target->Name() << " offers no " << action;
    book()->set_Interaction(target);
    book()->WriteAction(a);
  }
};

TEST_F(Namesakes, TwoAnnasOfferingHeartBothDieTheThirdIsSpared) {
  BuildMap("Maps/Notebook/Map2");
  ASSERT_TRUE(book());
  CharacterInteraction *anna1 = Person("Anna", 0), *anna2 = Person("Anna", 1), *anna3 = Person("Anna", 2);
  ASSERT_TRUE(anna1 && anna2 && anna3);
  Play();
  world.StepSeconds(1.5);
  Commit(anna1, "Heart");
  EXPECT_TRUE(anna1->IsDying());
  world.StepSeconds(0.9);
  EXPECT_FALSE(anna1->IsDead());
  EXPECT_FALSE(anna2->IsDying());
  world.StepSeconds(0.2);  // 1.1 s: both hearts have stopped
  EXPECT_TRUE(anna1->IsDead());
  EXPECT_TRUE(anna2->IsDying());
  EXPECT_TRUE(anna2->IsDead());
  EXPECT_EQ(Player::killCount, 1);
  world.StepSeconds(1.5);  // 2.6 s: the entry is counted
  EXPECT_EQ(Player::killCount, 2);
  EXPECT_FALSE(anna3->IsDying());
  EXPECT_FALSE(anna3->IsDead());

  // Naming Anna again picks the first Anna (dying already); her Poison takes the third.
  Commit(anna1, "Poison");
  world.StepSeconds(1.1);
  EXPECT_TRUE(anna3->IsDying());
  EXPECT_TRUE(anna3->IsDead());
  world.StepSeconds(1.5);
  EXPECT_EQ(Player::killCount, 4);
  EXPECT_FALSE(Person("Tom")->IsDying());
  EXPECT_EQ(game->state(), States::Playing);
}

struct FinishCase {
  const char* map;
  std::vector<std::pair<std::string, std::string>> kills;  // (person, action) in order
  int people;
  int killCount;  // one per commit, plus one per namesake taken along
};

std::ostream& operator<<(std::ostream& os, const FinishCase& c) { return os << c.map; }

const FinishCase kFinish[] = {
    {"Maps/Notebook/Map0", {{"John", "Poison"}, {"Emma", "Van"}}, 2, 2},
    {"Maps/Notebook/Map1", {{"Bob", "Beam"}, {"Lucy", "Piano"}, {"Max", "Heart"}}, 3, 3},
    {"Maps/Notebook/Map2", {{"Anna", "Heart"}, {"Anna", "Poison"}, {"Tom", "Strangle"}}, 4, 5},
    {"Maps/Notebook/Map3", {{"Jack", "Gunman"}, {"Mia", "Boulder"}, {"Leo", "Heart"}, {"Zoe", "Heart"}}, 4, 4},
    {"Maps/Notebook/Map4",
     {{"Brutus", "Heart"}, {"Nero", "Neck"}, {"Lia", "Piano"}, {"Otto", "Strangle"}, {"Ivy", "Poison"}},
     5,
     5},
};

class FinishMaps : public Namesakes, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(FinishMaps, NamingEveryoneInTurnWinsTheLevel) {
  const FinishCase& c = GetParam();
  BuildMap(c.map);
  ASSERT_TRUE(book()) << c;
  ASSERT_EQ(map()->Characters.size(), static_cast<size_t>(c.people)) << c;
  Play();
  world.StepSeconds(1.5);
  for (const auto& [name, action] : c.kills) {
    Commit(Person(name), action);  // the keyboard picks the first person of the name
    world.StepSeconds(2.6);
    ASSERT_NE(game->state(), States::Lose) << c << " lost while killing " << name;
  }
  for (const auto& p : map()->Characters) EXPECT_TRUE(p->IsDying()) << c << ": " << p->Name();
  EXPECT_TRUE(world.StepUntil([&] { return game->state() == States::Win; }, 4.0)) << c;
  EXPECT_EQ(Player::killCount, c.killCount) << c;
}

INSTANTIATE_TEST_SUITE_P(EveryNotebookMap, FinishMaps, ::testing::ValuesIn(kFinish));

}  // namespace
