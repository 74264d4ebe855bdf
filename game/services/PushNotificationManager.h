#pragma once
// PushNotificationManager: the notification service. This platform has none: GetStatus() is
// "" (the analytics session's push_notif_status) and DeleteNotification does nothing.
#include <string>

#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class PushNotificationManager : public BaseManager {
 public:
  std::string GetStatus() const { return ""; }
  void DeleteNotification(const std::string& /*key*/) {}
};

}  // namespace Brannoc::Quillkit
