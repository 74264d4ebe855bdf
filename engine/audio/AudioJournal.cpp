#include "engine/audio/AudioJournal.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

std::string AudioJournalEntry::ToJson() const {
  nlohmann::ordered_json j;
  j["time"] = time;
  j["event"] = event;
  j["clip"] = clip;
  j["volume"] = volume;
  j["pitch"] = pitch;
  j["loop"] = loop;
  j["source"] = source;
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AudioJournal::SetFile(const std::string& file) {
  if (out_.is_open()) out_.close();
  if (file.empty()) return;
  out_.open(file, std::ios::app | std::ios::binary);
  if (!out_) Log::Warning(Str("audio: cannot open the journal file ", file, "; the journal stays in memory"));
}

void AudioJournal::Add(AudioJournalEntry entry) {
  if (out_.is_open()) {
    out_ << entry.ToJson() << '\n';
    out_.flush();
  }
  entries_.push_back(std::move(entry));
}

int AudioJournal::Count(const std::string& event, const std::string& clip) const {
  int n = 0;
  for (const auto& e : entries_)
    if (e.event == event && (clip.empty() || e.clip == clip)) ++n;
  return n;
}

}  // namespace engine
