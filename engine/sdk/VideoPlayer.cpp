/*
 * Simulates playback with a clock and a generated picture; no video is fetched or decoded. SetUrl
 * begins a new generation, Prepare posts a delayed check that ends in onPrepared or onError, and
 * Play, Pause and Stop only change the numbers that playTime adds up. Nothing runs per frame:
 * FrameRGBA works out the current index when asked and redraws the shared buffer only if the index
 * or the generation has changed.
 */
#include "engine/sdk/VideoPlayer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/sdk/SdkContext.h"
#include "engine/sdk/Url.h"

namespace engine {

VideoPlayer::VideoPlayer(SdkContext& ctx)
    : ctx_(ctx), journal_("video", [&ctx] { return ctx.Now(); }), frame_(kWidth * kHeight * 4, 0) {
  // Opaque black matches the initial rendered index of -1, so a fetch before any SetUrl returns
  // this buffer without a Render.
  for (size_t i = 3; i < frame_.size(); i += 4) frame_[i] = 255;
  journal_.OpenIn(ctx.dataDir());
}

void VideoPlayer::SetUrl(const std::string& url) {
  journal_.Call("SetUrl", {{"url", url}});
  url_ = url;
  ++generation_;
  preparing_ = prepared_ = playing_ = false;
  played_ = 0;
}

void VideoPlayer::Prepare() {
  journal_.Call("Prepare", {{"url", url_}});
  if (preparing_ || prepared_) return;
  preparing_ = true;
  // Lets the posted callback recognise that SetUrl ran meanwhile; otherwise an old request could
  // complete the Prepare of a newer address too early.
  const uint64_t g = generation_;
  ctx_.PostAfter(ctx_.config.loadLatency, [this, g] {
    if (g != generation_ || !preparing_) return;
    preparing_ = false;
    std::string error;
    if (!UrlOpener::IsWebAddress(url_))
      error = "not a web address: \"" + url_ + "\"";
    else if (ctx_.config.offline)
      error = "no network";
    if (!error.empty()) {
      journal_.Callback("onError", {{"message", error}});
      onError.Raise(error);
      return;
    }
    prepared_ = true;
    journal_.Callback("onPrepared", {{"url", url_}});
    onPrepared.Raise();
  });
}

void VideoPlayer::Play() {
  journal_.Call("Play", {{"prepared", prepared_}});
  if (!prepared_) {
    Log::Warning("video: Play before the video is prepared; ignored");
    return;
  }
  if (playing_) return;
  playing_ = true;
  runStart_ = ctx_.Now();
}

void VideoPlayer::Pause() {
  journal_.Call("Pause");
  if (!playing_) return;
  // Must be read while playing_ is still true, or the current run is lost. Play at 5.0 and Pause
  // at 7.5 stores 2.5.
  played_ = playTime();
  playing_ = false;
}

void VideoPlayer::Stop() {
  journal_.Call("Stop");
  playing_ = false;
  played_ = 0;
}

double VideoPlayer::playTime() const { return played_ + (playing_ ? ctx_.Now() - runStart_ : 0.0); }

int64_t VideoPlayer::frameIndex() const {
  if (!prepared_) return -1;
  // The small term absorbs rounding: 2.9999999999 counts as frame 3, not 2.
  return static_cast<int64_t>(std::floor(playTime() * kFramesPerSecond + 1e-9));
}

const std::vector<uint8_t>& VideoPlayer::FrameRGBA() {
  int64_t index = frameIndex();
  if (index != renderedIndex_ || generation_ != renderedGeneration_) Render(index);
  return frame_;
}

void VideoPlayer::Render(int64_t index) {
  renderedIndex_ = index;
  renderedGeneration_ = generation_;
  uint32_t hash = 2166136261u;
  for (unsigned char c : url_) hash = (hash ^ c) * 16777619u;
  const uint8_t base[3] = {static_cast<uint8_t>(hash), static_cast<uint8_t>(hash >> 8),
                           static_cast<uint8_t>(hash >> 16)};
  // The bar wraps at the right edge: frame 35 lights column 3.
  const int bar = index < 0 ? -1 : static_cast<int>(index % kWidth);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &frame_[(static_cast<size_t>(y) * kWidth + x) * 4];
      for (int c = 0; c < 3; ++c) {
        if (index < 0)
          p[c] = 0;
        else if (x == bar)
          p[c] = 255;
        else
          p[c] = static_cast<uint8_t>(base[c] * (y + 1) / kHeight);
      }
      p[3] = 255;
    }
}

}  // namespace engine
