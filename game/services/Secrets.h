#pragma once
// Service secrets are configuration, never built in: they are read from the environment of the
// running game (empty when unset) and never written to logs or journals in clear text.
//
// The keys the services use:
//   DEADLINE_ADS_SDK_KEY           the ad mediation service's SDK key (AdsManager)
//   DEADLINE_ATTRIBUTION_API_KEY   the second attribution service's API key (TenjinManager)
// Without them the simulated services run keyless: nothing is refused, only the journals show
// empty keys. KeysNotice() is the one line a front end prints about that.
#include <string>
#include <vector>

namespace Brannoc::Quillkit::Secrets {

// The value of environment variable `name`, or "" when it is not set.
std::string Get(const char* name);
// "****abcd": only the last four characters, for log lines.
std::string Masked(const std::string& secret);

// The environment variables of the services' keys, in the order above.
const std::vector<std::string>& KeyNames();
// Those of KeyNames() that are not set (or empty), in the same order.
std::vector<std::string> MissingKeys();
// One informational line naming the missing keys, or "" when every key is set.
std::string KeysNotice();

}  // namespace Brannoc::Quillkit::Secrets
