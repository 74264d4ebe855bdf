// Files fetched on demand, natively: read where they are or copied, completed at a later poll,
// one transfer per destination, failures reported with their reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/FileFetch.h"

namespace {

namespace fs = std::filesystem;
using engine::FileFetcher;

// Starting at zero calls lets a test tell a request that has not completed from one that completed
// with a failure, since ok is false in both.
struct Outcome {
  int calls = 0;
  bool ok = false;
  std::string error;
};

// The returned callback keeps a reference to the Outcome, so that object must stay alive until the
// request has completed or its fetcher is gone.
engine::FileFetchDone Record(Outcome& o) {
  return [&o](bool ok, const std::string& error) {
    ++o.calls;
    o.ok = ok;
    o.error = error;
  };
}

// The test framework builds a new fixture for each test, so each one starts with its own fetcher
// and no remembered transfers.
class FileFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the running test's name, which keeps tests from seeing each other's
    // files.
    dir =
        fs::path(DEADLINE_TEST_BINARY_DIR) / "fetch" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Removes what an earlier run left. Otherwise a destination could already exist and the checks
    // that nothing was written yet would fail.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    fs::path p = dir / name;
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  // A file that cannot be opened reads as an empty string, so comparing with the expected bytes
  // also catches a missing file.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string At(const std::string& name) const { return (dir / name).string(); }

  fs::path dir;
  FileFetcher fetcher;
};

TEST_F(FileFetch, CopiesTheFileAtTheNextPollNeverInsideTheCall) {
  std::string source = Write("source/font.ttf", "seven b");
  std::string destination = At("fonts/optional/font.ttf");  // its folders do not exist yet
  Outcome o;
  fetcher.Fetch(source, destination, Record(o));
  EXPECT_EQ(o.calls, 0) << "never inside the call";
  EXPECT_FALSE(fs::exists(destination));
  EXPECT_EQ(fetcher.PendingCount(), 1u);

  // Poll returns how many requests it completed: 1 here, then 0 once nothing is waiting.
  EXPECT_EQ(fetcher.Poll(), 1);
  EXPECT_EQ(o.calls, 1);
  EXPECT_TRUE(o.ok) << o.error;
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(Read(destination), "seven b");
  EXPECT_FALSE(fs::exists(destination + ".part")) << "no temporary file is left";
  EXPECT_EQ(fetcher.PendingCount(), 0u);
  EXPECT_EQ(fetcher.Poll(), 0);
  EXPECT_EQ(o.calls, 1) << "a completion runs once";
}

TEST_F(FileFetch, AFileAlreadyInPlaceIsUsedWhereItIs) {
  struct Case {
    const char* name;
    std::string url, destination;
  };
  // The third case below spells this path in two ways, fonts/../fonts/a.ttf and fonts/./a.ttf,
  // which both resolve to fonts/a.ttf.
  std::string file = Write("fonts/a.ttf", "in place");
  const Case cases[] = {
      {"the same path", file, file},
      {"a file:// address", "file://" + file, At("fonts/b.ttf")},
      {"the same file spelled another way", At("fonts/../fonts/a.ttf"), At("fonts/./a.ttf")},
  };
  Write("fonts/b.ttf", "in place");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A separate fetcher for each case, because one fetcher remembers the outcome for a
    // destination and could answer a later case from it.
    FileFetcher f;
    Outcome o;
    f.Fetch(c.url, c.destination, Record(o));
    f.Poll();
    EXPECT_EQ(o.calls, 1);
    EXPECT_TRUE(o.ok) << o.error;
    EXPECT_EQ(Read(c.destination), "in place");
  }
  EXPECT_FALSE(fs::exists(file + ".part"));
}

// The expected texts are fragments, searched for inside the message, so the paths that messages
// may contain need not be spelled out.
TEST_F(FileFetch, FailuresSayWhyAndLeaveNothingBehind) {
  struct Case {
    const char* name;
    std::string url;
    size_t maxBytes;
    const char* error;
  };
  std::string five = Write("five.bin", "12345");
  const Case cases[] = {
      {"a missing file", At("nowhere/font.ttf"), engine::kFileFetchDefaultMaxBytes, "not found: "},
      {"a folder", At("nowhere/.."), engine::kFileFetchDefaultMaxBytes, "not found: "},
      {"an address natively", "https://example.invalid/font.ttf", engine::kFileFetchDefaultMaxBytes,
       "fetched on the web only"},
      {"longer than its bound", five, 4, "is longer than 4 bytes"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter gives each case its own destination. With a shared one, the first failure would
    // be remembered and returned for the cases after it.
    std::string destination = At("out/" + std::to_string(n++) + ".bin");
    Outcome o;
    fetcher.Fetch(c.url, destination, Record(o), c.maxBytes);
    fetcher.Poll();
    EXPECT_EQ(o.calls, 1);
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.error.find(c.error), std::string::npos) << o.error;
    EXPECT_FALSE(fs::exists(destination));
    EXPECT_FALSE(fs::exists(destination + ".part"));
  }
  Outcome fits;
  // The bound is inclusive: the same five bytes are refused with a limit of 4 and accepted with a
  // limit of 5.
  fetcher.Fetch(five, At("out/fits.bin"), Record(fits), 5);
  fetcher.Poll();
  EXPECT_TRUE(fits.ok) << "exactly the bound fits: " << fits.error;
}

TEST_F(FileFetch, OneTransferPerDestinationHoweverOftenAsked) {
  std::string source = Write("source.bin", "first");
  std::string destination = At("out/file.bin");
  std::vector<int> order;
  for (int i = 0; i < 3; ++i)
    fetcher.Fetch(source, destination, [&order, i](bool ok, const std::string&) {
      EXPECT_TRUE(ok);
      order.push_back(i);
    });
  // One poll completes all three requests although the file is transferred only once, which the
  // transfer count confirms.
  fetcher.Poll();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2})) << "every request completes once, in request order";
  EXPECT_EQ(fetcher.TransferCount(), 1);

  // Asked again once it is there: nothing is read again, and still not inside the call.
  Write("source.bin", "second");
  Outcome again;
  // The extra "./" makes the text differ from the first destination, so a match shows that
  // destinations are compared as paths and not as plain strings.
  fetcher.Fetch(source, At("out/./file.bin"), Record(again));
  EXPECT_EQ(again.calls, 0);
  fetcher.Poll();
  EXPECT_EQ(again.calls, 1);
  EXPECT_TRUE(again.ok);
  EXPECT_EQ(fetcher.TransferCount(), 1);
  // The source now holds "second", so finding "first" proves that no new copy was made.
  EXPECT_EQ(Read(destination), "first");

  // A failure is remembered too: the missing file is looked for once.
  Outcome missing1, missing2;
  fetcher.Fetch(At("missing.bin"), At("out/missing.bin"), Record(missing1));
  fetcher.Poll();
  // The file now exists, so a second look would succeed. The repeated failure can therefore only
  // be the remembered one.
  Write("missing.bin", "late");
  fetcher.Fetch(At("missing.bin"), At("out/missing.bin"), Record(missing2));
  fetcher.Poll();
  EXPECT_FALSE(missing1.ok);
  EXPECT_FALSE(missing2.ok);
  EXPECT_EQ(missing2.error, missing1.error);
  // Failed transfers count as well: one for the copied file and one for the missing file, with
  // nothing added by the repeated requests.
  EXPECT_EQ(fetcher.TransferCount(), 2);
}

TEST_F(FileFetch, CompletionsMayAskForMoreThatCompleteAtALaterPoll) {
  std::string a = Write("a.bin", "a"), b = Write("b.bin", "b");
  Outcome second;
  // Starts at -1 so that the 0 expected later can only come from the nested poll having run.
  int nestedPoll = -1;
  fetcher.Fetch(a, At("out/a.bin"), [&](bool, const std::string&) {
    // This request is queued while the outer poll is still running. It must wait for the next
    // outside poll, or a completion that keeps asking could hold one poll forever.
    fetcher.Fetch(b, At("out/b.bin"), Record(second));
    nestedPoll = fetcher.Poll();
  });
  EXPECT_EQ(fetcher.Poll(), 1);
  EXPECT_EQ(nestedPoll, 0) << "a poll inside a completion does nothing";
  EXPECT_EQ(second.calls, 0);
  EXPECT_FALSE(fs::exists(At("out/b.bin")));
  EXPECT_EQ(fetcher.Poll(), 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(second.ok);
}

TEST_F(FileFetch, AFetcherDestroyedWithRequestsPendingDropsThem) {
  Outcome o;
  {
    // The inner scope ends the fetcher's life before the checks, while the Outcome its callback
    // refers to is still alive.
    FileFetcher f;
    f.Fetch(Write("x.bin", "x"), At("out/x.bin"), Record(o));
  }
  EXPECT_EQ(o.calls, 0);
  EXPECT_FALSE(fs::exists(At("out/x.bin")));
}

TEST_F(FileFetch, TheSharedFetcherServesFetchFile) {
  FileFetcher& shared = FileFetcher::Shared();
  // The shared fetcher lasts for the whole process and other tests may have used it, so the count
  // is compared with its starting value.
  int before = shared.TransferCount();
  Outcome o;
  engine::FetchFile(Write("s.bin", "shared"), At("out/s.bin"), Record(o));
  EXPECT_EQ(&FileFetcher::Shared(), &shared);
  EXPECT_EQ(o.calls, 0);
  engine::PollFileFetches();
  EXPECT_TRUE(o.ok) << o.error;
  EXPECT_EQ(shared.TransferCount(), before + 1);
  EXPECT_EQ(Read(At("out/s.bin")), "shared");
}

}  // namespace
