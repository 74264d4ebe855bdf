/*
 * Answers queries about the device's language, install id, first run and advertising identifier.
 * The language is resolved afresh on each query, while the install id is loaded or made on first
 * need by EnsureDeviceId and then cached. The first-run answer and the simulated advertising
 * identifier both rest on that id, so asking for either may write the id file. A host's non-empty
 * advertising id takes precedence over the simulated one.
 */
#include "engine/sdk/DeviceInfo.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/sdk/Languages.h"
#include "engine/sdk/SdkContext.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string NewDeviceId() {
  std::random_device rd;
  // The clock reading still varies the seed on a platform where random_device gives a repeatable
  // sequence.
  std::seed_seq seq{rd(), rd(), rd(), rd(),
                    static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
  std::mt19937_64 gen(seq);
  char buf[33];
  std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(gen()),
                static_cast<unsigned long long>(gen()));
  return buf;
}

bool IsDeviceId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The salt changes the starting value, and every step is reversible, so two salts always give
// different hashes of the same string. Changing a constant here would change the simulated
// advertising identifier of existing installs.
uint64_t Fnv1a(const std::string& s, uint64_t salt) {
  uint64_t h = 1469598103934665603ull ^ salt;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

DeviceInfo::DeviceInfo(SdkContext& ctx) : ctx_(ctx), journal_("device", [&ctx] { return ctx.Now(); }) {
  journal_.OpenIn(ctx.dataDir());
}

const DeviceLanguage* DeviceInfo::CurrentLanguage() const {
  // A configured language is decisive: if its lookup yields null, the host is not asked and the
  // getters below report "Unknown" and an empty code.
  if (!ctx_.config.deviceLanguage.empty()) return FindDeviceLanguage(ctx_.config.deviceLanguage);
  if (DeviceHost* host = ctx_.host()) return MatchLanguageTag(host->Language());
  return FindDeviceLanguage("English");
}

std::string DeviceInfo::language() const {
  const DeviceLanguage* l = CurrentLanguage();
  return l ? l->name : "Unknown";
}

std::string DeviceInfo::languageCode() const {
  const DeviceLanguage* l = CurrentLanguage();
  return l ? l->code : "";
}

bool DeviceInfo::isDevelopmentBuild() const { return ctx_.config.developmentBuild; }

// firstRun_ is set only where a new id is made, so a malformed stored id also counts as a first
// run. Nothing here clears it again, so the answer holds while this object lives.
void DeviceInfo::EnsureDeviceId() {
  if (!deviceId_.empty()) return;
  const std::string dir = ctx_.dataDir();
  // Without a data directory the id lives only in memory, and the next DeviceInfo makes another
  // and reports a first run again.
  if (dir.empty()) {
    deviceId_ = NewDeviceId();
    firstRun_ = true;
    journal_.Call("MakeDeviceId", {{"stored", false}});
    return;
  }
  const fs::path file = fs::path(dir) / "device-id";
  std::error_code ec;
  if (fs::exists(file, ec)) {
    std::ifstream in(file);
    std::string id;
    std::getline(in, id);
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    // Case is normalised because the simulated advertising identifier hashes the characters: the
    // same id in upper case would otherwise yield a different one.
    for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (IsDeviceId(id)) {
      deviceId_ = id;
      return;
    }
    Log::Warning("device: the stored device id in " + file.string() + " is malformed; a new one is made");
  }
  deviceId_ = NewDeviceId();
  firstRun_ = true;
  fs::create_directories(dir, ec);
  // The id is written under a temporary name and then renamed, so an interrupted write does not
  // leave a partial device-id. The inner scope closes the stream, and so flushes it, before the
  // rename.
  const fs::path tmp = fs::path(dir) / "device-id.tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << deviceId_ << '\n';
  }
  fs::rename(tmp, file, ec);
  // ec holds the rename's result here, which also covers a directory that could not be created.
  // After a failure the new id still serves from memory.
  if (ec) Log::Warning("device: cannot store the device id in " + file.string() + ": " + ec.message());
  journal_.Call("MakeDeviceId", {{"stored", !ec}});
}

const std::string& DeviceInfo::deviceUniqueIdentifier() {
  EnsureDeviceId();
  return deviceId_;
}

bool DeviceInfo::IsFirstRun() {
  EnsureDeviceId();
  return firstRun_;
}

std::string DeviceInfo::advertisingIdentifier() {
  if (DeviceHost* host = ctx_.host()) {
    DeviceHost::AdvertisingId a = host->AdvertisingIdentifier();
    if (!a.id.empty()) return a.id;
  }
  return SimulatedAdvertisingIdentifier();
}

std::string DeviceInfo::SimulatedAdvertisingIdentifier() {
  const std::string& id = deviceUniqueIdentifier();
  uint64_t hi = Fnv1a(id, 0x61647665727469ull);
  uint64_t lo = Fnv1a(id, 0x73696e67696421ull);
  // These masks overwrite only the marker bits: a low group of 0xabcd becomes 0x4bcd, and a top
  // group of 0xffff in lo becomes 0xbfff. The fourth group therefore starts with 8, 9, a or b.
  hi = (hi & ~0xF000ull) | 0x4000ull;                         // version 4
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
  char buf[37];
  std::snprintf(buf, sizeof buf, "%08llx-%04llx-%04llx-%04llx-%012llx", static_cast<unsigned long long>(hi >> 32),
                static_cast<unsigned long long>((hi >> 16) & 0xFFFF), static_cast<unsigned long long>(hi & 0xFFFF),
                static_cast<unsigned long long>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
  return buf;
}

void DeviceInfo::RequestAdvertisingIdentifier(AdvertisingIdCallback callback, const Object* owner) {
  journal_.Call("RequestAdvertisingIdentifier");
  DeviceHost::AdvertisingId a;
  if (DeviceHost* host = ctx_.host()) a = host->AdvertisingIdentifier();
  // A host without an id has its tracking flag replaced as well, so the simulated id is reported
  // with tracking enabled. The values are fixed now, and the posted callback delivers them as they
  // stood at the request.
  if (a.id.empty()) a = {SimulatedAdvertisingIdentifier(), true};
  ctx_.Post(
      [this, callback, a] {
        journal_.Callback("onAdvertisingIdentifier",
                          {{"id", a.id}, {"trackingEnabled", a.trackingEnabled}, {"error", ""}});
        if (callback) callback(a.id, a.trackingEnabled, "");
      },
      owner);
}

}  // namespace engine
