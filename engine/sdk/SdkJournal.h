#pragma once
// SdkJournal: what one simulated service was asked, and the callbacks it delivered. Kept in
// memory (for tests and the transcript) and, when the world has a data folder, appended as JSON
// lines to <dataDir>/sdk-<service>.jsonl:
//   {"time":2.5,"call":"ShowInterstitial","args":{"adUnitId":"inter-1","placement":"menu"}}
//   {"time":2.5167,"callback":"onInterstitialDisplayed","args":{...}}
// Times are real (unscaled) seconds of the world's clock. Keys, tokens and other secrets never
// appear in clear text: they are written through MaskSecret.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

using SdkArgs = nlohmann::ordered_json;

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
  // Appends to <dataDir>/sdk-<service>.jsonl from now on ("" = memory only). The file is made
  // with the first entry; one that cannot be opened is logged once and the journal stays in
  // memory.
  void OpenIn(const std::string& dataDir);
  void Close();

  void Call(const std::string& name, SdkArgs args = SdkArgs::object());
  void Callback(const std::string& name, SdkArgs args = SdkArgs::object());

  const std::vector<SdkJournalEntry>& entries() const { return entries_; }
  // Entries with this name (calls and callbacks).
  int Count(const std::string& name) const;
  // The last entry with this name, or nullptr.
  const SdkJournalEntry* Last(const std::string& name) const;
  // Names in order, callbacks prefixed with "->" ("Load", "->onInterstitialLoaded").
  std::vector<std::string> Names() const;
  void Clear() { entries_.clear(); }

 private:
  void Add(SdkJournalEntry e);
  std::string service_;
  std::function<double()> clock_;
  std::vector<SdkJournalEntry> entries_;
  std::string file_;
  std::ofstream out_;
  bool failed_ = false;
};

}  // namespace engine
