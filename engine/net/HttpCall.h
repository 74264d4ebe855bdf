#pragma once
// HttpCall: the record of one request, held by its caller (shared with the client) and filled
// by the client when the request completes. Everything here is read on the main thread.
//
// Until `done()` the other fields hold nothing. Once done, the record never changes again:
// - `networkError()`: the exchange did not complete: no connection, a malformed or unsupported
//   address, a timeout, a reply cut short, a reply over the body limit, or the request was
//   abandoned at quit. `error()` says which, keeping the transport's own text; a timeout's text
//   begins with "timed out".
// - `status()`: the HTTP status of the reply (0 when no status line arrived). With a network
//   error it is whatever status line had arrived before the failure, so callers test
//   `networkError()` first.
// - `body()`: the reply body as received, byte for byte (any bytes, not checked as UTF-8); for
//   a reply cut short, what arrived before the cut (never more than the body limit).
// - `error()`: empty on success. Without a network error, a status of 400 or more gives the text
//   "HTTP status <n>" (the body is kept).
// - `headers()`: the reply headers of the last reply (after redirects), in order.
// `ok()` is done, no network error and a status in 200..299.
#include <string>

#include "engine/net/HttpRequest.h"

namespace engine {

class HttpCall {
 public:
  HttpCall(HttpMethod method, std::string url) : method_(method), url_(std::move(url)) {}

  HttpMethod method() const { return method_; }
  const std::string& url() const { return url_; }

  bool done() const { return done_; }
  bool networkError() const { return networkError_; }
  int status() const { return status_; }
  const std::string& body() const { return body_; }
  const std::string& error() const { return error_; }
  const HttpHeaders& headers() const { return headers_; }
  // The value of the reply header `name` (any case), or "" when absent.
  std::string Header(const std::string& name) const {
    const std::string* v = FindHttpHeader(headers_, name);
    return v ? *v : std::string();
  }
  bool ok() const { return done_ && !networkError_ && status_ >= 200 && status_ < 300; }

 private:
  friend class Http;
  HttpMethod method_;
  std::string url_;
  bool done_ = false;
  bool networkError_ = false;
  int status_ = 0;
  std::string body_;
  std::string error_;
  HttpHeaders headers_;
};

}  // namespace engine
