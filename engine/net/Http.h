#pragma once
// Http: the engine's HTTP client, an engine subsystem (world.System<engine::Http>()).
//
// Sending. Send (or Get/Post) returns the request's record at once (HttpCall.h); the record is
// not done yet. Nothing blocks and nothing throws: every failure is reported in the record.
// The transfer moves only when the client is polled, which the world does once per frame in its
// input phase (Poll may also be called directly, e.g. by a tool without frames).
//
// Completion. A poll delivers every request that has finished since the previous poll, and only
// those: for each, the record becomes done and then its completion (if one was given) runs, on
// the main thread, in the order the transfers finished. Each request completes exactly once.
// A completion never runs inside Send. A completion may send new requests: they begin on a later
// poll. A Poll called from inside a completion does nothing.
//
// Bounds. Each request has a wall-clock timeout and a reply-body limit (HttpRequest.h), so every
// request completes, with a reply or an error, at the latest one poll after its timeout.
//
// Quit. When the world quits (after every OnApplicationQuit hook, before the scene is destroyed)
// the client settles every pending request, so none is left hanging:
// - what has finished is delivered as usual;
// - pending GETs are abandoned at once;
// - pending POSTs (analytics sessions and the like) get a bounded moment to finish: at most
//   kHttpQuitGraceSeconds of wall time over the client's whole life, then they are abandoned.
// An abandoned request completes with a network error and the error text "abandoned at quit".
// Completions run during this settlement, while the scene still exists. Requests sent later (from
// the scene's destruction hooks) are settled the same way when the world shuts down, with what
// is left of the grace time, but their completions are not run: their owners are gone. A request
// sent after shutdown is done at once, abandoned at quit, and its completion is not run.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTransport.h"

namespace engine {

inline constexpr double kHttpQuitGraceSeconds = 2.0;

using HttpCompletion = std::function<void(const HttpCall&)>;

class Http : public Subsystem {
 public:
  explicit Http(World& world);
  ~Http() override;
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  std::shared_ptr<const HttpCall> Send(HttpRequest request, HttpCompletion completion = {});
  std::shared_ptr<const HttpCall> Get(std::string url, HttpHeaders headers = {}, HttpCompletion completion = {});
  std::shared_ptr<const HttpCall> Post(std::string url, std::string body, HttpHeaders headers = {},
                                       HttpCompletion completion = {});

  // Advances the transfers and delivers the finished ones (see above).
  void Poll();
  // Requests sent and not yet done.
  size_t PendingCount() const { return pending_.size(); }

  void Input() override { Poll(); }
  void Shutdown() override;

 private:
  struct Pending {
    HttpTransferId id;
    std::shared_ptr<HttpCall> call;
    HttpCompletion completion;
  };
  void Settle(bool runCompletions);
  void Deliver(std::vector<HttpOutcome>& finished, bool runCompletions);

  std::unique_ptr<HttpTransport> transport_;
  std::vector<Pending> pending_;  // in send order
  HttpTransferId nextId_ = 0;
  double graceLeft_ = kHttpQuitGraceSeconds;
  bool polling_ = false;
  bool shutDown_ = false;
};

}  // namespace engine
