// The services' keys come from the environment; without them one line says so.
#include "game/services/Secrets.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Secrets = Brannoc::Quillkit::Secrets;

namespace {

// Sets the two key variables for one scope ("" unsets) and unsets them after.
struct Keys {
  Keys(const char* ads, const char* attribution) {
    Set("DEADLINE_ADS_SDK_KEY", ads);
    Set("DEADLINE_ATTRIBUTION_API_KEY", attribution);
  }
  // Runs at the end of every loop pass, so the keys of one case cannot reach the next.
  ~Keys() {
    unsetenv("DEADLINE_ADS_SDK_KEY");
    unsetenv("DEADLINE_ATTRIBUTION_API_KEY");
  }
  static void Set(const char* name, const char* value) {
    // An empty value removes the variable instead of storing an empty string. The pointer itself
    // must not be null, as its first character is read.
    if (*value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
};

}  // namespace

TEST(Secrets, TheNoticeNamesExactlyTheMissingKeys) {
  struct Case {
    const char* ads;
    const char* attribution;
    std::vector<std::string> missing;
    std::string notice;
  } cases[] = {
      {"",
       "",
       {"DEADLINE_ADS_SDK_KEY", "DEADLINE_ATTRIBUTION_API_KEY"},
       "note: DEADLINE_ADS_SDK_KEY and DEADLINE_ATTRIBUTION_API_KEY are not set; the simulated ad and attribution "
       "services run without keys"},
      {"ads-key-1234",
       "",
       {"DEADLINE_ATTRIBUTION_API_KEY"},
       "note: DEADLINE_ATTRIBUTION_API_KEY is not set; the simulated ad and attribution services run without keys"},
      {"",
       "attr-key-5678",
       {"DEADLINE_ADS_SDK_KEY"},
       "note: DEADLINE_ADS_SDK_KEY is not set; the simulated ad and attribution services run without keys"},
      {"ads-key-1234", "attr-key-5678", {}, ""},
  };
  for (const Case& c : cases) {
    // The object needs its name: an unnamed temporary would be destroyed at the end of this
    // statement and unset the keys before they are read.
    Keys keys(c.ads, c.attribution);
    EXPECT_EQ(Secrets::MissingKeys(), c.missing) << c.ads << " / " << c.attribution;
    std::string notice = Secrets::KeysNotice();
    EXPECT_EQ(notice, c.notice);
    EXPECT_EQ(notice.find('\n'), std::string::npos);
    // a set key's value never shows
    if (*c.ads) {
      // Only checked for a non-empty key, since a search for an empty string succeeds at position
      // 0.
      EXPECT_EQ(notice.find(c.ads), std::string::npos);
    }
  }
}

TEST(Secrets, MaskedShowsAtMostTheLastFourCharacters) {
  // Four stars replace the first four of eight characters. With just four characters, showing the
  // last four would reveal the whole value, so only stars remain.
  EXPECT_EQ(Secrets::Masked("abcdefgh"), "****efgh");
  EXPECT_EQ(Secrets::Masked("abcd"), "****");
  EXPECT_EQ(Secrets::Masked(""), "");
}
