#pragma once
// BaseManager: base of every services manager. Its creation step locates the services root once
// (scanning the scene's root objects, inactive objects included) and keeps it in a class-wide
// field; quitting skips OnDestroyNotQuitting.
#include "engine/core/Engine.h"

namespace Brannoc::Quillkit {

class Ads;
class BNConfig;
class BNDataManager;
class BNManager;

class BaseManager : public engine::Component {
 public:
  static engine::Ref<BNManager> BNMANAGER;
  static BNManager* bnManager() { return BNMANAGER.get(); }
  static bool IsInit() { return static_cast<bool>(BNMANAGER); }
  // The services' cross-promotion box (none without a root or a box).
  static Ads* crossPromo();
  // The services root's configuration and stored counters and settings (none without a root).
  static BNConfig* servicesConfig();
  static BNDataManager* servicesData();

  bool isQuitting = false;

 protected:
  void OnCreate() override;
  void OnApplicationQuit() override { isQuitting = true; }
  void OnDestroy() override {
    if (!isQuitting) OnDestroyNotQuitting();
  }
  virtual void OnDestroyNotQuitting() {}
};

}  // namespace Brannoc::Quillkit
