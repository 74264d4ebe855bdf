#pragma once
// SdkJournal: what one simulated service was asked, and the callbacks it delivered. Kept in
// memory (for tests and the transcript) and, when the world has a data folder, appended as JSON
// lines to <dataDir>/sdk-<service>.jsonl:
//   {"time":2.5,"call":"ShowInterstitial","args":{"adUnitId":"inter-1","placement":"menu"}}
//   {"time":2.5167,"callback":"onInterstitialDisplayed","args":{...}}
// Times are real (unscaled) seconds of the world's clock. Keys, tokens and other secrets never
// appear in clear text: they are written through MaskSecret.
//
// Memory and disk stay bounded however long the game runs:
// - entries() is a window of the last kSdkJournalWindow entries (LogWindow.h), its total()
//   counting every entry since the last Clear; Count() and Last() answer for all entries, not
//   only those still in the window; Names() lists the window;
// - the file rotates at 1 MiB, keeping two old files (sdk-ads.1.jsonl, sdk-ads.2.jsonl;
//   LogFile.h).
#include <cstddef>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/LogFile.h"
#include "engine/core/LogWindow.h"

namespace engine {

using SdkArgs = nlohmann::ordered_json;

// Entries each service's journal keeps in memory (the ad network, the busiest, journals about
// ten a level).
constexpr size_t kSdkJournalWindow = 1024;

// All but the last 4 characters replaced by '*'; a text of 4 characters or fewer is masked
// whole (so short secrets never show).
std::string MaskSecret(const std::string& secret);

struct SdkJournalEntry {
  double time = 0;
  bool callback = false;  // false: a call the service was asked; true: a callback it delivered
  std::string name;
  SdkArgs args;
  std::string ToJson() const;
};

class SdkJournal {
 public:
  // `clock` gives the time stamped on entries.
  SdkJournal(std::string service, std::function<double()> clock);
  const std::string& service() const { return service_; }
  // Appends to <dataDir>/sdk-<service>.jsonl from now on ("" = memory only), rotating it within
  // `limits`. The file is made with the first entry; one that cannot be opened is logged once
  // and the journal stays in memory.
  void OpenIn(const std::string& dataDir, LogFileLimits limits = {});
  void Close();
  const LogFile& file() const { return file_; }

  void Call(const std::string& name, SdkArgs args = SdkArgs::object());
  void Callback(const std::string& name, SdkArgs args = SdkArgs::object());

  // The most recent entries, oldest first; entries().total() counts all of them.
  const LogWindow<SdkJournalEntry>& entries() const { return entries_; }
  // Entries with this name (calls and callbacks) since the last Clear.
  int Count(const std::string& name) const;
  // The last entry with this name since the last Clear, or nullptr.
  const SdkJournalEntry* Last(const std::string& name) const;
  // Names of the entries in the window, in order, callbacks prefixed with "->" ("Load",
  // "->onInterstitialLoaded").
  std::vector<std::string> Names() const;
  // Empties the window, the counts and the last entries (the file keeps its lines).
  void Clear();
  // For tests: a smaller window.
  void SetWindow(size_t capacity) { entries_.SetCapacity(capacity); }

 private:
  void Add(SdkJournalEntry e);
  std::string service_;
  std::function<double()> clock_;
  LogWindow<SdkJournalEntry> entries_{kSdkJournalWindow};
  struct Named {
    int count = 0;
    SdkJournalEntry last;
  };
  std::map<std::string, Named> named_;
  LogFile file_;
  bool warned_ = false;
};

}  // namespace engine
