// The world saves its preference store by itself: at the end of every frame that changed a value,
// on application pause and at quit. Checked against a real kill: a child process writes, reaches
// one of those moments, and is killed with SIGKILL; the parent then reads the store file.
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/PrefTestSupport.h"

namespace {

using engine::Log;
using engine::LogLevel;
using engine::PrefStore;
using engine::World;
using engine::WorldOptions;
using engine::PlayerPrefs::Store;
using namespace prefs_test;

WorldOptions InFolder(const TempDir& dir) {
  WorldOptions options;
  options.dataDir = dir.path();
  return options;
}

struct Moment {
  const char* name;
  void (*reach)(World& world);
};
void PrintTo(const Moment& m, std::ostream* out) { *out << m.name; }

const Moment kSavingMoments[] = {
    {"EndOfTheFrame", [](World& w) { w.StepFrames(1); }},
    {"ApplicationPaused", [](World& w) { w.SetApplicationPaused(true); }},
    {"Quit", [](World& w) { w.Quit(); }},
};

class PrefsSystemSavesAt : public ::testing::TestWithParam<Moment> {};
INSTANTIATE_TEST_SUITE_P(Moments, PrefsSystemSavesAt, ::testing::ValuesIn(kSavingMoments),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_P(PrefsSystemSavesAt, AndWhatWasWrittenBeforeSurvivesAKill) {
  TempDir dir;
  const std::string failure = RunChildKilledWithSigkill([&](const auto& ready) {
    World world(InFolder(dir));
    world.StepFrames(2);
    if (!Store().SetInt("LEVEL1", 7) || !Store().SetString("PSEUDO1", "Ada")) return;
    Store().DeleteKey("nothing");
    GetParam().reach(world);
    ready(1);
    WaitForKill();  // the world is never destroyed: no destructor saves for it
  });
  ASSERT_EQ(failure, "");
  Log::Clear();
  auto store = PrefStore::OpenFile(dir.path());
  EXPECT_EQ(Log::Count(LogLevel::Error, ""), 0);
  ExpectHolds(*store, "LEVEL1", 7);
  ExpectHolds(*store, "PSEUDO1", std::string("Ada"));
}

TEST(PrefsSystem, AKillInTheMiddleOfAFrameLosesThatFrameOnly) {
  TempDir dir;
  const std::string failure = RunChildKilledWithSigkill([&](const auto& ready) {
    World world(InFolder(dir));
    if (!Store().SetInt("saved", 1)) return;
    world.StepFrames(1);
    if (!Store().SetInt("saved", 2) || !Store().SetInt("unsaved", 3)) return;  // no frame ends after these
    ready(1);
    WaitForKill();
  });
  ASSERT_EQ(failure, "");
  auto store = PrefStore::OpenFile(dir.path());
  ExpectHolds(*store, "saved", 1);
  EXPECT_FALSE(store->HasKey("unsaved"));
}

// SQLite's data_version, read on a connection of our own, changes exactly when another
// connection has committed to the file since the last read.
class DataVersion {
 public:
  explicit DataVersion(const std::string& path) { sqlite3_open(path.c_str(), &_db); }
  ~DataVersion() { sqlite3_close(_db); }
  long long Read() {
    sqlite3_stmt* statement = nullptr;
    long long version = -1;
    if (sqlite3_prepare_v2(_db, "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      version = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return version;
  }

 private:
  sqlite3* _db = nullptr;
};

TEST(PrefsSystem, FramesThatChangeNothingWriteNothing) {
  TempDir dir;
  World world(InFolder(dir));
  ASSERT_TRUE(Store().SetInt("k", 1));
  world.StepFrames(1);
  DataVersion file(dir / "prefs.sqlite");
  const long long before = file.Read();
  ASSERT_NE(before, -1);

  world.StepFrames(30);
  Store().GetInt("k");  // reads are not changes
  world.StepFrames(1);
  world.SetApplicationPaused(false);
  EXPECT_EQ(file.Read(), before) << "a frame without changes committed";

  ASSERT_TRUE(Store().SetInt("k", 2));
  world.StepFrames(1);
  const long long afterChange = file.Read();
  EXPECT_NE(afterChange, before) << "the changed frame did not commit";
  world.StepFrames(10);
  world.SetApplicationPaused(true);  // nothing pending: nothing to write
  EXPECT_EQ(file.Read(), afterChange);
  EXPECT_EQ(PrefStore::OpenFile(dir.path())->GetInt("k"), 2);
}

TEST(PrefsSystem, AStoreThatCannotBeOpenedIsNotRetriedEveryFrame) {
  TempDir dir;
  WriteBytes(dir / "file", "a file where the data folder should be");
  Log::Clear();
  WorldOptions options;
  options.dataDir = dir / "file";
  {
    World world(options);
    world.StepFrames(1);
    for (int i = 0; i < 20; ++i) {
      ASSERT_TRUE(Store().SetInt("k", i));
      world.StepFrames(1);
    }
    EXPECT_EQ(Log::Count(LogLevel::Error, "kept in memory only"), 0);
    world.Quit();
    EXPECT_EQ(Log::Count(LogLevel::Error, "kept in memory only"), 1) << "the quit says what is lost";
  }
}

}  // namespace
