// The browser's device host (BrowserDeviceHost.h); each answer comes from web/device.js.
#include "engine/sdk/web/BrowserDeviceHost.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"

extern "C" {
int deadline_device_online();
int deadline_device_open(const char* url);
int deadline_device_vibrate(const int* pattern, int count);
char* deadline_device_language();
// The returned text is released by Take; a non-zero `stored` means the page could keep the id in
// local storage.
char* deadline_device_advertising_id(const char* key, int* stored);
}

namespace engine {
namespace {

constexpr const char* kAdvertisingIdKey = "deadline:advertising-id";

// Takes a text the script allocated (nullptr: none) and frees it.
std::string Take(char* text) {
  // No text becomes an empty string, which is how Language reports that the browser named none.
  if (!text) return {};
  std::string s(text);
  std::free(text);
  return s;
}

class BrowserDeviceHost final : public DeviceHost {
 public:
  bool IsReachable() override { return deadline_device_online() != 0; }

  bool OpenAddress(const std::string& url) override { return deadline_device_open(url.c_str()) != 0; }

  bool Vibrate(const std::vector<int>& pattern) override {
    // An empty pattern counts as not vibrated and never reaches the script.
    if (pattern.empty()) return false;
    return deadline_device_vibrate(pattern.data(), static_cast<int>(pattern.size())) != 0;
  }

  std::string Language() override { return Take(deadline_device_language()); }

  AdvertisingId AdvertisingIdentifier() override {
    // The script is asked only while no id is held, so later calls return the same id even when
    // the browser stores nothing, and the notice below is not repeated.
    if (advertisingId_.empty()) {
      // Starting at 0 means an id counts as unsaved unless the script says otherwise.
      int stored = 0;
      advertisingId_ = Take(deadline_device_advertising_id(kAdvertisingIdKey, &stored));
      if (!stored)
        Log::Info("device: the browser keeps no local storage for the page; the advertising id lasts this session");
    }
    return {advertisingId_, false};
  }

  bool HasStoreReview() override { return false; }
  void ShowStoreReview() override {}

 private:
  std::string advertisingId_;
};

}  // namespace

std::unique_ptr<DeviceHost> MakeBrowserDeviceHost() { return std::make_unique<BrowserDeviceHost>(); }

}  // namespace engine
