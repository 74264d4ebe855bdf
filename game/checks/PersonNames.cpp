// People's names as the name keyboard takes them (game/notebook/BookKeyboard.h).
//
// A typed name is normalised (first letter upper case, the rest lower case) and compared
// exactly, and a text of more than BookKeyboard::MAX_NAME_LENGTH characters is rejected while
// it is typed. So a name can be typed only when it is 1 to 9 characters long, each a letter of
// the keyboard, and already in that normalised form. The keyboard's letters are the cased
// letters the normaliser knows (Latin, Latin-1, Latin Extended-A, Greek, Cyrillic): those with
// an upper or lower case partner.
//
// Namesakes: a submitted name picks the first person of the map's list with that name, dead or
// alive, every time. Choosing one of that person's actions also dooms every namesake that
// offers an action of the same name (an active one), and only those. A later namesake can thus
// be doomed only through an action named like one of the first person's actions; one without
// such an action keeps the map from ever being won. A person with no action at all can never
// be doomed either.
#include <map>
#include <set>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/core/Component.h"
#include "engine/input/Utf8.h"
#include "game/checks/Checks.h"
#include "game/frame/Map.h"
#include "game/notebook/BookKeyboard.h"
#include "game/notebook/BookKeyboardText.h"
#include "game/people/CharacterInteraction.h"
#include "game/people/IKillAction.h"

namespace Brannoc::checks {

namespace {

const char* kField = "CharacterInteraction._name";

bool KeyboardHas(char32_t c) { return ToUpperCodePoint(c) != c || ToLowerCodePoint(c) != c; }

// The first problem of the name as the keyboard takes it, or "".
std::string NameProblem(const std::string& name) {
  if (name.empty()) return "the name is empty: nobody can type it";
  bool valid = true;
  std::vector<std::string> points = engine::utf8::Split(name, &valid);
  if (!valid) return "the name \"" + name + "\" is not valid UTF-8";
  if (points.size() > static_cast<size_t>(BookKeyboard::MAX_NAME_LENGTH))
    return "the name \"" + name + "\" has " + std::to_string(points.size()) + " characters; the keyboard takes " +
           std::to_string(BookKeyboard::MAX_NAME_LENGTH);
  for (const std::string& p : points)
    if (!KeyboardHas(engine::utf8::Decode(p)))
      return "the name \"" + name + "\" has \"" + p + "\", which the keyboard has not";
  std::string typed = NormalizeName(name);
  if (typed != name)
    return "the name \"" + name + "\" is not in first-capital form: typing it gives \"" + typed +
           "\", which matches nobody";
  return "";
}

// The names of the active kill actions a person offers.
std::set<std::string> ActionNames(const CharacterInteraction& person) {
  std::set<std::string> out;
  for (const auto& ref : person.Actions()) {
    IKillAction* a = ref.get();
    auto* c = dynamic_cast<engine::Component*>(a);
    if (!a || !c || !c->gameObject() || !c->gameObject()->activeInHierarchy()) continue;
    out.insert(a->ActionName());
  }
  return out;
}

}  // namespace

void CheckPersonNames(const std::string& file, Map& map) {
  std::map<std::string, CharacterInteraction*> first;  // the person a typed name picks
  for (const auto& ref : map.Characters) {
    CharacterInteraction* person = ref.get();
    if (!person) continue;
    std::string object = person->gameObject()->Path();
    const std::string& name = person->Name();
    std::string problem = NameProblem(name);
    if (!problem.empty()) {
      engine::ContentErrors::Report(file, object, kField, problem);
      continue;
    }
    std::set<std::string> own = ActionNames(*person);
    auto found = first.find(name);
    if (found == first.end()) {
      first.emplace(name, person);
      if (own.empty())
        engine::ContentErrors::Report(file, object, "CharacterInteraction._actions",
                                      "\"" + name + "\" offers no kill action: the map cannot be won");
      continue;
    }
    std::set<std::string> picked = ActionNames(*found->second);
    bool reachable = false;
    for (const std::string& a : own) reachable |= picked.count(a) > 0;
    if (!reachable)
      engine::ContentErrors::Report(file, object, kField,
                                    "a namesake of \"" + found->second->gameObject()->Path() +
                                        "\", which the keyboard always picks, and offers no action named like one "
                                        "of its actions: this \"" +
                                        name + "\" can never be killed and the map cannot be won");
  }
}

}  // namespace Brannoc::checks
