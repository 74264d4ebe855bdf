#pragma once
#include "tests/support/TempDir.h"
// Helpers for the audio tests: WAV files built byte by byte, a throw-away content folder, and a
// world with audio types registered and the null backend.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"

namespace audiotest {

inline void PutU16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>((v >> 8) & 0xff));
}
inline void PutU32(std::string& s, uint32_t v) {
  PutU16(s, v & 0xffff);
  PutU16(s, v >> 16);
}
inline void PutChunk(std::string& s, const char* id, const std::string& body) {
  s.append(id, 4);
  PutU32(s, static_cast<uint32_t>(body.size()));
  s += body;
  if (body.size() % 2) s.push_back('\0');
}

inline std::string FmtBody(int channels, int rate, int bits, int formatTag = 1) {
  std::string f;
  PutU16(f, formatTag);
  PutU16(f, channels);
  PutU32(f, rate);
  PutU32(f, rate * channels * bits / 8);
  PutU16(f, channels * bits / 8);
  PutU16(f, bits);
  return f;
}

// The raw sample bytes of `frames` frames: 16-bit values i*100 - 1000 (per channel c: + c),
// or 8-bit values 128 + i (+ c * 10).
inline std::string SampleBytes(int channels, int bits, int frames) {
  std::string d;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) {
      if (bits == 16)
        PutU16(d, static_cast<uint16_t>(static_cast<int16_t>(i * 100 - 1000 + c)));
      else
        d.push_back(static_cast<char>(128 + i + c * 10));
    }
  return d;
}

// A whole WAV file; `extra` chunks go between fmt and data.
inline std::string Wav(int channels, int rate, int bits, int frames, const std::string& extra = "") {
  std::string body = "WAVE";
  PutChunk(body, "fmt ", FmtBody(channels, rate, bits));
  body += extra;
  PutChunk(body, "data", SampleBytes(channels, bits, frames));
  std::string file = "RIFF";
  PutU32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

// A mono 16-bit clip of `seconds` at 1000 Hz, made in memory.
inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
  std::vector<int16_t> pcm(static_cast<size_t>(seconds * 1000 + 0.5), 1000);
  return engine::AudioClip::Create(name, pcm, 1, 1000);
}

// A temp folder named after the module and the test's tag.
class TempDir : public testsupport::TempDir {
 public:
  explicit TempDir(const std::string& tag) : testsupport::TempDir("audio-" + tag) {}
};

// Points Resources at a fresh content folder for the object's lifetime.
class TempContent {
 public:
  TempContent() : dir_("content") {
    std::filesystem::create_directories(dir_.path() / "Resources");
    previous_ = engine::Resources::ContentDir();
    engine::Resources::SetContentDir(dir_.path().string());
    engine::ContentErrors::Clear();
  }
  ~TempContent() { engine::Resources::SetContentDir(previous_); }
  void Write(const std::string& relative, const std::string& bytes) const {
    auto p = dir_.path() / "Resources" / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

 private:
  TempDir dir_;
  std::string previous_;
};

// A world (null backend) with one source object "Sfx" under "Game".
class AudioWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterAudioTypes();
    engine::Log::Clear();
    world = std::make_unique<engine::World>();
    game = world->CreateGameObject("Game");
    source = world->CreateGameObject("Sfx", game)->AddComponent<engine::AudioSource>();
  }
  void TearDown() override { world.reset(); }
  engine::AudioJournal& journal() { return world->System<engine::AudioSystem>().journal(); }
  // Events of the journal in order, as "event:clip".
  std::vector<std::string> Events() {
    std::vector<std::string> out;
    for (const auto& e : journal().entries()) out.push_back(e.event + ":" + e.clip);
    return out;
  }

  std::unique_ptr<engine::World> world;
  engine::GameObject* game = nullptr;
  engine::AudioSource* source = nullptr;
};

}  // namespace audiotest
