#pragma once
// BNSingleton<T>: a BNBehaviour of which only one may live at a time. A second instance created
// while the first is alive destroys its own whole object in its creation hook; ResetInstance
// empties the slot so the next instance created becomes Instance.
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

template <class T>
class BNSingleton : public BNBehaviour {
 public:
  static T* Instance() { return instance_.get(); }
  static void ResetInstance() { instance_.Reset(); }

 protected:
  void OnCreate() override {
    BNBehaviour::OnCreate();
    if (instance_) {
      engine::Destroy(gameObject());
      return;
    }
    instance_.Reset(static_cast<T*>(this));
  }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace Brannoc
