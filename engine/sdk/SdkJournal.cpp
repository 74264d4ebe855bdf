#include "engine/sdk/SdkJournal.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

std::string MaskSecret(const std::string& secret) {
  if (secret.size() <= 4) return std::string(secret.size(), '*');
  return std::string(secret.size() - 4, '*') + secret.substr(secret.size() - 4);
}

std::string SdkJournalEntry::ToJson() const {
  nlohmann::ordered_json j;
  j["time"] = time;
  j[callback ? "callback" : "call"] = name;
  j["args"] = args;
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

SdkJournal::SdkJournal(std::string service, std::function<double()> clock)
    : service_(std::move(service)), clock_(std::move(clock)) {}

void SdkJournal::OpenIn(const std::string& dataDir) {
  Close();
  file_ = dataDir.empty() ? std::string() : (std::filesystem::path(dataDir) / ("sdk-" + service_ + ".jsonl")).string();
}

void SdkJournal::Close() {
  if (out_.is_open()) out_.close();
  file_.clear();
  failed_ = false;
}

void SdkJournal::Add(SdkJournalEntry e) {
  e.time = clock_ ? clock_() : 0.0;
  if (!file_.empty() && !out_.is_open() && !failed_) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), ec);
    out_.open(file_, std::ios::app | std::ios::binary);
    if (!out_) {
      failed_ = true;
      Log::Warning("sdk: cannot open the journal file " + file_ + "; the journal stays in memory");
    }
  }
  if (out_.is_open()) {
    out_ << e.ToJson() << '\n';
    out_.flush();
  }
  entries_.push_back(std::move(e));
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
  int n = 0;
  for (const auto& e : entries_)
    if (e.name == name) ++n;
  return n;
}

const SdkJournalEntry* SdkJournal::Last(const std::string& name) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

std::vector<std::string> SdkJournal::Names() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.callback ? "->" + e.name : e.name);
  return out;
}

}  // namespace engine
