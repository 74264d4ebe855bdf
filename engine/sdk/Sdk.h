#pragma once
// Sdk: the simulated device services of one world, reached with Sdk::Get():
//   Sdk::Get().ads.interstitial.Load("inter-1");
//   Sdk::Get().analytics.LogEvent("level_finished");
//
// Sdk::Get() returns the current world's services, made on first use (it is the world's
// subsystem world.System<Sdk>()). Without a current world it returns one process-wide set,
// with a single warning: its clock stands still and its callbacks are never delivered.
//
// Delivery: every callback of every service is queued and delivered during a frame's Input
// phase, on the main thread, never inside the call that caused it (see SdkScheduler.h). Timing
// uses the world's real (unscaled) clock, so a time scale of 0 does not hold callbacks back.
//
// Configuration: config() is read live by the services; SetConfig replaces it and reseeds the
// services' random draws (config.seed). Each service keeps a journal (SdkJournal.h), written
// to <dataDir>/sdk-<service>.jsonl when the world has a data folder.
//
// The real device: by default the services simulate the device whole. A front end on a real
// device installs a DeviceHost with SetDeviceHost (DeviceHost.h says what each service then asks
// of it); the Sdk owns it, SetConfig leaves it in place, SetDeviceHost(nullptr) removes it.
//
// Services hold no game objects; callbacks given with an owner are dropped once the owner is
// dead. Pointers and references into an Sdk are valid as long as its world.
#include "engine/core/World.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/AppAnalytics.h"
#include "engine/sdk/AttributionA.h"
#include "engine/sdk/AttributionB.h"
#include "engine/sdk/DeviceInfo.h"
#include "engine/sdk/Haptics.h"
#include "engine/sdk/Network.h"
#include "engine/sdk/RatingPrompt.h"
#include "engine/sdk/SdkConfig.h"
#include "engine/sdk/SdkContext.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/sdk/Url.h"
#include "engine/sdk/VideoPlayer.h"

namespace engine {

class Sdk : public Subsystem {
 private:
  SdkContext ctx_;  // first: every service below refers to it

 public:
  explicit Sdk(World& world);
  ~Sdk() override;

  static Sdk& Get();

  SdkConfig& config() { return ctx_.config; }
  void SetConfig(const SdkConfig& config);
  void SetDeviceHost(std::unique_ptr<DeviceHost> host) { ctx_.SetHost(std::move(host)); }
  DeviceHost* deviceHost() const { return ctx_.host(); }
  int PendingCallbacks() const { return ctx_.scheduler.Pending(); }
  // Every journal, for transcripts and tests.
  std::vector<const SdkJournal*> Journals();

  AdMediation ads;
  AppAnalytics analytics;
  SocialSdk social;
  AttributionA attributionA;
  DeviceInfo device;
  AttributionB attributionB;
  Haptics haptics;
  RatingPrompt rating;
  VideoPlayer video;
  NetworkReachability network;
  UrlOpener url;

  void Input() override;

 private:
  explicit Sdk(std::nullptr_t);
  explicit Sdk(World* world);
};

}  // namespace engine
