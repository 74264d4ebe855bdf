#pragma once
// Opening web addresses in the (simulated) browser.
//
// Only http and https addresses with a host are opened ("https://example.com/privacy"); the
// scheme is case-insensitive. Anything else (mailto:, file:, javascript:, a bare word, an
// empty text) is refused with a warning. Both are journaled ("Open" with "opened": true or
// false) in <dataDir>/sdk-url.jsonl; opened() lists the addresses opened, in order (the last
// kSdkJournalWindow of them).
//
// With a device host installed (DeviceHost.h), an address that passes the check is handed to
// the host's OpenAddress (a refused one never reaches it). The journal's "Open" then also holds
// "deviceOpened", the host's answer; Open returns that answer, and opened() lists only the
// addresses the device opened ("opened" stays whether the address passed the check).
#include <string>
#include <vector>

#include "engine/sdk/SdkJournal.h"

namespace engine {

class SdkContext;

class UrlOpener {
 public:
  explicit UrlOpener(SdkContext& ctx);
  bool Open(const std::string& url);
  const LogWindow<std::string>& opened() const { return opened_; }
  // Whether `url` is an http or https address with a host.
  static bool IsWebAddress(const std::string& url);

  SdkJournal& journal() { return journal_; }

 private:
  SdkContext& ctx_;
  SdkJournal journal_;
  LogWindow<std::string> opened_{kSdkJournalWindow};
};

// Facade on the current world's Sdk: Url::Open("https://...").
namespace Url {
bool Open(const std::string& url);
}

}  // namespace engine
