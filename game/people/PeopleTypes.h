#pragma once
// Registers the shared people (CharacterInteraction, ragdoll, death effects, sounds, small props)
// and the player's body (Character) with the type registry. Idempotent.
namespace Brannoc {

void RegisterPeopleTypes();

}  // namespace Brannoc
