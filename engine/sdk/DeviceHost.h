#pragma once
// DeviceHost: the real device behind the device services (Sdk.h). A front end that runs on a
// real device (the browser page) installs one with Sdk::SetDeviceHost; without one (native,
// headless, tests) every service keeps its simulated behaviour exactly.
//
// Every call is made on the main thread, from inside the service call that needs it, and must
// return at once (no waiting on the device). A host never calls back into the Sdk.
//
// What each service asks of an installed host:
//   NetworkReachability::IsReachable  the config's `offline` flag forces offline; otherwise
//                                     IsReachable(). Asked on every query (the game polls it).
//   UrlOpener::Open                   only addresses that pass UrlOpener::IsWebAddress (http and
//                                     https with a host) reach OpenAddress; Open returns its
//                                     answer.
//   Haptics::Play                     Vibrate(HapticPattern(preset)) (table in Haptics.h).
//   DeviceInfo::language/languageCode a device_language in the config wins; otherwise
//                                     Language() mapped by MatchLanguageTag (Languages.h).
//   DeviceInfo advertising identifier AdvertisingIdentifier() when its id is not empty;
//                                     otherwise the simulated id, tracking enabled.
//   RatingPrompt                      HasStoreReview() true: Show puts up the device's own
//                                     review dialog (ShowStoreReview) in the place of the
//                                     in-game popup. false: the in-game popup comes up as
//                                     without a host, and its rate action (RatingPrompt::Rate)
//                                     opens the store address with OpenAddress.
#include <string>
#include <vector>

namespace engine {

class DeviceHost {
 public:
  virtual ~DeviceHost() = default;

  // Whether the device believes it has a network connection now. A true answer does not
  // promise that a given server answers; false means requests would certainly fail.
  virtual bool IsReachable() = 0;

  // Opens `url` outside the game (the device's browser, a new tab of the page's browser).
  // `url` is always an http or https address with a host (the caller checked it). Returns
  // whether the device opened it: false when it refused (a blocked pop-up, no browser).
  virtual bool OpenAddress(const std::string& url) = 0;

  // Vibrates with `pattern`: milliseconds, alternately on and off, starting with on
  // ({15} is one 15 ms pulse; {15, 80, 25} two pulses 80 ms apart). Every value is > 0 and
  // the pattern is not empty. A vibration still going is replaced. Returns whether the device
  // took it (false: no vibration motor, or the device refused).
  virtual bool Vibrate(const std::vector<int>& pattern) = 0;

  // The device's preferred language as a BCP 47 tag ("fr-CA", "zh-Hant-TW", "en"), or "" when
  // the device tells none.
  virtual std::string Language() = 0;

  struct AdvertisingId {
    std::string id;                // a UUID in lower case ("1b4e28ba-2fa1-41d2-883f-0016d3cca427"), or ""
    bool trackingEnabled = false;  // whether the player allows the id to follow them
  };
  // The device's advertising identifier, or an empty id when the device gives none. The same
  // for the whole install (it changes only when the player resets it).
  virtual AdvertisingId AdvertisingIdentifier() = 0;

  // Whether the device shows its own store review dialog (ShowStoreReview). The answer must not
  // change while the host is installed.
  virtual bool HasStoreReview() = 0;
  // Asks the device to show its review dialog; the device decides whether it actually does and
  // tells nothing back. Called only when HasStoreReview() is true.
  virtual void ShowStoreReview() = 0;
};

}  // namespace engine
