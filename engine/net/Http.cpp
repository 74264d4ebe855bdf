/*
 * Pairs each request with a shared record and fills that record when the transport reports an
 * outcome with the same id. Send queues a pending entry and starts the transfer; Poll and Settle
 * gather outcomes and pass them to Deliver, which completes records and then runs completions.
 * Settle runs when the world quits, with completions, and again from Shutdown without them. Only
 * Shutdown closes the client, so requests can still be sent between the two.
 */
#include "engine/net/Http.h"

#include <chrono>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr const char* kAbandoned = "abandoned at quit";

HttpOutcome Abandoned(HttpTransferId id) {
  HttpOutcome o;
  o.id = id;
  o.networkError = true;
  o.error = kAbandoned;
  return o;
}
}  // namespace

Http::Http(World& world) : transport_(MakePlatformHttpTransport()) {
  world.onQuit.Add([this] { Settle(true); });
}

Http::~Http() {
  if (!shutDown_) Shutdown();
}

std::shared_ptr<const HttpCall> Http::Send(HttpRequest request, HttpCompletion completion) {
  auto call = std::make_shared<HttpCall>(request.method, request.url);
  if (shutDown_) {
    call->done_ = true;
    call->networkError_ = true;
    call->error_ = kAbandoned;
    return call;
  }
  HttpTransferId id = ++nextId_;
  pending_.push_back({id, call, std::move(completion)});
  transport_->Start(id, request);
  return call;
}

std::shared_ptr<const HttpCall> Http::Get(std::string url, HttpHeaders headers, HttpCompletion completion) {
  HttpRequest r;
  r.method = HttpMethod::Get;
  r.url = std::move(url);
  r.headers = std::move(headers);
  return Send(std::move(r), std::move(completion));
}

std::shared_ptr<const HttpCall> Http::Post(std::string url, std::string body, HttpHeaders headers,
                                           HttpCompletion completion) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = std::move(url);
  r.body = std::move(body);
  r.headers = std::move(headers);
  return Send(std::move(r), std::move(completion));
}

void Http::Poll() {
  if (polling_ || shutDown_) return;
  std::vector<HttpOutcome> finished;
  transport_->Poll(finished);
  Deliver(finished, true);
}

void Http::Shutdown() {
  if (shutDown_) return;
  Settle(false);
  shutDown_ = true;
}

void Http::Settle(bool runCompletions) {
  if (shutDown_) return;
  std::vector<HttpOutcome> finished;
  transport_->Poll(finished);
  // Captures `finished` by reference, so the second loop over pending_ also sees what Drain added.
  auto isFinished = [&finished](HttpTransferId id) {
    for (const auto& o : finished)
      if (o.id == id) return true;
    return false;
  };

  std::vector<HttpOutcome> abandoned;
  bool postPending = false;
  for (const auto& p : pending_) {
    if (isFinished(p.id)) continue;
    if (p.call->method() == HttpMethod::Get) {
      // GETs are cancelled before the drain, which would otherwise spend the grace time waiting
      // for them too.
      transport_->Cancel(p.id);
      abandoned.push_back(Abandoned(p.id));
    } else {
      postPending = true;
    }
  }
  if (postPending && graceLeft_ > 0) {
    auto start = std::chrono::steady_clock::now();
    transport_->Drain(graceLeft_, finished);
    // Charges the time actually spent: a 0.5 s drain at quit leaves 1.5 of the 2 s for Shutdown.
    // An overrun can take this below zero, which the check above treats as used up.
    graceLeft_ -= std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  for (const auto& p : pending_) {
    if (p.call->method() != HttpMethod::Post || isFinished(p.id)) continue;
    transport_->Cancel(p.id);
    abandoned.push_back(Abandoned(p.id));
  }
  if (!abandoned.empty()) Log::Info(Str("http: ", abandoned.size(), " request(s) abandoned at quit"));
  for (auto& o : abandoned) finished.push_back(std::move(o));
  Deliver(finished, runCompletions);
}

void Http::Deliver(std::vector<HttpOutcome>& finished, bool runCompletions) {
  if (finished.empty()) return;
  // Finished entries leave pending_ before any completion runs, because a completion may call Send
  // and grow that vector. It also means every record of the batch is done when the first
  // completion runs.
  std::vector<Pending> completed;
  completed.reserve(finished.size());
  for (auto& o : finished) {
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->id != o.id) continue;
      HttpCall& c = *it->call;
      c.done_ = true;
      c.networkError_ = o.networkError;
      c.status_ = o.status;
      c.body_ = std::move(o.body);
      c.headers_ = std::move(o.headers);
      c.error_ = std::move(o.error);
      // A 404 that arrived intact is no network error, but still gets the text "HTTP status 404".
      if (!c.networkError_ && c.status_ >= 400 && c.error_.empty()) c.error_ = Str("HTTP status ", c.status_);
      completed.push_back(std::move(*it));
      pending_.erase(it);
      break;
    }
  }
  // The records are already done here; the completions are destroyed without being called.
  if (!runCompletions) return;
  // Restores the flag even when a completion throws.
  struct PollingScope {
    bool& flag;
    // The old value is restored rather than false, because Settle can deliver while an outer
    // completion is still running.
    bool saved;
    ~PollingScope() { flag = saved; }
  } scope{polling_, polling_};
  polling_ = true;
  for (auto& p : completed)
    if (p.completion) p.completion(*p.call);
}

}  // namespace engine
