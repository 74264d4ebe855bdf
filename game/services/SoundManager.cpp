/*
 * Turns a sound name into playback: the clip is looked up in the dictionaries loaded by a child
 * SoundResourcesManager, then given to an emitter created on demand. The effect overloads pack
 * their arguments into a SoundEffectSetup and end in the last one, which checks the switches,
 * applies the repeat interval and drives the emitter. Pausing, resuming and stopping work on
 * emitters that already exist, so they follow a play call. Music shares the clip source but has a
 * single emitter, whose track is replaced by each successful PlayMusic.
 */
#include "game/services/SoundManager.h"

#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"

namespace Brannoc::Quillkit {

using engine::Log;

void SoundResourcesManager::OnCreate() {
  AResourcesManager::OnCreate();
  effects = LoadDictionary<engine::AudioClip>("Sounds/Effects", "AudioClip");
  musics = LoadDictionary<engine::AudioClip>("Sounds/Musics", "AudioClip");
}

void SoundManager::OnCreate() {
  BaseManager::OnCreate();
  engine::GameObject* child = world()->CreateGameObject("SoundResourcesManager", gameObject());
  // If the child cannot be created, _rc stays empty: both clip getters then return null and play
  // calls log the sound as not found.
  if (child) _rc.Reset(child->AddComponent<SoundResourcesManager>());
}

namespace {
BNManager* soundRoot() { return BNManager::instance.get(); }
BNDataManager* soundStore() { return soundRoot() ? soundRoot()->dataManager() : nullptr; }
}  // namespace

// Both the configured and the stored switch must be on; a missing root, configuration or data
// manager counts as off, so a call made without them is silently ignored.
bool SoundManager::CanEffect() {
  BNManager* r = soundRoot();
  if (!r || !r->bnConfig || !r->bnConfig->SoundEffect) return false;
  return soundStore() && soundStore()->GetSoundEffect();
}

bool SoundManager::CanMusic() {
  BNManager* r = soundRoot();
  if (!r || !r->bnConfig || !r->bnConfig->SoundMusic) return false;
  return soundStore() && soundStore()->GetSoundMusic();
}

void SoundManager::PlayEffect(const std::string& song, float volume, const std::string& key, float delta) {
  SoundEffectSetup s;
  s.volume = volume;
  s.key = key;
  s.delta = delta;
  PlayEffect(song, s);
}

void SoundManager::PlayEffect(const std::string& song, float volume, float pitch, const std::string& key, float delta) {
  SoundEffectSetup s;
  s.volume = volume;
  s.pitch = pitch;
  s.key = key;
  s.delta = delta;
  PlayEffect(song, s);
}

void SoundManager::PlayEffect(const std::string& song, float volume, float pitch, bool loop, const std::string& key,
                              float delta) {
  SoundEffectSetup s;
  s.volume = volume;
  s.pitch = pitch;
  s.loop = loop;
  s.key = key;
  s.delta = delta;
  PlayEffect(song, s);
}

// A null spacialParent skips the 3D setup, and spacialMaxDistance then has no effect.
void SoundManager::PlayEffect(const std::string& song, float volume, float pitch, engine::GameObject* spacialParent,
                              float spacialMaxDistance, bool loop, const std::string& key, float delta) {
  SoundEffectSetup s;
  s.volume = volume;
  s.pitch = pitch;
  s.spacialParent.Reset(spacialParent);
  s.spacialMaxDistance = spacialMaxDistance;
  s.loop = loop;
  s.key = key;
  s.delta = delta;
  PlayEffect(song, s);
}

void SoundManager::PlayEffect(const std::string& song, const SoundEffectSetup& setup) {
  if (!CanEffect()) return;
  std::shared_ptr<engine::AudioClip> clip = GetEffectAudioClip(song);
  if (!clip) {
    Log::Error("[SOUNDMANAGER] EFFECT NOT FOUND " + song);
    return;
  }
  // Name and key are joined without a separator: "hit" with key "A" has its own emitter and
  // interval under "hitA", apart from plain "hit".
  const std::string key = song + setup.key;
  const double now = engine::Time::timeAsDouble();
  auto it = _effects.find(key);
  // The interval was set by the request that last fired, not by this one: after firing at 10.0
  // with delta 0.5 the entry holds 10.5, so a request at 10.25 is dropped and one at 10.5 plays.
  if (it != _effects.end() && now < it->second.time) return;
  if (it == _effects.end() || !it->second.audioSource) {
    // a 3D emitter dies with the node it was attached to: it is made again
    engine::GameObject* obj = world()->CreateGameObject("AudioSourceEffects-" + song, gameObject());
    // Nothing has been stored yet, so the next request simply tries again.
    if (!obj) return;
    SoundElement e;
    e.audioSource.Reset(obj->AddComponent<engine::AudioSource>());
    // insert_or_assign replaces an entry whose emitter died; a plain insert would keep the dead
    // one.
    it = _effects.insert_or_assign(key, e).first;
  }
  SoundElement& e = it->second;
  e.time = now + setup.delta;
  engine::AudioSource* src = e.audioSource.get();
  src->set_volume(setup.volume);
  src->set_pitch(setup.pitch);
  if (setup.spacialParent) {
    // The emitter moves from this manager to the given node and is centred on it, so the sound
    // follows that node.
    src->gameObject()->SetParent(setup.spacialParent.get(), false);
    src->transform()->set_localPosition({0, 0, 0});
    src->maxDistance = setup.spacialMaxDistance;
    src->spatialBlend = 1;
    src->rolloffMode = engine::AudioRolloffMode::Custom;
  }
  if (!setup.loop) {
    src->PlayOneShot(clip);
  } else {
    src->set_clip(clip);
    // PauseEffect and UnPauseEffect test this flag to decide whether they may act.
    src->loop = true;
    src->Play();
  }
}

// The argument is matched against the full map key, so "hit" played with key "A" is paused as
// "hitA". An unknown key returns silently, while a destroyed or non-looping emitter is logged.
void SoundManager::PauseEffect(const std::string& song) {
  auto it = _effects.find(song);
  if (it == _effects.end()) return;
  engine::AudioSource* src = it->second.audioSource.get();
  if (src && src->loop)
    src->Pause();
  else
    Log::Error("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING " + song);
}

void SoundManager::UnPauseEffect(const std::string& song) {
  auto it = _effects.find(song);
  if (it == _effects.end()) return;
  engine::AudioSource* src = it->second.audioSource.get();
  if (src && src->loop)
    src->UnPause();
  else
    Log::Error("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING " + song);
}

// One-shot emitters are accepted here too. The entry and its stored time remain, so stopping does
// not shorten the repeat interval.
void SoundManager::StopEffect(const std::string& song) {
  auto it = _effects.find(song);
  if (it == _effects.end() || !it->second.audioSource) {
    Log::Error("[SOUNDMANAGER] EFFECT NOT FOUND " + song);
    return;
  }
  it->second.audioSource->Stop();
}

// The emitter belongs to its node, not to the caller, and a 3D one goes when its parent does; ask
// again instead of keeping the pointer.
engine::AudioSource* SoundManager::GetEffectAudioSource(const std::string& song) {
  auto it = _effects.find(song);
  if (it == _effects.end() || !it->second.audioSource) {
    Log::Error("[SOUNDMANAGER] EFFECT NOT FOUND " + song);
    return nullptr;
  }
  return it->second.audioSource.get();
}

std::shared_ptr<engine::AudioClip> SoundManager::GetEffectAudioClip(const std::string& song) {
  if (!_rc) return nullptr;
  auto it = _rc->effects.find(song);
  return it == _rc->effects.end() ? nullptr : it->second;
}

std::shared_ptr<engine::AudioClip> SoundManager::GetMusicAudioClip(const std::string& song) {
  if (!_rc) return nullptr;
  auto it = _rc->musics.find(song);
  return it == _rc->musics.end() ? nullptr : it->second;
}

void SoundManager::PlayMusic(const std::string& song, float volume) {
  if (!CanMusic()) return;
  if (!_audioSourceMusics) {
    engine::GameObject* obj = world()->CreateGameObject("AudioSourceMusics", gameObject());
    if (!obj) return;
    _audioSourceMusics.Reset(obj->AddComponent<engine::AudioSource>());
    _audioSourceMusics->loop = true;
  }
  auto clip = GetMusicAudioClip(song);
  // The emitter's clip and volume are untouched up to here, so an unknown name leaves the current
  // track as it was.
  if (!clip) {
    Log::Error("[SOUNDMANAGER] MUSIC NOT FOUND " + song);
    return;
  }
  _audioSourceMusics->set_clip(clip);
  _audioSourceMusics->set_volume(volume);
  _audioSourceMusics->Play();
}

void SoundManager::PauseMusic() {
  if (_audioSourceMusics) _audioSourceMusics->Pause();
}
void SoundManager::UnPauseMusic() {
  // CanMusic is asked again so that resuming cannot bring back music switched off during the
  // pause.
  if (_audioSourceMusics && CanMusic()) _audioSourceMusics->UnPause();
}
void SoundManager::StopMusic() {
  if (_audioSourceMusics) _audioSourceMusics->set_clip(nullptr);
}
// Brings an existing music emitter in line with the player's stored switch, keeping its track; a
// missing data manager pauses it. Before the first PlayMusic there is no emitter and nothing
// happens.
void SoundManager::CheckStartStopMusic() {
  if (!_audioSourceMusics) return;
  if (soundStore() && soundStore()->GetSoundMusic())
    _audioSourceMusics->UnPause();
  else
    _audioSourceMusics->Pause();
}

}  // namespace Brannoc::Quillkit
