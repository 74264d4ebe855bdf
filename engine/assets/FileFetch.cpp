/*
 * Keeps one entry per destination and a separate list of callers waiting on those entries. A
 * request starts an entry only when its destination is new, then queues the caller. Polling
 * advances the entries first, then hands each finished outcome to the callers waiting for it. On
 * the web, advancing collects the reply of a browser transfer begun with the request; natively it
 * does the whole copy on the spot.
 */
#include "engine/assets/FileFetch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <cstdlib>
#include <nlohmann/json.hpp>

// The browser's half: web/file_fetch.js.
extern "C" {
void deadline_file_fetch_start(uint32_t id, const char* url, const char* destination, double maxBytes, int timeoutMs);
char* deadline_file_fetch_result(uint32_t id);
}
#endif

namespace engine {
namespace {

std::string Key(const std::string& destination) {
  // The clean-up is textual, so "fonts/./a.ttf" and "fonts/x/../a.ttf" share one entry, while a
  // relative and an absolute spelling of the same file do not.
  return std::filesystem::path(destination).lexically_normal().string();
}

#ifndef __EMSCRIPTEN__
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Reads or copies a file on disk to `destination`; the error text when that fails.
std::string CopyInPlace(const std::string& url, const std::string& destination, size_t maxBytes) {
  namespace fs = std::filesystem;
  if (StartsWith(url, "http://") || StartsWith(url, "https://"))
    return "cannot fetch " + url + ": addresses are fetched on the web only, files natively";
  fs::path source = StartsWith(url, "file://") ? fs::path(url.substr(7)) : fs::path(url);
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) return "not found: " + source.string();
  uintmax_t size = fs::file_size(source, ec);
  if (ec) return "cannot read " + source.string() + ": " + ec.message();
  if (size > maxBytes) return source.string() + " is longer than " + std::to_string(maxBytes) + " bytes";
  fs::path dest(destination);
  // equivalent reports an error when a path does not exist, so exists is asked first.
  if (fs::exists(dest, ec) && fs::equivalent(source, dest, ec)) return "";  // already where it belongs
  // If the folders cannot be made, copy_file fails as well and sets the error that is reported.
  if (dest.has_parent_path()) fs::create_directories(dest.parent_path(), ec);
  fs::path part = dest;
  part += ".part";
  fs::copy_file(source, part, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(part, dest, ec);
  if (ec) {
    // A second error code keeps ec intact, which still holds the reason for the message below.
    std::error_code ignored;
    fs::remove(part, ignored);
    return "cannot write " + dest.string() + ": " + ec.message();
  }
  return "";
}
#endif

}  // namespace

FileFetcher::FileFetcher() = default;
FileFetcher::~FileFetcher() = default;

FileFetcher& FileFetcher::Shared() {
  static FileFetcher* shared = new FileFetcher();  // never destroyed: the file system outlives every user
  return *shared;
}

void FileFetcher::Fetch(const std::string& url, const std::string& destination, FileFetchDone done, size_t maxBytes) {
  std::string key = Key(destination);
  auto [it, added] = entries_.try_emplace(key);
  if (added) {
    it->second.url = url;
    it->second.maxBytes = std::min(maxBytes, kFileFetchMaxBytesCap);
    Start(key, it->second);
  }
  waiters_.push_back({key, std::move(done)});
}

void FileFetcher::Start(const std::string& key, Entry& e) {
#ifdef __EMSCRIPTEN__
  // Shared by all fetchers, so ids differ between them too.
  static uint32_t nextId = 0;
  e.transferId = ++nextId;
  e.state = State::Running;
  ++transfers_;
  deadline_file_fetch_start(e.transferId, e.url.c_str(), key.c_str(), static_cast<double>(e.maxBytes),
                            kFileFetchTimeoutSeconds * 1000);
#else
  (void)key;
  e.state = State::Queued;  // read or copied at the next poll
#endif
}

void FileFetcher::Advance(const std::string& key, Entry& e) {
#ifdef __EMSCRIPTEN__
  (void)key;
  if (e.state != State::Running) return;
  char* result = deadline_file_fetch_result(e.transferId);
  if (!result) return;
  // With exceptions off, a malformed reply parses to a discarded value, which is no object and so
  // ends as "failed".
  nlohmann::json r = nlohmann::json::parse(result, nullptr, false);
  std::free(result);
  e.state = State::Done;
  e.ok = r.is_object() && r.value("ok", false);
  e.error = e.ok ? "" : (r.is_object() ? r.value("error", std::string("failed")) : std::string("failed"));
#else
  if (e.state != State::Queued) return;
  ++transfers_;
  e.error = CopyInPlace(e.url, key, e.maxBytes);
  e.ok = e.error.empty();
  e.state = State::Done;
#endif
}

int FileFetcher::Poll() {
  if (polling_) return 0;
  polling_ = true;
  for (auto& [key, entry] : entries_) Advance(key, entry);
  // Completions due now; requests made while they run wait in waiters_ for a later poll.
  std::vector<Waiter> due, waiting;
  // Sorting the waiters before any completion runs lets a completion call Fetch, which appends to
  // waiters_, without disturbing the loop over due.
  for (Waiter& w : waiters_) (entries_.at(w.key).state == State::Done ? due : waiting).push_back(std::move(w));
  waiters_ = std::move(waiting);
  for (Waiter& w : due) {
    const Entry& e = entries_.at(w.key);
    bool ok = e.ok;
    std::string error = e.error;
    // An empty callback is skipped but still counted in the result.
    if (w.done) w.done(ok, error);
  }
  polling_ = false;
  return static_cast<int>(due.size());
}

void FetchFile(const std::string& url, const std::string& destination, FileFetchDone done, size_t maxBytes) {
  FileFetcher::Shared().Fetch(url, destination, std::move(done), maxBytes);
}

int PollFileFetches() { return FileFetcher::Shared().Poll(); }

}  // namespace engine
