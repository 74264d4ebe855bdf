// The audio journal's bounds: a window of recent entries with exact counts, and a file that
// rotates at its size limit.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioJournal.h"

using namespace engine;

namespace {

// Entry i: a one-shot of clip "c00i" ("c0000" ... "c9999"), every line the same length.
AudioJournalEntry Numbered(int i, const std::string& event = "oneshot") {
  AudioJournalEntry e;
  char clip[16];
  std::snprintf(clip, sizeof clip, "c%04d", i);
  e.event = event;
  e.clip = clip;
  e.source = "Game/Sfx";
  return e;
}

// The clips of a JSON-lines file, in order; a missing file gives none.
std::vector<std::string> ClipsIn(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line)["clip"].get<std::string>());
  return out;
}

std::vector<std::string> ClipRange(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i < to; ++i) out.push_back(Numbered(i).clip);
  return out;
}

}  // namespace

TEST(AudioJournalWindow, HoldsTheLastEntriesAndCountsThemAll) {
  struct Case {
    size_t window;
    int added;
  } cases[] = {{4, 0}, {4, 3}, {4, 4}, {4, 5}, {4, 100}, {1, 7}, {0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.window << ", " << c.added << " added");
    AudioJournal j;
    j.SetWindow(c.window);
    for (int i = 0; i < c.added; ++i) j.Add(Numbered(i, i % 2 ? "stop" : "play"));
    const size_t capacity = c.window ? c.window : 1;
    const size_t held = std::min<size_t>(capacity, static_cast<size_t>(c.added));
    ASSERT_EQ(j.entries().size(), held);
    EXPECT_EQ(j.entries().total(), static_cast<size_t>(c.added));
    EXPECT_EQ(j.entries().dropped(), c.added - held);
    // The window is the newest entries, oldest first.
    for (size_t k = 0; k < held; ++k)
      EXPECT_EQ(j.entries()[k].clip, Numbered(static_cast<int>(c.added - held + k)).clip);
    // Counts cover the entries the window dropped.
    EXPECT_EQ(j.Count("play"), (c.added + 1) / 2);
    EXPECT_EQ(j.Count("stop"), c.added / 2);
    EXPECT_EQ(j.Count("play", Numbered(0).clip), c.added > 0 ? 1 : 0);
    EXPECT_EQ(j.Count("stop", Numbered(0).clip), 0);
  }
}

TEST(AudioJournalWindow, ClearEmptiesTheWindowAndTheCounts) {
  AudioJournal j;
  j.SetWindow(2);
  for (int i = 0; i < 5; ++i) j.Add(Numbered(i));
  j.Clear();
  EXPECT_TRUE(j.entries().empty());
  EXPECT_EQ(j.entries().total(), 0u);
  EXPECT_EQ(j.Count("oneshot"), 0);
  j.Add(Numbered(9));
  EXPECT_EQ(j.Count("oneshot"), 1);
  EXPECT_EQ(j.entries().total(), 1u);
}

TEST(AudioJournalWindow, APlayedWorldKeepsItsJournalBounded) {
  RegisterAudioTypes();
  World world;
  auto& journal = world.System<AudioSystem>().journal();
  journal.SetWindow(16);
  auto* s = world.CreateGameObject("Sfx")->AddComponent<AudioSource>();
  auto clip = audiotest::Clip("Click", 0.01);
  for (int i = 0; i < 200; ++i) s->PlayOneShot(clip);
  EXPECT_EQ(journal.entries().size(), 16u);
  EXPECT_EQ(journal.Count("oneshot", "Click"), 200);
}

// Every line of these journals is as long as every other, so a file holds `perFile` lines when
// its limit is perFile lines' worth of bytes.
TEST(AudioJournalFile, RotatesAtItsLimitKeepingTheNewestLines) {
  struct Case {
    int perFile;  // lines that fit under the limit (0: the limit is below one line)
    int keep;
    int added;
    std::vector<int> lines;  // lines in audio.jsonl, audio.1.jsonl, ... (the files that exist)
  } cases[] = {
      {10, 2, 5, {5}},               // under the limit: one file
      {10, 2, 10, {10}},             // exactly at the limit: still one file
      {10, 2, 11, {1, 10}},          // one line over: the first ten moved aside
      {10, 2, 30, {10, 10, 10}},     // three full files
      {10, 2, 35, {5, 10, 10}},      // the oldest ten are gone
      {10, 1, 35, {5, 10}},          // one old file kept
      {10, 0, 25, {5}},              // none kept: the file starts over
      {0, 1, 3, {1, 1}},             // a line longer than the limit is alone in its file
      {3, 4, 100, {1, 3, 3, 3, 3}},  // more old files
  };
  const size_t lineBytes = Numbered(0).ToJson().size() + 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.perFile << " per file, keep " << c.keep << ", " << c.added << " added");
    audiotest::TempDir dir("rotate");
    const auto path = dir.path() / "audio.jsonl";
    AudioJournal j;
    LogFileLimits limits;
    limits.maxBytes = c.perFile > 0 ? c.perFile * lineBytes : lineBytes / 2;
    limits.keep = c.keep;
    j.SetFile(path.string(), limits);
    for (int i = 0; i < c.added; ++i) j.Add(Numbered(i));

    std::vector<int> lines;
    std::vector<std::string> onDisk;  // oldest first
    for (int n = c.keep; n >= 0; --n) {
      auto file = n == 0 ? path : std::filesystem::path(LogFile::RotatedPath(path.string(), n));
      if (!std::filesystem::exists(file)) continue;
      auto clips = ClipsIn(file);
      EXPECT_LE(std::filesystem::file_size(file), std::max<uint64_t>(limits.maxBytes, lineBytes)) << file;
      lines.insert(lines.begin(), static_cast<int>(clips.size()));
      onDisk.insert(onDisk.end(), clips.begin(), clips.end());
    }
    EXPECT_EQ(lines, c.lines);
    // What is on disk is the newest lines, in order, with nothing missing between them.
    EXPECT_EQ(onDisk, ClipRange(c.added - static_cast<int>(onDisk.size()), c.added));
    // No file beyond those kept.
    EXPECT_FALSE(std::filesystem::exists(LogFile::RotatedPath(path.string(), c.keep + 1)));
  }
}

TEST(AudioJournalFile, AFileFromAnEarlierRunCountsTowardsTheLimit) {
  audiotest::TempDir dir("reuse");
  const auto path = dir.path() / "audio.jsonl";
  const size_t lineBytes = Numbered(0).ToJson().size() + 1;
  LogFileLimits limits;
  limits.maxBytes = 10 * lineBytes;
  {
    AudioJournal first;
    first.SetFile(path.string(), limits);
    for (int i = 0; i < 8; ++i) first.Add(Numbered(i));
  }
  AudioJournal second;
  second.SetFile(path.string(), limits);
  EXPECT_EQ(second.file().bytes(), 8 * lineBytes);
  for (int i = 8; i < 13; ++i) second.Add(Numbered(i));
  EXPECT_EQ(ClipsIn(LogFile::RotatedPath(path.string(), 1)), ClipRange(0, 10));
  EXPECT_EQ(ClipsIn(path), ClipRange(10, 13));
}

TEST(AudioJournalFile, RotatedNamesKeepTheExtension) {
  struct Case {
    std::string path;
    int n;
    std::string rotated;
  } cases[] = {
      {"data/audio.jsonl", 1, "data/audio.1.jsonl"},
      {"data/audio.jsonl", 2, "data/audio.2.jsonl"},
      {"sdk-ads.jsonl", 12, "sdk-ads.12.jsonl"},
      {"data/journal", 1, "data/journal.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(LogFile::RotatedPath(c.path, c.n), c.rotated) << c.path;
}

TEST(AudioJournalFile, AnUnwritableFileIsToldOnceAndTheJournalGoesOnInMemory) {
  audiotest::TempDir dir("unwritable");
  Log::Clear();
  AudioJournal j;
  j.SetFile(dir.path().string());  // a folder: it cannot be opened as a file
  for (int i = 0; i < 3; ++i) j.Add(Numbered(i));
  EXPECT_TRUE(j.file().failed());
  EXPECT_EQ(Log::Count(LogLevel::Warning, "cannot"), 1);
  EXPECT_EQ(j.entries().size(), 3u);
}
