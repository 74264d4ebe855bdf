#pragma once
// FileFetch: files brought into the local file system when something first needs them (large
// optional fonts, later other optional data), instead of shipping them in the first download.
//
// FetchFile(url, destination, done) asks for the file at `url` to be at `destination`; `done`
// then runs once with (true, "") when the file is there, or (false, why) when it is not.
//
// Where the file comes from:
// - On the web: the browser's fetch of `url` (an address, relative ones from the page), the
//   reply written into the in-memory file system at `destination` (its folders are made). An
//   HTTP status of 400 or more is a failure ("HTTP status 404"), as is a network error (the
//   browser's reason) or no reply within kFileFetchTimeoutSeconds ("timed out ...").
// - Natively: `url` is a file on disk (a path, or a file:// address). When it is the
//   destination itself the file is used where it is; otherwise it is copied there (through a
//   temporary file, so a destination is never half written). A missing source is a failure
//   ("not found: <path>"); http and https addresses are refused ("... only files natively").
// So code that asks for a file behaves the same in both builds, and native tests exercise it.
//
// Bounds: a file longer than maxBytes (default kFileFetchDefaultMaxBytes, capped at
// kFileFetchMaxBytesCap) is a failure ("longer than N bytes"), nothing is left at the
// destination, and on the web the download stops as soon as it passes the bound.
//
// Timing: fetches move only when the fetcher is polled (Poll, on the main thread; the font
// library polls the shared fetcher once per frame, before laying out text). `done` never runs
// inside FetchFile: a poll runs the completions of every request made before it whose file has
// arrived or failed, in the order they were asked for. Natively a poll does the reading or
// copying of every request made before it, so a request completes at the next poll; on the web
// at the first poll after the browser has finished. A completion may ask for more files; those
// complete at a later poll. A Poll inside a completion does nothing.
//
// One fetch per file: requests are keyed by destination. Asking again for a destination in
// flight joins that transfer (every `done` runs once); asking for one already fetched (or
// failed) starts nothing and completes at the next poll with the outcome the transfer had, for
// the life of the fetcher (a failure is not retried: a file that was not there is reported, not
// fetched over and over). The url and bound of the first request are used.
//
// The shared fetcher (FileFetcher::Shared(), used by FetchFile and PollFileFetches) lives for
// the whole process, as the file system it fills does. A fetcher destroyed with requests
// pending drops them without running their completions.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

inline constexpr size_t kFileFetchDefaultMaxBytes = size_t{32} << 20;
inline constexpr size_t kFileFetchMaxBytesCap = size_t{256} << 20;
inline constexpr int kFileFetchTimeoutSeconds = 120;

using FileFetchDone = std::function<void(bool ok, const std::string& error)>;

class FileFetcher {
 public:
  FileFetcher();
  ~FileFetcher();
  FileFetcher(const FileFetcher&) = delete;
  FileFetcher& operator=(const FileFetcher&) = delete;

  // The process's fetcher.
  static FileFetcher& Shared();

  void Fetch(const std::string& url, const std::string& destination, FileFetchDone done,
             size_t maxBytes = kFileFetchDefaultMaxBytes);
  // Advances the transfers and runs the completions that are due (see above); returns how many ran.
  int Poll();

  // Completions asked for and not yet run.
  size_t PendingCount() const { return waiters_.size(); }
  // Transfers started so far (reads or copies natively, browser fetches on the web): one per
  // destination, however often it was asked for.
  int TransferCount() const { return transfers_; }

 private:
  enum class State { Queued, Running, Done };
  struct Entry {
    std::string url;
    size_t maxBytes = kFileFetchDefaultMaxBytes;
    State state = State::Queued;
    bool ok = false;
    std::string error;
    uint32_t transferId = 0;  // on the web: the browser transfer's id
  };
  struct Waiter {
    std::string key;
    FileFetchDone done;
  };
  void Start(const std::string& key, Entry& e);
  void Advance(const std::string& key, Entry& e);

  std::map<std::string, Entry> entries_;  // by destination
  std::vector<Waiter> waiters_;           // in request order
  int transfers_ = 0;
  bool polling_ = false;
};

// The shared fetcher's Fetch and Poll.
void FetchFile(const std::string& url, const std::string& destination, FileFetchDone done,
               size_t maxBytes = kFileFetchDefaultMaxBytes);
int PollFileFetches();

}  // namespace engine
