/*
 * Builds the promotion requests and turns the reply to the first of them into an AdJson. The
 * record held by the Ads box is read each time an address is built, so display and click requests
 * report whatever the box holds at that moment. Sending depends on the root's RequestManager;
 * without one, no request goes out.
 */
#include "game/services/UtilsAds.h"

#include <limits>
#include <utility>

#include "engine/assets/ContentJson.h"
#include "game/services/Ads.h"
#include "game/services/BNConfig.h"
#include "game/services/BNManager.h"
#include "game/services/RequestManager.h"

namespace Brannoc::Quillkit {

namespace {
bool readText(const engine::Json& data, const char* key, std::string& out) {
  auto it = data.find(key);
  if (it == data.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// Refuses what int64_t cannot hold exactly: 5.0 is a float, and 9223372036854775808 is one above
// the maximum and would otherwise wrap to a negative id. On failure `out` keeps its value.
bool readInt(const engine::Json& data, const char* key, int64_t& out) {
  auto it = data.find(key);
  if (it == data.end() || !it->is_number_integer()) return false;
  if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return false;
  out = it->get<int64_t>();
  return true;
}

RequestManager* requests() {
  BNManager* root = BaseManager::bnManager();
  return root ? root->requestManager() : nullptr;
}
}  // namespace

std::optional<AdJson> AdJson::FromReply(const std::string& body) {
  engine::Json reply;
  std::string error;
  if (!engine::ParseJsonText(body, reply, error) || !reply.is_object()) return std::nullopt;
  auto data = reply.find("data");
  if (data == reply.end() || !data->is_object()) return std::nullopt;
  AdJson ad;
  // The first bad member ends the chain, and the partly filled record is discarded, so callers get
  // a complete record or none. Empty strings and negative ids pass, since only presence, type and
  // integer range are checked.
  if (!readText(*data, "game_key", ad.game_key) || !readInt(*data, "game_id", ad.game_id) ||
      !readInt(*data, "video_id", ad.video_id) || !readInt(*data, "device_id", ad.device_id) ||
      !readText(*data, "link", ad.link) || !readText(*data, "video", ad.video) || !readText(*data, "name", ad.name))
    return std::nullopt;
  return ad;
}

std::string UtilsAds::GetUrl(const std::string& action) const {
  std::string gets;
  Ads* box = crossPromo();
  if (box && box->ad()) {
    const AdJson& ad = *box->ad();
    // Each pair starts with "&" because this text is passed on as an addition to a query; without
    // a record it stays empty.
    gets = "&ads_game_key=" + RequestManager::EscapeValue(ad.game_key) +
           "&ads_game_id=" + RequestManager::EscapeValue(std::to_string(ad.game_id)) +
           "&ads_device_id=" + RequestManager::EscapeValue(std::to_string(ad.device_id)) +
           "&ads_video_id=" + RequestManager::EscapeValue(std::to_string(ad.video_id));
  }
  RequestManager* r = requests();
  if (r) return r->GetUrl("ads/" + action, gets);
  return RequestManager::GetUrlEmptyStatic("ads/" + action, false) + "?" + gets;
}

void UtilsAds::RequestAd(OnAd action) {
  BNManager* root = bnManager();
  if (!root || !root->bnConfig || root->bnConfig->gameBnId.empty()) return;
  RequestManager* r = requests();
  if (!r) {
    engine::Log::Warning("[Ads] no request manager: the promotion is not requested");
    return;
  }
  // The callback owns the moved action and captures nothing of this object, so a late reply does
  // not depend on this manager still existing. An empty action still sends the request but drops
  // the reply.
  r->SendGet(GetUrl("request"), [action = std::move(action)](const std::optional<std::string>& body) {
    if (!action) return;
    action(body ? AdJson::FromReply(*body) : std::nullopt);
  });
}

void UtilsAds::DisplayAd() {
  if (RequestManager* r = requests()) r->SendGet(GetUrl("display"));
}

void UtilsAds::ClickAd() {
  if (RequestManager* r = requests()) r->SendGet(GetUrl("click"));
}

}  // namespace Brannoc::Quillkit
