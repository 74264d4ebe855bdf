#pragma once
// RequestManager: the services layer's HTTP client towards the games backend. It builds the
// backend's addresses (base address + "v" + VERSION + "/" + path, plus the query that names the
// game, its version, the player's A/B sample, the platform and the device), sends GET and JSON
// POST requests through the engine's HTTP client without blocking, and hands each reply to its
// caller's completion on the main loop: at most one completion per frame, in sending order
// among the finished requests. At start it asks the platform for the advertising identifier and
// stores it.
//
// Every query value is percent-encoded (EscapeValue); the "&key=" structure stays as it is.
// Callers that pass extra query text in `gets` escape their own values with EscapeValue.
//
// An address that is not an absolute http:// or https:// address (for example with no base
// address configured) is never sent: the engine's client refuses it, so it fails like any
// request that meets a network error.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/services/BaseManager.h"

namespace engine {
class HttpCall;
class World;
}  // namespace engine

namespace Brannoc::Quillkit {

enum class e_Platforms { None = 0, Ios = 1, Android = 2 };

class RequestManager : public BaseManager {
 public:
  // The reply body, or nullopt when the request failed (network error or HTTP error status).
  using OnComplete = std::function<void(const std::optional<std::string>& json)>;
  static constexpr int VERSION = 6;
  // Production base address: the configuration value BNConfig::UrlProd (ends in "/v").
  static std::string URL_PROD();
  // Development base address: "http://127.0.0.1:8731/v" unless overridden.
  static std::string URL_DEV();
  static bool DEV_MODE;
  // Process-wide override used by `--backend URL` (tools) and tests: sets the development base
  // (URL + "/v" when URL does not already end in "/v") and turns DEV_MODE on. Empty restores
  // the embedded development base and turns DEV_MODE off.
  static void SetBackendOverride(const std::string& baseUrl);

  static std::string GetUrlEmptyStatic(const std::string& path, bool prod);
  std::string GetUrlEmpty(const std::string& path) const;
  // GetUrlEmpty(path) + "?" + "&game_key=..." ... "&device_advertising_id=..." + gets.
  std::string GetUrl(const std::string& path, const std::string& gets) const;
  void SendGet(const std::string& uri, OnComplete action = {});
  void SendPost(const std::string& uri, const std::string& data, OnComplete action = {});
  // Like SendPost, but `reply` receives the finished record itself (status, error text, body),
  // straight from the engine's client as soon as the transfer ends, outside the one-per-frame
  // walk: also during the settlement at quit, when no frame runs any more. For posts whose
  // outcome must be known even at quit (the analytics session). Failures are logged as usual.
  using OnReply = std::function<void(const engine::HttpCall& call)>;
  static void SendPostReply(engine::World& world, const std::string& uri, const std::string& data, OnReply reply);
  // Percent-encodes one query value: letters, digits and "-._~" unchanged, every other byte %XX.
  static std::string EscapeValue(const std::string& value);

  // The query values.
  static std::string GetGameKey();
  static std::string GetGameVersion();
  static std::string GetGameAbTesting();
  static int GetPlatform() { return static_cast<int>(e_Platforms::Android); }
  static int GetDevicePlatform() { return GetPlatform(); }
  static std::string GetDeviceKey();
  static std::string GetAdvertisingId();
  static std::string GetDeviceAdvertisingId() { return GetAdvertisingId(); }

  // Writes "[Quillkit - Request]" + message when request logging (activeLogs flag 2) is on.
  static void DebugLog(const std::string& message);

  // Tracked requests whose completion has not run yet.
  size_t PendingCount() const { return _requests.size(); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  struct Tracked {
    std::shared_ptr<const engine::HttpCall> call;
    OnComplete action;
  };
  std::vector<Tracked> _requests;  // in insertion order
};

}  // namespace Brannoc::Quillkit
