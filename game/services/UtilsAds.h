#pragma once
// UtilsAds: the cross-promotion box's requests to the services backend, sent through the
// root's RequestManager. Every request names the record the box holds (when it holds one) in
// its query, each value percent-encoded.
// - RequestAd(action): GET "ads/request" when the game has a backend id (BNConfig::gameBnId);
//   the reply {"data": AdJson} is read defensively: a failed request, a body that is not JSON,
//   a `data` that is not an object, or a member missing or of the wrong type gives action(no
//   record). With an empty gameBnId nothing is requested and `action` never runs.
// - DisplayAd(), ClickAd(): GET "ads/display" / "ads/click", the reply ignored.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

// A promotion record: another game's video and store link.
struct AdJson {
  std::string game_key;
  int64_t game_id = 0;
  int64_t video_id = 0;
  int64_t device_id = 0;
  std::string link;   // store address of the promoted game
  std::string video;  // address of the video
  std::string name;   // name of the promoted game

  // The record of a reply body {"data": {...}}; nullopt when the body is not such a wrapper
  // or a member is missing or of the wrong type.
  static std::optional<AdJson> FromReply(const std::string& body);
};

class UtilsAds : public BaseManager {
 public:
  using OnAd = std::function<void(const std::optional<AdJson>& ad)>;

  // The backend address of "ads/" + action, naming the box's current record when it has one.
  std::string GetUrl(const std::string& action) const;
  void RequestAd(OnAd action);
  void DisplayAd();
  void ClickAd();
};

}  // namespace Brannoc::Quillkit
