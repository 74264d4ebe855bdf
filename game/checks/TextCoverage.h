#pragma once
// Characters no font draws: every string of the content's JSON files (texts, names, language
// tables) may reach the screen, and a character that none of the game's fonts has would be drawn
// as a hollow box. Each such character is one content error per file, at its first place: the
// object path (the objects' names from the root) and the field (Component.field, the keys and
// indexes below it; for files without objects, such as language tables, the keys to the string).
#include <string>

namespace engine::app {
class GlyphCoverage;
}

namespace Brannoc::checks {

// The JSON files under `contentDir` (the content folder when empty), in path order; a file that
// is not JSON is left to its loader. Reported files are relative to the content folder.
// `fonts` answers for the game's fonts: an engine::app::FontCoverage (engine/app/FontCoverage.h).
void CheckTextCoverage(engine::app::GlyphCoverage& fonts, const std::string& contentDir = "");

}  // namespace Brannoc::checks
