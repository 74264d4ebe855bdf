// libFuzzer's hook for the JSON fuzzers: the structure-aware mutation with the content's strings.
#include "fuzz/FuzzContent.h"
#include "fuzz/JsonMutator.h"

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  fuzz::SetUpContent();
  return fuzz::MutateJson(data, size, maxSize, seed, fuzz::Dictionary());
}
