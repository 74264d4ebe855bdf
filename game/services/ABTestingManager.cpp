/*
 * Places a player in one test group and remembers it in the preferences. The first question draws
 * a group if none is stored, then caches the answer in _sample; later questions use that cache and
 * the per-name results. The static functions work on the stored value alone, so changing it does
 * not alter what an instance has already answered.
 */
#include "game/services/ABTestingManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/Sdk.h"
#include "game/services/BNConfig.h"
#include "game/services/BNManager.h"

namespace Brannoc::Quillkit {

namespace {
std::string trim(const std::string& s) {
  const char* ws = " \t\r\n\f\v";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

int abVersion() {
  const BNConfig* c = BaseManager::servicesConfig();
  return c ? c->ABVersion : 1;
}
}  // namespace

void ABTestingManager::OnCreate() {
  BaseManager::OnCreate();
  const BNConfig* c = BaseManager::servicesConfig();
  if (c && c->ABDebugLog) engine::Log::Info("[AB Testing] : " + GetPlayerSample());
}

std::string ABTestingManager::ConvertSample(const std::string& sample, bool allVersion) {
  if (allVersion) return trim(sample);
  return std::to_string(abVersion()) + "-" + trim(sample);
}

std::vector<std::string> ABTestingManager::GetABSamples() {
  std::vector<std::string> out;
  const BNConfig* c = BaseManager::servicesConfig();
  if (!c || c->ABSamples.empty()) return out;
  // The control group is added in code and takes a share like the others, so two configured
  // samples make three groups of one third each.
  out.push_back(ConvertSample("control", false));
  for (const std::string& s : c->ABSamples) out.push_back(ConvertSample(s, false));
  return out;
}

float ABTestingManager::GetABPercent() {
  size_t n = GetABSamples().size();
  return n == 0 ? 0.0f : 1.0f / static_cast<float>(n);
}

void ABTestingManager::GenerateSample() {
  // Testing here as well as in the overload avoids consuming a random number when a sample is
  // already stored.
  if (IsSample()) return;
  GenerateSample(engine::Random::Value01());
}

void ABTestingManager::GenerateSample(float r) {
  if (IsSample()) return;
  std::vector<std::string> samples = GetABSamples();
  float percent = GetABPercent();
  std::string chosen;
  for (size_t i = 0; i < samples.size(); ++i) {
    // With control, A and B the bounds are about 0.333, 0.667 and 1, so r = 0.5 fails the first
    // test, passes the second and picks A.
    if (r < percent * static_cast<float>(i + 1)) {
      chosen = samples[i];
      break;
    }
  }
  // Rounding can leave r just above the last bound: the last sample takes it.
  if (chosen.empty() && !samples.empty()) chosen = samples.back();
  // Without configured samples this stores "", and the key then exists, so later calls return
  // early.
  SetSample(chosen);
}

void ABTestingManager::SetSample(const std::optional<std::string>& sample) {
  auto& store = engine::PlayerPrefs::Store();
  // An empty string is still a value and gets stored; only nullopt removes the key.
  if (sample)
    store.SetString(PLAYER_SAMPLE, *sample);
  else if (store.HasKey(PLAYER_SAMPLE))
    store.DeleteKey(PLAYER_SAMPLE);
}

std::string ABTestingManager::GetSample() { return engine::PlayerPrefs::Store().GetString(PLAYER_SAMPLE, ""); }

bool ABTestingManager::IsSample() { return engine::PlayerPrefs::Store().HasKey(PLAYER_SAMPLE); }

std::string ABTestingManager::GetPlayerSample() {
  if (_sample) return *_sample;
  GenerateSample();
  _sample = GetSample();
  const BNConfig* c = BaseManager::servicesConfig();
  // The forced sample replaces just the cached value. The drawn one stays in the preferences and
  // applies again once forcing is off.
  if (c && !c->ABForcedSample.empty() && engine::Sdk::Get().device.isDevelopmentBuild())
    _sample = ConvertSample(c->ABForcedSample, false);
  return *_sample;
}

bool ABTestingManager::IsPlayerSample(const std::string& a) {
  auto it = _results.find(a);
  if (it != _results.end()) return it->second;
  bool result = GetPlayerSample() == ConvertSample(a, false);
  _results[a] = result;
  return result;
}

bool ABTestingManager::IsPlayerSampleContains(const std::string& a) {
  std::string sample = GetPlayerSample();
  std::string prefix = std::to_string(abVersion()) + "-";
  // The prefix must match at the start, so a stored "1-blue" no longer counts once the version is
  // 2.
  return sample.compare(0, prefix.size(), prefix) == 0 && sample.find(a) != std::string::npos;
}

bool ABTestingManager::ABSamplesContain(const std::vector<std::string>& abSamples, const std::string& test) {
  for (const std::string& s : abSamples)
    if (s == test) return true;
  return false;
}

}  // namespace Brannoc::Quillkit
