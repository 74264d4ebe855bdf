/*
 * Builds the services of one world around a shared SdkContext and delivers their queued callbacks
 * once per Input call, by draining the scheduler up to the context's current time.
 */
#include "engine/sdk/Sdk.h"

#include "engine/core/Log.h"

namespace engine {

Sdk::Sdk(World& world) : Sdk(&world) {}

Sdk::Sdk(std::nullptr_t) : Sdk(static_cast<World*>(nullptr)) {}

// Members are built in declaration order: ctx_ precedes the services, and ads and device precede
// attributionB, which takes references to them.
Sdk::Sdk(World* world)
    : ctx_(world),
      ads(ctx_),
      analytics(ctx_),
      social(ctx_),
      attributionA(ctx_),
      device(ctx_),
      attributionB(ctx_, ads, device),
      haptics(ctx_),
      rating(ctx_),
      video(ctx_),
      network(ctx_),
      url(ctx_) {}

Sdk::~Sdk() = default;

Sdk& Sdk::Get() {
  if (World* w = World::Current()) return w->System<Sdk>();
  static Sdk* detached = [] {
    Log::Warning("sdk: used without a world; its callbacks are never delivered");
    return new Sdk(nullptr);
  }();
  return *detached;
}

void Sdk::SetConfig(const SdkConfig& config) {
  ctx_.config = config;
  // Reseeded after the assignment, so the draws restart from the new config.
  ctx_.Reseed();
}

std::vector<const SdkJournal*> Sdk::Journals() {
  return {&ads.journal(),          &analytics.journal(), &social.journal(), &attributionA.journal(),
          &attributionB.journal(), &haptics.journal(),   &rating.journal(), &video.journal(),
          &device.journal(),       &network.journal(),   &url.journal()};
}

void Sdk::Input() { ctx_.scheduler.Drain(ctx_.Now()); }

}  // namespace engine
