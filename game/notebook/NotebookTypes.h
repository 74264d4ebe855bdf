#pragma once
// Reflection registration of the notebook and its keyboard (Book, BookKeyboard, BookWrite,
// BookPageLayout and their records). Idempotent.
namespace Brannoc {

void RegisterNotebookTypes();

}  // namespace Brannoc
