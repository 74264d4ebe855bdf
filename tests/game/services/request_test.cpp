// The request manager: its addresses and query escaping, and GET/POST against a server on
// 127.0.0.1 with one completion per frame.
#include <chrono>
#include <optional>
#include <thread>

#include "tests/game/services/ServicesNet.h"

using namespace Brannoc::Quillkit;
using engine::PlayerPrefs::Store;
using net_test::RefusingPort;
using net_test::TestServer;
using test::NetServicesFixture;
using test::StartClosing;

namespace {
using Reply = std::optional<std::string>;
}

TEST_F(NetServicesFixture, TheDocumentedAddressForAdsRequest) {
  config->gameBnId = "k";
  config->UrlProd = "https://prod.example.invalid/v";
  engine::Sdk::Get().device.app.version = "1.0";
  // The sample, game id and version are set before the root is built; the advertising id needs the
  // data manager and so comes after it.
  Store().SetString(ABTestingManager::PLAYER_SAMPLE, "s");
  BNManager* root = BuildRoot();
  data->SetAdvertisingId("a");
  RequestManager* rm = root->requestManager();
  // Read from the device instead of written out, because it differs between machines.
  std::string device = engine::Sdk::Get().device.deviceUniqueIdentifier();
  const std::string query =
      "v6/ads/request?&game_key=k&game_version=1.0&game_ab_testing=s&device_platform=2&device_key=" + device +
      "&device_advertising_id=a";
  EXPECT_FALSE(RequestManager::DEV_MODE);
  EXPECT_EQ(rm->GetUrl("ads/request", ""), "https://prod.example.invalid/" + query);
  RequestManager::SetBackendOverride("http://127.0.0.1:9");
  EXPECT_EQ(rm->GetUrl("ads/request", "&x=1"), "http://127.0.0.1:9/" + query + "&x=1");
  // The production address stays reachable by name while the development one is in use.
  EXPECT_EQ(RequestManager::GetUrlEmptyStatic("analytics/session", true),
            "https://prod.example.invalid/v6/analytics/session");
}

// The base must end in "/v" because the version number is joined to it directly: "/v" and
// "6/ads/request" give "/v6/ads/request". An address is therefore accepted bare, with a final
// slash or already complete. An empty one switches development mode off and brings back the
// default base.
TEST_F(NetServicesFixture, BackendOverrideFormsTheDevelopmentBase) {
  struct Case {
    const char* given;
    const char* base;
    bool devMode;
  } cases[] = {
      {"http://127.0.0.1:4000", "http://127.0.0.1:4000/v", true},
      {"http://127.0.0.1:4000/", "http://127.0.0.1:4000/v", true},
      {"http://127.0.0.1:4000/v", "http://127.0.0.1:4000/v", true},
      {"", "http://127.0.0.1:8731/v", false},
  };
  for (const Case& c : cases) {
    RequestManager::SetBackendOverride(c.given);
    EXPECT_EQ(RequestManager::URL_DEV(), c.base) << c.given;
    EXPECT_EQ(RequestManager::DEV_MODE, c.devMode) << c.given;
  }
}

// Works byte by byte and not by character: the two bytes of "é" become %C3%A9.
TEST(RequestEscape, EveryByteOutsideTheUnreservedSetIsPercentEncoded) {
  struct Case {
    std::string value, escaped;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a&b=c d", "a%26b%3Dc%20d"},
      {"/?#+%", "%2F%3F%23%2B%25"},
      {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
      {std::string("\0\x1f\x7f\xff", 4), "%00%1F%7F%FF"},
  };
  for (const Case& c : cases) EXPECT_EQ(RequestManager::EscapeValue(c.value), c.escaped) << c.value;
}

TEST_F(NetServicesFixture, QueryValuesReachTheServerIntact) {
  TestServer server;
  std::mutex m;
  // A multimap, so that a parameter arriving twice shows up as two entries instead of one
  // replacing the other.
  std::multimap<std::string, std::string> seen;
  server.server().Get("/v6/ads/request", [&](const httplib::Request& req, httplib::Response& res) {
    // The handler runs on a server thread while the test reads the same map at the end.
    std::lock_guard<std::mutex> lock(m);
    // The "&" right after "?" can be parsed as a parameter without a name, which is skipped here.
    for (const auto& [k, v] : req.params)
      if (!k.empty()) seen.emplace(k, v);
    res.set_content("{}", "application/json");
  });
  StartClosing(server);
  RequestManager::SetBackendOverride(server.Url(""));
  // Unescaped, this id would end at "&" and add a second game_version to the request; the
  // comparison at the end would then find an entry too many.
  config->gameBnId = "a&game_version=evil x";
  Store().SetString(ABTestingManager::PLAYER_SAMPLE, "1-\xC3\xA9/?");
  BNManager* root = BuildRoot();
  data->SetAdvertisingId("id+1=2");
  RequestManager* rm = root->requestManager();
  Reply reply;
  bool done = false;
  // Values passed in as additional parameters are escaped by the caller, since GetUrl appends that
  // text as it is.
  rm->SendGet(rm->GetUrl("ads/request", "&ads_game_id=" + RequestManager::EscapeValue("7&8")), [&](const Reply& r) {
    reply = r;
    done = true;
  });
  ASSERT_TRUE(net_test::PumpUntil(world, [&] { return done; }));
  EXPECT_EQ(reply, Reply("{}"));
  std::lock_guard<std::mutex> lock(m);
  std::multimap<std::string, std::string> expected{
      {"game_key", "a&game_version=evil x"},
      {"game_version", engine::Sdk::Get().device.app.version},
      {"game_ab_testing", "1-\xC3\xA9/?"},
      {"device_platform", "2"},
      {"device_key", engine::Sdk::Get().device.deviceUniqueIdentifier()},
      {"device_advertising_id", "id+1=2"},
      {"ads_game_id", "7&8"},
  };
  EXPECT_EQ(seen, expected);
}

// Completions are handed out one per frame, so replies that pile up do not all run their callbacks
// in the same frame.
TEST_F(NetServicesFixture, RepliesFinishedInOneFrameCompleteInTwoFramesInSendingOrder) {
  TestServer server;
  server.server().Get("/one",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("1", "text/plain"); });
  server.server().Get("/two",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("2", "text/plain"); });
  StartClosing(server);
  RequestManager* rm = BuildRoot()->requestManager();
  std::vector<std::string> got;
  rm->SendGet(server.Url("/one"), [&](const Reply& r) { got.push_back(r.value_or("none")); });
  rm->SendGet(server.Url("/two"), [&](const Reply& r) { got.push_back(r.value_or("none")); });
  // Both transfers end before the next frame runs.
  auto& http = world.System<engine::Http>();
  auto start = net_test::Clock::now();
  // Polls the transfers without stepping the world. Both end this way while no frame has run, so
  // no callback may have been called yet.
  while (http.PendingCount() > 0 && net_test::SecondsSince(start) < 15) {
    http.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(http.PendingCount(), 0u);
  EXPECT_TRUE(got.empty());
  world.StepFrames(1);
  EXPECT_EQ(got, (std::vector<std::string>{"1"}));
  world.StepFrames(1);
  EXPECT_EQ(got, (std::vector<std::string>{"1", "2"}));
  // A further frame must not deliver a reply again.
  world.StepFrames(1);
  EXPECT_EQ(got.size(), 2u);
  EXPECT_EQ(rm->PendingCount(), 0u);
}

TEST_F(NetServicesFixture, AFinishedRequestIsNotHeldBackByAnEarlierOneStillRunning) {
  TestServer server;
  server.server().Get("/slow", [&server](const httplib::Request&, httplib::Response& res) {
    // Holds this reply back until the test opens the gate, so the order of the two replies does
    // not hang on timing. The limit of 10 keeps a failed test from blocking the server for good.
    server.teardown().Wait(10);
    res.set_content("slow", "text/plain");
  });
  server.server().Get("/fast",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("fast", "text/plain"); });
  StartClosing(server);
  RequestManager* rm = BuildRoot()->requestManager();
  std::vector<std::string> got;
  rm->SendGet(server.Url("/slow"), [&](const Reply& r) { got.push_back(r.value_or("none")); });
  rm->SendGet(server.Url("/fast"), [&](const Reply& r) { got.push_back(r.value_or("none")); });
  ASSERT_TRUE(net_test::PumpUntil(world, [&] { return !got.empty(); }));
  EXPECT_EQ(got, (std::vector<std::string>{"fast"}));
  // Opened only after the fast reply was delivered, which proves that it did not wait for its
  // turn.
  server.teardown().Open();
  ASSERT_TRUE(net_test::PumpUntil(world, [&] { return got.size() == 2; }));
  EXPECT_EQ(got, (std::vector<std::string>{"fast", "slow"}));
}

// Success is decided by the status alone: any body comes back unchanged with a 2xx status, while
// an error status, a failed connection or a bad address gives none.
TEST_F(NetServicesFixture, EachOutcomeGivesTheBodyOrNone) {
  TestServer server;
  auto reply = [](int status, std::string body) {
    // Status and body are captured by value because the handler is called long after this lambda
    // has returned.
    return [status, body](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "application/octet-stream");
    };
  };
  // The length of 11 keeps the leading zero byte; built from the bare literal, the string would be
  // empty.
  const std::string garbage("\x00\xff{not json", 11);
  server.server().Get("/ok", reply(200, R"({"data":1})"));
  // An empty body is still a reply, so the action must receive an empty string and not none.
  server.server().Get("/empty", reply(204, ""));
  server.server().Get("/missing", reply(404, "no such thing"));
  server.server().Get("/broken", reply(500, "trouble"));
  server.server().Get("/garbage", reply(200, garbage));
  server.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    res.set_content("late", "text/plain");
  });
  server.server().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
  });
  server.server().Post("/refuse", reply(400, "bad"));
  StartClosing(server);
  RefusingPort refusing;
  RequestManager* rm = BuildRoot()->requestManager();
  struct Case {
    std::string name, url;
    bool post;
    Reply expected;
  } cases[] = {
      {"200", server.Url("/ok"), false, Reply(R"({"data":1})")},
      {"204 without a body", server.Url("/empty"), false, Reply("")},
      {"404", server.Url("/missing"), false, std::nullopt},
      {"500", server.Url("/broken"), false, std::nullopt},
      {"garbage body", server.Url("/garbage"), false, Reply(garbage)},
      {"slow reply", server.Url("/slow"), false, Reply("late")},
      {"refused connection", refusing.Url("/ok"), false, std::nullopt},
      {"not an address", "nowhere", false, std::nullopt},
      {"POST as JSON", server.Url("/echo"), true, Reply(R"(application/json|{"a":[1,2]})")},
      {"POST refused", server.Url("/refuse"), true, std::nullopt},
  };
  for (const Case& c : cases) {
    bool done = false;
    Reply got = Reply("unset");
    // Refers to variables of this round only, which works because the round does not go on until
    // the action has run.
    auto action = [&](const Reply& r) {
      got = r;
      done = true;
    };
    if (c.post)
      rm->SendPost(c.url, R"({"a":[1,2]})", action);
    else
      rm->SendGet(c.url, action);
    // Failures must call the action as well; a request that ended silently would run into this
    // wait's time limit.
    ASSERT_TRUE(net_test::PumpUntil(world, [&] { return done; })) << c.name;
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST_F(NetServicesFixture, APostWithoutCompletionIsSentAndNotTracked) {
  TestServer server;
  std::atomic<int> posts{0};
  std::string body;
  // The body is stored before the counter goes up, so a count of 1 means that it is complete.
  server.server().Post("/fire", [&](const httplib::Request& req, httplib::Response& res) {
    body = req.body;
    ++posts;
    res.set_content("ignored", "text/plain");
  });
  StartClosing(server);
  RequestManager* rm = BuildRoot()->requestManager();
  rm->SendPost(server.Url("/fire"), R"({"x":true})");
  // The manager counts only requests whose completion it still has to deliver, so this one is
  // missing from the count although its transfer is running.
  EXPECT_EQ(rm->PendingCount(), 0u);
  // With no callback to wait for, the test waits until no transfer is left.
  ASSERT_TRUE(PumpUntilIdle(world));
  EXPECT_EQ(posts.load(), 1);
  EXPECT_EQ(body, R"({"x":true})");
}

TEST_F(NetServicesFixture, RequestLinesAreLoggedOnlyWithTheRequestFlag) {
  TestServer server;
  server.server().Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  StartClosing(server);
  RequestManager* rm = BuildRoot()->requestManager();
  // Only the bit of value 2 turns request lines on: 0 and 5 leave them off, 2 and 3 switch them on
  // whatever the other bits are.
  for (int flags : {0, 1 | 4, 2, 2 | 1}) {
    engine::Log::Clear();
    config->activeLogs = flags;
    bool done = false;
    rm->SendGet(server.Url("/gone"), [&](const Reply&) { done = true; });
    rm->SendPost(server.Url("/gone"), "{}");
    // Both requests have to be over before counting, or a line could still be written afterwards
    // and land in the next round.
    ASSERT_TRUE(net_test::PumpUntil(world, [&] { return done; }));
    ASSERT_TRUE(PumpUntilIdle(world));
    bool on = (flags & 2) != 0;
    EXPECT_EQ(engine::Log::Count("[Quillkit - Request][GET] " + server.Url("/gone")), on ? 1 : 0) << flags;
    EXPECT_EQ(engine::Log::Count("[Quillkit - Request][POST] " + server.Url("/gone") + " = {}"), on ? 1 : 0) << flags;
    // One error line is expected, although two requests go to this address.
    EXPECT_EQ(engine::Log::Count("[Quillkit - Request][HttpCall][ERROR] " + server.Url("/gone") + " HTTP status 404"),
              on ? 1 : 0)
        << flags;
  }
}

TEST_F(NetServicesFixture, TheAdvertisingIdIsAskedForAtStartAndStored) {
  BuildRoot();
  // Empty at first, because the id is delivered later by a callback and not during the build.
  // Requests sent before that carry an empty advertising id.
  EXPECT_EQ(data->GetAdvertisingId(), "");
  world.StepFrames(3);
  std::string id = engine::Sdk::Get().device.advertisingIdentifier();
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(data->GetAdvertisingId(), id);
  // The static getter used for building addresses must give the same value as the data manager.
  EXPECT_EQ(RequestManager::GetDeviceAdvertisingId(), id);
}
