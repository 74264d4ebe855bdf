// One stored row that this store would not have written costs that key only: the row is skipped
// with an error naming its key, every other value is kept, the file stays where it is, and the next
// save removes the row.
#include "tests/engine/prefs/PrefTestSupport.h"

namespace {

using engine::Log;
using engine::LogLevel;
using engine::PrefStore;
using namespace prefs_test;

struct BadRow {
  const char* name;
  const char* sql;      // run on a store holding BaseWrites()
  const char* key;      // the key the error names
  const char* lostKey;  // a key of BaseWrites() that the bad row replaced, or null
};
void PrintTo(const BadRow& c, std::ostream* out) { *out << c.name; }

const BadRow kBadRows[] = {
    {"UnknownType", "INSERT INTO prefs VALUES('odd', 9, 1)", "odd", nullptr},
    {"NegativeType", "INSERT INTO prefs VALUES('odd', -1, 1)", "odd", nullptr},
    {"TypeGivenAsText", "INSERT INTO prefs VALUES('odd', 'int', 1)", "odd", nullptr},
    {"IntBeyond32Bits", "INSERT INTO prefs VALUES('huge', 0, 1099511627776)", "huge", nullptr},
    {"IntBelow32Bits", "INSERT INTO prefs VALUES('tiny', 0, -2147483649)", "tiny", nullptr},
    {"IntStoredAsText", "UPDATE prefs SET value = 'twelve' WHERE key = 'level.3'", "level.3", "level.3"},
    {"IntStoredAsReal", "UPDATE prefs SET value = 2.5 WHERE key = 'level.4'", "level.4", "level.4"},
    {"FloatStoredAsText", "INSERT INTO prefs VALUES('odd', 1, '1.5')", "odd", nullptr},
    {"FloatBitsBeyond32Bits", "UPDATE prefs SET value = 4294967296 WHERE key = 'volume.2'", "volume.2", "volume.2"},
    {"NegativeFloatBits", "UPDATE prefs SET value = -1 WHERE key = 'volume.3'", "volume.3", "volume.3"},
    {"StringStoredAsBlob", "UPDATE prefs SET value = x'00ff' WHERE key = 'name.5'", "name.5", "name.5"},
    {"StringStoredAsInt", "UPDATE prefs SET value = 7 WHERE key = 'name.6'", "name.6", "name.6"},
    {"KeyStoredAsBlob", "INSERT INTO prefs VALUES(x'6f6464', 0, 1)", "odd", nullptr},
};

class PrefStoreBadRow : public ::testing::TestWithParam<BadRow> {};
INSTANTIATE_TEST_SUITE_P(Rows, PrefStoreBadRow, ::testing::ValuesIn(kBadRows),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_P(PrefStoreBadRow, IsSkippedAndLoggedWithItsKeyTheRestKept) {
  const BadRow& bad = GetParam();
  TempDir dir;
  MakeStore(dir);
  if (HasFatalFailure()) return;
  RunSql(dir / "prefs.sqlite", bad.sql);
  if (HasFatalFailure()) return;
  Model kept = Apply(Model{}, BaseWrites());
  if (bad.lostKey != nullptr) kept.erase(bad.lostKey);

  Log::Clear();
  {
    auto store = PrefStore::OpenFile(dir.path());
    EXPECT_TRUE(CorruptFiles(dir.path()).empty()) << "the file must not be moved aside for one row";
    EXPECT_EQ(Log::Count(LogLevel::Error, ""), 1);
    EXPECT_NE(ErrorNaming({dir / "prefs.sqlite", engine::Str("key '", bad.key, "'")}), "");
    EXPECT_FALSE(store->HasKey(bad.key));
    ExpectMatches(*store, kept, BaseWrites());
    ASSERT_TRUE(store->SetInt("after", 1));
    ASSERT_TRUE(store->Save());
  }

  // Saved once, the row is gone: the next open is clean and keeps everything else.
  Log::Clear();
  auto reopened = PrefStore::OpenFile(dir.path());
  EXPECT_EQ(Log::Count(LogLevel::Error, ""), 0);
  EXPECT_EQ(reopened->GetInt("after"), 1);
  ExpectMatches(*reopened, kept, BaseWrites());
}

TEST(PrefStoreBadRows, ManyBadRowsAreEachNamedOnce) {
  TempDir dir;
  MakeStore(dir);
  if (HasFatalFailure()) return;
  RunSql(dir / "prefs.sqlite",
         "UPDATE prefs SET value = 'x' WHERE key IN ('level.10', 'level.11');"
         "INSERT INTO prefs VALUES('odd', 9, 1);");
  Log::Clear();
  auto store = PrefStore::OpenFile(dir.path());
  EXPECT_EQ(Log::Count(LogLevel::Error, ""), 3);
  for (const char* key : {"level.10", "level.11", "odd"}) {
    EXPECT_NE(ErrorNaming({engine::Str("key '", key, "'")}), "") << key;
    EXPECT_FALSE(store->HasKey(key)) << key;
  }
  ExpectHolds(*store, "level.12", 12 * 7 - 300);
  EXPECT_TRUE(CorruptFiles(dir.path()).empty());
}

}  // namespace
