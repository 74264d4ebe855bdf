#pragma once
// Reflection registration of the notebook, its keyboard and the player's viewpoint (Book,
// BookKeyboard, BookWrite, BookPageLayout, Character and their records). Idempotent.
namespace Brannoc {

void RegisterNotebookTypes();

}  // namespace Brannoc
