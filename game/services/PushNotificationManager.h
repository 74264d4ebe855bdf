#pragma once
// PushNotificationManager: a placeholder on the services root's PushNotificationManager object.
// It does nothing: there are no notifications on this platform.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class PushNotificationManager : public BaseManager {
 public:
};

}  // namespace Brannoc::Quillkit
