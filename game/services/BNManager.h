#pragma once
// BNManager: the services root. It finds its managers among its child objects at creation and
// forwards the game's level start and end.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class SoundManager;

class BNManager : public BaseManager {
 public:
  static engine::Ref<BNManager> instance;
  engine::Ref<SoundManager> soundManager;

  void OnGameStarted(int level);
  void OnGameFinished(bool levelComplete, float score);

  // The active diagnostic log categories of the services configuration (0 without one).
  static int ActiveLogs();
};

}  // namespace Brannoc::Quillkit
