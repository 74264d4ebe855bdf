#pragma once
// SdkContext: what every simulated service of one Sdk shares: the world (for its real-time
// clock and data folder), the configuration, the callback queue, the seeded random draws and
// the real device, when a front end installed one (host(); DeviceHost.h).
//
// Post(fn) delivers on the next drain (the next frame's Input phase); PostAfter(s, fn) once `s`
// real seconds have passed. Without a world the clock stands still at 0 and nothing drains.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/sdk/DeviceHost.h"
#include "engine/sdk/SdkConfig.h"
#include "engine/sdk/SdkScheduler.h"

namespace engine {

class World;
class Object;

class SdkContext {
 public:
  explicit SdkContext(World* world);

  World* world() const { return world_; }
  double Now() const;
  std::string dataDir() const;

  SdkConfig config;
  SdkScheduler scheduler;
  // The real device, or nullptr: the services simulate it.
  DeviceHost* host() const { return host_.get(); }
  void SetHost(std::unique_ptr<DeviceHost> host) { host_ = std::move(host); }

  void Post(std::function<void()> fn, const Object* owner = nullptr) { scheduler.Post(Now(), std::move(fn), owner); }
  void PostAfter(double seconds, std::function<void()> fn, const Object* owner = nullptr) {
    scheduler.Post(Now() + (seconds > 0 ? seconds : 0), std::move(fn), owner);
  }

  // Uniform in [0, 1), from the generator seeded with config.seed (same on every toolchain).
  float Draw01() { return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f); }
  void Reseed() { rng_.seed(config.seed); }

 private:
  World* world_;
  std::mt19937 rng_;
  std::unique_ptr<DeviceHost> host_;
};

}  // namespace engine
