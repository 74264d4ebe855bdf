#pragma once
// The development backend's HTTP side (cpp-httplib), on 127.0.0.1 only. Routes, API version 6:
//
//   POST /v6/analytics/session   body: the game's AppData document, whose `session` holds `key`.
//        200 {"stored": true} when stored, 200 {"stored": false} when that key is already stored;
//        400 for a body that is not JSON, not an object, too deeply nested, or whose session has
//        no non-empty string `key` (at most kMaxKeyLength bytes); 413 for a body over kMaxBody
//        (refused from its Content-Length before it is kept, and counted while it is read).
//   GET  /v6/ads/request?...     {"data": {game_key, game_id, video_id, device_id, link, video,
//        name}}: one promotion record, never one of the asking game itself (`game_key`) and,
//        when the client names the record it holds (`ads_game_id`), a different one when there
//        is one; the records take turns. `device_id` is the id of the asking `device_key` (0 when
//        none is given). 404 when no record can be offered.
//   GET  /v6/ads/display?...     counts a display of (`ads_game_id`, `ads_video_id`); reply {}.
//   GET  /v6/ads/click?...       counts a click of the same pair; reply {}. 400 when either
//        value is missing or not a whole number.
//   GET  /health                 200 "ok".
// Anything else answers 404. Query values arrive percent-encoded and are decoded before use.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace deadline::backend {

class BackendStore;

class BackendServer {
 public:
  static constexpr size_t kMaxBody = size_t(1) << 20;
  static constexpr size_t kDrainLimit = 4 * kMaxBody;  // read and dropped past kMaxBody before a 413
  static constexpr size_t kMaxKeyLength = 128;
  static constexpr int kMaxDepth = 64;  // nesting of arrays and objects in a posted document

  explicit BackendServer(BackendStore& store);
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  // Binds 127.0.0.1:`port` (0: a free port of the system's choosing). The bound port, or -1.
  int Bind(int port);
  // Serves the bound socket until Stop(); false when serving ended on an error.
  bool Serve();
  // Safe from any thread; Serve() returns soon after.
  void Stop();

 private:
  void Route();

  BackendStore& _store;
  std::unique_ptr<httplib::Server> _server;
  std::atomic<unsigned> _turn{0};
};

}  // namespace deadline::backend
