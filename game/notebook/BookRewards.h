#pragma once
// The notebook's way to a rewarded ad: asks the services' ads manager for one and passes its
// answer on (true only when an ad was watched to the end). Without a services root or ads
// manager (a bare scene) it logs and answers false at once, as the ads manager does when no
// ad is ready.
#include <functional>
#include <string>

namespace Brannoc {

// `reward` names what the ad earns, for the ad's screen ("Unlock Monster truck").
void ShowRewardedAd(std::function<void(bool)> done, const std::string& reward = "");
// Whether a rewarded ad is ready now (false without an ads manager).
bool IsRewardedAdReady();

}  // namespace Brannoc
