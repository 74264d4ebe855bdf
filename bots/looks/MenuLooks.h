#pragma once
// MenuLooks: the interface laid out and checked in one language (LayoutCheck's checks), for
// texts whose length changes with the language: the game starts on a device speaking it (so it
// is the stored language), and the check looks at the home menu, the settings panel, the menu
// of a level in play, the win menu and the lose menu. A level is played with its pilot to the
// win; the lose menu is then shown by deciding the next level lost (its layout, not how a
// level is lost, is what is checked). Each picture is judged once it is at rest.
#include <set>
#include <string>
#include <vector>

#include "bots/looks/Finding.h"
#include "bots/looks/LookRun.h"

namespace bots::looks {

struct MenuLookResult {
  Findings findings;
  std::set<std::string> states;       // interface states judged
  std::vector<std::string> problems;  // what kept the run from checking
};

// The codes of the shipped languages: the tables under <contentDir>/Resources/I18n.
std::vector<std::string> ShippedLanguages(const std::string& contentDir);

MenuLookResult RunMenuLooks(const std::string& contentDir, const Shape& shape, const std::string& language);

}  // namespace bots::looks
