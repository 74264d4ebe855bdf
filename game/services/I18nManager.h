#pragma once
// I18nManager: the interface language and its translation tables.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class I18nManager : public BaseManager {
 public:

};

}  // namespace Brannoc::Quillkit
