/*
 * Records what a service was asked and what it called back. Call and Callback build an entry for
 * Add, which stamps the time, appends a JSON line when a file path is set, updates the count and
 * last entry for that name, and puts the entry in the bounded window. Count and Last read the
 * per-name map, so they still answer once an entry has left the window.
 */
#include "engine/sdk/SdkJournal.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

std::string MaskSecret(const std::string& secret) {
  // "abcd" becomes "****", while ten characters become six '*' and the last four.
  if (secret.size() <= 4) return std::string(secret.size(), '*');
  return std::string(secret.size() - 4, '*') + secret.substr(secret.size() - 4);
}

std::string SdkJournalEntry::ToJson() const {
  nlohmann::ordered_json j;
  j["time"] = time;
  j[callback ? "callback" : "call"] = name;
  j["args"] = args;
  // The replace handler substitutes invalid UTF-8; with the default one dump would throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

SdkJournal::SdkJournal(std::string service, std::function<double()> clock)
    : service_(std::move(service)), clock_(std::move(clock)) {}

void SdkJournal::OpenIn(const std::string& dataDir, LogFileLimits limits) {
  // Close also resets warned_, so a failure in the new folder is logged again.
  Close();
  if (dataDir.empty()) return;
  file_.SetPath((std::filesystem::path(dataDir) / ("sdk-" + service_ + ".jsonl")).string(), limits);
}

void SdkJournal::Close() {
  file_.SetPath("");
  warned_ = false;
}

void SdkJournal::Add(SdkJournalEntry e) {
  e.time = clock_ ? clock_() : 0.0;
  if (!file_.path().empty() && !file_.Append(e.ToJson()) && !warned_) {
    warned_ = true;
    Log::Warning("sdk: cannot open the journal file " + file_.path() + "; the journal stays in memory");
  }
  Named& n = named_[e.name];
  ++n.count;
  // Copied before the next line moves the entry away.
  n.last = e;
  entries_.Add(std::move(e));
}

void SdkJournal::Call(const std::string& name, SdkArgs args) {
  SdkJournalEntry e;
  e.name = name;
  e.args = std::move(args);
  Add(std::move(e));
}

void SdkJournal::Callback(const std::string& name, SdkArgs args) {
  SdkJournalEntry e;
  e.callback = true;
  e.name = name;
  e.args = std::move(args);
  Add(std::move(e));
}

int SdkJournal::Count(const std::string& name) const {
  auto it = named_.find(name);
  return it == named_.end() ? 0 : it->second.count;
}

const SdkJournalEntry* SdkJournal::Last(const std::string& name) const {
  auto it = named_.find(name);
  return it == named_.end() ? nullptr : &it->second.last;
}

std::vector<std::string> SdkJournal::Names() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.callback ? "->" + e.name : e.name);
  return out;
}

void SdkJournal::Clear() {
  entries_.Clear();
  named_.clear();
}

}  // namespace engine
