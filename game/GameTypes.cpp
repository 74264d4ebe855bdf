/*
 * Runs the registration function of each platform module, then those of the game's shared code,
 * and lastly that of the modes.
 */
#include "game/GameTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/sdk/SdkTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/ModeTypes.h"
#include "game/people/PeopleTypes.h"

namespace Brannoc {
// Declared by hand, so name, namespace and signature must match the definitions or linking fails.
void RegisterFrameTypes();
namespace Quillkit {
void RegisterServicesTypes();
}

// Holds no guard, so repeated calls rely on every function called below tolerating them.
void RegisterGameTypes() {
  engine::RegisterRenderTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterAnimTypes();
  engine::RegisterTweenTypes();
  engine::RegisterAudioTypes();
  engine::RegisterInputTypes();
  engine::RegisterUiTypes();
  engine::RegisterSdkTypes();
  RegisterFrameTypes();
  RegisterPeopleTypes();
  Quillkit::RegisterServicesTypes();
  RegisterModeTypes();
}

}  // namespace Brannoc
