// Animator controllers: the input is a controller file, loaded by path.
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpContent();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::PutFile("Resources/Fuzz/Input.json", data, size);
  engine::Resources::Load<engine::AnimatorController>("Fuzz/Input");
  return 0;
}
