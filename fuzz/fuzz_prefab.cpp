// Object templates: the input is a prefab file (objects, components, nested instances of the real
// templates with overrides, references), loaded by path as the game loads one.
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpContent();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::PutFile("Resources/Fuzz/Input.json", data, size);
  engine::Resources::Load<engine::PrefabAsset>("Fuzz/Input");
  return 0;
}
