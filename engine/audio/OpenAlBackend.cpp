/*
 * Plays each voice through an OpenAL source of its own, fed from a buffer that voices of the same
 * clip share. Open gathers device and context in an Impl and hands out a backend only when both
 * exist. Start creates a voice's source; Update, Seek, Pause and Resume look it up by voice number
 * and do nothing for an unknown one; Stop deletes it. EndFrame frees buffers whose clip has died.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

struct OpenAlBackend::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  struct Buffer {
    // Weak, so a cached buffer does not keep its clip alive; expiry is what tells EndFrame that
    // the buffer can go.
    std::weak_ptr<AudioClip> clip;
    ALuint id = 0;
  };
  std::unordered_map<const AudioClip*, Buffer> buffers;
  std::unordered_map<int, ALuint> sources;  // voice -> source

  // The order matters: OpenAL will not delete a buffer still attached to a source, so sources go
  // first. The context must be current for those calls, then released before it is destroyed, and
  // the device closes last. Either pointer may be null when Open gave up halfway.
  ~Impl() {
    if (context) {
      alcMakeContextCurrent(context);
      for (auto& [voice, src] : sources) {
        alSourceStop(src);
        alDeleteSources(1, &src);
      }
      for (auto& [clip, buf] : buffers) alDeleteBuffers(1, &buf.id);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  // Returns the clip's cached buffer or uploads its samples; 0 means OpenAL refused them. The map
  // is keyed by address, which a new clip can reuse, so a hit counts only if the weak pointer
  // still leads to this same clip.
  ALuint BufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = buffers.find(clip.get());
    if (it != buffers.end()) {
      if (it->second.clip.lock() == clip) return it->second.id;
      alDeleteBuffers(1, &it->second.id);  // a new clip at the address of a dead one
      buffers.erase(it);
    }
    ALuint id = 0;
    // Clears any earlier error, so the check below reports only on the calls made here.
    alGetError();
    alGenBuffers(1, &id);
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& pcm = clip->pcm();
    alBufferData(id, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &id);
      return 0;
    }
    buffers[clip.get()] = {clip, id};
    return id;
  }

  // Sets everything that may change while a voice sounds. Gain and pitch are clamped because
  // OpenAL rejects a negative gain and a pitch of zero or less. A non-spatial voice sits at the
  // listener's own position and so is not panned; a direction of (0, 0, 1), straight ahead, is
  // passed as (0, 0, -1).
  void Apply(ALuint src, const VoiceParams& p) {
    alSourcef(src, AL_GAIN, std::max(0.0f, p.gain));
    alSourcef(src, AL_PITCH, std::max(0.01f, p.pitch));
    alSourcei(src, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(src, AL_ROLLOFF_FACTOR, 0.0f);
    Vector3 d = p.spatial ? p.direction : Vector3::Zero();
    alSource3f(src, AL_POSITION, d.x, d.y, -d.z);
  }

  // 0 stands for no source, since OpenAL never generates that name.
  ALuint SourceOf(int voice) const {
    auto it = sources.find(voice);
    return it == sources.end() ? 0 : it->second;
  }
};

// On each early return the Impl is destroyed, which closes whatever had been opened by then.
std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(const std::string& deviceName, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (!impl->device) {
    error = deviceName.empty() ? "no audio device" : "no audio device named \"" + deviceName + "\"";
    return nullptr;
  }
  impl->context = alcCreateContext(impl->device, nullptr);
  if (!impl->context || !alcMakeContextCurrent(impl->context)) {
    error = "the audio device gave no context";
    return nullptr;
  }
  alListener3f(AL_POSITION, 0, 0, 0);
  float orientation[6] = {0, 0, -1, 0, 1, 0};
  alListenerfv(AL_ORIENTATION, orientation);
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenAlBackend::~OpenAlBackend() = default;

bool OpenAlBackend::Start(int voice, const std::shared_ptr<AudioClip>& clip, const VoiceParams& params,
                          float offsetSeconds) {
  if (!clip) return false;
  // A voice number that is already in use loses its old source first; otherwise the map entry
  // would be overwritten and that source leaked.
  Stop(voice);
  ALuint buffer = impl_->BufferFor(clip);
  if (!buffer) {
    Log::Warning(Str("audio: OpenAL refused the samples of \"", clip->name(), "\""));
    return false;
  }
  ALuint src = 0;
  alGetError();
  alGenSources(1, &src);
  if (alGetError() != AL_NO_ERROR) return false;  // out of sources: the voice stays silent
  alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer));
  impl_->Apply(src, params);
  // Set before playing, so the voice begins at the offset instead of sounding its first samples
  // and then jumping.
  alSourcef(src, AL_SEC_OFFSET, std::max(0.0f, offsetSeconds));
  alSourcePlay(src);
  impl_->sources[voice] = src;
  return true;
}

void OpenAlBackend::Update(int voice, const VoiceParams& params) {
  if (ALuint src = impl_->SourceOf(voice)) impl_->Apply(src, params);
}

void OpenAlBackend::Seek(int voice, float offsetSeconds) {
  if (ALuint src = impl_->SourceOf(voice)) alSourcef(src, AL_SEC_OFFSET, std::max(0.0f, offsetSeconds));
}

void OpenAlBackend::Pause(int voice) {
  if (ALuint src = impl_->SourceOf(voice)) alSourcePause(src);
}

void OpenAlBackend::Resume(int voice) {
  // Continues a paused source from where it halted. On a source that is playing or has ended, the
  // same call starts again from the beginning.
  if (ALuint src = impl_->SourceOf(voice)) alSourcePlay(src);
}

void OpenAlBackend::Stop(int voice) {
  auto it = impl_->sources.find(voice);
  if (it == impl_->sources.end()) return;
  alSourceStop(it->second);
  alDeleteSources(1, &it->second);
  impl_->sources.erase(it);
}

void OpenAlBackend::EndFrame() {
  // Release buffers whose clip is gone and that no source still plays.
  for (auto it = impl_->buffers.begin(); it != impl_->buffers.end();) {
    if (!it->second.clip.expired()) {
      ++it;
      continue;
    }
    // A source can outlast the clip it plays, and OpenAL refuses to delete an attached buffer.
    // Such a buffer stays until a later pass finds that Stop has removed its last source.
    bool used = false;
    for (auto& [voice, src] : impl_->sources) {
      ALint b = 0;
      alGetSourcei(src, AL_BUFFER, &b);
      if (static_cast<ALuint>(b) == it->second.id) used = true;
    }
    if (used) {
      ++it;
      continue;
    }
    alDeleteBuffers(1, &it->second.id);
    it = impl_->buffers.erase(it);
  }
}

bool OpenAlBackend::IsSourcePlaying(int voice) const {
  ALuint src = impl_->SourceOf(voice);
  if (!src) return false;
  ALint state = 0;
  alGetSourcei(src, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

int OpenAlBackend::BufferCount() const { return static_cast<int>(impl_->buffers.size()); }
int OpenAlBackend::SourceCount() const { return static_cast<int>(impl_->sources.size()); }

}  // namespace engine
