/*
 * Builds backend addresses, sends requests through the engine's HTTP client and hands the results
 * back. An address starts from the base that DEV_MODE selects, and GetUrl adds the identifying
 * query. SendGet and SendPost put a call that has a completion into _requests, and OnUpdate later
 * takes finished ones out one at a time; SendPostReply bypasses that queue. The development base
 * and DEV_MODE are shared by the whole process, and SetBackendOverride sets both together.
 */
#include "game/services/RequestManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/sdk/Sdk.h"
#include "game/services/ABTestingManager.h"
#include "game/services/BNConfig.h"
#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"

namespace Brannoc::Quillkit {

namespace {
const char* const kDefaultDevBase = "http://127.0.0.1:8731/v";
// The function-local static is built on first use, so the base is ready even when asked for during
// static initialisation.
std::string& devBase() {
  static std::string base = kDefaultDevBase;
  return base;
}

// "[<request class>][ERROR] <address> <error text>".
void LogFailure(const engine::HttpCall& call) {
  RequestManager::DebugLog("[HttpCall][ERROR] " + call.url() + " " + call.error());
}

}  // namespace

bool RequestManager::DEV_MODE = false;

std::string RequestManager::URL_PROD() {
  BNConfig* c = BaseManager::servicesConfig();
  return c ? c->UrlProd : std::string();
}

std::string RequestManager::URL_DEV() { return devBase(); }

void RequestManager::SetBackendOverride(const std::string& baseUrl) {
  if (baseUrl.empty()) {
    devBase() = kDefaultDevBase;
    DEV_MODE = false;
    return;
  }
  // A base that already ends in "/v" is kept. Otherwise one trailing slash is dropped before "/v"
  // is added, so "host/api/" and "host/api" both become "host/api/v".
  std::string base = baseUrl;
  if (base.size() < 2 || base.compare(base.size() - 2, 2, "/v") != 0) {
    if (!base.empty() && base.back() == '/') base.pop_back();
    base += "/v";
  }
  devBase() = base;
  DEV_MODE = true;
}

std::string RequestManager::GetUrlEmptyStatic(const std::string& path, bool prod) {
  // prod wins over DEV_MODE. The version is joined straight onto the base, which is why a base
  // must end in "/v": with VERSION 6 and path "x" the address ends in "/v6/x".
  std::string base = DEV_MODE && !prod ? URL_DEV() : URL_PROD();
  return base + std::to_string(VERSION) + "/" + path;
}

std::string RequestManager::GetUrlEmpty(const std::string& path) const { return GetUrlEmptyStatic(path, false); }

std::string RequestManager::GetUrl(const std::string& path, const std::string& gets) const {
  std::string url = GetUrlEmpty(path);
  // Each pair brings its own "&", so the query opens with "?&"; gets is appended as it is and must
  // start with "&" too.
  url += "?";
  url += "&game_key=" + EscapeValue(GetGameKey());
  url += "&game_version=" + EscapeValue(GetGameVersion());
  url += "&game_ab_testing=" + EscapeValue(GetGameAbTesting());
  url += "&device_platform=" + std::to_string(GetDevicePlatform());
  url += "&device_key=" + EscapeValue(GetDeviceKey());
  url += "&device_advertising_id=" + EscapeValue(GetDeviceAdvertisingId());
  url += gets;
  return url;
}

std::string RequestManager::EscapeValue(const std::string& value) {
  static const char* const hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // unsigned char keeps bytes above 127 positive, so both halves index hex within 0 to 15: a space
  // (0x20) becomes %20, and the UTF-8 pair C3 A9 becomes %C3%A9.
  for (unsigned char c : value) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                 c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string RequestManager::GetGameKey() {
  BNConfig* c = BaseManager::servicesConfig();
  return c ? c->gameBnId : std::string();
}

std::string RequestManager::GetGameVersion() { return engine::Sdk::Get().device.app.version; }

std::string RequestManager::GetGameAbTesting() {
  BNManager* root = bnManager();
  ABTestingManager* ab = root ? root->abTestingManager() : nullptr;
  return ab ? ab->GetPlayerSample() : std::string();
}

std::string RequestManager::GetDeviceKey() {
  BNConfig* c = BaseManager::servicesConfig();
  return c ? c->deviceKey() : engine::Sdk::Get().device.deviceUniqueIdentifier();
}

std::string RequestManager::GetAdvertisingId() {
  BNManager* root = bnManager();
  BNDataManager* data = root ? root->dataManager() : nullptr;
  return data ? data->GetAdvertisingId() : std::string();
}

void RequestManager::DebugLog(const std::string& message) {
  if ((BNManager::ActiveLogs() & BNLogCategories::Request) != 0) engine::Log::Info("[Quillkit - Request]" + message);
}

void RequestManager::OnCreate() {
  BaseManager::OnCreate();
  engine::Ref<RequestManager> self(this);
  // An empty identifier is ignored, which leaves the stored one in place. Addresses built before
  // the answer arrives carry whatever the data manager holds.
  engine::Sdk::Get().device.RequestAdvertisingIdentifier(
      [self](const std::string& id, bool, const std::string&) {
        if (!self || id.empty()) return;
        BNManager* root = bnManager();
        if (BNDataManager* data = root ? root->dataManager() : nullptr) data->SetAdvertisingId(id);
      },
      this);
}

void RequestManager::SendGet(const std::string& uri, OnComplete action) {
  auto call = world()->System<engine::Http>().Get(uri);
  // A call without a completion is not tracked, so OnUpdate neither reports nor logs its outcome.
  if (action) _requests.push_back({std::move(call), std::move(action)});
  DebugLog("[GET] " + uri);
}

void RequestManager::SendPost(const std::string& uri, const std::string& data, OnComplete action) {
  auto call = world()->System<engine::Http>().Post(uri, data, {{"Content-Type", "application/json"}});
  if (action) _requests.push_back({std::move(call), std::move(action)});
  DebugLog("[POST] " + uri + " = " + data);
}

void RequestManager::SendPostReply(engine::World& world, const std::string& uri, const std::string& data,
                                   OnReply reply) {
  DebugLog("[POST] " + uri + " = " + data);
  world.System<engine::Http>().Post(uri, data, {{"Content-Type", "application/json"}},
                                    [reply = std::move(reply)](const engine::HttpCall& call) {
                                      if (!call.ok()) LogFailure(call);
                                      if (reply) reply(call);
                                    });
}

void RequestManager::OnUpdate() {
  for (auto it = _requests.begin(); it != _requests.end(); ++it) {
    if (!it->call->done()) continue;
    // The record is moved out and erased before its completion runs, because the completion may
    // send again and grow _requests, which would invalidate the iterator. done keeps the call
    // alive for the reference below.
    Tracked done = std::move(*it);
    _requests.erase(it);
    const engine::HttpCall& call = *done.call;
    if (call.networkError() || call.status() >= 400) {
      LogFailure(call);
      done.action(std::nullopt);
    } else {
      done.action(call.body());
    }
    // With A pending and B and C finished, this frame runs B. The next frame starts again at the
    // front, so A goes before C if it has finished by then.
    return;
  }
}

}  // namespace Brannoc::Quillkit
