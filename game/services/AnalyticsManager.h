#pragma once
// AnalyticsManager: the analytics session sent to the services backend.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class AnalyticsManager : public BaseManager {
 public:
  void OnGameStarted(int level);
  void OnGameFinished(bool win, float score);
};

}  // namespace Brannoc::Quillkit
