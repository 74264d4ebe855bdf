#pragma once
// WireJson: the JSON type of the documents the services layer sends: members keep their
// insertion order, and floating-point values are single precision, so a float field is written
// in its shortest form (0.1f as 0.1, not 0.10000000149011612).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Brannoc::Quillkit {

using WireJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

}  // namespace Brannoc::Quillkit
