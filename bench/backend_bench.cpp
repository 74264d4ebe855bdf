// `deadline backend` under load: 8 clients on loopback post sessions as fast as it answers them,
// for 10 s, each session a distinct key and a document of a few KB shaped like the game's
// (device and game description, a dozen games, events, ad impressions, attribution record).
// backend_sessions_per_s = sessions answered {"stored": true} per second; every one of them is
// committed to the database before its answer.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/BackendProcess.h"

namespace {

using nlohmann::json;

// Starts a backend process, lets client threads post generated sessions to it until a common
// deadline, and turns the count of stored answers into a rate. The template document is built
// once; each thread copies it and changes only the session key, so the threads need no lock. They
// share two atomic counters and the body size, which are read for the figures after the join. One
// failed post makes the run an error instead of a rate.
constexpr int kClients = 8;
constexpr auto kRun = std::chrono::seconds(10);

// The lists are made with json::array so that they stay arrays whatever they hold, even the banner
// list with its single entry.
json SessionTemplate() {
  json games = json::array();
  // Games 0, 3, 6 and 9 have i % 3 == 0 and are losses; the other eight are wins.
  for (int i = 0; i < 12; ++i)
    games.push_back(
        {{"level", 40 + i}, {"score", 10.5 * i}, {"status", i % 3 ? "WIN" : "LOSE"}, {"playtime", 20000 + 731 * i}});
  json ads = json::array();
  for (int i = 0; i < 4; ++i)
    ads.push_back({{"revenue", 0.0021 * (i + 1)},
                   {"country_code", "DE"},
                   {"network_name", "SimNetwork"},
                   {"ad_unit_id", "interstitial-unit-0001"},
                   {"network_placement", "placement-" + std::to_string(i)},
                   {"placement", "between_levels"},
                   {"creative_id", "creative-000" + std::to_string(i)}});
  json events = json::object();
  for (const char* e : {"interstitial_show", "interstitial_click", "rewarded_show", "rewarded_click", "banner_show"})
    events[e] = 3;
  for (int i = 0; i < 8; ++i) events["custom_event_" + std::to_string(i)] = i + 1;
  return json{{"device_key", "b3f1c2d4-5e6f-4a7b-8c9d-0e1f2a3b4c5d"},
              {"device_platform", 2},
              {"device_advertising_id", "0f1e2d3c-4b5a-4968-8776-655443322110"},
              {"device_model", "Simulated Phone 7"},
              {"device_os_version", "Android OS 14 / API-34"},
              {"device_memory_size", 7680},
              {"device_processor_count", 8},
              {"device_processor_frequency", 2850},
              {"device_processor_type", "ARM64 FP ASIMD AES"},
              {"game_key", "deadline-dev"},
              {"game_version", "1.0.0"},
              {"game_ab_testing", "1-control"},
              {"sdk_version", "4.2.0"},
              {"session",
               {{"key", ""},
                {"is_first", false},
                {"is_consent_flow_shown", false},
                {"consent_flow_status", 0},
                {"nb_start", 1},
                {"nb_win", 8},
                {"nb_lose", 3},
                {"playtime", 612345},
                {"time_load", 2},
                {"time_no_ads", 560},
                {"time_ads", 52},
                {"fps", 59},
                {"fps_no_ads", 60},
                {"fps_ads", 55},
                {"app_tracking_status", ""},
                {"push_notif_status", ""},
                {"tenjin",
                 {{"is_init", true},
                  {"advertising_id", "0f1e2d3c-4b5a-4968-8776-655443322110"},
                  {"ad_network", "organic"},
                  {"campaign_id", ""},
                  {"campaign_name", ""},
                  {"site_id", ""},
                  {"referrer", ""},
                  {"deferred_deeplink_url", ""},
                  {"clicked_tenjin_link", false},
                  {"is_first_session", false}}},
                {"bundleID", "com.brannoc.deadline"},
                {"mmp", "TENJIN"},
                {"mediation", "APPLOVIN"},
                {"installerName", "com.android.vending"},
                {"events", events},
                {"games", games},
                {"ads_interstitial", ads},
                {"ads_rewarded", json::array({ads[0], ads[1]})},
                {"ads_banner", json::array({ads[2]})}}}};
}

void backend_sessions_per_s(benchmark::State& state) {
  testsupport::BackendProcess backend;
  if (!backend.started()) {
    state.SkipWithError(("deadline backend did not start: " + backend.error()).c_str());
    return;
  }
  const json doc = SessionTemplate();
  // A random number starts the keys of this run, so two runs are unlikely to send the same key.
  const std::string run = std::to_string(std::random_device()());
  size_t bytes = 0;
  for (auto _ : state) {
    std::atomic<long> stored{0}, failed{0};
    // One deadline for all clients, set before the first thread starts; thread start-up therefore
    // counts as part of the run.
    const auto end = std::chrono::steady_clock::now() + kRun;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
      // c is captured by value because the loop changes it while threads run. The locals captured
      // by reference outlive the threads, which are joined in the same iteration.
      clients.emplace_back([&, c] {
        httplib::Client client(backend.url());
        // Each thread has its own client and keeps its connection open, so the cost of connecting
        // is not paid for each session.
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);  // as libcurl does
        json mine = doc;
        for (long i = 0; std::chrono::steady_clock::now() < end; ++i) {
          // The client number keeps keys apart between threads and i within one: the fifth post of
          // client 3 in run 77 is "77-3-4".
          mine["session"]["key"] = run + "-" + std::to_string(c) + "-" + std::to_string(i);
          const std::string body = mine.dump();
          // Only the first post of client 0 writes this plain variable, so no two threads write
          // it; the join makes the value visible to the reader below.
          if (c == 0 && i == 0) bytes = body.size();
          auto r = client.Post("/v6/analytics/session", body, "application/json");
          // No response at all, another status or a body that differs by even a space counts as
          // failed.
          if (r && r->status == 200 && r->body == R"({"stored":true})")
            ++stored;
          else
            ++failed;
        }
      });
    }
    // Joining must come first: the counters are final only then, and destroying a joinable
    // std::thread terminates the process.
    for (std::thread& t : clients) t.join();
    // The rate uses the measured time, not kRun, because the deadline is checked only before a
    // post and the last answers arrive after it. 50000 stored in 10.02 s gives 4990 per second.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // SkipWithError does not leave the loop by itself, hence the break, which also keeps the
    // counters unset.
    if (failed > 0) {
      state.SkipWithError((std::to_string(failed.load()) + " posts were not stored").c_str());
      break;
    }
    state.counters["value"] = static_cast<double>(stored) / seconds;
    state.counters["session_bytes"] = static_cast<double>(bytes);
  }
  state.SetLabel("sessions/s");
}

}  // namespace

// One iteration already lasts the whole run. Real time is used because the main thread mostly
// waits in join and uses little CPU time.
BENCHMARK(backend_sessions_per_s)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
