#pragma once
// BNBehaviour: base of every game component.
//
// - A class-wide registry of the six objects the whole game talks to (GAME, DATAMANAGER,
//   RESOURCESMANAGER, BNMANAGER, PLAYER, CAM), filled by the creation hook: every creation sets
//   BNMANAGER to the services root's instance, then, unless the five game slots are all filled,
//   scans the scene's root objects in order and fills each empty slot with the first component
//   of its type found in that root and all its descendants (inactive ones included); the scan
//   stops after the root object that completes the set. A slot counts as empty when it holds
//   nothing or a destroyed component; a filled slot is never replaced by a later scan.
// - InvokeCallback: a delayed call, never inside the call itself (even for a delay of 0),
//   dropped when this component's object is destroyed or deactivated, kept when the component
//   is only disabled; game time unless `unscaleTIme`.
// - ScreenScaleH: screen height / 2688 (the portrait reference height).
// - OnDestroyNotQuitting: clean-up that runs on destruction during play, not while quitting.
#include <functional>

#include "engine/core/Engine.h"

namespace Brannoc {

class Game;
class DataManager;
class ResourcesManager;
class Player;
class Cam;
namespace Quillkit {
class BNManager;
}

class BNBehaviour : public engine::Component {
 public:
  static engine::Ref<Game> GAME;
  static engine::Ref<DataManager> DATAMANAGER;
  static engine::Ref<ResourcesManager> RESOURCESMANAGER;
  static engine::Ref<Quillkit::BNManager> BNMANAGER;
  static engine::Ref<Player> PLAYER;
  static engine::Ref<Cam> CAM;

  // Read-only views of the registry.
  Game* game() const;
  DataManager* dataManager() const;
  ResourcesManager* resourcesManager() const;
  Quillkit::BNManager* bnManager() const;
  Player* player() const;
  Cam* cam() const;

  bool isQuitting = false;
  // How many registry scans have run (diagnostics: a complete registry is never rescanned).
  static inline int scanCount = 0;
  // How many root objects those scans searched (a scan stops at the root that completes them).
  static inline int scannedRootCount = 0;

  void InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme = false);
  float ScreenScaleH() const;

 protected:
  void OnCreate() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  virtual void OnDestroyNotQuitting() {}

 private:
  static bool IsInit();
};

// Registers the frame's component types (called from the game's type registration).
void RegisterBNBehaviour();

}  // namespace Brannoc
