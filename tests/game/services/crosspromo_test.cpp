// The cross-promotion box (the shipped prefab under the services root) against a real HTTP
// server on 127.0.0.1 that plays the backend's part, and against the development backend.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/assets/Prefab.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiQuery.h"
#include "game/services/Ads.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/BackendProcess.h"

using test::ServicesFixture;
using namespace Brannoc::Quillkit;

namespace {

// A one-connection-at-a-time HTTP/1.1 server: records each request target and answers the
// next scripted reply (the last one repeats; none scripted: 404).
class StubBackend {
 public:
  // The defaults make a plain success with an empty body.
  struct Reply {
    int status = 200;
    std::string body;
  };

  StubBackend() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0 in the zeroed address, so the system picks a free one; getsockname reads it
    // back for base(). Tests running side by side therefore do not compete for a fixed port.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 8) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      ADD_FAILURE() << "the stub backend could not listen";
      // The server thread is not started here, which is why the destructor checks both the thread
      // and the descriptor before using them.
      return;
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~StubBackend() {
    // The order matters: the flag ends the loop, the join waits for it, and only then is the
    // socket closed, because the thread polls it until it returns.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) close(fd_);
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Replies to "/v6/ads/request", in order.
  void ScriptRequests(std::deque<Reply> replies) {
    // Tests call this from their own thread while the server thread may be taking a reply, so both
    // sides hold the mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    requestReplies_ = std::move(replies);
  }
  std::vector<std::string> targets() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return targets_;
  }
  // The targets whose path is `path`.
  std::vector<std::string> targetsOf(const std::string& path) const {
    // Works on the copy from targets(), so the lock is not held during the search. The "?" is part
    // of the match: a target without a query is not found, nor is a longer path that merely starts
    // the same way.
    std::vector<std::string> out;
    for (const std::string& t : targets())
      if (t.compare(0, path.size() + 1, path + "?") == 0) out.push_back(t);
    return out;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // Waits at most 20 ms at a time, so the loop sees stop_ soon after the destructor sets it,
      // even when no client ever connects.
      if (poll(&p, 1, 20) <= 0) continue;
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      Answer(client);
      close(client);
    }
  }
  void Answer(int client) {
    std::string head;
    char buf[4096];
    // Collects bytes until the blank line that ends the request headers, since one recv may
    // deliver only part of them. A body after the headers is not waited for.
    while (!stop_ && head.find("\r\n\r\n") == std::string::npos) {
      pollfd p{client, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      ssize_t n = recv(client, buf, sizeof buf, 0);
      if (n <= 0) return;
      head.append(buf, static_cast<size_t>(n));
    }
    // The target lies between the first two spaces: "GET /v6/ads/click?a=1 HTTP/1.1" gives
    // "/v6/ads/click?a=1". A line without both spaces is dropped unrecorded and unanswered.
    size_t sp1 = head.find(' ');
    size_t sp2 = head.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos) return;
    std::string target = head.substr(sp1 + 1, sp2 - sp1 - 1);
    // Targets other than the promotion request, such as display and click reports, get this reply.
    Reply reply{200, "{}"};
    {
      // The target is recorded under the same lock that picks its reply, and before anything is
      // sent, so a client holding a reply can rely on its request being in targets().
      std::lock_guard<std::mutex> lock(mutex_);
      targets_.push_back(target);
      if (target.rfind("/v6/ads/request?", 0) == 0) {
        if (requestReplies_.empty()) {
          reply = {404, ""};
        } else {
          reply = requestReplies_.front();
          // The last reply stays in the queue, which is what makes it repeat. With two scripted,
          // the first request gets the first and all later ones get the second.
          if (requestReplies_.size() > 1) requestReplies_.pop_front();
        }
      }
    }
    // The length and the close header tell the client where the body ends and that the connection
    // is not reused; Serve() closes it right after this reply.
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: application/json\r\n" +
                      "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                      reply.body;
    size_t sent = 0;
    while (sent < out.size()) {
      // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that has
      // gone away into an error return; without it the SIGPIPE signal could end the whole test
      // process.
      ssize_t n = send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  // Written by the destructor on the test thread and read by the server thread without the mutex,
  // so it has to be atomic.
  std::atomic<bool> stop_{false};
  std::thread thread_;
  // Mutable so that the const reader targets() can lock it.
  mutable std::mutex mutex_;
  std::vector<std::string> targets_;
  std::deque<Reply> requestReplies_;
};

// The game key holds a space, "&" and "=", characters that would break a query if they were sent
// unescaped.
const char* const kGoodRecord =
    R"j({"data": {"game_key": "other game&x=1", "game_id": 7, "video_id": 3, "device_id": 9,
        "link": "https://store.example/app?id=other", "video": "https://cdn.example/promo.mp4",
        "name": "Other Game"}})j";

// Shared ground for both kinds of backend: the game id, the box under its root and the helpers
// that run frames. Derived fixtures choose the backend address in their own SetUp, before a test
// builds the root.
class BoxFixture : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    config->gameBnId = "deadline-key";
    // Changes one value in a copy of the current configuration, so the other settings stay as they
    // were.
    engine::SdkConfig c = engine::Sdk::Get().config();
    c.loadLatency = 0.1f;
    engine::Sdk::Get().SetConfig(c);
  }
  void TearDown() override {
    // The override is static state that outlives the fixture, so it is cleared here to keep the
    // address of a stopped server out of later tests.
    RequestManager::SetBackendOverride("");
    ServicesFixture::TearDown();
  }

  // The root, then the shipped box placed under it.
  Ads* BuildWithBox() {
    BNManager* root = BuildRoot();
    auto prefab = engine::Resources::Load<engine::PrefabAsset>("Services/CrossPromo");
    EXPECT_TRUE(prefab);
    // EXPECT_TRUE only reports a missing prefab and goes on, so this check is what prevents the
    // dereference below. Callers assert that the returned box is not null.
    if (!root || !prefab) return nullptr;
    engine::GameObject* g = engine::Instantiate(*prefab, root->gameObject());
    Ads* box = g ? g->GetComponentInChildren<Ads>(true) : nullptr;
    EXPECT_EQ(box, BaseManager::crossPromo());
    return box;
  }

  // Steps frames with a little wall time between them until `done` (false after 10 s of wall
  // time).
  bool Pump(const std::function<bool()>& done) {
    // The limit is wall time because replies come from a real server on another thread or process.
    // The short sleep between frames gives that side time to work, while game time moves only by
    // the stepped frames.
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) return false;
      world.StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Press and release fall in different frames, so the input code sees a press that is held and
  // then let go. The two frames after it let the click take effect before the test goes on.
  void Tap(engine::Component* c) {
    engine::Vector2 at = engine::UiQuery::ScreenCenter(c);
    engine::InputEvents::PointerDown(at);
    world.StepFrames(1);
    engine::InputEvents::PointerUp(at);
    world.StepFrames(2);
  }
};

class CrossPromo : public BoxFixture {
 protected:
  void SetUp() override {
    BoxFixture::SetUp();
    RequestManager::SetBackendOverride(backend.base());
  }
  // Constructed together with the fixture, so it is already listening when SetUp asks for base(),
  // and destroyed only after TearDown has run.
  StubBackend backend;
};

// The promotion counts the development backend keeps for one record ({-1, -1} on error).
std::pair<int, int> StoredCounts(const std::string& db, int64_t gameId, int64_t videoId) {
  std::pair<int, int> counts{-1, -1};
  sqlite3* handle = nullptr;
  // Opened read-only because the running backend owns the file and may be writing to it during the
  // query.
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, "SELECT displays, clicks FROM promo_counts WHERE game_id = ? AND video_id = ?", -1,
                           &statement, nullptr) == SQLITE_OK) {
      sqlite3_bind_int64(statement, 1, gameId);
      sqlite3_bind_int64(statement, 2, videoId);
      // A row gives its counts and no row means nothing was counted yet, {0, 0}. Any other result,
      // such as a locked database, leaves {-1, -1}, so a failed read cannot pass for a zero count.
      int step = sqlite3_step(statement);
      if (step == SQLITE_ROW)
        counts = {sqlite3_column_int(statement, 0), sqlite3_column_int(statement, 1)};
      else if (step == SQLITE_DONE)
        counts = {0, 0};
    }
    // Also reached when preparing failed; the statement is then null, which finalize accepts.
    sqlite3_finalize(statement);
  }
  // Runs even after a failed open, because SQLite may hand out a handle in that case too, and it
  // must be released.
  sqlite3_close(handle);
  return counts;
}

// Runs the box against the real development backend in its own process, so the counts can be read
// from its database instead of from recorded targets.
class CrossPromoBackend : public BoxFixture {
 protected:
  void SetUp() override {
    BoxFixture::SetUp();
    ASSERT_TRUE(backend.Start()) << backend.error() << backend.output();
    RequestManager::SetBackendOverride(backend.url());
  }
  testsupport::BackendProcess backend;
};

}  // namespace

TEST_F(CrossPromo, ARecordIsShownCountedAndItsLinkOpenedWithEveryValueEscaped) {
  backend.ScriptRequests({{200, kGoodRecord}});
  Ads* box = BuildWithBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->transform()->localPosition().x, Ads::OUT_OF_VIEW_X);
  ASSERT_TRUE(Pump([&] { return box->ad().has_value(); }));
  // The request was recorded before its reply went out, so it is certain to be listed once the box
  // holds a record.
  std::vector<std::string> requests = backend.targetsOf("/v6/ads/request");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].find("&game_key=deadline-key"), std::string::npos) << requests[0];
  EXPECT_EQ(requests[0].find("&ads_game_key="), std::string::npos) << "no record held yet: " << requests[0];
  EXPECT_EQ(box->nameGame->text, "Other Game");
  EXPECT_EQ(Ads::videoPlayer().url(), "https://cdn.example/promo.mp4");

  box->Show();
  ASSERT_TRUE(Pump([&] { return Ads::videoPlayer().IsPlaying(); }));
  EXPECT_EQ(box->transform()->localPosition().x, 0.0f);
  EXPECT_FALSE(box->willShow());
  world.StepSeconds(0.5);
  ASSERT_TRUE(box->view->texture);
  EXPECT_EQ(box->view->texture->rgba, Ads::videoPlayer().FrameRGBA()) << "the view shows the playing video";

  Tap(box->button.get());
  // The display and the click travel as separate requests, so each is awaited by itself and their
  // order is left open.
  ASSERT_TRUE(Pump([&] { return backend.targetsOf("/v6/ads/click").size() == 1; }));
  ASSERT_TRUE(Pump([&] { return backend.targetsOf("/v6/ads/display").size() == 1; }));
  // The game key "other game&x=1" must arrive as one value: the space becomes %20, "&" becomes %26
  // and "=" becomes %3D.
  const std::string record = "&ads_game_key=other%20game%26x%3D1&ads_game_id=7&ads_device_id=9&ads_video_id=3";
  for (const std::string& sent : {backend.targetsOf("/v6/ads/display")[0], backend.targetsOf("/v6/ads/click")[0]}) {
    EXPECT_NE(sent.find(record), std::string::npos) << sent;
  }
  const auto& opened = engine::Sdk::Get().url.opened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(*opened.begin(), "https://store.example/app?id=other");

  // Hidden, the box asks for the next promotion, naming the one it showed.
  box->Hide();
  EXPECT_EQ(box->transform()->localPosition().x, Ads::OUT_OF_VIEW_X);
  ASSERT_TRUE(Pump([&] { return backend.targetsOf("/v6/ads/request").size() == 2; }));
  EXPECT_NE(backend.targetsOf("/v6/ads/request")[1].find(record), std::string::npos);
}

TEST_F(CrossPromo, EveryUnusableReplyIsNoRecordAndTheBoxAsksAgainFiveSecondsLater) {
  // Each entry fails in one way: error status, no JSON, a list at the top, data that is text, a
  // game id given as text, no video, a link that is not a web address, and a video that is a local
  // file.
  const std::deque<StubBackend::Reply> bad = {
      {500, R"j({"error": "down"})j"},
      {200, "not json at all"},
      {200, R"j(["data"])j"},
      {200, R"j({"data": "a text"})j"},
      {200, R"j({"data": {"game_key": "g", "game_id": "7", "video_id": 3, "device_id": 9,
                "link": "https://s.example/a", "video": "https://c.example/v", "name": "G"}})j"},
      {200, R"j({"data": {"game_key": "g", "game_id": 7, "video_id": 3, "device_id": 9,
                "link": "https://s.example/a", "name": "G"}})j"},
      {200, R"j({"data": {"game_key": "g", "game_id": 7, "video_id": 3, "device_id": 9,
                "link": "javascript:alert(1)", "video": "https://c.example/v", "name": "G"}})j"},
      {200, R"j({"data": {"game_key": "g", "game_id": 7, "video_id": 3, "device_id": 9,
                "link": "https://s.example/a", "video": "file:///etc/passwd", "name": "G"}})j"},
  };
  std::deque<StubBackend::Reply> script = bad;
  script.push_back({200, kGoodRecord});
  backend.ScriptRequests(script);
  Ads* box = BuildWithBox();
  ASSERT_NE(box, nullptr);
  box->Show();  // the box would come into view as soon as it had a video

  // Negative means no request has been seen yet, so the first round has no gap to check.
  double last = -1;
  for (size_t i = 0; i < bad.size(); ++i) {
    SCOPED_TRACE("reply " + std::to_string(i) + ": " + bad[i].body);
    ASSERT_TRUE(Pump([&] { return backend.targetsOf("/v6/ads/request").size() == i + 1; }));
    // The gap is measured in game time, which is what the retry delay runs on; the extra second
    // allowed below covers the frames in which the reply is still travelling.
    double now = world.time();
    if (last >= 0) {
      EXPECT_GE(now - last, Ads::RETRY_SECONDS);
      EXPECT_LT(now - last, Ads::RETRY_SECONDS + 1.0);
    }
    last = now;
    // Request i has just arrived and its reply may still be on the way, so this round speaks for
    // the replies before it. The SetUrl count at the end covers the last bad one.
    EXPECT_FALSE(box->ad().has_value());
    EXPECT_EQ(box->transform()->localPosition().x, Ads::OUT_OF_VIEW_X);
  }
  ASSERT_TRUE(Pump([&] { return box->ad().has_value(); }));
  EXPECT_EQ(box->ad()->name, "Other Game");
  EXPECT_EQ(backend.targetsOf("/v6/ads/request").size(), bad.size() + 1);
  // Nothing was tapped, so an opened address is a failure; the loop names each one in the report.
  for (const std::string& url : engine::Sdk::Get().url.opened()) ADD_FAILURE() << "opened " << url;
  EXPECT_EQ(Ads::videoPlayer().journal().Count("SetUrl"), 1) << "no unusable video was ever set";
  EXPECT_EQ(Ads::videoPlayer().url(), "https://cdn.example/promo.mp4");
}

TEST_F(CrossPromo, WithoutAGameIdNothingIsRequested) {
  config->gameBnId.clear();
  // A usable record is ready, so a request sent by mistake would also show up as a held record.
  backend.ScriptRequests({{200, kGoodRecord}});
  Ads* box = BuildWithBox();
  ASSERT_NE(box, nullptr);
  auto start = std::chrono::steady_clock::now();
  // There is no event to wait for when nothing should happen, so frames run for a fixed 300 ms,
  // long enough for a local request to arrive.
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(300)) {
    world.StepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(backend.targets().empty());
  EXPECT_FALSE(box->ad().has_value());
}

TEST_F(CrossPromoBackend, TheDevelopmentBackendOffersAnotherGameAndCountsItsDisplayAndClick) {
  Ads* box = BuildWithBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(Pump([&] { return box->ad().has_value(); })) << backend.output();
  // Copied, because the box may replace its record later while the checks below must keep
  // comparing with this one.
  const AdJson ad = *box->ad();
  EXPECT_NE(ad.game_key, config->gameBnId) << "never a promotion of the game itself";
  EXPECT_TRUE(engine::UrlOpener::IsWebAddress(ad.link));
  // Starts from a proven zero, so the later (1, 1) comes from this test alone; a failed read would
  // give (-1, -1) and fail here.
  EXPECT_EQ(StoredCounts(backend.db(), ad.game_id, ad.video_id), std::make_pair(0, 0));

  box->Show();
  ASSERT_TRUE(Pump([&] { return Ads::videoPlayer().IsPlaying(); }));
  Tap(box->button.get());
  ASSERT_TRUE(Pump([&] { return StoredCounts(backend.db(), ad.game_id, ad.video_id) == std::make_pair(1, 1); }))
      << "displays and clicks: " << StoredCounts(backend.db(), ad.game_id, ad.video_id).first << ", "
      << StoredCounts(backend.db(), ad.game_id, ad.video_id).second;
  const auto& opened = engine::Sdk::Get().url.opened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(*opened.begin(), ad.link);
}
