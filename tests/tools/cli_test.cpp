// The deadline executable as a user runs it: bad values refused in one line, shot's failures
// reported, the services' keys mentioned once, the headless play told, levels that cannot be
// played stopped at once with their reason, no temporary data folder left behind, pictures and
// plays at every portrait screen shape.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

// Runs the built executable through the shell and judges it by its exit code, its two output
// streams kept apart, and the files it leaves. Tool does the running and returns a Ran; tests add
// kContent to the arguments, or the Option of a ContentCopy when the content has to be broken
// first. Picture tests read the PNG back or check that it exists, and skip themselves when the
// machine reports that it cannot draw offscreen.
struct Ran {
  int status = -1;
  std::string out, err;
  // Empty lines are dropped, so the tests that ask for exactly one line count messages and not
  // spacing.
  std::vector<std::string> ErrLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string l; std::getline(in, l);)
      if (!l.empty()) lines.push_back(l);
    return lines;
  }
};

// A file that cannot be opened reads as an empty string, so it looks like a stream that said
// nothing.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the tool with `args` (and `env` assignments before it), no display, no service keys
// unless `env` sets them.
Ran Tool(const std::string& args, const std::string& env = "") {
  // Holds the two captured streams and is removed when this function returns, so both are read
  // into r before that.
  testsupport::TempDir dir("cli");
  // The variables are unset first and `env` comes after, so a test can set a key again for its own
  // run. The assignments reach the tool only, not the test process.
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u DEADLINE_ADS_SDK_KEY -u DEADLINE_ATTRIBUTION_API_KEY " + env +
                    " LSAN_OPTIONS=suppressions=" + DEADLINE_SOURCE_DIR + "/tests/lsan.supp " + DEADLINE_TOOL + " " +
                    args + " > " + (dir.path() / "out").string() + " 2> " + (dir.path() / "err").string();
  Ran r;
  int raw = std::system(cmd.c_str());
  // std::system returns a wait status, not an exit code. -1 stands for a command that did not exit
  // normally and matches none of the codes the tests expect.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = Slurp(dir.path() / "out");
  r.err = Slurp(dir.path() / "err");
  return r;
}

// Starts with a space because it is added directly after the arguments.
const std::string kContent = std::string(" --content ") + DEADLINE_CONTENT;

}  // namespace

TEST(Cli, OutOfRangeValuesAreRefusedInOneLineNamingTheOption) {
  // Next to plain range errors, the list has values that many parsers let through: nan and inf are
  // valid floating-point text, and 1e400 is too large for a double. "--at 1 --after-end 1" has two
  // values that are fine alone but not together, and the message must name --after-end.
  struct Case {
    const char* args;
    const char* option;
  } cases[] = {
      {"autoplay --levels 0", "--levels"},
      {"autoplay --levels -3", "--levels"},
      {"play --levels 0", "--levels"},
      {"autoplay --max-seconds 0", "--max-seconds"},
      {"autoplay --max-seconds -5", "--max-seconds"},
      {"autoplay --max-seconds nan", "--max-seconds"},
      {"autoplay --max-seconds inf", "--max-seconds"},
      {"autoplay --max-seconds -inf", "--max-seconds"},
      {"autoplay --max-seconds 1e400", "--max-seconds"},
      {"autoplay --data /dev/null", "--data"},
      {"autoplay --data /proc", "--data"},
      {"play --data /dev/null", "--data"},
      {"shot --data /proc/self", "--data"},
      {"shot --level 0", "--level"},
      {"shot --level -1", "--level"},
      {"shot --at -1", "--at"},
      {"shot --width 0", "--width"},
      {"shot --height 100000", "--height"},
      {"shot --width abc", "--width"},
      {"shot --width 8", "--width"},
      {"shot --height 15", "--height"},
      {"shot --at 1 --after-end 1", "--after-end"},
      {"shot --after-end 61", "--after-end"},
      {"autoplay --shape 9", "--shape"},
      {"autoplay --shape 0:16", "--shape"},
      {"autoplay --shape 9:-16", "--shape"},
      {"play --shape 9:abc", "--shape"},
      {"play --shape 9:100000", "--shape"},
      {"autoplay --log-level loud", "--log-level"},
      {"autoplay --backend ftp://127.0.0.1:8731", "--backend"},
      {"play --backend http://", "--backend"},
      {"shot --backend 127.0.0.1:8731", "--backend"},
      {"autoplay --backend \"http://127.0.0.1:8731/a b\"", "--backend"},
  };
  for (const Case& c : cases) {
    Ran r = Tool(c.args + kContent);
    EXPECT_NE(r.status, 0) << c.args;
    // Nothing on standard output means that the run was refused before it began to play or draw.
    EXPECT_TRUE(r.out.empty()) << c.args << ": " << r.out;
    auto lines = r.ErrLines();
    // Exactly one line also rules out the notice about missing service keys, which a run without
    // keys otherwise prints.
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
  // Looks only at the line of the first "--out", so "shot.png" elsewhere in the help does not
  // count. If that line is the last and has no newline, substr simply runs to the end.
  EXPECT_NE(out.substr(at, eol - at).find("shot.png"), std::string::npos) << out;
}

TEST(Cli, ShotBehindTheNoConnectionScreenFailsWithOneReasonAndWritesNothing) {
  testsupport::TempDir dir("shot");
  std::string png = (dir.path() / "x.png").string();
  Ran r = Tool("shot --level 1 --at 1 --sdk offline=1 --out " + png + kContent);
  // Only this code together with this message skips the test; any other failure goes on to the
  // checks below.
  if (r.status == 2 && r.err.find("cannot draw offscreen") != std::string::npos)
    GTEST_SKIP() << "no offscreen drawing on this machine: " << r.err;
  EXPECT_EQ(r.status, 1) << r.err;
  auto lines = r.ErrLines();
  ASSERT_EQ(lines.size(), 2u) << r.err;  // the keys notice, then the reason
  EXPECT_NE(lines[1].find("shot: level 1"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("offline"), std::string::npos) << lines[1];
  // The failure must be found before the file is created, so that no picture of the wrong screen
  // is left.
  EXPECT_FALSE(std::filesystem::exists(png));
}

TEST(Cli, MissingServiceKeysAreMentionedInOneLineAndSetOnesNotAtAll) {
  Ran keyless = Tool("autoplay --levels 1" + kContent);
  EXPECT_EQ(keyless.status, 0) << keyless.err;
  auto lines = keyless.ErrLines();
  // Both names have to be in this single line; a notice for each key would make two.
  ASSERT_EQ(lines.size(), 1u) << keyless.err;
  EXPECT_NE(lines[0].find("DEADLINE_ADS_SDK_KEY"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("DEADLINE_ATTRIBUTION_API_KEY"), std::string::npos) << lines[0];

  // These assignments follow the -u options in Tool's command, so the keys are set for this run.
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
  // The parts follow a level from its start through the home menu and the typing and picking to
  // the win menu and the summary. Each is searched for on its own, so their order is not checked.
  for (const char* part : {"no display", "Level 1 · notebook · map 0", "home menu", "types \"", "picks \"", "win menu",
                           "summary: levels=1 wins=1"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
  EXPECT_EQ(r.out.find("level=1 mode="), std::string::npos) << r.out;  // told, not the autoplay line
}

TEST(Cli, AFileAsTheDataFolderIsRefusedInOneLine) {
  testsupport::TempDir dir("data");
  std::string file = (dir.path() / "plain-file").string();
  // The stream closes at the end of the statement, so a plain file is in place where the tool
  // expects a folder.
  std::ofstream(file) << "not a folder";
  Ran r = Tool("autoplay --levels 1 --data " + file + kContent);
  EXPECT_NE(r.status, 0);
  EXPECT_TRUE(r.out.empty()) << r.out;
  auto lines = r.ErrLines();
  ASSERT_EQ(lines.size(), 1u) << r.err;
  EXPECT_NE(lines[0].find("--data"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("not a folder"), std::string::npos) << lines[0];
}

TEST(Cli, RunsWithoutADataFolderLeaveNoTemporaryFolder) {
  testsupport::TempDir tmp("tmpdir");
  for (const char* args : {"autoplay --levels 1", "play --levels 1"}) {
    // TMPDIR sends the tool's temporary files to an empty folder, so whatever is found there came
    // from this run. Tool's own capture folder is not among them, because the test process keeps
    // its old setting.
    Ran r = Tool(args + kContent, "TMPDIR=" + tmp.path().string());
    EXPECT_EQ(r.status, 0) << args << ": " << r.err;
    EXPECT_NE(r.out.find("wins=1"), std::string::npos) << args << ": " << r.out;
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(tmp.path())) left.push_back(e.path().string());
    // left[0] is read only when the check fails, and then the list has at least one entry.
    EXPECT_TRUE(left.empty()) << args << ": left " << left.size() << " entries, the first " << left[0];
  }
}

namespace {
// A copy of the shipped content, changed by `damage`, in a temporary folder.
struct ContentCopy {
  // Members are set up in the order they are declared, so dir must stay above root, whose path is
  // built from it.
  testsupport::TempDir dir{"content"};
  std::filesystem::path root = dir.path() / "content";
  explicit ContentCopy(const std::function<void(const std::filesystem::path&)>& damage) {
    // The copy is complete before `damage` runs, so the damage never touches the shipped content.
    std::filesystem::copy(DEADLINE_CONTENT, root, std::filesystem::copy_options::recursive);
    damage(root);
  }
  std::string Option() const { return " --content " + root.string(); }
};

void ReplaceInFile(const std::filesystem::path& p, const std::string& from, const std::string& to) {
  std::string text = Slurp(p);
  auto at = text.find(from);
  // In a helper a fatal assertion returns from the helper only: the file stays as it was, the
  // failure is recorded, and the calling test goes on.
  ASSERT_NE(at, std::string::npos) << from << " in " << p;
  // Replaces the first match only; later ones in the file stay.
  text.replace(at, from.size(), to);
  std::ofstream(p) << text;
}
}  // namespace

TEST(Cli, AutoplayStopsAtOnceWithTheReasonWhenALevelCannotBePlayed) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
    const char* reason;  // a part of the STUCK line's reason
  } cases[] = {
      {"no map template for the first mode",
       [](const std::filesystem::path& root) { std::filesystem::remove_all(root / "Resources/Maps/Notebook"); },
       "reason=no map loaded: mode \"notebook\" has no template \"Maps/Notebook/Map0\""},
      {"a mode no pilot plays",
       [](const std::filesystem::path& root) {
         ReplaceInFile(root / "Scenes/Game.json", "\"name\": \"notebook\"", "\"name\": \"mystery\"");
       },
       "reason=no pilot plays mode \"mystery\""},
  };
  for (const Case& c : cases) {
    // Must live until the run is over, since its folder goes when it leaves scope at the end of
    // the loop body.
    ContentCopy content(c.damage);
    Ran r = Tool("autoplay --levels 3" + content.Option());
    EXPECT_EQ(r.status, 1) << c.what << ": " << r.err;
    EXPECT_NE(r.out.find("level=1 "), std::string::npos) << c.what << ": " << r.out;
    // A game time of 0.0 shows that the level was given up before it ran, not after waiting for
    // the time limit.
    EXPECT_NE(r.out.find("result=STUCK game_time=0.0 " + std::string(c.reason)), std::string::npos)
        << c.what << ": " << r.out;
    // Three levels were asked for, but the run ends at the first one that is stuck, so the summary
    // counts one.
    EXPECT_NE(r.out.find("summary: levels=1 wins=0 losses=0 stuck=1"), std::string::npos) << c.what << ": " << r.out;
  }
}

TEST(Cli, AStuckLevelTellsItsModeMapStateAndTime) {
  // One second of game time is too little to win the first level, so the undamaged content also
  // gives a stuck level, this time through the limit.
  Ran r = Tool("autoplay --levels 2 --max-seconds 1" + kContent);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.out.find("level=1 mode=notebook map=0 result=STUCK game_time=1.0 reason=mode notebook map 0 still "
                       "Playing after 1.0 s of game time"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("summary: levels=1 wins=0 losses=0 stuck=1"), std::string::npos) << r.out;
}

namespace {
// Which edges of a PNG are bars: lines of pure black from end to end (left, right, top, bottom).
std::vector<bool> BarsOf(const std::string& png, int& width, int& height) {
  int n = 0;
  // The 4 asks for four bytes per pixel whatever the file has; n receives the file's own channel
  // count and is not used.
  unsigned char* data = stbi_load(png.c_str(), &width, &height, &n, 4);
  // An empty list means that there was no readable picture, which the caller tells by its size not
  // being 4.
  if (!data) return {};
  auto black = [&](int x, int y) {
    // Rows lie one after the other: at width 192, the pixel x=191, y=1 starts at byte (192 + 191)
    // * 4 = 1532.
    const unsigned char* p = data + (static_cast<size_t>(y) * width + x) * 4;
    // Values up to 2 still count as black, which leaves room for rounding in the drawing; the
    // alpha byte is ignored.
    return p[0] < 3 && p[1] < 3 && p[2] < 3;
  };
  // Every edge starts as a bar and a single brighter pixel clears it. With bars at the sides only,
  // the picture between them clears the top and bottom rows.
  std::vector<bool> bars(4, true);
  for (int y = 0; y < height; ++y) {
    bars[0] = bars[0] && black(0, y);
    bars[1] = bars[1] && black(width - 1, y);
  }
  for (int x = 0; x < width; ++x) {
    bars[2] = bars[2] && black(x, 0);
    bars[3] = bars[3] && black(x, height - 1);
  }
  stbi_image_free(data);
  return bars;
}
}  // namespace

TEST(Cli, ShotsFillEveryPortraitShapeAndClampOthersWithANotice) {
  // 144 / 192 is 0.75 and 108 / 252 is 9 / 21, the two ends of the accepted range, so both must
  // fill the screen. 192 x 192 is too wide: a 3:4 picture of that height is 144 wide and leaves 48
  // columns for the side bars.
  struct Case {
    const char* name;
    int w, h;
    std::vector<bool> bars;  // left, right, top, bottom
    bool notice;
  } cases[] = {
      {"3:4", 144, 192, {false, false, false, false}, false},
      {"9:21", 108, 252, {false, false, false, false}, false},
      {"1:1 shows 3:4 with bars beside it", 192, 192, {true, true, false, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir("shape");
    std::string png = (dir.path() / "s.png").string();
    Ran r = Tool("shot --level 1 --at 1 --width " + std::to_string(c.w) + " --height " + std::to_string(c.h) +
                 " --out " + png + " --data " + (dir.path() / "data").string() + kContent);
    if (r.status == 2 && r.err.find("cannot draw offscreen") != std::string::npos)
      GTEST_SKIP() << "no offscreen drawing on this machine: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    int w = 0, h = 0;
    std::vector<bool> bars = BarsOf(png, w, h);
    ASSERT_EQ(bars.size(), 4u) << "no picture at " << png;
    // The file keeps the size that was asked for even when the shape is clamped; the bars make up
    // the difference.
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(bars, c.bars);
    bool told = r.err.find("is outside the portrait shapes 9:21 to 3:4") != std::string::npos;
    // Checked in both directions: the notice must appear for 1:1 and must not for the two shapes
    // at the ends of the range.
    EXPECT_EQ(told, c.notice) << r.err;
  }
}

TEST(Cli, AutoplayPlaysAtAGivenShape) {
  Ran wide = Tool("autoplay --levels 1 --shape 3:4" + kContent);
  EXPECT_EQ(wide.status, 0) << wide.err;
  EXPECT_NE(wide.out.find("level=1 mode=notebook map=0 result=WIN"), std::string::npos) << wide.out;
  // 3:4 is itself the widest accepted shape, so it must not bring up the notice.
  EXPECT_EQ(wide.err.find("outside"), std::string::npos) << wide.err;

  // An unsuitable shape is not an error here: it is clamped to 3:4 (2016 / 2688 is 0.75),
  // reported, and the level is still played to a win.
  Ran square = Tool("autoplay --levels 1 --shape 1:1" + kContent);
  EXPECT_EQ(square.status, 0) << square.err;
  EXPECT_NE(
      square.err.find("autoplay: the shape 1:1 is outside the portrait shapes 9:21 to 3:4; the screen is 2016 x 2688"),
      std::string::npos)
      << square.err;
  EXPECT_NE(square.out.find("wins=1"), std::string::npos) << square.out;
}

TEST(Cli, AShotAfterTheEndShowsTheLevelsMenu) {
  testsupport::TempDir dir("after");
  std::string png = (dir.path() / "win.png").string();
  // 96 / 208 is about 0.46, between 9:21 (0.43) and 3:4 (0.75), so the shape is not clamped.
  Ran r = Tool("shot --level 1 --after-end 1 --width 96 --height 208 --out " + png + " --data " +
               (dir.path() / "data").string() + kContent);
  if (r.status == 2 && r.err.find("cannot draw offscreen") != std::string::npos)
    GTEST_SKIP() << "no offscreen drawing on this machine: " << r.err;
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("level=1 mode=notebook map=0 result=WIN"), std::string::npos) << r.out;
  // The result line says how the level ended; the state shows that the game was still in Win when
  // the picture was taken, one second after the end.
  EXPECT_NE(r.out.find("state=Win"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(png));
}
