// What a PrefStore holds and returns: typed round trips, defaults, the type rule, exact keys,
// deletion and the quota. Every case runs on an in-memory store and on a file store; on the file
// store, SaveAndReopen() also proves that the state survives a save and a fresh open.
#include <cfloat>
#include <climits>
#include <limits>
#include <map>

#include "tests/engine/prefs/PrefTestSupport.h"

namespace {

using engine::Log;
using engine::LogLevel;
using engine::PrefStore;
using engine::PrefValue;
using prefs_test::ExpectHolds;
using prefs_test::FromBits;
using prefs_test::TempDir;
using prefs_test::Write;

enum class Kind { Memory, File };

class PrefStoreSemantics : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    Log::Clear();
    store = Open();
  }

  std::unique_ptr<PrefStore> Open() {
    return GetParam() == Kind::Memory ? PrefStore::InMemory() : PrefStore::OpenFile(dir.path());
  }

  // Saves; a file store is then closed and opened again from its file.
  void SaveAndReopen() {
    ASSERT_TRUE(store->Save());
    if (GetParam() == Kind::File) {
      store.reset();
      store = Open();
    }
  }

  TempDir dir;  // declared first: outlives the store
  std::unique_ptr<PrefStore> store;
};

INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreSemantics, ::testing::Values(Kind::Memory, Kind::File),
                         [](const auto& c) { return c.param == Kind::Memory ? "InMemory" : "File"; });

struct ValueCase {
  std::string key;
  PrefValue value;
};

std::vector<ValueCase> EdgeValues() {
  return {
      {"int zero", 0},
      {"int one", 1},
      {"int minus one", -1},
      {"int max", INT_MAX},
      {"int min", INT_MIN},
      {"float zero", 0.0f},
      {"float negative zero", -0.0f},
      {"float fraction", 1.5f},
      {"float small negative", -3.25e-5f},
      {"float max", FLT_MAX},
      {"float smallest normal", FLT_MIN},
      {"float smallest subnormal", std::numeric_limits<float>::denorm_min()},
      {"float infinity", std::numeric_limits<float>::infinity()},
      {"float negative infinity", -std::numeric_limits<float>::infinity()},
      {"float quiet NaN", std::numeric_limits<float>::quiet_NaN()},
      {"float NaN with payload", FromBits(0xffc01234u)},
      {"string empty", std::string()},
      {"string plain", std::string("hello")},
      {"string embedded NUL", std::string("before\0after", 12)},
      {"string UTF-8", std::string("h\xc3\xa9llo \xe2\x9c\x93")},
      {"string invalid UTF-8 bytes", std::string("\xff\xfe\x80", 3)},
      {"string SQL", std::string("'); DELETE FROM prefs; --")},
      {"string 100 KB", std::string(100 * 1024, 'x')},
      {"string JSON", std::string(R"({"a": [1, 2.5, "three"]})")},
  };
}

TEST_P(PrefStoreSemantics, RoundTripsEveryTypeBitForBit) {
  const auto cases = EdgeValues();
  for (const ValueCase& c : cases) ASSERT_TRUE(Write(*store, c.key, c.value)) << c.key;
  for (const ValueCase& c : cases) ExpectHolds(*store, c.key, c.value);
  SaveAndReopen();
  for (const ValueCase& c : cases) ExpectHolds(*store, c.key, c.value);
  EXPECT_EQ(Log::Count(LogLevel::Error, ""), 0);
}

TEST_P(PrefStoreSemantics, MissingKeyReadsTheDefault) {
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "new store" : "reopened");
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", 42), 42);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    SaveAndReopen();
  }
}

TEST_P(PrefStoreSemantics, ReadingWithAnotherTypeGivesTheDefault) {
  // No conversion between types, not even for text that looks like a number.
  ASSERT_TRUE(store->SetInt("count", 7));
  ASSERT_TRUE(store->SetFloat("volume", 2.0f));
  ASSERT_TRUE(store->SetString("digits", "12"));
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "before save" : "reopened");
    EXPECT_EQ(store->GetFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("count", "none"), "none");
    EXPECT_EQ(store->GetInt("volume", -1), -1);
    EXPECT_EQ(store->GetString("volume", "none"), "none");
    EXPECT_EQ(store->GetInt("digits", -1), -1);
    EXPECT_EQ(store->GetFloat("digits", -1.0f), -1.0f);
    EXPECT_TRUE(store->HasKey("count") && store->HasKey("volume") && store->HasKey("digits"));
    SaveAndReopen();
  }
}

TEST_P(PrefStoreSemantics, LastWriteSetsValueAndType) {
  ASSERT_TRUE(store->SetInt("k", 1));
  ASSERT_TRUE(store->SetInt("k", 2));
  ExpectHolds(*store, "k", 2);
  ASSERT_TRUE(store->SetString("k", "two"));
  ExpectHolds(*store, "k", std::string("two"));
  SaveAndReopen();
  ExpectHolds(*store, "k", std::string("two"));
  // A saved key rewritten with another type replaces the stored row.
  ASSERT_TRUE(store->SetFloat("k", 2.5f));
  SaveAndReopen();
  ExpectHolds(*store, "k", 2.5f);
}

TEST_P(PrefStoreSemantics, KeysAreExactByteStrings) {
  // Keys that differ by case, spacing, a NUL or quoting are distinct; none can reach the SQL.
  const std::vector<std::string> keys = {"k",
                                         "K",
                                         "k ",
                                         " k",
                                         std::string("k\0x", 3),
                                         std::string("k\0y", 3),
                                         "",
                                         "'",
                                         "\"",
                                         "k'); DROP TABLE prefs; --",
                                         "%",
                                         "_",
                                         "\xc3\xa9",
                                         std::string(4096, 'k')};
  for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store->SetInt(keys[i], static_cast<int>(i) + 100));
  SaveAndReopen();
  for (size_t i = 0; i < keys.size(); ++i) ExpectHolds(*store, keys[i], static_cast<int>(i) + 100);
  EXPECT_FALSE(store->HasKey(std::string("k\0", 2)));
  EXPECT_FALSE(store->HasKey("kk"));
}

TEST_P(PrefStoreSemantics, DeleteKeyRemovesOnlyThatKey) {
  ASSERT_TRUE(store->SetInt("a", 1));
  ASSERT_TRUE(store->SetFloat("b", 2.0f));
  ASSERT_TRUE(store->SetString("c", "3"));
  SaveAndReopen();
  store->DeleteKey("b");        // saved key
  store->DeleteKey("missing");  // no such key: no effect
  ASSERT_TRUE(store->SetInt("d", 4));
  store->DeleteKey("d");  // written and deleted between saves
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetFloat("b", -1.0f), -1.0f);
  SaveAndReopen();
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("d"));
  EXPECT_FALSE(store->HasKey("missing"));
  ExpectHolds(*store, "a", 1);
  ExpectHolds(*store, "c", std::string("3"));
  // A deleted key can be written again.
  ASSERT_TRUE(store->SetString("b", "back"));
  SaveAndReopen();
  ExpectHolds(*store, "b", std::string("back"));
}

TEST_P(PrefStoreSemantics, DeleteAllRemovesSavedAndPendingKeys) {
  ASSERT_TRUE(store->SetInt("saved", 1));
  SaveAndReopen();
  ASSERT_TRUE(store->SetInt("pending", 2));
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("saved"));
  EXPECT_FALSE(store->HasKey("pending"));
  // Writes after DeleteAll, before the save, are kept; a key deleted again stays deleted.
  ASSERT_TRUE(store->SetString("after", "x"));
  ASSERT_TRUE(store->SetInt("saved", 3));
  store->DeleteKey("saved");
  SaveAndReopen();
  EXPECT_FALSE(store->HasKey("saved"));
  EXPECT_FALSE(store->HasKey("pending"));
  ExpectHolds(*store, "after", std::string("x"));
  store->DeleteAll();
  SaveAndReopen();
  EXPECT_FALSE(store->HasKey("after"));
}

TEST_P(PrefStoreSemantics, QuotaRefusesWritesThatGrowTheStoreBeyondIt) {
  // Size = key bytes + value bytes (4 for int and float, the length for a string). The steps run
  // in order against one store; a refused step must leave the key exactly as it was.
  struct Step {
    size_t quota;
    std::string key;
    PrefValue value;
    bool accepted;
    const char* why;
  };
  const std::vector<Step> steps = {
      {20, "name", std::string("0123456789"), true, "14 of 20"},
      {20, "level", 3, false, "14 + 9 = 23 > 20"},
      {20, "lv", 3, true, "14 + 6 = 20: exactly the quota"},
      {20, "name", std::string("0123456789A"), false, "grows to 21"},
      {20, "lv", 2.5f, true, "same size, other type"},
      {20, "name", std::string("short"), true, "shrinks to 15"},
      {20, "x", std::string("1234"), true, "15 + 5 = 20"},
      {10, "name", std::string("shor"), true, "over a lowered quota, but shrinking"},
      {10, "name", std::string("short!"), false, "over a lowered quota, growing"},
      {10, "new", 1, false, "a new key over a lowered quota"},
      {0, "new", std::string(10000, 'n'), true, "0 means unlimited"},
  };
  std::map<std::string, PrefValue> expected;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.why);
    store->SetQuotaBytes(step.quota);
    const std::string quoted = "'" + step.key + "'";
    const int errorsBefore = Log::Count(LogLevel::Error, quoted);
    EXPECT_EQ(Write(*store, step.key, step.value), step.accepted);
    EXPECT_EQ(Log::Count(LogLevel::Error, quoted), errorsBefore + (step.accepted ? 0 : 1));
    if (step.accepted) expected[step.key] = step.value;
    if (expected.count(step.key)) {
      ExpectHolds(*store, step.key, expected[step.key]);
    } else {
      EXPECT_FALSE(store->HasKey(step.key));
    }
  }
  SaveAndReopen();
  EXPECT_FALSE(store->HasKey("level"));
  for (const auto& [key, value] : expected) ExpectHolds(*store, key, value);
}

TEST_P(PrefStoreSemantics, QuotaCountsDeletionsAndReopenedContents) {
  ASSERT_TRUE(store->SetString("big", std::string(96, 'b')));  // 99 bytes
  SaveAndReopen();
  store->SetQuotaBytes(100);  // the reopened file store counts what it loaded
  EXPECT_FALSE(store->SetInt("k", 1));
  store->DeleteKey("big");
  EXPECT_TRUE(store->SetString("k", std::string(99, 'k')));
  store->DeleteAll();
  EXPECT_TRUE(store->SetString("j", std::string(99, 'j')));
  EXPECT_FALSE(store->SetInt("i", 1));
}

}  // namespace
