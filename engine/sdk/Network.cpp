/*
 * Answers whether the network is reachable from the config's offline flag first, then the device
 * host, and journals each request to set the flag.
 */
#include "engine/sdk/Network.h"

#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkContext.h"

namespace engine {

NetworkReachability::NetworkReachability(SdkContext& ctx)
    : ctx_(ctx), journal_("network", [&ctx] { return ctx.Now(); }) {
  journal_.OpenIn(ctx.dataDir());
}

bool NetworkReachability::IsReachable() const {
  if (ctx_.config.offline) return false;
  DeviceHost* host = ctx_.host();
  return host ? host->IsReachable() : true;
}

void NetworkReachability::SetOffline(bool offline) {
  // Journaled before the assignment, since "changed" compares the new value with the old.
  journal_.Call("SetOffline", {{"offline", offline}, {"changed", offline != ctx_.config.offline}});
  ctx_.config.offline = offline;
}

namespace Network {
bool IsReachable() { return Sdk::Get().network.IsReachable(); }
}  // namespace Network

}  // namespace engine
