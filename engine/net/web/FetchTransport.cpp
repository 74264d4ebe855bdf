// The web's HTTP transport: the browser's fetch (web/fetch.js). Choices beyond HttpTransport.h:
// redirects are followed as the browser does; the page's origin rules (CORS) apply, so a
// backend on another origin must allow the page's; a request the browser refuses is a network
// error with the browser's reason. Drain cannot wait in a page and returns at once.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/net/HttpTransport.h"

extern "C" {
void deadline_fetch_start(double id, const char* method, const char* url, const char* headersJson, const char* body,
                          int bodyLength, int timeoutMs, double maxBytes);
void deadline_fetch_cancel(double id);
char* deadline_fetch_take(char** body, uint32_t* bodyLength);
}

namespace engine {
namespace {

class FetchTransport final : public HttpTransport {
 public:
  ~FetchTransport() override {
    for (HttpTransferId id : pending_) deadline_fetch_cancel(static_cast<double>(id));
  }

  void Start(HttpTransferId id, const HttpRequest& request) override {
    pending_.insert(id);
    if (!IsHttpAddress(request.url)) {
      refused_.push_back(HttpOutcome{id, true, 0, {}, "not an http or https address: " + request.url, {}});
      return;
    }
    nlohmann::json headers = nlohmann::json::array();
    for (const auto& [name, value] : request.headers) headers.push_back({name, value});
    if (request.method == HttpMethod::Post && !FindHttpHeader(request.headers, "Content-Type"))
      headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});  // as libcurl
    const bool post = request.method == HttpMethod::Post;
    deadline_fetch_start(static_cast<double>(id), HttpMethodName(request.method), request.url.c_str(),
                         headers.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(),
                         post ? request.body.data() : nullptr, post ? static_cast<int>(request.body.size()) : 0,
                         static_cast<int>(EffectiveTimeoutSeconds(request) * 1000),
                         static_cast<double>(EffectiveMaxBodyBytes(request)));
  }

  void Poll(std::vector<HttpOutcome>& finished) override {
    for (HttpOutcome& o : refused_)
      if (pending_.erase(o.id)) finished.push_back(std::move(o));
    refused_.clear();
    for (;;) {
      char* body = nullptr;
      uint32_t length = 0;
      char* meta = deadline_fetch_take(&body, &length);
      if (!meta) break;
      HttpOutcome o;
      nlohmann::json m = nlohmann::json::parse(meta, nullptr, false);
      std::free(meta);
      if (body) {
        o.body.assign(body, length);
        std::free(body);
      }
      if (!m.is_object()) continue;  // cannot happen: fetch.js writes it
      o.id = m.value("id", 0.0);
      if (!pending_.erase(o.id)) continue;  // cancelled
      o.networkError = m.value("networkError", true);
      o.status = m.value("status", 0);
      o.error = m.value("error", std::string());
      for (const auto& h : m.value("headers", nlohmann::json::array()))
        if (h.is_array() && h.size() == 2 && h[0].is_string() && h[1].is_string())
          o.headers.emplace_back(h[0].get<std::string>(), h[1].get<std::string>());
      if (o.networkError) o.body.clear();
      finished.push_back(std::move(o));
    }
  }

  void Drain(double /*seconds*/, std::vector<HttpOutcome>& finished) override { Poll(finished); }

  void Cancel(HttpTransferId id) override {
    if (!pending_.erase(id)) return;
    deadline_fetch_cancel(static_cast<double>(id));
  }

  size_t PendingCount() const override { return pending_.size(); }

 private:
  std::unordered_set<HttpTransferId> pending_;
  std::vector<HttpOutcome> refused_;  // reported by the next Poll, never from Start
};

}  // namespace

std::unique_ptr<HttpTransport> MakePlatformHttpTransport() { return std::make_unique<FetchTransport>(); }

}  // namespace engine
