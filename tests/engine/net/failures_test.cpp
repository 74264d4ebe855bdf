// Failures: every request completes, with a network error and a reason, within its bounds —
// whatever the address or the server does.
#include <cmath>
#include <memory>
#include <string>

#include "tests/engine/net/NetTestSupport.h"

namespace net_test {
namespace {

using engine::HttpMethod;
using engine::HttpRequest;

// The timeout set on a request, and the one that should take effect, in seconds.
struct LimitCase {
  double asked;
  double expected;
};

TEST(HttpLimits, TimeoutFallsBackToTheDefaultAndNeverPassesTheCap) {
  // Zero, negative and NaN all mean the default. NaN needs its own row because it compares false
  // with everything, so a plain test for "not above zero" can miss it.
  const LimitCase cases[] = {
      {0.0, engine::kHttpDefaultTimeoutSeconds},
      {-3.0, engine::kHttpDefaultTimeoutSeconds},
      {std::nan(""), engine::kHttpDefaultTimeoutSeconds},
      {0.25, 0.25},
      {60.0, engine::kHttpMaxTimeoutSeconds},
      {1e9, engine::kHttpMaxTimeoutSeconds},
  };
  for (const auto& c : cases) {
    HttpRequest r;
    r.timeoutSeconds = c.asked;
    EXPECT_DOUBLE_EQ(engine::EffectiveTimeoutSeconds(r), c.expected) << "asked " << c.asked;
  }
  // The table compares the cap only with itself; this line ties it to a fixed bound.
  EXPECT_LE(engine::kHttpMaxTimeoutSeconds, 60.0);
}

TEST(HttpLimits, BodyLimitFallsBackToTheDefaultAndNeverPassesTheCap) {
  // Zero selects the default here too, and one byte over the cap is already cut back to it.
  const std::pair<size_t, size_t> cases[] = {
      {0, engine::kHttpDefaultMaxBodyBytes},
      {1024, 1024},
      {engine::kHttpMaxBodyBytes + 1, engine::kHttpMaxBodyBytes},
  };
  for (const auto& [asked, expected] : cases) {
    HttpRequest r;
    r.maxBodyBytes = asked;
    EXPECT_EQ(engine::EffectiveMaxBodyBytes(r), expected) << "asked " << asked;
  }
}

class Failures : public ::testing::Test {
 protected:
  // A maxBody of 0 leaves the choice to the default limit. The timeout of 5 s stays below the 15 s
  // that the pump helpers allow by default, so a call that hangs should end by its own timeout
  // first.
  std::shared_ptr<const engine::HttpCall> Send(const std::string& url, double timeout = 5.0, size_t maxBody = 0) {
    HttpRequest r;
    r.url = url;
    r.timeoutSeconds = timeout;
    r.maxBodyBytes = maxBody;
    return http_.Send(r);
  }

  // Declared before http_, which is a reference to a system inside it.
  engine::World world_;
  engine::Http& http_ = world_.System<engine::Http>();
};

TEST_F(Failures, UnreachableOrInvalidAddressesAreNetworkErrorsWithTheirReason) {
  // Has to live as long as the loop: its socket keeps the port taken, so nothing else can start
  // listening there.
  RefusingPort refusing;
  struct Case {
    std::string url;
    // A part that the error must contain. An empty one matches any text, leaving just the check
    // that some reason is given.
    const char* errorPart;
  };
  const Case cases[] = {
      {refusing.Url("/session"), "onnect"},  // libcurl: "Failed to connect to 127.0.0.1 port ..."
      {"this is not an address", ""},
      {"ftp://127.0.0.1/file", "not an http"},
      {"127.0.0.1/v6/analytics/session", "not an http"},  // no scheme: never guessed as http
      {"6/analytics/session", "not an http"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("url '" + c.url + "'");
    // Counts the callback's runs. The two extra frames after completion give a second, unwanted
    // run the chance to show.
    int runs = 0;
    auto call = http_.Get(c.url, {}, [&](const engine::HttpCall&) { ++runs; });
    EXPECT_FALSE(call->done()) << "completes in a poll, not inside Send";
    ASSERT_TRUE(PumpUntilDone(world_, call, 10));
    EXPECT_TRUE(call->networkError());
    EXPECT_EQ(call->status(), 0);
    EXPECT_FALSE(call->error().empty());
    EXPECT_NE(call->error().find(c.errorPart), std::string::npos) << call->error();
    EXPECT_FALSE(call->ok());
    world_.StepFrames(2);
    EXPECT_EQ(runs, 1);
  }
}

TEST_F(Failures, ServersThatNeverAnswerTimeOutWithinTheTimeoutAndASmallMargin) {
  RawServer silent([](int fd, const std::atomic<bool>& stop) { HoldSilently(fd, stop); });
  TestServer slow;
  slow.server().Get("/slow", [&slow](const httplib::Request&, httplib::Response& res) {
    // The handler blocks well past the client's timeout of 0.5 s. Waiting on the gate instead of
    // sleeping lets the server's destructor release it, so the test need not sit out the full 10
    // s.
    slow.teardown().Wait(10);
    res.set_content("too late", "text/plain");
  });
  slow.Start();

  struct Case {
    const char* name;
    std::string url;
  };
  const Case cases[] = {
      {"accepts and never answers", silent.Url("/")},
      {"answers after the timeout", slow.Url("/slow")},
  };
  const double timeout = 0.5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto start = Clock::now();
    auto call = Send(c.url, timeout);
    ASSERT_TRUE(PumpUntilDone(world_, call, 15));
    double took = SecondsSince(start);
    EXPECT_TRUE(call->networkError());
    // A search for the last match starting at position 0 or before can only match at the start, so
    // this tests for a prefix.
    EXPECT_EQ(call->error().rfind("timed out", 0), 0u) << call->error();
    // For 0.5 s the accepted range is 0.4 to 3.5 s: the lower bound catches a call that fails at
    // once, the upper one a timeout that is not kept.
    EXPECT_GE(took, timeout * 0.8);
    EXPECT_LT(took, timeout + 3.0);
  }
}

// A reply head announcing `length` bytes (or none: the body runs until the connection closes).
std::string ReplyHead(long long length) {
  std::string h = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n";
  // A negative length leaves the header out. Connection: close then makes the end of the
  // connection the end of the body.
  if (length >= 0) h += "Content-Length: " + std::to_string(length) + "\r\n";
  return h + "\r\n";
}

TEST_F(Failures, ReplyCutMidBodyIsAnErrorKeepingWhatArrived) {
  RawServer cutting([](int fd, const std::atomic<bool>& stop) {
    // The request is read before replying, because closing a socket with unread data can reset the
    // connection and lose the reply on its way.
    ReadRequestHead(fd, stop);
    // Announces 1000 bytes but sends 8, then returns, upon which the server closes the connection.
    SendAll(fd, ReplyHead(1000) + "{\"data\":");
  });
  auto call = Send(cutting.Url("/request"));
  ASSERT_TRUE(PumpUntilDone(world_, call));
  EXPECT_TRUE(call->networkError());
  EXPECT_FALSE(call->error().empty());
  EXPECT_EQ(call->status(), 200) << "the status line had arrived";
  EXPECT_EQ(call->body(), "{\"data\":");
  EXPECT_FALSE(call->ok());
}

TEST_F(Failures, RepliesOverTheBodyLimitEndAtTheLimit) {
  // Atomic because the server's thread adds to it while the test's thread resets and reads it.
  std::atomic<size_t> streamed{0};
  // Builds the behaviour for one case. The inner lambda copies announce, which is gone once this
  // call returns, but shares the one counter.
  auto streamer = [&streamed](long long announce) {
    return [&streamed, announce](int fd, const std::atomic<bool>& stop) {
      ReadRequestHead(fd, stop);
      if (!SendAll(fd, ReplyHead(announce))) return;
      const std::string chunk(64 * 1024, 'x');
      // Streams until the client hangs up (bounded at 256 MiB so a broken client cannot hang us).
      while (!stop && streamed < (size_t{256} << 20) && SendAll(fd, chunk)) streamed += chunk.size();
    };
  };
  struct Case {
    const char* name;
    long long announce;  // -1: no length, the body runs until the connection closes
    size_t maxBody;      // 0: the default limit
  };
  // The last case announces 16 GiB, so the client can refuse it from the head alone.
  const Case cases[] = {
      {"streamed without a length, default limit", -1, 0},
      {"streamed without a length, small limit", -1, 100 * 1024},
      {"announced length over the limit", 1LL << 34, 100 * 1024},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No old thread can still be counting: the previous round's server was destroyed, and its
    // thread joined, at the end of that round.
    streamed = 0;
    RawServer server(streamer(c.announce));
    auto call = Send(server.Url("/huge"), 20.0, c.maxBody);
    ASSERT_TRUE(PumpUntilDone(world_, call, 30));
    const size_t limit = c.maxBody ? c.maxBody : engine::kHttpDefaultMaxBodyBytes;
    EXPECT_TRUE(call->networkError());
    // The message must name the limit that applied, such as 102400 for the 100 KiB cases.
    EXPECT_NE(call->error().find("exceeds the limit of " + std::to_string(limit)), std::string::npos) << call->error();
    EXPECT_LE(call->body().size(), limit);
    // Without an announced length the limit can only be noticed by receiving too much, so more
    // than the limit must have been sent. With one, the client may hang up before any of the body.
    if (c.announce < 0) {
      EXPECT_GT(streamed.load(), limit) << "the server kept sending past the limit";
    }
  }
}

TEST_F(Failures, EndlessReplyHeadersAreCutToo) {
  // Sends a status line and then headers without the blank line that would end the head, so a
  // limit on the body alone would not stop it.
  RawServer flooding([](int fd, const std::atomic<bool>& stop) {
    ReadRequestHead(fd, stop);
    if (!SendAll(fd, "HTTP/1.1 200 OK\r\n")) return;
    const std::string header = "X-Filler: " + std::string(1000, 'h') + "\r\n";
    // Each header is 1012 bytes, so a client that reads on would take in about 101 MB before the
    // loop ends.
    for (int i = 0; i < 100000 && !stop; ++i)
      if (!SendAll(fd, header)) return;
  });
  auto call = Send(flooding.Url("/"));
  ASSERT_TRUE(PumpUntilDone(world_, call, 20));
  EXPECT_TRUE(call->networkError());
  EXPECT_FALSE(call->error().empty());
  // Far fewer than the 100000 on offer, which shows that the client stopped early instead of
  // collecting them all.
  EXPECT_LT(call->headers().size(), 1000u);
}

}  // namespace
}  // namespace net_test
