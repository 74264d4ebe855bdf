#pragma once
// FirebaseManager: starts the app analytics SDK: at creation it asks the SDK to check (and fix)
// its dependencies; when that completes, analytics collection is turned on.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class FirebaseManager : public BaseManager {
 public:
  bool ready() const { return _ready; }

 protected:
  void OnCreate() override;

 private:
  bool _ready = false;
};

}  // namespace Brannoc::Quillkit
