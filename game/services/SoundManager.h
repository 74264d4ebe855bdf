#pragma once
// SoundManager: short sound effects by name and one looping music track, gated by the
// configuration switches and the player's stored switches. Each effect name (plus an optional
// key) owns one emitter, created on first use; a request for an emitter within `delta`
// seconds of game time of its previous firing is dropped (the interval does not run out while
// the time scale is 0).
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/frame/AResourcesManager.h"
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

// Loads every clip of "Sounds/Effects" and "Sounds/Musics" once, keyed by asset name.
class SoundResourcesManager : public AResourcesManager {
 public:
  std::map<std::string, std::shared_ptr<engine::AudioClip>> effects;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> musics;

 protected:
  void OnCreate() override;
};

class SoundManager : public BaseManager {
 public:
  struct SoundElement {
    engine::Ref<engine::AudioSource> audioSource;
    double time = 0;
  };
  struct SoundEffectSetup {
    float delta = 0.03f;
    std::string key;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    engine::Ref<engine::GameObject> spacialParent;
    float spacialMaxDistance = 10;
  };

  void PlayEffect(const std::string& song, float volume = 1, const std::string& key = "", float delta = 0.03f);
  void PlayEffect(const std::string& song, float volume, float pitch, const std::string& key = "", float delta = 0.03f);
  void PlayEffect(const std::string& song, float volume, float pitch, bool loop, const std::string& key = "",
                  float delta = 0.03f);
  void PlayEffect(const std::string& song, float volume, float pitch, engine::GameObject* spacialParent,
                  float spacialMaxDistance, bool loop = false, const std::string& key = "", float delta = 0.03f);
  void PlayEffect(const std::string& song, const SoundEffectSetup& setup);

  void PauseEffect(const std::string& song);
  void UnPauseEffect(const std::string& song);
  void StopEffect(const std::string& song);
  engine::AudioSource* GetEffectAudioSource(const std::string& song);
  std::shared_ptr<engine::AudioClip> GetEffectAudioClip(const std::string& song);
  std::shared_ptr<engine::AudioClip> GetMusicAudioClip(const std::string& song);

  bool CanMusic();
  void PlayMusic(const std::string& song, float volume = 0.5f);
  void PauseMusic();
  void UnPauseMusic();
  void StopMusic();
  void CheckStartStopMusic();

  SoundResourcesManager* resources() const { return _rc.get(); }
  int emitterCount() const { return static_cast<int>(_effects.size()); }

 protected:
  void OnCreate() override;

 private:
  bool CanEffect();
  engine::Ref<SoundResourcesManager> _rc;
  std::map<std::string, SoundElement> _effects;
  engine::Ref<engine::AudioSource> _audioSourceMusics;
};

}  // namespace Brannoc::Quillkit
