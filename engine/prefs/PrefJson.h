#pragma once
// One preference value as JSON, the web store's format (web/WebPrefStore.cpp): {"i": int},
// {"f": the float's 32 bits as an int, so NaN, infinities and negative zero keep their bits},
// {"s": "text"}.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/PrefBackend.h"

namespace engine {

nlohmann::json EncodePrefValue(const PrefValue& value);
// The value of one stored entry; false (with why) when it holds none of the three forms (another
// key, more than one key, a number out of 32 bits, a float not given as its bits...).
bool DecodePrefValue(const nlohmann::json& entry, PrefValue& out, std::string& why);

}  // namespace engine
