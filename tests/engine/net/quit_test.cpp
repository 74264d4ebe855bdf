// Quit: nothing is left hanging. Pending posts get a bounded moment to reach the server, pending
// gets are abandoned at once, and every record ends done.
#include <memory>
#include <string>

#include "tests/engine/net/NetTestSupport.h"

namespace net_test {
namespace {

using engine::HttpCall;

// Sends requests through an engine::Http, ends its world while they are still pending, and checks
// how each record finishes. The fixture's server answers the post path after 0.3 s but holds the
// get path for up to 10 s, so elapsed time shows whether quitting waited. Each test starts its
// requests, then calls Quit() or destroys the world, and reads the records, which it keeps through
// shared pointers of its own. The post handler runs on a server thread, so the body it stores and
// Received() share mutex_.
class Quit : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.server().Post("/analytics/session", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        received_ = req.body;
      }
      server_.teardown().Wait(0.3);  // answers a little later, well inside the grace time
      res.set_content("{}", "application/json");
    });
    server_.server().Get("/ads/request", [this](const httplib::Request&, httplib::Response& res) {
      // Much longer than the 1.5 s that the get test allows, so a quit that waited for this answer
      // would fail there.
      server_.teardown().Wait(10);
      res.set_content("{}", "application/json");
    });
    server_.Start();
  }

  std::string Received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }

  std::mutex mutex_;
  std::string received_;
  // Declared last so that it is destroyed first, while the mutex and string its handlers use still
  // exist.
  TestServer server_;
};

TEST_F(Quit, PendingPostReachesTheServerWithinTheGraceTime) {
  auto world = std::make_unique<engine::World>();
  auto& http = world->System<engine::Http>();
  int runs = 0;
  const std::string session = "{\"playtime\":42}";
  auto call = http.Post(server_.Url("/analytics/session"), session, {{"Content-Type", "application/json"}},
                        [&](const HttpCall&) { ++runs; });
  // Requests move only when polled, so one frame starts the post; the handler's 0.3 s delay then
  // keeps it unfinished for the check below.
  world->StepFrames(1);
  EXPECT_FALSE(call->done());

  auto start = Clock::now();
  world->Quit();
  double took = SecondsSince(start);

  EXPECT_EQ(Received(), session);
  ASSERT_TRUE(call->done());
  EXPECT_TRUE(call->ok()) << call->error();
  EXPECT_EQ(runs, 1) << "completions at quit run while the scene still exists";
  EXPECT_LT(took, engine::kHttpQuitGraceSeconds + 2.0);
  // Destroying a world that has already quit must not deliver the completion a second time.
  world.reset();
  EXPECT_EQ(runs, 1);
}

TEST_F(Quit, PendingGetIsAbandonedAtOnce) {
  auto world = std::make_unique<engine::World>();
  auto& http = world->System<engine::Http>();
  int runs = 0;
  std::string errorSeen;
  auto call = http.Get(server_.Url("/ads/request"), {}, [&](const HttpCall& c) {
    ++runs;
    errorSeen = c.error();
  });
  world->StepFrames(3);

  auto start = Clock::now();
  world->Quit();
  EXPECT_LT(SecondsSince(start), 1.5) << "no grace time for gets";
  ASSERT_TRUE(call->done());
  EXPECT_TRUE(call->networkError());
  EXPECT_EQ(call->error(), "abandoned at quit");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(errorSeen, "abandoned at quit");
  EXPECT_EQ(http.PendingCount(), 0u);
}

TEST_F(Quit, PostThatNeverGetsAnAnswerIsAbandonedAfterTheGraceTime) {
  // Declared before the world, so it is still holding the connections open while the world's
  // destructor waits on them.
  RawServer silent([](int fd, const std::atomic<bool>& stop) { HoldSilently(fd, stop); });
  auto world = std::make_unique<engine::World>();
  auto& http = world->System<engine::Http>();
  auto post = http.Post(silent.Url("/analytics/session"), "{}", {{"Content-Type", "application/json"}});
  auto get = http.Get(silent.Url("/ads/request"));

  auto start = Clock::now();
  world.reset();  // quitting through the world's end settles just the same
  double took = SecondsSince(start);

  ASSERT_TRUE(post->done());
  ASSERT_TRUE(get->done());
  EXPECT_EQ(post->error(), "abandoned at quit");
  EXPECT_EQ(get->error(), "abandoned at quit");
  // The lower bound proves that the post was waited for; the factor 0.8 leaves room for timer
  // inaccuracy.
  EXPECT_GE(took, engine::kHttpQuitGraceSeconds * 0.8) << "the post had its moment";
  EXPECT_LT(took, engine::kHttpQuitGraceSeconds + 2.0);
}

TEST_F(Quit, RequestsSentDuringAndAfterTheSceneTeardownAreSettledWithoutCompletions) {
  auto world = std::make_unique<engine::World>();
  auto& http = world->System<engine::Http>();
  int runs = 0;
  std::shared_ptr<const HttpCall> duringTeardown;
  world->onQuit.Add([&] {
    // Runs after the client's own settlement (it subscribed first): like a destruction hook.
    duringTeardown = http.Get(server_.Url("/ads/request"), {}, [&](const HttpCall&) { ++runs; });
  });
  world->Quit();
  ASSERT_NE(duringTeardown, nullptr);
  // The client had already settled its pending calls when this hook ran, so the new request stays
  // open until Shutdown() below.
  EXPECT_FALSE(duringTeardown->done());
  http.Shutdown();
  EXPECT_TRUE(duringTeardown->done());
  EXPECT_EQ(duringTeardown->error(), "abandoned at quit");

  // After Shutdown() a request is settled inside Get() itself: the record comes back done, and its
  // completion is not called.
  auto late = http.Get(server_.Url("/ads/request"), {}, [&](const HttpCall&) { ++runs; });
  EXPECT_TRUE(late->done());
  EXPECT_TRUE(late->networkError());
  EXPECT_EQ(late->error(), "abandoned at quit");
  world.reset();
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace net_test
