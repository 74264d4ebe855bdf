/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples. ParseWav walks the chunk list
 * once, noting where the format and data chunks lie, and decodes only afterwards, which is why
 * their order in the file does not matter. ReadFormat checks the format fields, and the frame
 * count and sample conversion rely on its limits.
 */
#include "engine/audio/WavReader.h"

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Assembled byte by byte, low byte first, so neither host byte order nor alignment matters: 0x44
// 0xAC gives 0xAC44, or 44100.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxFrequency = 384000;

struct Chunk {
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  bool found = false;
};

// Writes to out only after every check has passed, so a refused format leaves its fields at zero.
bool ReadFormat(const Chunk& fmt, WavData& out, std::string& error) {
  if (fmt.size < 16) {
    error = Str("the fmt chunk is ", fmt.size, " bytes (at least 16 expected)");
    return false;
  }
  const uint8_t* p = fmt.data;
  uint16_t tag = U16(p);
  if (tag == kFormatExtensible) {
    // cbSize (2), valid bits (2), channel mask (4), then the sub-format GUID whose first two
    // bytes carry the actual format tag.
    if (fmt.size < 40) {
      error = "the extensible fmt chunk is too short";
      return false;
    }
    // Offset 24 is the 16 basic bytes plus the 2 + 2 + 4 listed above; the 16-byte GUID starting
    // there explains the minimum of 40.
    tag = U16(p + 24);
  }
  if (tag != kFormatPcm) {
    error = Str("unsupported sample format ", tag, " (only PCM)");
    return false;
  }
  int channels = U16(p + 2);
  uint32_t rate = U32(p + 4);
  int blockAlign = U16(p + 12);
  int bits = U16(p + 14);
  if (channels != 1 && channels != 2) {
    error = Str("unsupported channel count ", channels, " (1 or 2)");
    return false;
  }
  if (bits != 8 && bits != 16) {
    error = Str("unsupported sample size ", bits, " bits (8 or 16)");
    return false;
  }
  if (rate == 0 || rate > static_cast<uint32_t>(kMaxFrequency)) {
    error = Str("unsupported sample rate ", rate);
    return false;
  }
  // For example, 16-bit stereo needs 2 * 16 / 8 = 4 bytes per frame.
  if (blockAlign != channels * bits / 8) {
    error = Str("block alignment ", blockAlign, " does not match ", channels, " channels of ", bits, " bits");
    return false;
  }
  out.channels = channels;
  out.frequency = static_cast<int>(rate);
  out.bitsPerSample = bits;
  return true;
}

}  // namespace

bool ParseWav(const uint8_t* bytes, size_t size, WavData& out, std::string& error) {
  out = WavData{};
  if (!bytes || size < 12) {
    error = Str("the file is ", size, " bytes, shorter than a RIFF header");
    return false;
  }
  if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file (wrong magic)";
    return false;
  }
  Chunk fmt, data;
  size_t pos = 12;
  while (pos + 8 <= size) {
    const uint8_t* header = bytes + pos;
    uint32_t chunkSize = U32(header + 4);
    size_t body = pos + 8;
    // The loop condition guarantees body <= size, so this subtraction cannot wrap, whereas body +
    // chunkSize could where size_t is 32 bits.
    if (chunkSize > size - body) {
      error = Str("truncated file: the \"", std::string(reinterpret_cast<const char*>(header), 4), "\" chunk claims ",
                  chunkSize, " bytes, ", size - body, " remain");
      return false;
    }
    // The first chunk of each kind wins; later duplicates are skipped like unknown chunks.
    if (std::memcmp(header, "fmt ", 4) == 0 && !fmt.found)
      fmt = {bytes + body, chunkSize, true};
    else if (std::memcmp(header, "data", 4) == 0 && !data.found)
      data = {bytes + body, chunkSize, true};
    // A 5-byte chunk advances by 6. If the last chunk lacks its pad byte, pos ends one past size,
    // which simply ends the loop.
    pos = body + chunkSize + (chunkSize & 1u);
  }
  // One to seven stray bytes at the end are tolerated once the data chunk has been found.
  if (pos < size && !data.found) {
    error = "truncated file: a chunk header is cut short";
    return false;
  }
  if (!fmt.found) {
    error = "no fmt chunk";
    return false;
  }
  if (!ReadFormat(fmt, out, error)) return false;
  if (!data.found) {
    error = "no data chunk";
    return false;
  }
  const size_t frameBytes = static_cast<size_t>(out.channels) * (out.bitsPerSample / 8);
  // Integer division drops a partial frame: 10 bytes of 16-bit stereo make 2 frames, and 2 bytes
  // are ignored.
  const size_t frames = data.size / frameBytes;
  if (frames == 0) {
    error = "the data chunk holds no whole sample frame";
    return false;
  }
  if (frames > static_cast<size_t>(INT32_MAX)) {
    error = "the data chunk is too large";
    return false;
  }
  out.frames = static_cast<int>(frames);
  const size_t count = frames * out.channels;
  out.pcm.resize(count);
  if (out.bitsPerSample == 16) {
    for (size_t i = 0; i < count; ++i) out.pcm[i] = static_cast<int16_t>(U16(data.data + 2 * i));
  } else {
    // Unsigned 8-bit samples are centred on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    for (size_t i = 0; i < count; ++i) out.pcm[i] = static_cast<int16_t>((static_cast<int>(data.data[i]) - 128) * 256);
  }
  return true;
}

}  // namespace engine
