// A store file that cannot be read as a store is moved aside, kept byte for byte, reported, and
// replaced by an empty store; files that are fine, or merely empty, are left alone. (Single rows
// that cannot be read cost only their key: PrefStoreBadRowTest.cpp.)
#include <ctime>

#include "tests/engine/prefs/PrefTestSupport.h"

namespace {

using engine::Log;
using engine::LogLevel;
using engine::PrefStore;
using namespace prefs_test;

std::string Garbage(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

void Truncate(const std::string& path, uintmax_t size) { std::filesystem::resize_file(path, size); }

struct CorruptCase {
  const char* name;
  std::function<void(const TempDir& dir)> make;  // leaves a bad `prefs.sqlite` in dir
};
void PrintTo(const CorruptCase& c, std::ostream* out) { *out << c.name; }

std::vector<CorruptCase> CorruptCases() {
  return {
      {"GarbageBytes", [](const TempDir& d) { WriteBytes(d / "prefs.sqlite", Garbage(8192)); }},
      {"TextFile", [](const TempDir& d) { WriteBytes(d / "prefs.sqlite", "volume=3\nlevel=12\n"); }},
      {"TruncatedInsideTheHeader",
       [](const TempDir& d) {
         MakeStore(d);
         Truncate(d / "prefs.sqlite", 60);
       }},
      {"TruncatedToTheFirstPage",
       [](const TempDir& d) {
         MakeStore(d);
         Truncate(d / "prefs.sqlite", 4096);
       }},
      {"TruncatedToHalf",
       [](const TempDir& d) {
         MakeStore(d);
         Truncate(d / "prefs.sqlite", std::filesystem::file_size(d / "prefs.sqlite") / 2);
       }},
      {"PageOverwritten",
       [](const TempDir& d) {
         MakeStore(d);
         std::string bytes = ReadBytes(d / "prefs.sqlite");
         bytes.replace(4096, 4096, Garbage(4096));
         WriteBytes(d / "prefs.sqlite", bytes);
       }},
      {"FreePageListDamaged",
       [](const TempDir& d) {
         // The stored rows read back fine; only the list of free pages, which the next save
         // would reuse, is broken.
         MakeStore(d);
         {
           auto store = PrefStore::OpenFile(d.path());
           store->DeleteAll();
           ASSERT_TRUE(store->SetInt("level.1", 1));
           ASSERT_TRUE(store->Save());
         }
         std::string bytes = ReadBytes(d / "prefs.sqlite");
         const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])); };
         const uint32_t trunk = byte(32) << 24 | byte(33) << 16 | byte(34) << 8 | byte(35);
         ASSERT_GT(trunk, 1u) << "expected free pages";
         bytes.replace((trunk - 1) * 4096, 8, std::string("\xff\xff\xff\xff\xff\xff\xff\xff", 8));
         WriteBytes(d / "prefs.sqlite", bytes);
       }},
      {"ForeignTables",
       [](const TempDir& d) { RunSql(d / "prefs.sqlite", "CREATE TABLE scores(x); INSERT INTO scores VALUES(1);"); }},
      {"NewerSchemaVersion",
       [](const TempDir& d) {
         MakeStore(d);
         RunSql(d / "prefs.sqlite", "PRAGMA user_version=2;");
       }},
      {"SchemaVersionWithoutTheTable", [](const TempDir& d) { RunSql(d / "prefs.sqlite", "PRAGMA user_version=1;"); }},
  };
}

class PrefStoreCorruptFile : public ::testing::TestWithParam<CorruptCase> {};
INSTANTIATE_TEST_SUITE_P(Cases, PrefStoreCorruptFile, ::testing::ValuesIn(CorruptCases()),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_P(PrefStoreCorruptFile, IsMovedAsideKeptAndReplacedByAnEmptyStore) {
  TempDir dir;
  GetParam().make(dir);
  if (HasFatalFailure()) return;
  const std::string path = dir / "prefs.sqlite";
  const std::string original = ReadBytes(path);

  Log::Clear();
  auto store = PrefStore::OpenFile(dir.path());
  const std::vector<std::string> aside = CorruptFiles(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(dir / aside[0]), original) << "the moved file must be kept as it was";
  EXPECT_NE(ErrorNaming({path + " ", dir / aside[0]}), "") << "one error naming both paths";
  EXPECT_EQ(Log::Count(LogLevel::Error, ""), 1);

  EXPECT_EQ(store->Path(), path);
  EXPECT_FALSE(store->HasKey("level.1"));
  EXPECT_FALSE(store->HasKey("odd"));
  ASSERT_TRUE(store->SetInt("fresh", 1));
  ASSERT_TRUE(store->Save());
  store.reset();

  auto reopened = PrefStore::OpenFile(dir.path());
  EXPECT_EQ(reopened->GetInt("fresh"), 1);
  EXPECT_EQ(CorruptFiles(dir.path()).size(), 1u);
  EXPECT_EQ(Log::Count(LogLevel::Error, ""), 1);
}

TEST(PrefStoreRecovery, ZeroByteFileIsAnEmptyStoreNotADamagedOne) {
  TempDir dir;
  WriteBytes(dir / "prefs.sqlite", "");
  Log::Clear();
  auto store = PrefStore::OpenFile(dir.path());
  EXPECT_EQ(Log::Count(LogLevel::Error, ""), 0);
  EXPECT_TRUE(CorruptFiles(dir.path()).empty());
  ASSERT_TRUE(store->SetString("k", "v"));
  ASSERT_TRUE(store->Save());
  store.reset();
  EXPECT_EQ(PrefStore::OpenFile(dir.path())->GetString("k"), "v");
}

TEST(PrefStoreRecovery, NeverOverwritesEarlierCorruptCopies) {
  TempDir dir;
  // Every name the move could pick in the next few seconds is taken, with and without a suffix.
  std::vector<std::string> decoys;
  const long long now = static_cast<long long>(std::time(nullptr));
  for (long long t = now - 1; t <= now + 3; ++t) {
    const std::string base = engine::Str("prefs.sqlite.corrupt-", t);
    for (const std::string& name : {base, base + "-1", base + "-2"}) {
      WriteBytes(dir / name, "decoy " + name);
      decoys.push_back(name);
    }
  }
  const std::string garbage = Garbage(5000);
  WriteBytes(dir / "prefs.sqlite", garbage);

  Log::Clear();
  auto store = PrefStore::OpenFile(dir.path());
  for (const std::string& name : decoys) EXPECT_EQ(ReadBytes(dir / name), "decoy " + name);
  std::vector<std::string> added;
  for (const std::string& name : CorruptFiles(dir.path()))
    if (std::find(decoys.begin(), decoys.end(), name) == decoys.end()) added.push_back(name);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(ReadBytes(dir / added[0]), garbage);
  EXPECT_FALSE(store->HasKey("level.1"));
}

TEST(PrefStoreRecovery, WriteAheadLogMovesWithTheDamagedFile) {
  // A killed session leaves its last saves in prefs.sqlite-wal. When the main file is damaged,
  // that log is part of the damaged store: it is kept beside the moved file, not left for the
  // fresh store (which would discard or replay it).
  TempDir dir;
  MakeStore(dir);
  if (HasFatalFailure()) return;
  const std::string failure = RunChildKilledWithSigkill([&](const auto& ready) {
    auto store = PrefStore::OpenFile(dir.path());
    if (!store->SetInt("level.1", 999) || !store->Save()) return;
    ready(1);
    WaitForKill();
  });
  ASSERT_EQ(failure, "");
  const std::string path = dir / "prefs.sqlite";
  ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
  const std::string wal = ReadBytes(path + "-wal");
  std::string damaged = ReadBytes(path);
  damaged.replace(0, 100, Garbage(100));  // the header; the log holds only a leaf page
  WriteBytes(path, damaged);

  Log::Clear();
  auto store = PrefStore::OpenFile(dir.path());
  const std::vector<std::string> aside = CorruptFiles(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(dir / aside[0]), damaged);
  EXPECT_EQ(ReadBytes(dir / (aside[0] + "-wal")), wal);
  EXPECT_FALSE(store->HasKey("level.1"));
  ASSERT_TRUE(store->SetInt("fresh", 1));
  ASSERT_TRUE(store->Save());
  store.reset();

  auto reopened = PrefStore::OpenFile(dir.path());
  EXPECT_FALSE(reopened->HasKey("level.1"));
  EXPECT_EQ(reopened->GetInt("fresh"), 1);
  EXPECT_EQ(Log::Count(LogLevel::Error, ""), 1);
}

}  // namespace
