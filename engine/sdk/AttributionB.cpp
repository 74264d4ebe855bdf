/*
 * Simulates an attribution service whose calls are journaled first and then gated by Ready, which
 * needs a successful GetInstance. Deep link requests made before Connect wait in a queue that
 * Connect drains; later ones are scheduled directly, and both end in DeliverDeepLink. Ad revenue
 * arrives separately, through a handler added to the mediation service's event.
 */
#include "engine/sdk/AttributionB.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/DeviceInfo.h"
#include "engine/sdk/SdkContext.h"

namespace engine {

AttributionB::AttributionB(SdkContext& ctx, AdMediation& ads, DeviceInfo& device)
    : ctx_(ctx), ads_(ads), device_(device), journal_("attribution-b", [&ctx] { return ctx.Now(); }) {
  journal_.OpenIn(ctx.dataDir());
}

AttributionB* AttributionB::GetInstance(const std::string& apiKey) {
  journal_.Call("GetInstance", {{"apiKey", MaskSecret(apiKey)}});
  if (instance_) {
    if (apiKey != apiKey_) Log::Warning("attribution: GetInstance with another API key; the first instance is kept");
    return this;
  }
  // An empty key leaves instance_ false, so a later call with a real key can still succeed. Once
  // the instance exists, even an empty key gets it back.
  if (apiKey.empty()) {
    Log::Info("attribution: GetInstance without an API key; no instance");
    return nullptr;
  }
  instance_ = true;
  apiKey_ = apiKey;
  return this;
}

bool AttributionB::Ready(const char* call) {
  if (instance_) return true;
  Log::Warning(std::string("attribution: ") + call + " before GetInstance; ignored");
  return false;
}

void AttributionB::SetCustomerUserId(const std::string& userId) {
  journal_.Call("SetCustomerUserId", {{"userId", userId}});
  if (!Ready("SetCustomerUserId")) return;
  customerUserId_ = userId;
}

void AttributionB::Connect() {
  journal_.Call("Connect", {{"alreadyConnected", connected_}});
  if (!Ready("Connect") || connected_) return;
  connected_ = true;
  // Moving the queue out and clearing it means each waiting request is scheduled once, with its
  // delay counted from this point.
  auto pending = std::move(pendingDeepLinks_);
  pendingDeepLinks_.clear();
  for (auto& p : pending) DeliverDeepLink(std::move(p.callback), std::move(p.owner));
}

void AttributionB::RequestDeferredDeepLink(DeepLinkCallback callback, const Object* owner) {
  journal_.Call("RequestDeferredDeepLink", {{"connected", connected_}});
  if (!Ready("RequestDeferredDeepLink")) return;
  // The life token is held instead of the owner pointer because the request may outlast the owner,
  // and the token can still be asked whether it is alive. A null token means there is no owner to
  // check.
  std::shared_ptr<LifeToken> token = owner ? owner->Token() : nullptr;
  if (!connected_) {
    pendingDeepLinks_.push_back({std::move(callback), std::move(token)});
    return;
  }
  DeliverDeepLink(std::move(callback), std::move(token));
}

void AttributionB::DeliverDeepLink(DeepLinkCallback callback, std::shared_ptr<LifeToken> owner) {
  ctx_.PostAfter(ctx_.config.loadLatency, [this, callback, owner] {
    // Checked when the delay ends, before the journal entry, so a request whose owner died leaves
    // no callback record.
    if (owner && !owner->alive) return;
    std::map<std::string, std::string> data;
    // The offline flag is read at delivery, so a change made during the delay decides whether the
    // map is filled.
    if (!ctx_.config.offline) {
      data["ad_network"] = "organic";
      data["advertising_id"] = device_.advertisingIdentifier();
      data["is_first_session"] = device_.IsFirstRun() ? "true" : "false";
    }
    SdkArgs args = SdkArgs::object();
    for (const auto& [k, v] : data) args[k] = v;
    journal_.Callback("onDeferredDeepLink", args);
    if (callback) callback(data);
  });
}

void AttributionB::SubscribeToAdRevenue() {
  journal_.Call("SubscribeToAdRevenue", {{"alreadySubscribed", subscribed_}});
  if (!Ready("SubscribeToAdRevenue") || subscribed_) return;
  subscribed_ = true;
  // The subscribed_ guard keeps this to one handler; a second would count and journal every
  // impression twice. The handler captures this, so the object must outlive the event's use of it.
  ads_.onAnyRevenuePaid.Add([this](const AdInfo& info) {
    ++forwarded_;
    journal_.Callback("AdRevenue", info.ToArgs());
  });
}

void AttributionB::SendEvent(const std::string& name) {
  // Worked out before journaling so the entry carries the outcome. An opted-out but connected
  // instance records false and drops the event without a warning, since Ready tests only for the
  // instance.
  bool sent = instance_ && connected_ && optedIn_;
  journal_.Call("SendEvent", {{"name", name}, {"sent", sent}});
  if (!Ready("SendEvent")) return;
  if (sent) sent_.Add(name);
}

void AttributionB::OptIn() {
  journal_.Call("OptIn");
  if (Ready("OptIn")) optedIn_ = true;
}

void AttributionB::OptOut() {
  journal_.Call("OptOut");
  if (Ready("OptOut")) optedIn_ = false;
}

}  // namespace engine
