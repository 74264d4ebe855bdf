#pragma once
// The language tables and the texts they translate.
//
// CheckI18nTables (files): every table under Resources/I18n and Resources/I18nBase read as the
// game reads it (I18nResourcesManager): a file that is not a JSON object of texts, a value that is
// not a text, a key written twice or not of the key form; a language whose name is not a code
// of two upper-case letters or that has no flag (Resources/Sprites/I18n/<code>.png); a base file
// of no language; a key of the English table that a language lacks in its table and its base
// (it would show as its key). Then every translated text of the content (an object with an
// I18nElement, in the scenes and prefabs): a key that is not of the key form or that some
// language lacks.
//
// CheckI18nFit (the started game scene): every translated text of the scene, in every language,
// laid out in its rectangle at the size it is drawn at (its best fit, engine/ui/Text.h): a text
// that passes its rectangle by more than a quarter of that size is reported with its language.
#include <string>

namespace engine {
class World;
}

namespace Brannoc::checks {

void CheckI18nTables(const std::string& contentDir = "");
void CheckI18nFit(const std::string& file, engine::World& world);

}  // namespace Brannoc::checks
