/*
 * Turns one preference value into a one-member JSON object whose key tells the type, and back.
 * Decoding checks the shape, then the type together with the range, and assigns the output only on
 * success, so a rejected entry leaves the caller's value as it was.
 */
#include "engine/prefs/PrefJson.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// A JSON integer that fits 32 bits (an unsigned beyond int64's range must not wrap into it).
bool Int32Of(const nlohmann::json& v, int32_t& out) {
  if (!v.is_number_integer()) return false;
  // Unsigned numbers are compared before any conversion: 18446744073709551615 read as int64_t
  // would become -1 and pass the range test.
  if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                             : v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
    return false;
  out = static_cast<int32_t>(v.get<int64_t>());
  return true;
}

}  // namespace

nlohmann::json EncodePrefValue(const PrefValue& v) {
  if (const int* i = std::get_if<int>(&v)) return nlohmann::json{{"i", *i}};
  if (const float* f = std::get_if<float>(&v)) {
    // The bits are copied, not converted: 1.0f is written as 1065353216, and -0.0f as -2147483648
    // because its sign bit is set.
    int32_t bits = 0;
    std::memcpy(&bits, f, sizeof bits);
    return nlohmann::json{{"f", bits}};
  }
  return nlohmann::json{{"s", std::get<std::string>(v)}};
}

bool DecodePrefValue(const nlohmann::json& entry, PrefValue& out, std::string& why) {
  if (!entry.is_object() || entry.size() != 1) {
    why = "not a typed value";
    return false;
  }
  const auto it = entry.begin();
  const std::string& type = it.key();
  const nlohmann::json& v = it.value();
  int32_t bits = 0;
  if (type == "i" && Int32Of(v, bits)) {
    out = static_cast<int>(bits);
    return true;
  }
  if (type == "f" && Int32Of(v, bits)) {
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    out = f;
    return true;
  }
  if (type == "s" && v.is_string()) {
    out = v.get<std::string>();
    return true;
  }
  why = "an unknown type or a value out of range";
  return false;
}

}  // namespace engine
