#pragma once
// PushNotificationManager: notification entry points (nothing to do on this platform).
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class PushNotificationManager : public BaseManager {
 public:

};

}  // namespace Brannoc::Quillkit
