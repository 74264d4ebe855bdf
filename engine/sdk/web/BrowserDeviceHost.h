#pragma once
// The device host of the browser page (DeviceHost.h), for the web front end to install:
//   world.System<Sdk>().SetDeviceHost(MakeBrowserDeviceHost());
// What the browser gives each service (web/device.js):
// - Reachability: navigator.onLine, read at every query (a browser without it counts as online).
// - OpenAddress: a new tab or window (window.open with target "_blank"); the opened page gets
//   no handle on the game's page (its opener is cut at once). False when the browser blocked
//   the pop-up (browsers allow one only shortly after a tap) or has no window to open.
// - Vibrate: navigator.vibrate with the pattern; false, and nothing else, in a browser without
//   it (Safari) or when it refuses (no tap on the page yet).
// - Language: navigator.languages[0], else navigator.language, else "".
// - Advertising identifier: browsers expose none, so the page makes its own: a random
//   version-4 UUID, made once and kept in the page's local storage under the key
//   "deadline:advertising-id" (a stored value that is not such a UUID is replaced). It is
//   therefore an id of this install of the page (cleared with the site's data), never shared
//   with other sites or apps, and it is reported with tracking disabled. When the browser
//   refuses the page any storage the id lasts for the session only. The id is read once per
//   host and kept.
// - Store review: a browser has no store review dialog (HasStoreReview() is false), so the
//   in-game rating popup comes up and its rate action opens the store page.
#include <memory>

#include "engine/sdk/DeviceHost.h"

namespace engine {

std::unique_ptr<DeviceHost> MakeBrowserDeviceHost();

}  // namespace engine
