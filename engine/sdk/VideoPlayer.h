#pragma once
// VideoPlayer: the simulated video player (Sdk::Get().video), a stand-in for a streamed
// promotional video.
//
// - SetUrl(url) chooses the video; it stops playback and forgets any preparation.
// - Prepare(): `load latency` real seconds later the video is prepared (IsPrepared, onPrepared),
//   or fails with onError(message) when the address is not http/https or the device is offline.
//   Prepare while preparing or prepared does nothing more.
// - Play() (prepared only; otherwise logged and ignored), Pause(), Stop() (back to the start).
// - FrameRGBA(): the current picture, kWidth x kHeight RGBA bytes, bottom row first. Black until
//   prepared; while playing it changes kFramesPerSecond times per real second (a moving bar over
//   a colour taken from the address), and it holds while paused. Copy it into a texture to show
//   it. The video loops forever.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/sdk/SdkJournal.h"

namespace engine {

class SdkContext;

class VideoPlayer {
 public:
  static constexpr int kWidth = 32;
  static constexpr int kHeight = 32;
  static constexpr double kFramesPerSecond = 10;

  explicit VideoPlayer(SdkContext& ctx);

  void SetUrl(const std::string& url);
  const std::string& url() const { return url_; }
  void Prepare();
  bool IsPrepared() const { return prepared_; }
  void Play();
  void Pause();
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Real seconds of the video played so far.
  double playTime() const;
  int64_t frameIndex() const;
  const std::vector<uint8_t>& FrameRGBA();

  Event<> onPrepared;
  Event<const std::string&> onError;

  SdkJournal& journal() { return journal_; }

 private:
  void Render(int64_t index);

  SdkContext& ctx_;
  SdkJournal journal_;
  std::string url_;
  uint64_t generation_ = 0;
  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  double played_ = 0;    // seconds played before the current run
  double runStart_ = 0;  // real time the current run began
  std::vector<uint8_t> frame_;
  int64_t renderedIndex_ = -1;
  uint64_t renderedGeneration_ = 0;
};

}  // namespace engine
