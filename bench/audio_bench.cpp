// Audio costs: parsing a WAV file, and the audio phase of a frame with many sounding sources.
// Goals (release build): a one-second 44.1 kHz stereo clip parses in under 2 ms; a frame with
// 64 looping 3D sources costs under 100 us.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Engine.h"

namespace {

// Builds a WAV file in memory and times its parsing, then sets up a grid of looping 3D sources and
// times whole world steps. Put appends the low bytes of an integer, least significant first, as
// RIFF fields need: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00. StereoWav joins such fields and
// the samples into the buffer the parser reads. Whatever is built before a state loop stays out of
// its figure.
void Put(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

std::string StereoWav(int rate, int frames) {
  std::string data;
  data.reserve(static_cast<size_t>(frames) * 4);
  for (int i = 0; i < frames; ++i) {
    // The casts wrap each ramp at 65536, so the channels carry two different sawtooth patterns.
    Put(data, static_cast<uint16_t>(i * 7), 2);
    Put(data, static_cast<uint16_t>(i * 3), 2);
  }
  std::string f = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44100 frames give 36 + 176400 = 176436.
  Put(f, static_cast<uint32_t>(36 + data.size()), 4);
  f += "WAVEfmt ";
  Put(f, 16, 4);
  Put(f, 1, 2);
  Put(f, 2, 2);
  Put(f, rate, 4);
  // One frame is two 16-bit samples, 4 bytes, hence this byte rate and the block size below.
  Put(f, rate * 4, 4);
  Put(f, 4, 2);
  Put(f, 16, 2);
  f += "data";
  Put(f, static_cast<uint32_t>(data.size()), 4);
  return f + data;
}

void audio_wav_parse_1s_stereo_us(benchmark::State& state) {
  const std::string file = StereoWav(44100, 44100);
  for (auto _ : state) {
    engine::WavData wav;
    std::string error;
    bool ok = engine::ParseWav(reinterpret_cast<const uint8_t*>(file.data()), file.size(), wav, error);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(wav.pcm.data());
  }
}
BENCHMARK(audio_wav_parse_1s_stereo_us)->Unit(benchmark::kMicrosecond);

void audio_frame_64_sources_us(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  engine::RegisterAudioTypes();
  engine::World world;
  world.CreateGameObject("Cam")->AddComponent<engine::AudioListener>();
  auto clip = engine::AudioClip::Create("Loop", std::vector<int16_t>(4410, 100), 1, 44100);
  for (int i = 0; i < 64; ++i) {
    auto* g = world.CreateGameObject("Emitter" + std::to_string(i));
    // An 8 by 8 grid: the far corner (7, 0, 7) is about 9.9 from the origin, just inside
    // maxDistance.
    g->transform()->set_position({static_cast<float>(i % 8), 0, static_cast<float>(i / 8)});
    auto* s = g->AddComponent<engine::AudioSource>();
    s->spatialBlend = 1;
    s->maxDistance = 10;
    s->rolloffMode = engine::AudioRolloffMode::Custom;
    s->loop = true;
    s->set_clip(clip);
    s->Play();
  }
  for (auto _ : state) world.StepFrames(1);
  state.counters["voices"] = world.System<engine::AudioSystem>().voiceCount();
}
BENCHMARK(audio_frame_64_sources_us)->Unit(benchmark::kMicrosecond);

}  // namespace
