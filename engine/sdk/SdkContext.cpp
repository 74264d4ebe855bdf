/*
 * Connects the shared context to its world, falling back to time 0 and an empty data folder
 * without one.
 */
#include "engine/sdk/SdkContext.h"

#include "engine/core/World.h"

namespace engine {

// config is declared before rng_, so its default seed is ready here; a seed changed later takes
// effect only through Reseed.
SdkContext::SdkContext(World* world) : world_(world), rng_(config.seed) {}

double SdkContext::Now() const { return world_ ? world_->unscaledTime() : 0.0; }

std::string SdkContext::dataDir() const { return world_ ? world_->options().dataDir : std::string(); }

}  // namespace engine
