/*
 * Reads the arguments in one pass from left to right, filling the result as it goes. A numeric
 * option and its value are tested in one condition, so a missing or out-of-range number falls
 * through to the last branch and is reported like an unknown name. After a failure the result
 * keeps what earlier arguments set.
 */
#include "tools/web/WebArgs.h"

#include <cstdlib>

#include "engine/sdk/Languages.h"

namespace web {
namespace {

bool Number(const std::string& text, double lo, double hi, double& out) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // The negated range test also refuses "nan", which strtod accepts but which fails both
  // comparisons; "12x" is refused because parsing stops at the x.
  if (text.empty() || *end != '\0' || !(v >= lo && v <= hi)) return false;
  out = v;
  return true;
}

}  // namespace

bool ParseWebArgs(const std::vector<std::string>& argv, WebArgs& out, std::string& error) {
  for (size_t i = 0; i < argv.size(); ++i) {
    const std::string& a = argv[i];
    const bool hasValue = i + 1 < argv.size();
    double v = 0;
    if (a == "--relay") {
      out.relay = true;
    } else if (a == "--autoplay" && hasValue && Number(argv[i + 1], 1, 100000, v) && v == static_cast<int>(v)) {
      // The range was tested before the cast, so the value fits an int; "2.5" does not get here,
      // since 2 differs from 2.5.
      out.autoplay = static_cast<int>(v);
      ++i;
    } else if (a == "--seed" && hasValue && Number(argv[i + 1], 0, 4294967295.0, v) && v == static_cast<uint32_t>(v)) {
      out.seed = static_cast<uint32_t>(v);
      ++i;
    } else if (a == "--max-seconds" && hasValue && Number(argv[i + 1], 0.1, 86400, v)) {
      out.maxSeconds = v;
      ++i;
    } else if (a == "--http-check" && hasValue) {
      out.httpCheck = argv[++i];
    } else if (a == "--sdk" && hasValue) {
      out.sdk.push_back(argv[++i]);
    } else if (a == "--lang" && hasValue) {
      // The device language (a BCP 47 tag or a name): the page's ?lang= over the browser's own.
      out.sdk.push_back("device_language=" + engine::DeviceLanguageNameOf(argv[++i]));
    } else if (a == "--log-level" && hasValue) {
      const std::string& l = argv[++i];
      if (l == "info")
        out.logLevel = engine::LogLevel::Info;
      else if (l == "warning")
        out.logLevel = engine::LogLevel::Warning;
      else if (l == "error")
        out.logLevel = engine::LogLevel::Error;
      else if (l == "none")
        out.logLevel = engine::LogLevel::None;
      else {
        error = "log-level " + l + " (info, warning, error or none)";
        return false;
      }
    } else {
      // Adds the following argument when there is one, so "--seed -1" is reported whole.
      error = a + (hasValue ? " " + argv[i + 1] : "");
      return false;
    }
  }
  return true;
}

}  // namespace web
