/*
 * Fills the class-wide registry from the creation hook, so components find each other without
 * wiring. Until the five game slots hold live components, each creation in a world searches the
 * scene again; afterwards the hook only refreshes BNMANAGER. A derived class that overrides
 * OnCreate or OnDestroy has to call the base version to keep this behaviour.
 */
#include "game/frame/BNBehaviour.h"

#include "engine/render/Screen.h"
#include "game/frame/Cam.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Player.h"
#include "game/frame/ResourcesManager.h"
#include "game/services/BNManager.h"

namespace Brannoc {

engine::Ref<Game> BNBehaviour::GAME;
engine::Ref<DataManager> BNBehaviour::DATAMANAGER;
engine::Ref<ResourcesManager> BNBehaviour::RESOURCESMANAGER;
engine::Ref<Quillkit::BNManager> BNBehaviour::BNMANAGER;
engine::Ref<Player> BNBehaviour::PLAYER;
engine::Ref<Cam> BNBehaviour::CAM;

Game* BNBehaviour::game() const { return GAME.get(); }
DataManager* BNBehaviour::dataManager() const { return DATAMANAGER.get(); }
ResourcesManager* BNBehaviour::resourcesManager() const { return RESOURCESMANAGER.get(); }
Quillkit::BNManager* BNBehaviour::bnManager() const { return BNMANAGER.get(); }
Player* BNBehaviour::player() const { return PLAYER.get(); }
Cam* BNBehaviour::cam() const { return CAM.get(); }

// BNMANAGER is left out because OnCreate assigns it every time, so a scene without services can
// still complete the set.
bool BNBehaviour::IsInit() { return GAME && DATAMANAGER && RESOURCESMANAGER && PLAYER && CAM; }

namespace {
template <class T>
void fill(engine::Ref<T>& slot, engine::GameObject* root) {
  if (!slot) slot.Reset(root->GetComponentInChildren<T>(true));
}
}  // namespace

void BNBehaviour::OnCreate() {
  BNMANAGER = Quillkit::BNManager::instance;
  if (IsInit()) return;
  engine::World* w = world();
  if (!w) return;
  ++scanCount;
  for (engine::GameObject* root : w->RootObjects()) {
    ++scannedRootCount;
    fill(GAME, root);
    fill(DATAMANAGER, root);
    fill(RESOURCESMANAGER, root);
    fill(PLAYER, root);
    fill(CAM, root);
    if (IsInit()) return;
  }
}

void BNBehaviour::OnApplicationQuit() { isQuitting = true; }

void BNBehaviour::OnDestroy() {
  // isQuitting is set per component, so the quit hook must have run on this one for the clean-up
  // to be skipped.
  if (!isQuitting) OnDestroyNotQuitting();
}

void BNBehaviour::InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme) {
  Invoke(delay, std::move(lambda), unscaleTIme);
}

// A screen 1344 pixels high gives 0.5.
float BNBehaviour::ScreenScaleH() const { return static_cast<float>(engine::Screen::height()) / 2688.0f; }

}  // namespace Brannoc
