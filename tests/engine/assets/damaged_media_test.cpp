// Damaged sound and image files: every cut of a good file, garbage and flipped bytes give an
// error (or, for a flipped sample byte, a well-formed result), never a crash or an overread
// (the sanitizer build checks the latter).
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <random>
#include <string>
#include <vector>

#include "engine/audio/WavReader.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Builds a WAV file whose declared sizes match its bytes exactly: 44 bytes of headers and 80 of
// samples, 124 in all. That exact match matters to the truncation test, since removing even the
// last byte leaves the header promising more than is there.
std::vector<uint8_t> GoodWav() {
  auto u32 = [](std::vector<uint8_t>& v, uint32_t x) {
    // Lowest byte first, as WAV stores its numbers: 44100 is 0xAC44 and is written as 44 AC 00 00.
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
  };
  auto u16 = [](std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
  };
  const uint32_t frames = 20;
  std::vector<uint8_t> w = {'R', 'I', 'F', 'F'};
  // Counts everything after this field: 4 for "WAVE", 8 + 16 for the format chunk, 8 for the data
  // chunk's header and 80 sample bytes, which makes 116.
  u32(w, 4 + 8 + 16 + 8 + frames * 4);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(w, 16);
  u16(w, 1);      // PCM
  u16(w, 2);      // stereo
  u32(w, 44100);  // rate
  u32(w, 44100 * 4);
  u16(w, 4);   // block
  u16(w, 16);  // bits
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  u32(w, frames * 4);
  for (uint32_t i = 0; i < frames * 4; ++i) w.push_back(static_cast<uint8_t>(i * 7));
  return w;
}

std::vector<uint8_t> GoodPng() {
  std::vector<uint8_t> px(8 * 8 * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 13);
  std::vector<uint8_t> out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        // Adds to the end instead of assigning, so the result is the same however many pieces the
        // writer hands over.
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &out, 8, 8, 4, px.data(), 8 * 4);
  return out;
}

// The checks on a successful result sit here, so every test that reads through this function also
// verifies the shape of what was read. The error is cleared first, which means a reason found
// afterwards came from this read.
bool WavOk(const std::vector<uint8_t>& bytes, std::string& error) {
  WavData w;
  error.clear();
  bool ok = ParseWav(bytes.data(), bytes.size(), w, error);
  if (ok) {
    EXPECT_EQ(w.pcm.size(), static_cast<size_t>(w.frames) * static_cast<size_t>(w.channels));
    EXPECT_GT(w.frames, 0);
  }
  return ok;
}

bool PngOk(const std::vector<uint8_t>& bytes, std::string& error) {
  error.clear();
  auto t = Texture2D::FromPng(bytes.data(), bytes.size(), &error);
  if (t) {
    EXPECT_EQ(t->rgba.size(), static_cast<size_t>(t->width) * t->height * 4);
  }
  return static_cast<bool>(t);
}

// Pairs a maker of good bytes with the matching read function, so each test runs the same steps
// over both formats by looping over the table.
struct Reader {
  const char* name;
  std::vector<uint8_t> (*good)();
  bool (*read)(const std::vector<uint8_t>&, std::string&);
};
const Reader kReaders[] = {{"WAV", GoodWav, WavOk}, {"PNG", GoodPng, PngOk}};

}  // namespace

TEST(DamagedMedia, TheGoodFilesRead) {
  for (const auto& r : kReaders) {
    std::string error;
    EXPECT_TRUE(r.read(r.good(), error)) << r.name << ": " << error;
  }
}

TEST(DamagedMedia, EveryTruncationIsAnErrorWithAReason) {
  for (const auto& r : kReaders) {
    std::vector<uint8_t> good = r.good();
    // Stops one byte short of the full length, because the whole file would read successfully.
    // Starting at 0 includes the empty file.
    for (size_t keep = 0; keep < good.size(); ++keep) {
      std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep));
      std::string error;
      EXPECT_FALSE(r.read(cut, error)) << r.name << " cut to " << keep << " bytes";
      EXPECT_FALSE(error.empty()) << r.name << " cut to " << keep << " bytes";
    }
  }
}

TEST(DamagedMedia, GarbageIsAnErrorWithAReason) {
  // A fixed seed gives the same bytes on every run, so a failing round can be repeated.
  std::mt19937 rng(7);
  for (const auto& r : kReaders) {
    std::vector<uint8_t> good = r.good();
    for (int round = 0; round < 200; ++round) {
      // Lengths run from 0 to 511, so empty input can occur here too.
      std::vector<uint8_t> junk(static_cast<size_t>(rng() % 512));
      for (auto& b : junk) b = static_cast<uint8_t>(rng());
      std::string error;
      EXPECT_FALSE(r.read(junk, error)) << r.name << " round " << round;
      EXPECT_FALSE(error.empty()) << r.name << " round " << round;
    }
    // a good header over garbage
    std::vector<uint8_t> half(good.begin(), good.begin() + 16);
    // The 16 bytes kept end right after the first chunk's tag in both formats ("fmt " in the WAV,
    // "IHDR" in the PNG). The outer signature is therefore accepted and the garbage lands in the
    // fields that follow it.
    for (int i = 0; i < 300; ++i) half.push_back(static_cast<uint8_t>(rng()));
    std::string error;
    EXPECT_FALSE(r.read(half, error)) << r.name << ": header over garbage";
    EXPECT_FALSE(error.empty()) << r.name;
  }
}

TEST(DamagedMedia, FlippedBytesReadOrFailWithAReason) {
  std::mt19937 rng(11);
  for (const auto& r : kReaders) {
    std::vector<uint8_t> good = r.good();
    int failures = 0;
    for (size_t at = 0; at < good.size(); ++at) {
      // Starts from the good file each time, so damage is confined to one byte and does not pile
      // up across positions.
      std::vector<uint8_t> bad = good;
      bad[at] = static_cast<uint8_t>(bad[at] ^ (1u << (rng() % 8)) ^ 0x80u);
      std::string error;
      // A successful read is not a failure of the test: a changed sample still makes a valid
      // sound, and the read function has already checked its sizes.
      if (!r.read(bad, error)) {
        ++failures;
        EXPECT_FALSE(error.empty()) << r.name << " flipped at " << at;
      }
    }
    // the headers are checked: some flips must be refused
    EXPECT_GT(failures, 0) << r.name;
  }
}
