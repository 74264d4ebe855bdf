// Data assets and the services configuration: the input replaces both the services
// configuration asset and the simulated device services' settings, and each is read the way the
// game reads it at start-up.
#include "engine/sdk/SdkConfig.h"
#include "fuzz/FuzzContent.h"
#include "game/services/BNConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpContent();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Brannoc::Quillkit::BNConfig;
  fuzz::PutFile(std::string("Resources/") + BNConfig::kResourcePath + ".json", data, size);
  fuzz::PutFile("Resources/Config/SdkSimulation.json", data, size);
  BNConfig::Create();
  engine::SdkConfig config;
  engine::LoadSdkConfig(config);
  return 0;
}
