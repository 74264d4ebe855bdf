// The headless autoplay against the ways a run ends from outside: SIGTERM and SIGINT stop it
// cleanly (exit status 128 + the signal) with every reported Win stored; SIGKILL right after a
// reported Win keeps that Win (the short version of the crash benchmark's autoplay part).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "tests/engine/prefs/CrashProof.h"

namespace {

// Runs the tool as a child process, follows its output line by line and then opens the store it
// left behind. The signal test counts the wins it reads, signals the process at the second one and
// compares the stored values with what was read. The kill test leaves its runs to RunAutoplayKills
// and checks the returned figures.
const std::vector<std::pair<std::string, std::string>> kEnv = {
    {"LSAN_OPTIONS", std::string("suppressions=") + DEADLINE_SOURCE_DIR + "/tests/lsan.supp"},
};

struct QuitSignal {
  const char* name;
  int signal;
};
void PrintTo(const QuitSignal& s, std::ostream* out) { *out << s.name; }

class AutoplayStoppedBy : public ::testing::TestWithParam<QuitSignal> {};
INSTANTIATE_TEST_SUITE_P(Signals, AutoplayStoppedBy,
                         ::testing::Values(QuitSignal{"SIGTERM", SIGTERM}, QuitSignal{"SIGINT", SIGINT}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_P(AutoplayStoppedBy, ExitsCleanlyWithEveryReportedWinStored) {
  crashproof::Folder folder("quit-test");
  ASSERT_FALSE(folder.path().empty());
  int lastWon = 0, wins = 0;
  std::vector<std::string> lines;
  int status = 0;
  {
    crashproof::AutoplayProcess play(DEADLINE_TOOL, folder.path(), 1000, kEnv);
    ASSERT_TRUE(play.started());
    for (std::string line; play.ReadLine(line);) {
      lines.push_back(line);
      if (const int level = crashproof::WonLevel(line)) {
        lastWon = level;
        // The exact match sends the signal once. Reading goes on until the output ends, so a win
        // reported during the shutdown still raises lastWon and wins.
        if (++wins == 2) play.Signal(GetParam().signal);
      }
    }
    status = play.Wait();
  }
  ASSERT_GE(wins, 2) << "the play ended before it was signalled";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal instead of quitting: status " << status;
  // With the usual signal numbers that is 143 for SIGTERM (15) and 130 for SIGINT (2).
  EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam().signal);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[lines.size() - 2].find(std::string("stopped by ") + GetParam().name), std::string::npos)
      << lines[lines.size() - 2];
  EXPECT_EQ(lines.back().rfind("summary: ", 0), 0u) << lines.back();

  EXPECT_EQ(crashproof::IntegrityCheck(folder.path() + "/prefs.sqlite"), "ok");
  auto store = crashproof::OpenCleanly(folder.path());
  ASSERT_NE(store, nullptr);
  // LEVEL1 has to be past the last reported win: after a win of level 7, at least 8. More is
  // accepted, so a win stored but not yet reported does not fail the test.
  EXPECT_GE(store->GetInt("LEVEL1", 0), lastWon + 1);
  EXPECT_GE(store->GetInt("LEVEL_WON1", 0), wins);
}

TEST(AutoplayKilled, RightAfterAReportedWinKeepsThatWin) {
  const crashproof::AutoplayFigures figures = crashproof::RunAutoplayKills(DEADLINE_TOOL, 3, 99u);
  ASSERT_EQ(figures.failure, "");
  EXPECT_EQ(figures.runs, 3);
  EXPECT_EQ(figures.corrupt, 0);
  EXPECT_EQ(figures.winsLost, 0);
}

}  // namespace
