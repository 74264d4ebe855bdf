#pragma once
// HttpRequest: what the game asks the HTTP client to send, and the bounds every request gets.
//
// - `method`: GET or POST. A GET sends no body (`body` is ignored).
// - `url`: an absolute http:// or https:// address, used as given (no escaping is added). Any
//   other scheme, or text that is not an address, completes with a network error.
// - `headers`: sent in order, exactly as given. A POST without a "Content-Type" header is sent
//   with the transport's default type; callers that post JSON say "application/json".
// - `body`: the bytes of a POST, sent as they are.
// - `timeoutSeconds`: the wall-clock limit of the whole exchange (connect, send, reply). Zero,
//   negative or not-a-number means the default (10 s); anything above the hard cap (60 s) is
//   cut to 60 s, so no request can hang for longer whatever its caller asks.
// - `maxBodyBytes`: the largest reply body kept. 0 means the default (8 MiB); values above the
//   hard cap (64 MiB) are cut to it. A longer reply (announced or streamed) ends the transfer
//   with a network error as soon as the limit is passed; no more than the limit is ever held.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

// "GET" or "POST".
const char* HttpMethodName(HttpMethod method);

// Whether `url` starts with "http://" or "https://" (the scheme in any case). Transports refuse
// every other address before sending anything: an address without a scheme is not guessed.
bool IsHttpAddress(const std::string& url);

// Header name/value pairs, in order. Lookups by name ignore case.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

inline constexpr double kHttpDefaultTimeoutSeconds = 10.0;
inline constexpr double kHttpMaxTimeoutSeconds = 60.0;
inline constexpr size_t kHttpDefaultMaxBodyBytes = size_t{8} << 20;
inline constexpr size_t kHttpMaxBodyBytes = size_t{64} << 20;

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  HttpHeaders headers;
  std::string body;
  double timeoutSeconds = kHttpDefaultTimeoutSeconds;
  size_t maxBodyBytes = kHttpDefaultMaxBodyBytes;
};

// The timeout and body limit a request actually gets (the rules above).
double EffectiveTimeoutSeconds(const HttpRequest& request);
size_t EffectiveMaxBodyBytes(const HttpRequest& request);

// The value of the first header called `name` (any case), or nullptr.
const std::string* FindHttpHeader(const HttpHeaders& headers, const std::string& name);

}  // namespace engine
