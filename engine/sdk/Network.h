#pragma once
// Network reachability of the simulated device: reachable unless the config's offline flag is
// set. With a device host installed (DeviceHost.h) the flag still forces offline (tests and the
// no-connection screen rely on it); without it, the host answers. SetOffline changes the flag at run time (the next
// query sees it) and is journaled in <dataDir>/sdk-network.jsonl; queries are not journaled (the game polls them every
// frame).
#include "engine/sdk/SdkJournal.h"

namespace engine {

class SdkContext;

class NetworkReachability {
 public:
  explicit NetworkReachability(SdkContext& ctx);
  bool IsReachable() const;
  void SetOffline(bool offline);

  SdkJournal& journal() { return journal_; }

 private:
  SdkContext& ctx_;
  SdkJournal journal_;
};

// Facade on the current world's Sdk.
namespace Network {
bool IsReachable();
}

}  // namespace engine
