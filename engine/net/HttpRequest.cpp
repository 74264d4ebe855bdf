/*
 * Turns a request's raw settings into the bounds that apply, and holds the address and header-name
 * checks the transports share. The functions keep no state, and none changes its input.
 */
#include "engine/net/HttpRequest.h"

#include <cctype>

namespace engine {

const char* HttpMethodName(HttpMethod method) { return method == HttpMethod::Post ? "POST" : "GET"; }

// 0 gives 10 s, 90 gives 60 s, and 0.5 stays as it is.
double EffectiveTimeoutSeconds(const HttpRequest& request) {
  double t = request.timeoutSeconds;
  if (!(t > 0)) return kHttpDefaultTimeoutSeconds;  // also catches NaN
  return t > kHttpMaxTimeoutSeconds ? kHttpMaxTimeoutSeconds : t;
}

size_t EffectiveMaxBodyBytes(const HttpRequest& request) {
  if (request.maxBodyBytes == 0) return kHttpDefaultMaxBodyBytes;
  return request.maxBodyBytes > kHttpMaxBodyBytes ? kHttpMaxBodyBytes : request.maxBodyBytes;
}

namespace {
// Only `text` is lowered, so `prefix` must be given in lower case. The length test comes before
// the index, so a text shorter than the prefix fails cleanly.
bool StartsWithIgnoringCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool IsHttpAddress(const std::string& url) {
  return StartsWithIgnoringCase(url, "http://") || StartsWithIgnoringCase(url, "https://");
}

namespace {
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

// The pointer refers into `headers` and lasts only while that list is unchanged.
const std::string* FindHttpHeader(const HttpHeaders& headers, const std::string& name) {
  for (const auto& h : headers)
    if (SameName(h.first, name)) return &h.second;
  return nullptr;
}

}  // namespace engine
