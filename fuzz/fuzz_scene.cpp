// Scenes: the input is a scene file, parsed and built (not attached) as validation does.
#include "engine/assets/Scene.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpContent();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::PutFile("Scenes/Fuzz.json", data, size);
  engine::ValidateScene("Scenes/Fuzz");
  return 0;
}
