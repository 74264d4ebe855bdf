// No two people in a map alike: a player tells the people of one map apart by their outfit and
// hair, so two looks with the same hair style, top colour and figure (man or woman) in one map
// are reported, naming both objects.
#include "game/checks/PeopleLooks.h"

#include <cstdio>
#include <map>
#include <tuple>

#include "engine/assets/ContentError.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/people/PersonLook.h"

namespace Brannoc::checks {

namespace {

std::string Hex(const engine::Color& c) {
  auto byte = [](float v) { return static_cast<int>(engine::Mathf::Clamp01(v) * 255.0f + 0.5f); };
  char out[8];
  std::snprintf(out, sizeof out, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return out;
}

}  // namespace

void CheckPeopleLooks(const std::string& file, engine::GameObject* root) {
  if (!root) return;
  using Key = std::tuple<int, std::string, bool>;
  std::map<Key, PersonLook*> seen;
  for (PersonLook* look : root->GetComponentsInChildren<PersonLook>(true)) {
    Key key{static_cast<int>(look->hairStyle), Hex(look->topColor), look->isWoman};
    auto [it, added] = seen.emplace(key, look);
    if (added) continue;
    engine::ContentErrors::Report(
        file, look->gameObject()->Path(), "PersonLook.topColor",
        "looks like \"" + it->second->gameObject()->Path() + "\" (hair style " +
            PersonLook::StyleName(look->hairStyle) + ", top " + std::get<1>(key) + ", " +
            (look->isWoman ? "a woman" : "a man") +
            "): no two people in a map alike; change the top colour or the hair style of one of them");
  }
}

}  // namespace Brannoc::checks
