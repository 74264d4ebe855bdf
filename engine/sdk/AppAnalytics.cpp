/*
 * Simulates an analytics service by journaling calls and keeping accepted events in memory. An
 * event must pass the name checks and then the collection switch to reach the event window; the
 * journal records it either way, with both outcomes as flags. The dependency check reports
 * Available through a callback posted to the context.
 */
#include "engine/sdk/AppAnalytics.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/sdk/SdkContext.h"

namespace engine {

AppAnalytics::AppAnalytics(SdkContext& ctx) : ctx_(ctx), journal_("analytics", [&ctx] { return ctx.Now(); }) {
  journal_.OpenIn(ctx.dataDir());
}

void AppAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done, const Object* owner) {
  journal_.Call("CheckAndFixDependenciesAsync");
  ctx_.Post(
      [this, done] {
        journal_.Callback("onDependenciesChecked", {{"status", "Available"}});
        if (done) done(DependencyStatus::Available);
      },
      owner);
}

void AppAnalytics::SetAnalyticsCollectionEnabled(bool on) {
  journal_.Call("SetAnalyticsCollectionEnabled", {{"on", on}});
  collecting_ = on;
}

bool AppAnalytics::IsValidName(const std::string& name) {
  // The cast matters because isalpha and isalnum are undefined for negative char values, which
  // bytes of non-ASCII text can be.
  if (name.empty() || name.size() > 40 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

void AppAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AppAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  SdkArgs params = SdkArgs::object();
  bool valid = IsValidName(name);
  std::string badName = valid ? "" : name;
  for (const auto& p : parameters) {
    // Only the first bad name is kept for the warning: event "level_up" with parameters "1st" and
    // "a-b" reports "1st".
    if (!IsValidName(p.name) && valid) {
      valid = false;
      badName = p.name;
    }
    // A repeated parameter name overwrites the earlier value in the journal entry, while the
    // collected event keeps both.
    if (const auto* s = std::get_if<std::string>(&p.value))
      params[p.name] = *s;
    else
      params[p.name] = std::get<double>(p.value);
  }
  journal_.Call("LogEvent",
                {{"name", name}, {"parameters", params}, {"valid", valid}, {"collected", valid && collecting_}});
  if (!valid) {
    Log::Warning("analytics: LogEvent(\"" + name + "\"): \"" + badName +
                 "\" is not a valid name (1-40 letters, digits or _, starting with a letter); dropped");
    return;
  }
  if (collecting_) events_.Add({name, parameters});
}

}  // namespace engine
