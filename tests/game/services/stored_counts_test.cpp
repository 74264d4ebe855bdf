// The services' counts read from a damaged or edited store: a count that is negative or not an int
// is logged and read as 0, and a count at the int limit stays there instead of wrapping.
#include <climits>

#include "tests/game/services/ServicesFixture.h"

using test::ServicesFixture;
using namespace Brannoc::Quillkit;
using engine::PlayerPrefs::Store;

namespace {

// Describes one stored count by its key and by how BNDataManager reads and raises it. Plain
// function pointers suffice because the lambdas capture nothing.
struct Count {
  const char* storedKey;
  int (*read)(BNDataManager&);
  void (*step)(BNDataManager&);
};
// Levels played and won share one step method: the played count rises even when false is passed,
// the won count when true is.
const Count kCounts[] = {
    {"INTERSTITIALS_NB1", [](BNDataManager& d) { return d.GetInterstitialsNb(); },
     [](BNDataManager& d) { d.IncrementInterstitialsNb(); }},
    {"REWARDEDS_NB1", [](BNDataManager& d) { return d.GetRewardedsNb(); },
     [](BNDataManager& d) { d.IncrementRewardedsNb(); }},
    {"LEVEL_PLAYED1", [](BNDataManager& d) { return d.GetLevelPlayed(); },
     [](BNDataManager& d) { d.IncrementLevelPlayed(false); }},
    {"LEVEL_WON1", [](BNDataManager& d) { return d.GetLevelWon(); },
     [](BNDataManager& d) { d.IncrementLevelPlayed(true); }},
};

struct Stored {
  const char* name;
  void (*write)(const std::string& key);
  int read;     // what the count reads
  int stepped;  // what it holds after one increment
  bool logged;
};
// A stored -1 reads as 0, so one step leaves 1. INT_MAX is a valid count and is not logged, but
// one more would overflow, so it stays. The text 9 and the float 9.0 read as 0 because their type
// is wrong, whatever their value.
const Stored kStored[] = {
    {"Four", [](const std::string& k) { Store().SetInt(k, 4); }, 4, 5, false},
    {"IntMax", [](const std::string& k) { Store().SetInt(k, INT_MAX); }, INT_MAX, INT_MAX, false},
    {"Negative", [](const std::string& k) { Store().SetInt(k, -1); }, 0, 1, true},
    {"IntMin", [](const std::string& k) { Store().SetInt(k, INT_MIN); }, 0, 1, true},
    {"Text", [](const std::string& k) { Store().SetString(k, "9"); }, 0, 1, true},
    {"Float", [](const std::string& k) { Store().SetFloat(k, 9.0f); }, 0, 1, true},
};

}  // namespace

TEST_F(ServicesFixture, CountsOfTheWrongTypeOrNegativeReadAsZeroAndStopAtTheIntLimit) {
  BuildRoot();
  for (const Count& count : kCounts) {
    for (const Stored& stored : kStored) {
      SCOPED_TRACE(std::string(count.storedKey) + " holding " + stored.name);
      Store().DeleteKey(count.storedKey);
      stored.write(count.storedKey);
      // Cleared after the write, so the single error expected below comes from the read.
      engine::Log::Clear();
      EXPECT_EQ(count.read(*data), stored.read);
      EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, count.storedKey), stored.logged ? 1 : 0);
      count.step(*data);
      // The default of -99 matches no expected value, so a missing key cannot pass. After one step
      // a damaged entry holds a proper int again.
      EXPECT_EQ(Store().GetInt(count.storedKey, -99), stored.stepped);
      EXPECT_EQ(count.read(*data), stored.stepped);
    }
  }
}

TEST_F(ServicesFixture, TheFirstRunStampNeverMakesTheElapsedTimeWrap) {
  BuildRoot();
  Store().SetInt("TIMESTAMP1", INT_MIN);
  // Now minus INT_MIN is too large for an int, so the result is held at INT_MAX.
  EXPECT_EQ(data->GetDiffTimestamp(), INT_MAX);
  Store().SetInt("TIMESTAMP1", INT_MAX);
  // A stamp in the future gives a negative difference, which is not raised to zero.
  EXPECT_LT(data->GetDiffTimestamp(), 0);
  Store().SetInt("TIMESTAMP1", BNDataManager::GetTimestamp() - 30);
  // The lower bound is exact, while the wide upper one leaves room for time passing between the
  // two calls.
  EXPECT_GE(data->GetDiffTimestamp(), 30);
  EXPECT_LT(data->GetDiffTimestamp(), 3600);
}
