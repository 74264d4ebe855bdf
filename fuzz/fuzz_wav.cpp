// WAV files: the bytes go to the clip reader; a file it accepts must hold what its header says.
#include <cstdlib>

#include "engine/audio/WavReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::WavData wav;
  std::string error;
  if (!engine::ParseWav(data, size, wav, error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  bool sound = (wav.channels == 1 || wav.channels == 2) && (wav.bitsPerSample == 8 || wav.bitsPerSample == 16) &&
               wav.frequency >= 1 && wav.frequency <= 384000 && wav.frames > 0 &&
               wav.pcm.size() == static_cast<size_t>(wav.frames) * static_cast<size_t>(wav.channels);
  if (!sound) std::abort();
  return 0;
}
