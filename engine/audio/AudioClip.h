#pragma once
// AudioClip: a sound loaded by path from Resources (a ".wav" file, see WavReader.h for what is
// accepted), or made at run time with Create.
//
// A malformed file is a content error naming the file ("malformed WAV: ..."), and Load returns
// nullptr; a missing path returns nullptr without a content error (the caller logs its own
// message). Samples are kept as interleaved 16-bit values whatever the file held.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class AudioClip : public Asset {
 public:
  // A clip from interleaved 16-bit samples (frames * channels values). Returns nullptr (and
  // logs) for a channel count other than 1 or 2, a frequency <= 0, or no whole frame.
  static std::shared_ptr<AudioClip> Create(const std::string& name, std::vector<int16_t> pcm, int channels,
                                           int frequency);

  // Duration in seconds (samples / frequency).
  float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / frequency_ : 0.0f; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  int samples() const { return samples_; }     // per channel ("frames")
  int bitsPerSample() const { return bits_; }  // of the source file (16 for created clips)
  const std::vector<int16_t>& pcm() const { return pcm_; }
  // Sample `frame` of `channel` in [-1, 1]; 0 outside the clip.
  float SampleAt(int frame, int channel) const;

 private:
  friend void RegisterAudioClipLoader();
  int frequency_ = 0;
  int channels_ = 0;
  int samples_ = 0;
  int bits_ = 16;
  std::vector<int16_t> pcm_;
};

// Registers the ".wav" loader with Resources (idempotent; RegisterAudioTypes calls it).
void RegisterAudioClipLoader();

}  // namespace engine
