// The native HTTP transport: libcurl's multi interface, driven only from Poll and Drain on the
// caller's thread (libcurl may resolve names on its own helper thread).
//
// Choices beyond HttpTransport.h: http and https only; up to 5 redirects are followed (as a
// browser's fetch does); a POST never waits for "100 Continue"; no signals are used; reply
// headers count against their own limit (256 KiB) so a server cannot grow memory through them.
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/net/HttpTransport.h"

namespace engine {

namespace {

// 256 << 10 is 262144 bytes. OnHeader holds the sum over one whole transfer against this, so the
// headers of every redirect hop share it.
constexpr size_t kMaxHeaderBytes = size_t{256} << 10;
constexpr long kMaxRedirects = 5;

// One request's state from Start until it is reported or cancelled. The easy handle keeps raw
// pointers to this object and to its buffers, so it must not move: transfers_ holds it by
// unique_ptr, and a rehash leaves its address unchanged.
struct Transfer {
  HttpTransferId id = 0;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string requestBody;  // libcurl reads the POST body from here while the transfer runs
  long timeoutMs = 0;
  size_t maxBody = 0;
  std::string reply;
  HttpHeaders replyHeaders;
  size_t headerBytes = 0;
  bool bodyOverLimit = false;
  bool headersOverLimit = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // The handle goes first, because it still refers to the header list and to the error buffer.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
  }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  // OnBody keeps reply.size() <= maxBody, so the subtraction cannot wrap. With a limit of 100 and
  // 90 bytes held, a chunk of 10 fits, while one of 11 is refused whole and the 90 stay.
  if (bytes > t->maxBody - t->reply.size()) {
    t->bodyOverLimit = true;
    return 0;  // anything but `bytes` ends the transfer
  }
  t->reply.append(data, bytes);
  return bytes;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// libcurl calls this once per header line, status lines included. It rebuilds replyHeaders for
// each reply, so only the last reply's headers remain at the end.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  // Never reset when a new reply begins: a redirect with 200 KiB of headers followed by a reply
  // with 100 KiB passes the limit.
  t->headerBytes += bytes;
  if (t->headerBytes > kMaxHeaderBytes) {
    t->headersOverLimit = true;
    return 0;
  }
  std::string line(data, bytes);
  if (line.rfind("HTTP/", 0) == 0) {
    t->replyHeaders.clear();  // a new reply begins (after a redirect or an interim reply)
    return bytes;
  }
  size_t colon = line.find(':');
  if (colon != std::string::npos && colon > 0)
    t->replyHeaders.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  return bytes;
}

// Runs once per process however many transports are made. A failure is only logged, and
// construction goes on.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("http: libcurl could not be initialised");
  });
}

class CurlTransport final : public HttpTransport {
 public:
  CurlTransport() {
    GlobalInit();
    multi_ = curl_multi_init();
  }
  ~CurlTransport() override {
    // Each handle leaves the multi handle before its Transfer cleans it up, and the multi handle
    // itself is released last.
    for (auto& [id, t] : transfers_) curl_multi_remove_handle(multi_, t->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
  }
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  // Sets up an easy handle and hands it to the multi handle; no bytes move until Poll. Each early
  // return goes through Fail and lets the unique_ptr release whatever was already built.
  void Start(HttpTransferId id, const HttpRequest& request) override {
    if (!IsHttpAddress(request.url)) {  // libcurl would guess http:// for an address without a scheme
      Fail(id, "not an http or https address: " + request.url);
      return;
    }
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->maxBody = EffectiveMaxBodyBytes(request);
    // Rounds up, so 0.0015 s becomes 2 ms. The floor of 1 matters because libcurl reads 0 as no
    // timeout at all.
    t->timeoutMs = std::max(1L, static_cast<long>(std::ceil(EffectiveTimeoutSeconds(request) * 1000.0)));
    t->easy = multi_ ? curl_easy_init() : nullptr;
    if (!t->easy) {
      Fail(id, "could not create an HTTP transfer");
      return;
    }
    CURL* e = t->easy;
    // Lets Collect get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // IsHttpAddress sees only the first address; this holds redirect targets to the same schemes.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t->timeoutMs);
    // Refuses a reply whose announced length is too large before its body is read. OnBody catches
    // replies that announce no length.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBody));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    if (request.method == HttpMethod::Post) {
      // libcurl does not copy POSTFIELDS, and the caller's request may be gone once Start returns,
      // so the Transfer keeps its own copy.
      t->requestBody = request.body;
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->requestBody.data());
      // With an explicit size, libcurl does not look for a terminating zero, so bodies may contain
      // zero bytes.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
    } else {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& [name, value] : request.headers)
      // "Name;" is libcurl's way to send a header with an empty value.
      t->headerList = curl_slist_append(t->headerList, (value.empty() ? name + ";" : name + ": " + value).c_str());
    // A name with nothing after the colon removes the header libcurl would add by itself. A
    // caller's own Expect header is left in place.
    if (request.method == HttpMethod::Post && !FindHttpHeader(request.headers, "Expect"))
      t->headerList = curl_slist_append(t->headerList, "Expect:");
    if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

    // The Transfer enters transfers_ only once this succeeds, so every entry there is attached to
    // multi_.
    CURLMcode added = curl_multi_add_handle(multi_, e);
    if (added != CURLM_OK) {
      Fail(id, curl_multi_strerror(added));
      return;
    }
    transfers_.emplace(id, std::move(t));
  }

  void Poll(std::vector<HttpOutcome>& finished) override {
    // Comes before the empty check, since refused requests may be the only ones waiting.
    TakeFailed(finished);
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    Collect(finished);
  }

  void Drain(double seconds, std::vector<HttpOutcome>& finished) override {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Poll(finished);
    while (!transfers_.empty()) {
      // Whole milliseconds, rounded down: with less than 1 ms left the loop ends. With 250 ms left
      // and no activity, the waits are about 100, 100 and 50 ms; socket activity ends a wait
      // sooner.
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) break;
      curl_multi_poll(multi_, nullptr, 0, static_cast<int>(std::min<long long>(left, 100)), nullptr);
      Poll(finished);
    }
  }

  void Cancel(HttpTransferId id) override {
    // An id may be waiting here as a failed start instead of running in transfers_, so both places
    // are searched.
    failed_.erase(std::remove_if(failed_.begin(), failed_.end(), [id](const HttpOutcome& o) { return o.id == id; }),
                  failed_.end());
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multi_, it->second->easy);
    transfers_.erase(it);
  }

  size_t PendingCount() const override { return transfers_.size() + failed_.size(); }

 private:
  void Fail(HttpTransferId id, const std::string& error) {
    HttpOutcome o;
    o.id = id;
    o.networkError = true;
    o.error = error;
    failed_.push_back(std::move(o));
  }

  void TakeFailed(std::vector<HttpOutcome>& finished) {
    for (auto& o : failed_) finished.push_back(std::move(o));
    failed_.clear();
  }

  void Collect(std::vector<HttpOutcome>& finished) {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // Handle and result are copied out first, because removing the handle invalidates msg.
      CURL* e = msg->easy_handle;
      CURLcode code = msg->data.result;
      Transfer* raw = nullptr;
      curl_easy_getinfo(e, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
      curl_multi_remove_handle(multi_, e);
      auto it = raw ? transfers_.find(raw->id) : transfers_.end();
      if (it == transfers_.end()) continue;
      // Outcome moves the reply out of the Transfer and reads the status from its handle, so the
      // erase that destroys both must follow.
      finished.push_back(Outcome(*it->second, code));
      transfers_.erase(it);
    }
  }

  // Status, headers and body are filled in before the result is checked, so a failed transfer
  // still reports what had arrived.
  static HttpOutcome Outcome(Transfer& t, CURLcode code) {
    HttpOutcome o;
    o.id = t.id;
    long status = 0;
    // Leaves 0 when no status line was received.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    o.status = static_cast<int>(status);
    o.body = std::move(t.reply);
    o.headers = std::move(t.replyHeaders);
    if (code == CURLE_OK) return o;
    o.networkError = true;
    std::string text = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
    // Stopping in OnBody or OnHeader gives the same libcurl write error, so the flags tell which
    // limit was hit. An announced length over the limit never reaches OnBody and shows only in the
    // code.
    if (t.bodyOverLimit || code == CURLE_FILESIZE_EXCEEDED)
      o.error = Str("reply body exceeds the limit of ", t.maxBody, " bytes (", text, ")");
    else if (t.headersOverLimit)
      o.error = Str("reply headers exceed the limit of ", kMaxHeaderBytes, " bytes (", text, ")");
    else if (code == CURLE_OPERATION_TIMEDOUT)
      o.error = Str("timed out after ", t.timeoutMs, " ms (", text, ")");
    else
      o.error = text;
    return o;
  }

  CURLM* multi_ = nullptr;
  std::unordered_map<HttpTransferId, std::unique_ptr<Transfer>> transfers_;
  std::vector<HttpOutcome> failed_;  // could not start; reported by the next Poll
};

}  // namespace

std::unique_ptr<HttpTransport> MakePlatformHttpTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace engine
