// Replies from a well-behaved server: what is sent arrives, what is answered is delivered, once,
// on the main thread, in the poll after it finished.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/net/NetTestSupport.h"

namespace net_test {
namespace {

using engine::HttpCall;
using engine::HttpRequest;

// Drives an engine::Http against a local server and compares what the server saw with what the
// call record reports. Handlers run on server threads and store the request's method, header and
// body under mutex_; a test reads them with Seen() once the call is done. Calls advance only when
// world_ is stepped or polled, so a test sends a request, pumps the world until its record is
// done, then checks the record. The /gate handler holds its replies until gate_ opens, which lets
// a test decide when several of them become ready.
class Replies : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server_.server();
    s.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
      {
        // The inner braces release the lock before the reply is filled in. The values are stored
        // before any reply leaves, so a test that has seen the call finish reads this request's
        // values.
        std::lock_guard<std::mutex> lock(mutex_);
        seenHeader_ = req.get_header_value("X-Deadline-Test");
        seenMethod_ = req.method;
      }
      res.set_header("X-Reply", "forty-two");
      res.set_content("hello there", "text/plain");
    });
    s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        seenBody_ = req.body;
        seenHeader_ = req.get_header_value("Content-Type");
        seenMethod_ = req.method;
      }
      res.status = 201;
      res.set_content("{\"ok\":true}", "application/json");
    });
    s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("boom: the backend fell over", "text/plain");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    s.Get("/garbage",
          [](const httplib::Request&, httplib::Response& res) { res.set_content(Garbage(), "application/json"); });
    // The target is built when the request arrives, after Start() has run, and not while the
    // handlers are being registered.
    s.Get("/moved",
          [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(server_.Url("/hello")); });
    s.Get("/gate", [this](const httplib::Request& req, httplib::Response& res) {
      // Counted before the wait, so a test can tell that a request is being held here and has not
      // merely been queued.
      ++gateArrived_;
      gate_.Wait(10);
      res.set_content("through " + req.get_param_value("n"), "text/plain");
      // Counted just before the handler returns; the library writes the reply to the socket only
      // after that.
      ++gateAnswered_;
    });
    server_.Start();
  }

  // Every byte value, NULs and invalid UTF-8 included, then half a JSON object.
  static std::string Garbage() {
    // The result is 1039 bytes long: 4 rounds of 256 values, then 15 characters of unfinished
    // JSON.
    std::string g;
    for (int round = 0; round < 4; ++round)
      for (int b = 0; b < 256; ++b) g.push_back(static_cast<char>(b));
    g += "{\"data\": [1, 2,";
    return g;
  }

  // Any name other than "header" or "body" gives the method. The result is empty until a handler
  // has stored something.
  std::string Seen(const std::string& which) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (which == "header") return seenHeader_;
    if (which == "body") return seenBody_;
    return seenMethod_;
  }

  std::mutex mutex_;
  std::string seenHeader_, seenBody_, seenMethod_;
  Gate gate_;
  // Atomic because server threads increment them while the test thread reads them without taking
  // mutex_.
  std::atomic<int> gateArrived_{0}, gateAnswered_{0};
  TestServer server_;  // after the state its handlers use
  // Declared after server_, so the world and its HTTP client are destroyed before the server they
  // talk to.
  engine::World world_;
  // Members are initialised in declaration order, so this reference has to stay below world_.
  engine::Http& http_ = world_.System<engine::Http>();
};

TEST_F(Replies, GetDeliversStatusBodyAndHeadersBothWays) {
  auto call = http_.Get(server_.Url("/hello"), {{"X-Deadline-Test", "yes please"}});
  EXPECT_FALSE(call->done());
  ASSERT_TRUE(PumpUntilDone(world_, call));

  EXPECT_EQ(Seen("method"), "GET");
  EXPECT_EQ(Seen("header"), "yes please");
  EXPECT_FALSE(call->networkError()) << call->error();
  EXPECT_EQ(call->status(), 200);
  EXPECT_EQ(call->body(), "hello there");
  // The server sent "X-Reply"; asking in lower case checks that header names are matched without
  // regard to case.
  EXPECT_EQ(call->Header("x-reply"), "forty-two");
  EXPECT_EQ(call->Header("Content-Type"), "text/plain");
  EXPECT_TRUE(call->error().empty());
  EXPECT_TRUE(call->ok());
  EXPECT_EQ(call->url(), server_.Url("/hello"));
  EXPECT_EQ(http_.PendingCount(), 0u);
}

TEST_F(Replies, PostSendsTheJsonBodyAndItsContentType) {
  // The two escaped bytes are one accented letter in UTF-8, so a change of encoding or a length
  // counted in characters would show up in the comparison.
  const std::string json = "{\"session\":{\"playtime\":12,\"name\":\"caf\xc3\xa9\"}}";
  auto call = http_.Post(server_.Url("/echo"), json, {{"Content-Type", "application/json"}});
  ASSERT_TRUE(PumpUntilDone(world_, call));

  EXPECT_EQ(Seen("method"), "POST");
  EXPECT_EQ(Seen("body"), json);
  EXPECT_EQ(Seen("header"), "application/json");
  EXPECT_EQ(call->method(), engine::HttpMethod::Post);
  EXPECT_EQ(call->status(), 201);
  EXPECT_EQ(call->body(), "{\"ok\":true}");
  EXPECT_TRUE(call->ok());
}

TEST_F(Replies, LargePostBodyIsSentWhole) {
  // Bodies above 1 KiB are where transports like to wait for "100 Continue" first.
  std::string json = "[" + std::string(200000, '7') + "]";
  auto start = Clock::now();
  auto call = http_.Post(server_.Url("/echo"), json, {{"Content-Type", "application/json"}});
  ASSERT_TRUE(PumpUntilDone(world_, call));
  EXPECT_EQ(call->status(), 201);
  // The body is 200,002 bytes: 200,000 digits and two brackets. Comparing all of it catches a lost
  // or repeated chunk that the status alone would not reveal.
  EXPECT_EQ(Seen("body"), json);
  // The transfer is local, so a limit this generous fails only if sending stalls.
  EXPECT_LT(SecondsSince(start), 5.0);
}

struct ErrorStatusCase {
  const char* path;
  int status;
  const char* body;
  const char* error;
};

// An error status still fills error() and makes ok() false, but networkError() stays false and the
// body is kept. Callers can thus tell a server that refused from one that could not be reached.
TEST_F(Replies, ErrorStatusesAreRepliesNotNetworkErrors) {
  const ErrorStatusCase cases[] = {
      {"/fail", 500, "boom: the backend fell over", "HTTP status 500"},
      {"/missing", 404, "no such page", "HTTP status 404"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto call = http_.Get(server_.Url(c.path));
    ASSERT_TRUE(PumpUntilDone(world_, call));
    EXPECT_FALSE(call->networkError());
    EXPECT_EQ(call->status(), c.status);
    EXPECT_EQ(call->body(), c.body);
    EXPECT_EQ(call->error(), c.error);
    EXPECT_FALSE(call->ok());
  }
}

TEST_F(Replies, GarbageBodyIsDeliveredByteForByte) {
  auto call = http_.Get(server_.Url("/garbage"));
  ASSERT_TRUE(PumpUntilDone(world_, call));
  EXPECT_TRUE(call->ok()) << call->error();
  EXPECT_EQ(call->body().size(), Garbage().size());
  EXPECT_EQ(call->body(), Garbage());
}

TEST_F(Replies, RedirectsAreFollowedToTheFinalReply) {
  auto call = http_.Get(server_.Url("/moved"));
  ASSERT_TRUE(PumpUntilDone(world_, call));
  EXPECT_EQ(call->status(), 200);
  EXPECT_EQ(call->body(), "hello there");
  EXPECT_EQ(call->Header("X-Reply"), "forty-two");
  // The redirect reply did carry a Location header. An absent header reads as an empty string, so
  // this shows that the first reply's headers were dropped.
  EXPECT_EQ(call->Header("Location"), "") << "headers are those of the last reply";
}

TEST_F(Replies, CompletionRunsOnceOnTheMainThreadAfterTheRecordIsDone) {
  int runs = 0;
  bool recordDoneInside = false;
  std::thread::id where;
  auto call = http_.Get(server_.Url("/hello"), {}, [&](const HttpCall& c) {
    ++runs;
    // Both parts are read inside the completion, to prove that the record is marked done and its
    // body filled in before the callback starts.
    recordDoneInside = c.done() && c.body() == "hello there";
    where = std::this_thread::get_id();
  });
  EXPECT_EQ(runs, 0) << "never inside Send";
  ASSERT_TRUE(PumpUntilDone(world_, call));
  EXPECT_EQ(runs, 1) << "the completion runs in the poll that marks the record done";
  EXPECT_TRUE(recordDoneInside);
  EXPECT_EQ(where, std::this_thread::get_id());
  // Thirty further polls give a completion left in the queue the chance to run again.
  world_.StepFrames(30);
  EXPECT_EQ(runs, 1);
}

TEST_F(Replies, TwoRepliesReadyTogetherAreBothDeliveredInOnePollOnce) {
  int firstRuns = 0, secondRuns = 0;
  // The query value comes back in the body, "through 1" or "through 2", so replies delivered to
  // the wrong record would be noticed.
  auto first = http_.Get(server_.Url("/gate?n=1"), {}, [&](const HttpCall&) { ++firstRuns; });
  auto second = http_.Get(server_.Url("/gate?n=2"), {}, [&](const HttpCall&) { ++secondRuns; });

  // Both requests reach the server and wait there.
  ASSERT_TRUE(PumpUntil(world_, [&] { return gateArrived_ == 2; }));
  EXPECT_FALSE(first->done());
  EXPECT_FALSE(second->done());

  // Both replies are written while nobody polls, so both are waiting for the same poll.
  gate_.Open();
  // This wait must not step world_, or the first reply could be delivered before the second is
  // ready. It gives up after 10 s.
  auto start = Clock::now();
  while (gateAnswered_ < 2 && SecondsSince(start) < 10) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(gateAnswered_, 2);
  // The counter rises before the replies are on the wire, so this pause lets both reach the
  // client's side.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Exactly one frame: a client that delivered one reply per poll would leave the second record
  // unfinished.
  world_.StepFrames(1);

  EXPECT_TRUE(first->done());
  EXPECT_TRUE(second->done());
  EXPECT_EQ(first->body(), "through 1");
  EXPECT_EQ(second->body(), "through 2");
  EXPECT_EQ(firstRuns, 1);
  EXPECT_EQ(secondRuns, 1);
  world_.StepFrames(10);
  EXPECT_EQ(firstRuns, 1);
  EXPECT_EQ(secondRuns, 1);
}

TEST_F(Replies, CompletionMaySendTheNextRequestWhichStartsOnALaterPoll) {
  std::shared_ptr<const HttpCall> followUp;
  auto call = http_.Get(server_.Url("/hello"), {}, [&](const HttpCall&) {
    // Sent while the client is still inside Poll(), so adding a request must not disturb the
    // delivery under way.
    followUp = http_.Post(server_.Url("/echo"), "{}", {{"Content-Type", "application/json"}});
    http_.Poll();  // ignored inside a completion
  });
  ASSERT_TRUE(PumpUntilDone(world_, call));
  ASSERT_NE(followUp, nullptr);
  EXPECT_FALSE(followUp->done());
  // The finished call is no longer counted, even though its completion added a new one; only the
  // follow-up remains.
  EXPECT_EQ(http_.PendingCount(), 1u);
  ASSERT_TRUE(PumpUntilDone(world_, followUp));
  EXPECT_EQ(followUp->status(), 201);
}

TEST_F(Replies, RequestsMoveOnlyWhenPolled) {
  auto call = http_.Get(server_.Url("/hello"));
  // Long enough for a transport working in the background to have reached the local server, whose
  // handler would then have stored the method.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(call->done());
  EXPECT_EQ(Seen("method"), "") << "nothing went out without a poll";
  ASSERT_TRUE(PumpUntilDone(world_, call));
}

}  // namespace
}  // namespace net_test
