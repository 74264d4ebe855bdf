// Analytics session document: building and writing the JSON of one session holding 50 games,
// a dozen events and a few paid ad impressions (what the session end does once, before the post).
#include <benchmark/benchmark.h>

#include <string>

#include "game/services/AnalyticsManager.h"

namespace {

using Brannoc::Quillkit::AnalyticsManager;

// Fills every list with fixed counts and values, so the document has the same shape on each run;
// only the session key is newly generated.
AnalyticsManager::AppData MakeApp() {
  AnalyticsManager::AppData app;
  app.device_key = "0123456789abcdef0123456789abcdef";
  app.device_advertising_id = "1a48c15f-f1de-4912-9029-d8f56b159c4a";
  app.device_model = "Deadline Simulated Phone";
  app.device_os_version = "Android OS 13 / API-33 (simulated)";
  app.device_memory_size = 4096;
  app.device_processor_count = 8;
  app.device_processor_frequency = 2400;
  app.device_processor_type = "ARM64 FP ASIMD AES";
  app.game_key = "deadline";
  app.game_version = "1.0.0";
  app.game_ab_testing = "1-control";
  app.sdk_version = "1.35.0";
  // Creates the session inside app and fills it through the reference, so nothing has to be copied
  // back.
  AnalyticsManager::SessionData& s = app.session.emplace();
  s.key = AnalyticsManager::CreateGUIDV4();
  s.bundleID = "com.studio.deadline";
  s.mmp = "TENJIN";
  s.mediation = "APPLOVIN";
  s.installerName = "com.android.vending";
  for (int i = 0; i < 50; ++i) {
    AnalyticsManager::GameData g;
    g.level = i + 1;
    g.score = 10.5f + static_cast<float>(i) * 0.25f;
    // Every third game from the first is lost: 17 losses and 33 wins.
    g.status = i % 3 == 0 ? "LOSE" : "WIN";
    // Runs from 30000 to 36713, so the games do not all write the same number.
    g.playtime = 30000 + i * 137;
    s.games.push_back(g);
  }
  for (int i = 0; i < 12; ++i) s.events.emplace_back("custom_event_" + std::to_string(i), i + 1);
  for (int i = 0; i < 5; ++i) {
    AnalyticsManager::AdData ad;
    ad.revenue = 0.0125f * static_cast<float>(i + 1);
    ad.country_code = "FR";
    ad.network_name = "sim";
    ad.ad_unit_id = "sim-interstitial";
    ad.placement = "level_end";
    s.ads_interstitial.push_back(ad);
  }
  return app;
}

// The data is built once, outside the timing. Each iteration pays for making the JSON tree,
// writing it to text and freeing both.
void session_json_us(benchmark::State& state) {
  const AnalyticsManager::AppData app = MakeApp();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = AnalyticsManager::ToJson(app).dump();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  // Size of the last text written; the input is const, so one iteration stands for all.
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(session_json_us);

}  // namespace
