#pragma once
// I18nManager: a placeholder on the services root's I18nManager object. Today it does nothing:
// no translation table is loaded and the interface shows the texts authored in the scene.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class I18nManager : public BaseManager {
 public:
};

}  // namespace Brannoc::Quillkit
