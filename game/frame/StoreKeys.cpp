/*
 * Tests a mode name for collision with a stored key, first by exact, case-sensitive lookup in a
 * fixed set, then by pattern for numbered keys.
 */
#include "game/frame/StoreKeys.h"

#include <set>

namespace Brannoc {

bool IsReservedStoreKey(const std::string& name) {
  static const std::set<std::string> keys = {"PSEUDO",       "LEVEL",       "NUMCHARACTER",   "KILLCOUNT",
                                             "AVATAR",       "PROGRESSION", "ADVERTISING_ID", "IOS_CONSENT_SHOWN",
                                             "VIBRATION",    "SOUNDEFFECT", "SOUNDMUSIC",     "ASHVALE_REVENUE",
                                             "LANGUAGE",     "GDPR_ADS",    "GDPR_ANALYTICS", "INTERSTITIALS_NB",
                                             "REWARDEDS_NB", "TIMESTAMP",   "LEVEL_PLAYED",   "LEVEL_WON"};
  // The bare NUMCHARACTER is caught here, so the pattern below needs at least one character after
  // the 12 of the prefix: NUMCHARACTER7 is reserved, NUMCHARACTER7a is not.
  if (keys.count(name)) return true;
  // NUMCHARACTER followed by digits is a character's unlock flag
  if (name.size() > 12 && name.compare(0, 12, "NUMCHARACTER") == 0 &&
      name.find_first_not_of("0123456789", 12) == std::string::npos)
    return true;
  return false;
}

}  // namespace Brannoc
