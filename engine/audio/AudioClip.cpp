/*
 * Makes clips from samples in memory or from WAV files, both ending in the same form: interleaved
 * 16-bit values plus channel count, rate and frame count. Create checks its arguments itself,
 * while the loader relies on ParseWav to reject bad data and reports failures as content errors.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, std::vector<int16_t> pcm, int channels,
                                             int frequency) {
  if (channels != 1 && channels != 2) {
    Log::Warning(Str("AudioClip.Create(\"", name, "\"): ", channels, " channels (1 or 2 expected); no clip"));
    return nullptr;
  }
  if (frequency <= 0) {
    Log::Warning(Str("AudioClip.Create(\"", name, "\"): frequency ", frequency, "; no clip"));
    return nullptr;
  }
  if (pcm.size() < static_cast<size_t>(channels)) {
    Log::Warning(Str("AudioClip.Create(\"", name, "\"): no samples; no clip"));
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->path = name;
  // Drops a trailing partial frame: 5 stereo values become 4, which is 2 frames. The size check
  // above ensures that at least one frame remains.
  pcm.resize(pcm.size() - pcm.size() % channels);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->samples_ = static_cast<int>(pcm.size() / channels);
  clip->pcm_ = std::move(pcm);
  return clip;
}

float AudioClip::SampleAt(int frame, int channel) const {
  if (frame < 0 || frame >= samples_ || channel < 0 || channel >= channels_) return 0.0f;
  // Frame 3, channel 1 of a stereo clip is value 3 * 2 + 1 = 7. Dividing by 32768 maps -32768 to
  // exactly -1 and 32767 to just under 1.
  return pcm_[static_cast<size_t>(frame) * channels_ + channel] / 32768.0f;
}

// The lambda writes the clip's private fields directly, which works because this function is a
// friend of AudioClip.
void RegisterAudioClipLoader() {
  Resources::RegisterLoader(
      typeid(AudioClip), "audio clip", {".wav"}, "",
      [](const std::string& file, const std::string& path) -> std::shared_ptr<Asset> {
        std::error_code ec;
        std::string rel = std::filesystem::relative(file, Resources::ContentDir(), ec).generic_string();
        // Error reports fall back to the full file name when no relative path can be formed.
        if (ec || rel.empty()) rel = file;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
          ContentErrors::Report(rel, "", "", "cannot read the file");
          return nullptr;
        }
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        WavData wav;
        std::string error;
        if (!ParseWav(bytes, wav, error)) {
          ContentErrors::Report(rel, "", "", "malformed WAV: " + error);
          return nullptr;
        }
        auto clip = std::make_shared<AudioClip>();
        clip->path = path;
        clip->file = rel;
        clip->channels_ = wav.channels;
        clip->frequency_ = wav.frequency;
        clip->samples_ = wav.frames;
        clip->bits_ = wav.bitsPerSample;
        clip->pcm_ = std::move(wav.pcm);
        return clip;
      });
}

}  // namespace engine
