// The web store's JSON form of a preference value: every value reads back exactly (floats bit
// for bit), and entries that are not this store's are refused, never misread.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/prefs/PrefJson.h"

namespace engine {
namespace {

uint32_t BitsOf(float f) {
  uint32_t b = 0;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

TEST(PrefJson, EveryValueRoundTripsThroughTheTextForm) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<PrefValue> values = {
      0,
      -1,
      std::numeric_limits<int>::max(),
      std::numeric_limits<int>::min(),
      0.0f,
      -0.0f,
      1.5f,
      nan,
      -inf,
      std::numeric_limits<float>::denorm_min(),
      std::string(),
      std::string("Émma \"quoted\"\n"),
  };
  for (const PrefValue& v : values) {
    // through text, as the page's storage keeps it
    nlohmann::json back = nlohmann::json::parse(EncodePrefValue(v).dump());
    PrefValue out;
    std::string why;
    ASSERT_TRUE(DecodePrefValue(back, out, why)) << back.dump() << ": " << why;
    ASSERT_EQ(out.index(), v.index()) << back.dump();
    if (const float* f = std::get_if<float>(&v))
      EXPECT_EQ(BitsOf(std::get<float>(out)), BitsOf(*f)) << back.dump();
    else
      EXPECT_EQ(out, v) << back.dump();
  }
}

TEST(PrefJson, EntriesThatAreNotStoreValuesAreRefused) {
  const char* cases[] = {
      R"(3)",                            // not an object
      R"({})",                           // no value
      R"({"i": 1, "s": "x"})",           // two values
      R"({"b": true})",                  // an unknown type
      R"({"i": 2147483648})",            // beyond 32 bits
      R"({"i": -2147483649})",           //
      R"({"i": 18446744073709551615})",  // an unsigned that would wrap to -1
      R"({"i": 1.5})",                   // not an integer
      R"({"f": 1.5})",                   // a float not given as its bits
      R"({"s": 7})",                     // text that is a number
  };
  for (const char* text : cases) {
    PrefValue out = 42;
    std::string why;
    EXPECT_FALSE(DecodePrefValue(nlohmann::json::parse(text), out, why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

}  // namespace
}  // namespace engine
