#pragma once
// Parses RIFF/WAVE files holding uncompressed PCM (8-bit unsigned or 16-bit signed, mono or
// stereo) into interleaved 16-bit samples.
//
// Accepted: a "RIFF" header with form type "WAVE"; chunks in any order; a "fmt " chunk of at
// least 16 bytes with format tag 1 (PCM) or 0xFFFE (extensible, PCM sub-format); 1 or 2 channels;
// 8 or 16 bits per sample; a sample rate from 1 Hz to 384 kHz; a block alignment equal to
// channels * bits / 8; one "data" chunk with at least one whole frame. Unknown chunks are
// skipped (odd chunk sizes are padded to even, as RIFF requires). A trailing partial frame in
// the data chunk is dropped. The RIFF size field is not trusted (many writers get it wrong).
//
// Refused (ParseWav returns false and fills `error`): a file shorter than its header, wrong
// magic, a missing or unsupported "fmt " chunk, a missing "data" chunk, a chunk that claims more
// bytes than the file holds (a truncated file), or no whole frame of samples.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct WavData {
  int channels = 0;
  int frequency = 0;         // samples per second, per channel
  int bitsPerSample = 0;     // as stored in the file (8 or 16)
  int frames = 0;            // samples per channel
  std::vector<int16_t> pcm;  // frames * channels, interleaved; 8-bit data is widened
};

bool ParseWav(const uint8_t* bytes, size_t size, WavData& out, std::string& error);
inline bool ParseWav(const std::vector<uint8_t>& bytes, WavData& out, std::string& error) {
  return ParseWav(bytes.data(), bytes.size(), out, error);
}

}  // namespace engine
