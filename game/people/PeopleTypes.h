#pragma once
// Registers the notebook's people (CharacterInteraction, ragdoll, effects, sounds, small props),
// their kill actions and the charging warrior with the type registry. Idempotent.
namespace Brannoc {

void RegisterNotebookPeopleTypes();

}  // namespace Brannoc
