#pragma once
// AppAnalytics: the simulated app analytics service (Sdk::Get().analytics).
//
// - CheckAndFixDependenciesAsync(done): `done(DependencyStatus::Available)` runs on a later
//   frame (the real service completes on a task of its own; here it is marshalled onto the main
//   loop like every callback).
// - SetAnalyticsCollectionEnabled(on): while collection is off, logged events are journaled
//   but not collected (they do not reach events()). Collection starts enabled.
// - LogEvent(name) and LogEvent(name, parameters): parameters keep their order; values are texts
//   or doubles. A name (of the event or a parameter) must be 1 to 40 characters of letters,
//   digits and '_', starting with a letter; otherwise the event is logged as a warning,
//   journaled with "valid": false, and not collected.
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/sdk/SdkJournal.h"

namespace engine {

class Object;
class SdkContext;

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
  AnalyticsParameter(std::string n, N v) : name(std::move(n)), value(static_cast<double>(v)) {}
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

class AppAnalytics {
 public:
  explicit AppAnalytics(SdkContext& ctx);

  // `owner` (optional): the completion is dropped when it is dead by then.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done, const Object* owner = nullptr);
  void SetAnalyticsCollectionEnabled(bool on);
  bool collectionEnabled() const { return collecting_; }
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

  // The most recently collected events (the last kSdkJournalWindow), in order; total() counts
  // all of them.
  const LogWindow<AnalyticsEvent>& events() const { return events_; }
  static bool IsValidName(const std::string& name);

  SdkJournal& journal() { return journal_; }

 private:
  SdkContext& ctx_;
  SdkJournal journal_;
  bool collecting_ = true;
  LogWindow<AnalyticsEvent> events_{kSdkJournalWindow};
};

}  // namespace engine
