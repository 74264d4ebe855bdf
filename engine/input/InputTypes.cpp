/*
 * Maps six GestureState values to text names in the shared TypeRegistry. The names are separate
 * strings, so renaming an enumerator does not change its registered name; a new one has to be
 * added to this table to get a name.
 */
#include "engine/input/InputTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/input/GestureRecognizer.h"

namespace engine {

void RegisterInputTypes() {
  TypeRegistry::Instance().Enum<GestureState>("GestureState", {{"Possible", GestureState::Possible},
                                                               {"Began", GestureState::Began},
                                                               {"Executing", GestureState::Executing},
                                                               {"Ended", GestureState::Ended},
                                                               {"Failed", GestureState::Failed},
                                                               {"Cancelled", GestureState::Cancelled}});
}

}  // namespace engine
