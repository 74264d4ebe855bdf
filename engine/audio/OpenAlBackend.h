#pragma once
// Plays voices through OpenAL. Open() picks a device ("" = the default one); it fails when no
// device (or no context) can be made, and the caller falls back to the null backend.
//
// One OpenAL buffer per clip (uploaded on first use, released when the clip is gone) and one
// source per voice. Sources are listener-relative: the system computes distance attenuation
// itself (OpenAL's roll-off is off) and passes only a direction for panning. Our frame is
// left-handed with z forward; OpenAL looks down -z, so z is negated on the way in.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlBackend : public AudioBackend {
 public:
  // nullptr (and `error` filled) when the device or context cannot be opened.
  static std::unique_ptr<OpenAlBackend> Open(const std::string& deviceName, std::string& error);
  ~OpenAlBackend() override;

  std::string Name() const override { return "openal"; }
  bool Start(int voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& params,
             float offsetSeconds) override;
  void Update(int voice, const VoiceParams& params) override;
  void Seek(int voice, float offsetSeconds) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void Stop(int voice) override;
  void EndFrame() override;

  // For tests: whether the device reports the voice's source as playing.
  bool IsSourcePlaying(int voice) const;
  int BufferCount() const;
  int SourceCount() const;

 private:
  struct Impl;
  explicit OpenAlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
