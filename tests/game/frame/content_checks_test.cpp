/*
 * Runs the game's content check on a deliberately broken fixture folder and looks for each
 * expected problem among the recorded errors.
 */
#include "engine/assets/ContentError.h"
#include "game/ContentChecks.h"
#include "tests/game/frame/GameFixture.h"

using namespace Brannoc;

TEST(ContentChecks, GameOrderProblemsAndAMissingConfigurationAreReported) {
  RegisterGameTypes();
  engine::Resources::SetContentDir(std::string(DEADLINE_TEST_FIXTURES) + "/badorder");
  engine::ContentErrors::Clear();
  // The three are the empty mode, the clashing name and the missing configuration looked up below.
  EXPECT_EQ(CheckGameContent(), 3);
  auto has = [](const std::string& object, const std::string& field, const std::string& text) {
    for (const auto& e : engine::ContentErrors::All())
      if (e.object.find(object) != std::string::npos && e.field == field && e.message.find(text) != std::string::npos)
        return true;
    return false;
  };
  EXPECT_TRUE(has("Empty", "SubgameConfig.loadPath", "Maps/Nothing/Map0"));
  EXPECT_TRUE(has("Clash", "SubgameConfig.name", "KILLCOUNT"));
  bool config = false;
  for (const auto& e : engine::ContentErrors::All()) config |= e.file.find("BNConfigData") != std::string::npos;
  EXPECT_TRUE(config);
  EXPECT_TRUE(IsReservedStoreKey("NUMCHARACTER12"));
  EXPECT_FALSE(IsReservedStoreKey("judge"));
  // The beginning alone does not reserve a key: 12 after it does, an S does not.
  EXPECT_FALSE(IsReservedStoreKey("NUMCHARACTERS"));
}
