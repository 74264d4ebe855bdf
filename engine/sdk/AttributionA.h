#pragma once
// AttributionA: the simulated app-token attribution service (Sdk::Get().attributionA).
//
// Start(config) starts it once: it needs a non-empty app token and the environment
// "production" or "sandbox"; otherwise it logs a warning and stays stopped. A second Start is
// logged and ignored. SetLogLevel may come before or after Start; Suppress is honoured only
// when the started config allows it (otherwise the level reads Assert, the quietest one a
// config without that allowance gets). The app token is masked in the journal.
#include <string>

#include "engine/sdk/SdkJournal.h"

namespace engine {

class SdkContext;

enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };
const char* AttributionLogLevelName(AttributionLogLevel level);

struct AttributionAConfig {
  std::string appToken;
  std::string environment = "production";
  bool allowSuppressLogLevel = false;
};

class AttributionA {
 public:
  explicit AttributionA(SdkContext& ctx);

  void Start(const AttributionAConfig& config);
  void SetLogLevel(AttributionLogLevel level);
  bool IsStarted() const { return started_; }
  AttributionLogLevel logLevel() const;
  const std::string& environment() const { return environment_; }

  SdkJournal& journal() { return journal_; }

 private:
  SdkJournal journal_;
  bool started_ = false;
  bool allowSuppress_ = false;
  AttributionLogLevel requested_ = AttributionLogLevel::Info;
  std::string environment_;
};

}  // namespace engine
