#pragma once
// The word wheel's pieces below `root`, for every LineParent: `words`, `correctNames` or
// `persons` empty or of different lengths; a stage without letters, with more letters than the
// wheel has buttons, whose name is empty, longer than the wheel or cannot be spelled with the
// stage's letters, or without its person; no line template (or one without a LettersLine), no
// platform, no interface, no letters' or lines' container. For every UITVKiller: no lineParent,
// handle or centre button; a trigger that is empty or has no ButtonLetter. For every Person: no
// Animator or CharacterRagdoll on its object, no name label.
#include <string>

namespace engine {
class GameObject;
}

namespace Brannoc::checks {

void CheckWordPieces(const std::string& file, engine::GameObject* root);

}  // namespace Brannoc::checks
