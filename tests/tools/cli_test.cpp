// The deadline executable as a user runs it: bad values refused in one line, shot's failures
// reported, the services' keys mentioned once, the headless play told.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

struct Ran {
  int status = -1;
  std::string out, err;
  std::vector<std::string> ErrLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string l; std::getline(in, l);)
      if (!l.empty()) lines.push_back(l);
    return lines;
  }
};

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the tool with `args` (and `env` assignments before it), no display, no service keys
// unless `env` sets them.
Ran Tool(const std::string& args, const std::string& env = "") {
  testsupport::TempDir dir("cli");
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u DEADLINE_ADS_SDK_KEY -u DEADLINE_ATTRIBUTION_API_KEY " + env +
                    " LSAN_OPTIONS=suppressions=" + DEADLINE_SOURCE_DIR + "/tests/lsan.supp " + DEADLINE_TOOL + " " +
                    args + " > " + (dir.path() / "out").string() + " 2> " + (dir.path() / "err").string();
  Ran r;
  int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = Slurp(dir.path() / "out");
  r.err = Slurp(dir.path() / "err");
  return r;
}

const std::string kContent = std::string(" --content ") + DEADLINE_CONTENT;

}  // namespace

TEST(Cli, OutOfRangeValuesAreRefusedInOneLineNamingTheOption) {
  struct Case {
    const char* args;
    const char* option;
  } cases[] = {
      {"autoplay --levels 0", "--levels"},
      {"autoplay --levels -3", "--levels"},
      {"play --levels 0", "--levels"},
      {"autoplay --max-seconds 0", "--max-seconds"},
      {"shot --level 0", "--level"},
      {"shot --level -1", "--level"},
      {"shot --at -1", "--at"},
      {"shot --width 0", "--width"},
      {"shot --height 100000", "--height"},
      {"shot --width abc", "--width"},
      {"autoplay --log-level loud", "--log-level"},
  };
  for (const Case& c : cases) {
    Ran r = Tool(c.args + kContent);
    EXPECT_NE(r.status, 0) << c.args;
    EXPECT_TRUE(r.out.empty()) << c.args << ": " << r.out;
    auto lines = r.ErrLines();
    ASSERT_EQ(lines.size(), 1u) << c.args << ": " << r.err;
    EXPECT_NE(lines[0].find(c.option), std::string::npos) << c.args << ": " << lines[0];
  }
}

TEST(Cli, ShotHelpNamesTheDefaultOutputFile) {
  Ran r = Tool("shot --help");
  EXPECT_EQ(r.status, 0);
  std::string out = r.out;
  auto at = out.find("--out");
  ASSERT_NE(at, std::string::npos) << out;
  auto eol = out.find('\n', at);
  EXPECT_NE(out.substr(at, eol - at).find("shot.png"), std::string::npos) << out;
}

TEST(Cli, ShotBehindTheNoConnectionScreenFailsWithOneReasonAndWritesNothing) {
  testsupport::TempDir dir("shot");
  std::string png = (dir.path() / "x.png").string();
  Ran r = Tool("shot --level 1 --at 1 --sdk offline=1 --out " + png + kContent);
  if (r.status == 2 && r.err.find("cannot draw offscreen") != std::string::npos)
    GTEST_SKIP() << "no offscreen drawing on this machine: " << r.err;
  EXPECT_EQ(r.status, 1) << r.err;
  auto lines = r.ErrLines();
  ASSERT_EQ(lines.size(), 2u) << r.err;  // the keys notice, then the reason
  EXPECT_NE(lines[1].find("shot: level 1"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("offline"), std::string::npos) << lines[1];
  EXPECT_FALSE(std::filesystem::exists(png));
}

TEST(Cli, MissingServiceKeysAreMentionedInOneLineAndSetOnesNotAtAll) {
  Ran keyless = Tool("autoplay --levels 1" + kContent);
  EXPECT_EQ(keyless.status, 0) << keyless.err;
  auto lines = keyless.ErrLines();
  ASSERT_EQ(lines.size(), 1u) << keyless.err;
  EXPECT_NE(lines[0].find("DEADLINE_ADS_SDK_KEY"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("DEADLINE_ATTRIBUTION_API_KEY"), std::string::npos) << lines[0];

  Ran keyed = Tool("autoplay --levels 1" + kContent,
                   "DEADLINE_ADS_SDK_KEY=test-ads-key-0001 DEADLINE_ATTRIBUTION_API_KEY=test-attribution-key-0002");
  EXPECT_EQ(keyed.status, 0) << keyed.err;
  EXPECT_TRUE(keyed.ErrLines().empty()) << keyed.err;
  // autoplay's one line per level is unchanged
  EXPECT_NE(keyed.out.find("level=1 mode=notebook map=0 result=WIN"), std::string::npos) << keyed.out;
}

TEST(Cli, HeadlessPlayTellsTheLevel) {
  Ran r = Tool("play --levels 1" + kContent);
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* part : {"no display", "Level 1 · notebook · map 0", "home menu", "types \"", "picks \"", "win menu",
                           "summary: levels=1 wins=1"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
  EXPECT_EQ(r.out.find("level=1 mode="), std::string::npos) << r.out;  // told, not the autoplay line
}
