#pragma once
// Services tests against a server on 127.0.0.1: a stand-in for the development backend's session
// route (cpp-httplib in the test process), and a fixture that points the request manager at it
// and restores the embedded development address afterwards.
#include <httplib.h>

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/net/Http.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/game/services/ServicesFixture.h"

namespace test {

// Starts `server` answering each request on its own connection, so stopping it at the end of a
// test does not wait out an idle kept-alive connection.
inline void StartClosing(net_test::TestServer& server) {
  server.server().set_keep_alive_max_count(1);
  server.Start();
}

// POST /v6/analytics/session: stores each session key once ({"stored": true}, a repeat gives
// {"stored": false}); 400 for a body without a session key. `status` other than 200 makes it
// answer that status instead; with `storeAnyway` it stores the session before answering so
// (a reply lost after the work was done).
class SessionBackend {
 public:
  SessionBackend() {
    server_.server().Post("/v6/analytics/session", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      bodies_.push_back(req.body);
      nlohmann::json doc = nlohmann::json::parse(req.body, nullptr, false);
      const nlohmann::json* key = nullptr;
      if (doc.is_object() && doc.contains("session") && doc["session"].is_object() && doc["session"].contains("key"))
        key = &doc["session"]["key"];
      if (!key || !key->is_string()) {
        res.status = 400;
        return;
      }
      bool repeat = stored_.count(key->get<std::string>()) > 0;
      if (status_ == 200 || storeAnyway_) stored_.emplace(key->get<std::string>(), req.body);
      res.status = status_;
      res.set_content(nlohmann::json{{"stored", !repeat}}.dump(), "application/json");
    });
    StartClosing(server_);
  }
  std::string Base() const { return server_.Url(""); }
  void Answer(int status, bool storeAnyway = false) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
    storeAnyway_ = storeAnyway;
  }
  std::vector<std::string> Bodies() {
    std::lock_guard<std::mutex> lock(mutex_);
    return bodies_;
  }
  size_t PostCount() { return Bodies().size(); }
  std::map<std::string, std::string> Stored() {
    std::lock_guard<std::mutex> lock(mutex_);
    return stored_;
  }

 private:
  net_test::TestServer server_;
  std::mutex mutex_;
  std::vector<std::string> bodies_;
  std::map<std::string, std::string> stored_;
  int status_ = 200;
  bool storeAnyway_ = false;
};

class NetServicesFixture : public ServicesFixture {
 protected:
  void TearDown() override {
    RequestManager::SetBackendOverride("");
    ServicesFixture::TearDown();
  }
  // Steps frames of `w` (with a little wall time between them) until every request of its HTTP
  // client is done and delivered.
  static bool PumpUntilIdle(engine::World& w, double seconds = 15.0) {
    return net_test::PumpUntil(
        w, [&w] { return w.System<engine::Http>().PendingCount() == 0; }, seconds);
  }
};

}  // namespace test
