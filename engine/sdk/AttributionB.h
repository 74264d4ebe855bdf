#pragma once
// AttributionB: the simulated API-key attribution service (Sdk::Get().attributionB).
//
// GetInstance(apiKey) makes the service's instance (a non-empty key is required; nullptr and a
// warning otherwise) and returns it; later calls return the same instance whatever key they
// pass (a different key is logged). Every other call before GetInstance is logged and ignored.
// - SetCustomerUserId(id), Connect(): recorded; Connect starts the session.
// - RequestDeferredDeepLink(callback): callback(data) `load latency` real seconds after the
//   request or after Connect, whichever is later; data holds "ad_network" ("organic"),
//   "advertising_id" and "is_first_session" ("true"/"false"); offline the map is empty.
// - SubscribeToAdRevenue(): from then on every paid ad impression of the ad mediation service
//   is forwarded (journaled as "AdRevenue"); subscribing again changes nothing.
// - SendEvent(name): journaled with "sent": false while opted out or not connected.
// - OptIn() / OptOut(): opted in by default.
// The API key is masked in the journal.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/sdk/SdkJournal.h"

namespace engine {

class AdMediation;
class DeviceInfo;
class Object;
class SdkContext;

class AttributionB {
 public:
  using DeepLinkCallback = std::function<void(const std::map<std::string, std::string>& data)>;

  AttributionB(SdkContext& ctx, AdMediation& ads, DeviceInfo& device);

  AttributionB* GetInstance(const std::string& apiKey);
  bool HasInstance() const { return instance_; }
  void SetCustomerUserId(const std::string& userId);
  void Connect();
  void RequestDeferredDeepLink(DeepLinkCallback callback, const Object* owner = nullptr);
  void SubscribeToAdRevenue();
  void SendEvent(const std::string& name);
  void OptIn();
  void OptOut();

  bool IsConnected() const { return connected_; }
  bool IsOptedIn() const { return optedIn_; }
  const std::string& customerUserId() const { return customerUserId_; }
  // The most recent events that were sent (not dropped; the last kSdkJournalWindow), in order.
  const LogWindow<std::string>& sentEvents() const { return sent_; }
  int forwardedRevenues() const { return forwarded_; }

  SdkJournal& journal() { return journal_; }

 private:
  bool Ready(const char* call);
  // `owner` null: no owner; otherwise the callback is dropped once the owner is dead.
  void DeliverDeepLink(DeepLinkCallback callback, std::shared_ptr<LifeToken> owner);

  SdkContext& ctx_;
  AdMediation& ads_;
  DeviceInfo& device_;
  SdkJournal journal_;
  bool instance_ = false;
  std::string apiKey_;
  std::string customerUserId_;
  bool connected_ = false;
  bool optedIn_ = true;
  bool subscribed_ = false;
  int forwarded_ = 0;
  LogWindow<std::string> sent_{kSdkJournalWindow};
  struct PendingDeepLink {
    DeepLinkCallback callback;
    std::shared_ptr<LifeToken> owner;
  };
  std::vector<PendingDeepLink> pendingDeepLinks_;
};

}  // namespace engine
