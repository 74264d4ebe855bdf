// The file store's life cycle: where the file lives, saving at destruction, a save that fails,
// and a store file that cannot be opened at all.
#include <sqlite3.h>

#include "tests/engine/prefs/PrefTestSupport.h"

namespace {

using engine::Log;
using engine::LogLevel;
using engine::PrefStore;
using namespace prefs_test;

// Keys stored in the file, read through a connection of its own (sorted).
std::vector<std::string> StoredKeys(const std::string& path) {
  std::vector<std::string> keys;
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY key", -1, &select, nullptr) == SQLITE_OK) {
    while (sqlite3_step(select) == SQLITE_ROW)
      keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
  } else {
    keys.push_back("<cannot read: " + std::string(sqlite3_errmsg(db)) + ">");
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  return keys;
}

TEST(PrefStoreFile, CreatesItsDataFolderAndFile) {
  TempDir dir;
  const std::string dataDir = dir / "a/b/c";
  auto store = PrefStore::OpenFile(dataDir);
  EXPECT_EQ(store->Path(), dataDir + "/prefs.sqlite");
  EXPECT_TRUE(std::filesystem::is_regular_file(store->Path()));
  ASSERT_TRUE(store->SetInt("k", 1));
  ASSERT_TRUE(store->Save());
  store.reset();
  EXPECT_EQ(PrefStore::OpenFile(dataDir)->GetInt("k"), 1);
}

TEST(PrefStoreFile, InMemoryStoreWritesNothing) {
  TempDir dir;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());  // a stray relative path would land here
  {
    auto store = PrefStore::InMemory();
    EXPECT_EQ(store->Path(), "");
    ASSERT_TRUE(store->SetString("k", "v"));
    EXPECT_TRUE(store->Save());
    ASSERT_TRUE(store->SetInt("pending", 1));
  }
  std::filesystem::current_path(previous);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Writes between saves reach the file when the store is destroyed (the quit path).
class PrefStoreDestruction : public ::testing::TestWithParam<Tail> {};
INSTANTIATE_TEST_SUITE_P(Tails, PrefStoreDestruction, ::testing::ValuesIn(UnsavedTails()),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_P(PrefStoreDestruction, SavesPendingWrites) {
  TempDir dir;
  const Ops base = BaseWrites();
  {
    auto store = PrefStore::OpenFile(dir.path());
    ASSERT_TRUE(Apply(*store, base));
    ASSERT_TRUE(store->Save());
    ASSERT_TRUE(Apply(*store, GetParam().ops));
  }
  auto reopened = PrefStore::OpenFile(dir.path());
  ExpectMatches(*reopened, Apply(Apply(Model{}, base), GetParam().ops), Concat(base, GetParam().ops));
}

TEST(PrefStoreFile, FailedSaveLeavesTheFileAsItWasAndStaysPending) {
  TempDir dir;
  Log::Clear();
  auto store = PrefStore::OpenFile(dir.path());
  const std::string path = store->Path();
  ASSERT_TRUE(store->SetInt("a", 1));
  ASSERT_TRUE(store->SetInt("b", 2));
  ASSERT_TRUE(store->Save());
  store->DeleteAll();
  ASSERT_TRUE(store->SetString("a", "again"));
  ASSERT_TRUE(store->SetInt("c", 3));

  // Another connection (a second copy of the game) holds the write lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(Log::Count(LogLevel::Error, "stay pending"), 1);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_EQ(StoredKeys(path), (std::vector<std::string>{"a", "b"}));  // nothing half-applied
  ExpectHolds(*store, "a", std::string("again"));                     // memory unchanged
  EXPECT_FALSE(store->HasKey("b"));

  ASSERT_TRUE(store->Save());  // the retry writes the whole batch
  EXPECT_EQ(StoredKeys(path), (std::vector<std::string>{"a", "c"}));
  store.reset();
  auto reopened = PrefStore::OpenFile(dir.path());
  ExpectHolds(*reopened, "a", std::string("again"));
  ExpectHolds(*reopened, "c", 3);
  EXPECT_FALSE(reopened->HasKey("b"));
}

struct UnopenableCase {
  const char* name;
  // Prepares the trouble inside `root`; returns the data folder to open.
  std::function<std::string(const TempDir& root)> prepare;
  // Whatever stood in the way is left alone: it is not a damaged store.
  std::function<void(const TempDir& root)> expectUntouched;
};
void PrintTo(const UnopenableCase& c, std::ostream* out) { *out << c.name; }

class PrefStoreUnopenable : public ::testing::TestWithParam<UnopenableCase> {};
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefStoreUnopenable,
    ::testing::Values(UnopenableCase{"DataFolderIsAFile",
                                     [](const TempDir& root) {
                                       WriteBytes(root / "data", "a file where the folder should be");
                                       return root / "data";
                                     },
                                     [](const TempDir& root) {
                                       EXPECT_EQ(ReadBytes(root / "data"), "a file where the folder should be");
                                     }},
                      UnopenableCase{"StoreFileIsAFolder",
                                     [](const TempDir& root) {
                                       std::filesystem::create_directory(root / "prefs.sqlite");
                                       return root.path();
                                     },
                                     [](const TempDir& root) {
                                       EXPECT_TRUE(std::filesystem::is_directory(root / "prefs.sqlite"));
                                     }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_P(PrefStoreUnopenable, RunsInMemoryAndReportsSavesAsFailed) {
  TempDir root;
  const std::string dataDir = GetParam().prepare(root);
  Log::Clear();
  auto store = PrefStore::OpenFile(dataDir);
  EXPECT_EQ(Log::Count(LogLevel::Error, "will not be saved"), 1);
  EXPECT_EQ(store->Path(), dataDir + "/prefs.sqlite");
  EXPECT_TRUE(store->Save());  // nothing pending yet
  ASSERT_TRUE(store->SetInt("k", 5));
  ExpectHolds(*store, "k", 5);
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(Log::Count(LogLevel::Error, "kept in memory only"), 1);
  store.reset();  // the quit path reports the pending writes it cannot save, and does not crash
  EXPECT_EQ(Log::Count(LogLevel::Error, "kept in memory only"), 2);
  EXPECT_TRUE(CorruptFiles(root.path()).empty());
  GetParam().expectUntouched(root);
}

}  // namespace
