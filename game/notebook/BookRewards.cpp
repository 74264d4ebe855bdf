/*
 * Rewarded-ad requests go to the ads manager, which is looked up afresh on each call, so nothing
 * is cached here.
 */
#include "game/notebook/BookRewards.h"

#include "engine/core/Log.h"
#include "game/services/AdsManager.h"
#include "game/services/BNManager.h"

namespace Brannoc {

namespace {
// Null while there is no services root, so callers test the result before using it.
Quillkit::AdsManager* Ads() {
  Quillkit::BNManager* root = Quillkit::BNManager::instance.get();
  return root ? root->adsManager() : nullptr;
}
}  // namespace

void ShowRewardedAd(std::function<void(bool)> done, const std::string& reward) {
  if (Quillkit::AdsManager* ads = Ads()) {
    ads->ShowRewarded(std::move(done), reward);
    // The callback has been moved into the manager, so this path must leave before the fallback
    // below reads it.
    return;
  }
  engine::Log::Warning("Book: no ads manager for a rewarded action; treated as no ad ready");
  if (done) done(false);
}

bool IsRewardedAdReady() {
  Quillkit::AdsManager* ads = Ads();
  return ads && ads->IsRewardBasedVideo();
}

}  // namespace Brannoc
