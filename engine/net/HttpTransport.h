#pragma once
// HttpTransport: the platform's half of the HTTP client. `Http` (the engine subsystem) owns one
// and drives it from the main thread; it knows nothing of the world or of completions.
//
// Contract for an implementation:
// - Start never blocks and never fails loudly: a request that cannot even begin is reported as
//   finished (with a network error) by the next Poll, never from inside Start.
// - Transfers move only inside Poll and Drain; no callback of the caller ever runs on another
//   thread (an implementation may use the platform's own worker threads internally).
// - Poll does not block. It reports each finished transfer exactly once.
// - Drain(seconds) may wait, at most `seconds` of wall time, for the pending transfers to finish,
//   reporting those that do; it returns early when none is left. A platform that cannot wait
//   (a browser page) returns at once.
// - Cancel drops a pending transfer without reporting it; unknown ids are ignored.
// - The body limit and timeout of each request are enforced as HttpRequest.h describes.
// - Nothing throws.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

using HttpTransferId = uint64_t;

// A finished transfer, as HttpCall.h describes its fields.
struct HttpOutcome {
  HttpTransferId id = 0;
  bool networkError = false;
  int status = 0;
  std::string body;
  std::string error;
  HttpHeaders headers;
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual void Start(HttpTransferId id, const HttpRequest& request) = 0;
  virtual void Poll(std::vector<HttpOutcome>& finished) = 0;
  virtual void Drain(double seconds, std::vector<HttpOutcome>& finished) = 0;
  virtual void Cancel(HttpTransferId id) = 0;
  virtual size_t PendingCount() const = 0;
};

// The transport of the platform this build runs on (libcurl natively).
std::unique_ptr<HttpTransport> MakePlatformHttpTransport();

}  // namespace engine
