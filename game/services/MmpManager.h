#pragma once
// Attribution: MmpManager keeps the attribution back ends the configuration activates (Adjust,
// then Tenjin), starts them together (Init, called by the ads manager at its creation), raises
// OnMmpsInit once they are started, and fans every named event out to them in list order.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class MmpBaseManager : public BaseManager {
 public:
  virtual void Init() {}
  virtual void SendEvent(const std::string&) {}
  virtual void SetConsent(bool) {}
};

class AdjustManager : public MmpBaseManager {
 public:
  void Init() override;
};

// The deferred deep-link data the analytics session carries.
struct TenjinData {
  bool is_init = false;
  std::string advertising_id, ad_network, campaign_id, campaign_name, site_id, referrer, deferred_deeplink_url;
  bool clicked_tenjin_link = false;
  bool is_first_session = false;
};

class TenjinManager : public MmpBaseManager {
 public:
  // The attribution API key (32 upper-case letters and digits), from the environment variable
  // DEADLINE_ATTRIBUTION_API_KEY.
  static std::string API_KEY();

  TenjinData tenjinData;

  void Init() override;
  void SendEvent(const std::string& eventName) override;
  void SetConsent(bool consent) override;
  int GetInters();
  int GetRewards();
  void DeferredDeeplinkCallback(const std::map<std::string, std::string>& data);
  bool started() const { return _tenjin; }

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  bool _tenjin = false;
};

class MmpManager : public BaseManager {
 public:
  engine::Event<> OnMmpsInit;
  engine::Ref<AdjustManager> adjustManager;
  engine::Ref<TenjinManager> tenjinManager;

  // Starts the active back ends and raises OnMmpsInit; later calls do nothing.
  void Init();
  bool initialized() const { return _initialized; }
  void SendEvent(const std::string& eventName);
  void SetConsent(bool consent);
  const std::vector<engine::Ref<MmpBaseManager>>& mmps() const { return _mmps; }

 protected:
  void OnCreate() override;

 private:
  std::vector<engine::Ref<MmpBaseManager>> _mmps;
  bool _initialized = false;
};

}  // namespace Brannoc::Quillkit
