/*
 * Records audio events in a bounded window, in running totals per event and clip, and as lines in
 * a file when one is set. Add feeds all three, and a file failure leaves the other two working.
 */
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

void AudioJournal::SetFile(const std::string& file, LogFileLimits limits) {
  file_.SetPath(file, limits);
  // A new path gets its own single warning, whether it fails here or later in Add.
  fileWarned_ = false;
  if (file.empty()) return;
  if (!file_.Open()) {
    fileWarned_ = true;
    Log::Warning(Str("audio: cannot open the journal file ", file, "; the journal stays in memory"));
  }
}

void AudioJournal::Add(AudioJournalEntry entry) {
  if (!file_.path().empty() && !file_.Append(entry.ToJson()) && !fileWarned_) {
    fileWarned_ = true;
    Log::Warning(Str("audio: cannot write the journal file ", file_.path(), "; the journal stays in memory"));
  }
  // Counted before the move below, which empties the entry's strings.
  ++counts_[{entry.event, entry.clip}];
  entries_.Add(std::move(entry));
}

int AudioJournal::Count(const std::string& event, const std::string& clip) const {
  if (!clip.empty()) {
    auto it = counts_.find({event, clip});
    return it == counts_.end() ? 0 : it->second;
  }
  // Keys sort by event, then clip, so one event's clips are adjacent and start at the empty name.
  int n = 0;
  for (auto it = counts_.lower_bound({event, std::string()}); it != counts_.end() && it->first.first == event; ++it)
    n += it->second;
  return n;
}

void AudioJournal::Clear() {
  entries_.Clear();
  counts_.clear();
}

}  // namespace engine
