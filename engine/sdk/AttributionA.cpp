/*
 * Holds the state of a simulated attribution service that starts at most once. Start journals the
 * call and then runs its checks, each of which returns before any field changes, so a rejected
 * first attempt can be followed by a valid one. The log level is stored as requested and weighed
 * against the started config only when it is read.
 */
#include "engine/sdk/AttributionA.h"

#include "engine/core/Log.h"
#include "engine/sdk/SdkContext.h"

namespace engine {

const char* AttributionLogLevelName(AttributionLogLevel level) {
  switch (level) {
    case AttributionLogLevel::Verbose:
      return "Verbose";
    case AttributionLogLevel::Debug:
      return "Debug";
    case AttributionLogLevel::Info:
      return "Info";
    case AttributionLogLevel::Warn:
      return "Warn";
    case AttributionLogLevel::Error:
      return "Error";
    case AttributionLogLevel::Assert:
      return "Assert";
    case AttributionLogLevel::Suppress:
      return "Suppress";
  }
  return "?";
}

AttributionA::AttributionA(SdkContext& ctx) : journal_("attribution-a", [&ctx] { return ctx.Now(); }) {
  journal_.OpenIn(ctx.dataDir());
}

void AttributionA::Start(const AttributionAConfig& config) {
  journal_.Call("Start", {{"appToken", MaskSecret(config.appToken)},
                          {"environment", config.environment},
                          {"allowSuppressLogLevel", config.allowSuppressLogLevel}});
  if (started_) {
    Log::Warning("attribution: Start when already started; ignored");
    return;
  }
  if (config.appToken.empty()) {
    Log::Warning("attribution: Start without an app token; not started");
    return;
  }
  if (config.environment != "production" && config.environment != "sandbox") {
    Log::Warning("attribution: Start with the unknown environment \"" + config.environment + "\"; not started");
    return;
  }
  started_ = true;
  allowSuppress_ = config.allowSuppressLogLevel;
  environment_ = config.environment;
}

void AttributionA::SetLogLevel(AttributionLogLevel level) {
  journal_.Call("SetLogLevel", {{"level", AttributionLogLevelName(level)}});
  requested_ = level;
}

// Resolving on read makes the order of SetLogLevel and Start irrelevant. Suppress requested first
// reads Suppress until a config without the allowance starts, and Assert from then on; requested_
// itself stays Suppress.
AttributionLogLevel AttributionA::logLevel() const {
  if (requested_ == AttributionLogLevel::Suppress && started_ && !allowSuppress_) return AttributionLogLevel::Assert;
  return requested_;
}

}  // namespace engine
