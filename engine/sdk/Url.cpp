/*
 * Opens web addresses through the device host when there is one, and otherwise just records them.
 * Open checks the form of the address, journals the outcome, and adds the address to opened_ only
 * if neither the check nor the device refused it.
 */
#include "engine/sdk/Url.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/SdkContext.h"

namespace engine {

UrlOpener::UrlOpener(SdkContext& ctx) : ctx_(ctx), journal_("url", [&ctx] { return ctx.Now(); }) {
  journal_.OpenIn(ctx.dataDir());
}

bool UrlOpener::IsWebAddress(const std::string& url) {
  size_t colon = url.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return false;
  size_t hostStart = colon + 3;
  size_t hostEnd = url.find_first_of("/?#", hostStart);
  std::string host = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
  if (host.empty()) return false;
  // Scans the whole address, so a space or line break in the path or query refuses it too.
  for (char c : url)
    if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c))) return false;
  return true;
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    journal_.Call("Open", {{"url", url}, {"opened", false}});
    Log::Warning("url: refused to open \"" + url + "\" (only http and https addresses are opened)");
    return false;
  }
  if (DeviceHost* host = ctx_.host()) {
    bool deviceOpened = host->OpenAddress(url);
    // Here "opened" says that the address passed the check; the device's own answer is in
    // "deviceOpened".
    journal_.Call("Open", {{"url", url}, {"opened", true}, {"deviceOpened", deviceOpened}});
    if (!deviceOpened) {
      Log::Warning("url: the device did not open \"" + url + "\"");
      return false;
    }
  } else {
    journal_.Call("Open", {{"url", url}, {"opened", true}});
  }
  opened_.Add(url);
  return true;
}

namespace Url {
bool Open(const std::string& url) { return Sdk::Get().url.Open(url); }
}  // namespace Url

}  // namespace engine
