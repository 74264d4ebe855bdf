// WAV parsing and the ".wav" loader.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/WavReader.h"

using namespace engine;
using namespace audiotest;

namespace {

// A failed parse marks the test as failed but does not end it, and the result is returned as the
// parser left it.
WavData MustParse(const std::string& bytes) {
  WavData out;
  std::string error;
  EXPECT_TRUE(ParseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, error)) << error;
  return out;
}

std::string ParseError(const std::string& bytes) {
  WavData out;
  std::string error;
  bool ok = ParseWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, error);
  EXPECT_FALSE(ok) << "parsed a malformed file";
  return error;
}

}  // namespace

TEST(WavReader, SixteenBitMonoKeepsSamplesAndFormat) {
  WavData w = MustParse(Wav(1, 22050, 16, 50));
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.frequency, 22050);
  EXPECT_EQ(w.bitsPerSample, 16);
  EXPECT_EQ(w.frames, 50);
  ASSERT_EQ(w.pcm.size(), 50u);
  EXPECT_EQ(w.pcm[0], -1000);
  // The generated 16-bit mono samples rise by 100 from -1000, so the last of 50 is 49 * 100 - 1000
  // = 3900.
  EXPECT_EQ(w.pcm[49], 49 * 100 - 1000);
}

// Samples come out as 16-bit values whatever the file holds, while bitsPerSample still reports the
// file's own 8.
TEST(WavReader, EightBitStereoIsWidenedAndInterleaved) {
  WavData w = MustParse(Wav(2, 8000, 8, 4));
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.bitsPerSample, 8);
  EXPECT_EQ(w.frames, 4);
  ASSERT_EQ(w.pcm.size(), 8u);
  // Frame 1: left 129, right 139 (unsigned, 128 = silence).
  EXPECT_EQ(w.pcm[2], (129 - 128) * 256);
  // Interleaving puts frame 1 at indices 2 and 3. The right sample becomes (139 - 128) * 256 =
  // 2816.
  EXPECT_EQ(w.pcm[3], (139 - 128) * 256);
  EXPECT_EQ(MustParse(Wav(2, 8000, 8, 1)).pcm[0], 0);  // 128 is silence
}

// The three bytes of "abc" are followed by a pad byte that the chunk size does not count. A reader
// that missed it would look for the next chunk header one byte too early.
TEST(WavReader, SkipsUnknownAndOddSizedChunksBeforeData) {
  std::string extra;
  PutChunk(extra, "LIST", "abc");  // odd size: padded to even
  PutChunk(extra, "fact", std::string(4, '\0'));
  WavData w = MustParse(Wav(1, 1000, 16, 10, extra));
  EXPECT_EQ(w.frames, 10);
  EXPECT_EQ(w.pcm[1], 100 - 1000);
}

// A 16-bit stereo frame takes 4 bytes. The data chunk holds 3 * 4 + 2 = 14 bytes, which is three
// whole frames, or six samples, and two bytes left over.
TEST(WavReader, DropsATrailingPartialFrame) {
  std::string body = "WAVE";
  PutChunk(body, "fmt ", FmtBody(2, 1000, 16));
  PutChunk(body, "data", SampleBytes(2, 16, 3) + std::string(2, '\x01'));  // half a frame more
  std::string file = "RIFF";
  PutU32(file, 0);  // a wrong RIFF size is tolerated
  WavData w = MustParse(file + body);
  EXPECT_EQ(w.frames, 3);
  EXPECT_EQ(w.pcm.size(), 6u);
}

TEST(WavReader, RefusesMalformedFilesWithAReason) {
  const std::string good = Wav(1, 1000, 16, 20);
  std::string wrongMagic = good;
  // Bytes 8 to 11 hold the form type, after "RIFF" and the four size bytes.
  wrongMagic.replace(8, 4, "WAVX");
  std::string noData = "WAVE";
  PutChunk(noData, "fmt ", FmtBody(1, 1000, 16));
  noData = "RIFF" + std::string(4, '\0') + noData;
  std::string noFmt = "WAVE";
  PutChunk(noFmt, "data", SampleBytes(1, 16, 4));
  noFmt = "RIFF" + std::string(4, '\0') + noFmt;
  std::string emptyData = "WAVE";
  PutChunk(emptyData, "fmt ", FmtBody(1, 1000, 16));
  // The chunk is present but empty, which must give a different reason from having no data chunk
  // at all.
  PutChunk(emptyData, "data", "");
  emptyData = "RIFF" + std::string(4, '\0') + emptyData;
  std::string adpcm = "WAVE";
  PutChunk(adpcm, "fmt ", FmtBody(1, 1000, 16, 2));
  PutChunk(adpcm, "data", SampleBytes(1, 16, 4));
  adpcm = "RIFF" + std::string(4, '\0') + adpcm;
  std::string badAlign = good;
  // The offset adds the 12-byte RIFF header, the 8-byte chunk header and 12 bytes into the fmt
  // body. Mono 16-bit needs an alignment of 2, so 7 contradicts the other fields.
  badAlign[12 + 8 + 12] = 7;  // block alignment of the fmt chunk

  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "shorter than a RIFF header"},
      {"wrong magic", wrongMagic, "wrong magic"},
      {"not riff", "RIFX" + good.substr(4), "wrong magic"},
      {"truncated samples", good.substr(0, good.size() - 7), "truncated"},
      {"truncated chunk header", good.substr(0, 12 + 8 + 16 + 4), "truncated"},
      {"missing data chunk", noData, "no data chunk"},
      {"missing fmt chunk", noFmt, "no fmt chunk"},
      {"no whole frame", emptyData, "no whole sample frame"},
      {"compressed", adpcm, "unsupported sample format"},
      {"24-bit", Wav(1, 1000, 24, 4), "unsupported sample size"},
      {"six channels", Wav(6, 1000, 16, 4), "unsupported channel count"},
      {"zero rate", Wav(1, 0, 16, 4), "unsupported sample rate"},
      {"bad block alignment", badAlign, "block alignment"},
  };
  // Each file must fail for its own reason, so a check that fires too early for the wrong cause is
  // caught as well.
  for (const Case& c : cases) {
    std::string error = ParseError(c.bytes);
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

class WavLoader : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAudioTypes(); }
  TempContent content;
};

TEST_F(WavLoader, LoadsAClipByPathWithItsLength) {
  content.Write("Sounds/Effects/Hit1.wav", Wav(1, 8000, 16, 4000));
  auto clip = Resources::Load<AudioClip>("Sounds/Effects/Hit1");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "Hit1");
  // 4000 frames at 8000 a second make 0.5 s.
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->samples(), 4000);
  // Samples are read as fractions of 32768, so the second one, -900, comes out at about -0.0275.
  EXPECT_NEAR(clip->SampleAt(1, 0), (100 - 1000) / 32768.0f, 1e-7);
  // The last frame is 3999, and reading one past it gives silence.
  EXPECT_EQ(clip->SampleAt(4000, 0), 0.0f);
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Effects/Hit1"), clip);  // cached
  EXPECT_EQ(ContentErrors::Count(), 0);
}

// B is written first, so the order A, B shows that the result is sorted by name. The text file is
// passed over, and clips of different formats load side by side.
TEST_F(WavLoader, LoadAllFindsEveryClipOfAFolderByName) {
  content.Write("Sounds/Effects/B.wav", Wav(1, 1000, 16, 10));
  content.Write("Sounds/Effects/A.wav", Wav(2, 1000, 8, 10));
  content.Write("Sounds/Effects/notes.txt", "not a clip");
  auto clips = Resources::LoadAll<AudioClip>("Sounds/Effects");
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0]->name(), "A");
  EXPECT_EQ(clips[1]->name(), "B");
}

TEST_F(WavLoader, MalformedFileIsAContentErrorAndNoAsset) {
  // Thirty bytes end inside the fmt chunk, with 10 of its 16 bytes present.
  content.Write("Sounds/Bad.wav", Wav(1, 1000, 16, 20).substr(0, 30));
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Bad"), nullptr);
  ASSERT_EQ(ContentErrors::Count(), 1);
  EXPECT_EQ(ContentErrors::All()[0].file, "Resources/Sounds/Bad.wav");
  EXPECT_NE(ContentErrors::All()[0].message.find("malformed WAV"), std::string::npos);
}

// A path that finds nothing, or that leads out of the content folder, gives null and records no
// error, unlike a file that exists but cannot be parsed.
TEST_F(WavLoader, MissingPathIsNullWithoutAContentError) {
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Nothing"), nullptr);
  EXPECT_EQ(Resources::Load<AudioClip>("../outside"), nullptr);
  EXPECT_EQ(ContentErrors::Count(), 0);
}

// Three channels, a zero rate and an empty sample list are each refused with a null clip and one
// warning.
TEST(AudioClipCreate, RefusesBadShapes) {
  Log::Clear();
  EXPECT_EQ(AudioClip::Create("x", {1, 2}, 3, 1000), nullptr);
  EXPECT_EQ(AudioClip::Create("x", {1, 2}, 1, 0), nullptr);
  EXPECT_EQ(AudioClip::Create("x", {}, 1, 1000), nullptr);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "AudioClip.Create"), 3);
  auto odd = AudioClip::Create("odd", {1, 2, 3}, 2, 1000);  // the half frame is dropped
  ASSERT_TRUE(odd);
  // Three samples over two channels make one whole frame, and samples() counts frames.
  EXPECT_EQ(odd->samples(), 1);
}
