/*
 * Keeps a Voice record for each clip being played and moves its position by elapsed unscaled time
 * times the source's pitch, so ends and loops are found here without asking the backend. Audio()
 * advances the voices, removes finished ones and sends the rest fresh parameters. StopVoices,
 * PauseVoices, Seek and a backend change first bring the voices concerned up to now, while the
 * const queries work out the present position without storing it. Loop-end entries are journaled
 * here; the other events come from AudioSource.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// A clip counts as over when less than this remains (absorbs the sum of frame steps).
constexpr double kEndEpsilon = 1e-9;
// A single advance journals at most this many loop passes (a tiny clip over a long frame).
constexpr int kMaxLoopEntriesPerAdvance = 64;
}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world), backend_(std::make_unique<NullAudioBackend>()) {
  const std::string& dir = world.options().dataDir;
  if (!dir.empty()) {
    std::error_code ec;
    // A failure is not handled here: SetFile then cannot open its file and logs that the journal
    // stays in memory.
    std::filesystem::create_directories(dir, ec);
    journal_.SetFile((std::filesystem::path(dir) / "audio.jsonl").string());
  }
}

AudioSystem::~AudioSystem() = default;

double AudioSystem::Now() const { return world_.unscaledTime(); }

// Moves the live voices to another backend: each is advanced and stopped on the old one, then
// started on the new one under the same id at its current position. Sources keep their ids and
// notice nothing.
void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> next) {
  double now = Now();
  for (Voice& v : voices_) {
    Advance(v, now);
    backend_->Stop(v.id);
  }
  backend_ = std::move(next);
  for (Voice& v : voices_) {
    if (v.finished) continue;
    v.started = backend_->Start(v.id, v.clip, ParamsFor(v), static_cast<float>(v.position));
    // Start begins playback, so a held voice has to be paused again on the new backend.
    if (v.paused) backend_->Pause(v.id);
  }
}

void AudioSystem::UseNullBackend() {
  // Returns early so that voices are not stopped and restarted for no change.
  if (backend_->Name() == "null") return;
  SetBackend(std::make_unique<NullAudioBackend>());
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
  SetBackend(backend ? std::move(backend) : std::make_unique<NullAudioBackend>());
}

bool AudioSystem::UseOpenAlBackend(const std::string& device) {
  std::string error;
  auto openal = OpenAlBackend::Open(device, error);
  if (!openal) {
    Log::Warning(Str("audio: ", error, "; using the null backend (no sound)"));
    UseNullBackend();
    return false;
  }
  SetBackend(std::move(openal));
  return true;
}

AudioSystem::Voice* AudioSystem::Find(int id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}
const AudioSystem::Voice* AudioSystem::Find(int id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

AudioListener* AudioSystem::listener() const {
  // List order is the order of enabling, so the first usable entry is the one that became active
  // earliest.
  for (const auto& l : listeners_)
    if (l && l->isActiveAndEnabled()) return l.get();
  return nullptr;
}

void AudioSystem::AddListener(AudioListener* l) {
  // Drops dead references and any earlier entry for `l`, so a listener is listed once and a
  // re-enabled one goes to the back. It also ensures that front() below refers to a live listener.
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [l](const Ref<AudioListener>& r) { return !r || r.get() == l; }),
                   listeners_.end());
  listeners_.emplace_back(l);
  if (listeners_.size() > 1)
    Log::Warning(Str("audio: ", listeners_.size(), " audio listeners are enabled; the one on \"",
                     listeners_.front()->gameObject()->Path(), "\" is used"));
}

void AudioSystem::RemoveListener(AudioListener* l) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [l](const Ref<AudioListener>& r) { return !r || r.get() == l; }),
                   listeners_.end());
}

float AudioSystem::GainFor(const AudioSource* s, float volumeScale) const {
  if (s->mute) return 0.0f;
  float gain = s->volume() * volumeScale;
  float blend = std::clamp(std::isfinite(s->spatialBlend) ? s->spatialBlend : 0.0f, 0.0f, 1.0f);
  if (blend > 0) {
    Vector3 ears = Vector3::Zero();
    if (AudioListener* l = listener()) ears = l->transform()->position();
    float d = Vector3::Distance(ears, s->transform()->position());
    // Blends between 1 and the attenuation: volume 0.8, attenuation 0.25 and blend 0.5 give 0.8 *
    // 0.625 = 0.5.
    gain *= 1.0f + (s->Attenuation(d) - 1.0f) * blend;
  }
  return gain;
}

VoiceParams AudioSystem::ParamsFor(const Voice& v) const {
  VoiceParams p;
  const AudioSource* s = v.source;
  p.gain = GainFor(s, v.volumeScale);
  p.pitch = s->pitch();
  p.loop = !v.oneShot && s->loop;
  p.spatial = s->spatialBlend > 0;
  if (p.spatial) {
    // Without a listener the world position itself serves as the offset, as if heard from the
    // origin with world axes.
    Vector3 offset = s->transform()->position();
    if (AudioListener* l = listener())
      offset = l->transform()->InverseTransformDirection(offset - l->transform()->position());
    float len = offset.Length();
    // A source practically at the ears has no usable direction, and dividing by its length would
    // blow up, so zero is sent.
    p.direction = len > 1e-6f ? offset / len : Vector3::Zero();
  }
  return p;
}

// Brings a voice up to `now`, marking its end or wrapping its loop. Time is consumed at the pitch
// in force now, so callers that change the pitch must sync beforehand.
void AudioSystem::Advance(Voice& v, double now) {
  double dt = now - v.lastTime;
  // Updated even for a held voice, so paused time is discarded instead of being added later.
  v.lastTime = now;
  if (v.paused || v.finished || !(dt > 0)) return;
  const double length = v.clip->length();
  const double pitch = v.source->pitch();
  if (length <= 0) {
    v.finished = true;
    return;
  }
  const double before = v.position;
  v.position += dt * pitch;
  if (v.position < length - kEndEpsilon) return;
  if (v.oneShot || !v.source->loop) {
    v.position = length;
    v.finished = true;
    return;
  }
  // Example: length 2, pitch 1, position 1.5, now 10 and dt 5 move the position to 6.5. That is 3
  // passes with 0.5 left over, journaled at 5.5, 7.5 and 9.5.
  double passes = std::floor((v.position + kEndEpsilon) / length);
  // The epsilon can count a pass that is a hair short, which would leave a tiny negative position
  // without the max.
  v.position = std::max(0.0, v.position - passes * length);
  double at = now - dt + (length - before) / pitch;
  // The limit affects the entries alone; the position above has already dropped all the passes.
  int entries = static_cast<int>(std::min<double>(passes, kMaxLoopEntriesPerAdvance));
  for (int i = 0; i < entries; ++i, at += length / pitch) {
    AudioJournalEntry e;
    e.time = at;
    e.event = "loop-end";
    e.clip = v.clip->name();
    e.volume = v.source->volume();
    e.pitch = v.source->pitch();
    e.loop = true;
    e.source = v.source->gameObject()->Path();
    journal_.Add(std::move(e));
  }
}

int AudioSystem::StartVoice(AudioSource* source, const std::shared_ptr<AudioClip>& clip, bool oneShot,
                            float volumeScale) {
  Voice v;
  v.id = nextVoice_++;
  v.source = source;
  v.sourceRef = Ref<AudioSource>(source);
  v.clip = clip;
  v.oneShot = oneShot;
  v.volumeScale = volumeScale;
  v.lastTime = Now();
  // ParamsFor reads the source, scale and one-shot flag, so they must be set before this. The
  // voice is kept even if Start fails, and its timing and journal run as usual.
  v.started = backend_->Start(v.id, clip, ParamsFor(v), 0.0f);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

// Writes no journal entry and does not advance the voice; a caller that needs either does it
// around this call.
void AudioSystem::StopVoice(int id) {
  for (auto it = voices_.begin(); it != voices_.end(); ++it)
    if (it->id == id) {
      backend_->Stop(id);
      voices_.erase(it);
      return;
    }
}

int AudioSystem::StopVoices(const AudioSource* source) {
  // Syncing first puts due loop-end entries ahead of the caller's "stop" and marks clips that have
  // run out, which are removed below but not counted.
  Sync(source);
  int n = 0;
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->source != source) {
      ++it;
      continue;
    }
    if (!it->finished) ++n;
    backend_->Stop(it->id);
    it = voices_.erase(it);
  }
  return n;
}

int AudioSystem::PauseVoices(const AudioSource* source) {
  // Fixes the position at the moment of pausing; otherwise the time since the last advance would
  // be lost.
  Sync(source);
  int n = 0;
  for (Voice& v : voices_)
    if (v.source == source && !v.finished && !v.paused) {
      v.paused = true;
      backend_->Pause(v.id);
      ++n;
    }
  return n;
}

int AudioSystem::ResumeVoices(const AudioSource* source) {
  double now = Now();
  int n = 0;
  for (Voice& v : voices_)
    if (v.source == source && !v.finished && v.paused) {
      v.paused = false;
      // Restarts the clock here, so the time spent paused does not move the position.
      v.lastTime = now;
      backend_->Resume(v.id);
      ++n;
    }
  return n;
}

void AudioSystem::Sync(const AudioSource* source) {
  double now = Now();
  for (Voice& v : voices_)
    if (v.source == source) Advance(v, now);
}

void AudioSystem::Seek(int id, double seconds) {
  Voice* v = Find(id);
  if (!v || v->finished) return;
  // Loop passes completed before the jump are journaled first, and a clip that has already run out
  // cannot be revived by seeking.
  Advance(*v, Now());
  if (v->finished) return;
  const double length = v->clip->length();
  v->position = std::clamp(seconds, 0.0, length);
  // Seeking to 5 in a clip of length 2 is clamped to 2, which ends a plain voice but takes a
  // looping one back to 0.
  if (v->position >= length - kEndEpsilon) {
    if (!v->oneShot && v->source->loop)
      v->position = 0;
    else
      v->finished = true;
  }
  backend_->Seek(id, static_cast<float>(v->position));
}

int AudioSystem::VoiceCountOf(const AudioSource* source) const {
  int n = 0;
  // Asking IsSounding leaves out a voice that has run out since the last advance but is not yet
  // marked finished.
  for (const Voice& v : voices_)
    if (v.source == source && !v.finished && (v.paused || IsSounding(v.id))) ++n;
  return n;
}

bool AudioSystem::IsSounding(int id) const {
  const Voice* v = Find(id);
  if (!v || v->finished || v->paused) return false;
  if (!v->oneShot && v->source->loop) return true;
  // Adds the time since the last advance without storing it, so the answer is right between frames
  // and a query never journals.
  double position = v->position + std::max(0.0, Now() - v->lastTime) * v->source->pitch();
  return position < v->clip->length() - kEndEpsilon;
}

double AudioSystem::PositionOf(int id) const {
  const Voice* v = Find(id);
  if (!v) return 0;
  const double length = v->clip->length();
  if (v->finished || v->paused || length <= 0) return std::min(v->position, length);
  double position = v->position + std::max(0.0, Now() - v->lastTime) * v->source->pitch();
  if (!v->oneShot && v->source->loop) {
    double p = std::fmod(position, length);
    // A remainder within the epsilon of the end is read as the start of the next pass, matching
    // how Advance wraps.
    return length - p < kEndEpsilon ? 0.0 : p;
  }
  return std::min(position, length);
}

void AudioSystem::Audio() {
  double now = Now();
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!it->sourceRef) {  // safety net: a source always removes its voices first
      backend_->Stop(it->id);
      it = voices_.erase(it);
      continue;
    }
    // Must come before the finished test, so that a clip ending this frame is removed now and gets
    // no further update.
    Advance(*it, now);
    if (it->finished) {
      backend_->Stop(it->id);
      it = voices_.erase(it);
      continue;
    }
    backend_->Update(it->id, ParamsFor(*it));
    ++it;
  }
  backend_->EndFrame();
}

// Leaves the object usable but silent: later stops find no voices, a null backend takes any calls,
// and the journal continues in memory with its entries kept.
void AudioSystem::Shutdown() {
  for (Voice& v : voices_) backend_->Stop(v.id);
  voices_.clear();
  listeners_.clear();
  backend_ = std::make_unique<NullAudioBackend>();
  journal_.SetFile("");
}

}  // namespace engine
