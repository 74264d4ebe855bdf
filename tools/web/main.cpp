// The game in the browser. The page (page/index.html) passes its address's query as arguments:
//   (none)          play: the game on the page's canvas, progress kept in the page's storage
//   --autoplay N    headless: the bots play N levels as `deadline autoplay --levels N` does and
//                   the page shows the same transcript, line for line (--seed S, --max-seconds T)
//   --relay         play, with the bots' input relayed to the page's test hook (the browser test)
//   --sdk key=value simulated device services settings (repeatable)
//   --lang TAG      the device language ("de-AT", "ja"; default: the browser's first language)
//   --http-check A  the engine's HTTP client against address A (HttpCheck.h, the browser test)
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "bots/Autoplay.h"
#include "bots/LivePilot.h"
#include "engine/app/web/WebPage.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/sdk/Network.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/web/BrowserDeviceHost.h"
#include "game/Bootstrap.h"
#include "game/frame/BNBehaviour.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/ResourcesManager.h"
#include "tools/web/HttpCheck.h"
#include "tools/web/WebArgs.h"

namespace {

using Brannoc::BNBehaviour;

std::unique_ptr<engine::World> g_world;
std::unique_ptr<bots::LivePilot> g_pilot;
bool g_paused = false;  // the page is hidden (OnApplicationPause(true) went out)
int g_pauses = 0;

// ---- autoplay: one level per animation frame, so the page shows the transcript as it grows

struct AutoplayRun {
  std::unique_ptr<bots::Autoplay> play;
  int levels = 0, played = 0, wins = 0, losses = 0, stuck = 0;
};
AutoplayRun g_autoplay;

void FinishAutoplay() {
  AutoplayRun& a = g_autoplay;
  std::cout << "summary: levels=" << a.played << " wins=" << a.wins << " losses=" << a.losses << " stuck=" << a.stuck
            << std::endl;
  g_world->Quit();
  EM_ASM(
      {
        window.deadline = window.deadline || {};
        window.deadline.autoplayDone = true;
        window.deadline.autoplayExit = $0;
      },
      a.stuck > 0 ? 1 : 0);
}

void AutoplayFrame() {
  AutoplayRun& a = g_autoplay;
  bots::LevelResult r = a.play->PlayLevel();
  ++a.played;
  std::cout << r.Line() << std::endl;
  if (r.result == "WIN")
    ++a.wins;
  else if (r.result == "LOSE")
    ++a.losses;
  else
    ++a.stuck;
  if (a.played >= a.levels || a.stuck > 0) {
    emscripten_cancel_main_loop();
    FinishAutoplay();
  }
}

int RunAutoplay(const web::WebArgs& args) {
  // A fresh store, as the native autoplay's temporary data folder: a run never continues another.
  const std::string dataDir = "/autoplay";
  EM_ASM(
      {
        try {
          window.localStorage.removeItem(UTF8ToString($0));
        } catch (e) {
        }
      },
      ("deadline:" + dataDir + ":prefs").c_str());
  engine::WorldOptions wo;
  wo.seed = args.seed;
  wo.dataDir = dataDir;
  g_world = std::make_unique<engine::World>(wo);
  if (!Brannoc::StartGame(*g_world, args.sdk)) {
    std::cerr << "autoplay: the game scene could not be loaded\n";
    engine::app::ShowPageMessage("The game's content could not be loaded (see the browser's console).");
    return 2;
  }
  g_autoplay.levels = args.autoplay;
  g_autoplay.play = std::make_unique<bots::Autoplay>(*g_world, args.maxSeconds);
  emscripten_set_main_loop(AutoplayFrame, 0, EM_FALSE);
  return 0;
}

// ---- play

int RunPlay(const web::WebArgs& args) {
  engine::WorldOptions wo;
  wo.seed = args.seed;
  wo.dataDir = "/data";
  g_world = std::make_unique<engine::World>(wo);
  // The browser is the device (its network, language, vibration, addresses); autoplay keeps the
  // simulated one so that it plays as the native autoplay does.
  g_world->System<engine::Sdk>().SetDeviceHost(engine::MakeBrowserDeviceHost());
  if (!Brannoc::StartGame(*g_world, args.sdk)) {
    engine::app::ShowPageMessage("The game's content could not be loaded (see the browser's console).");
    return 2;
  }
  g_world->onPause.Add([](bool paused) {
    g_paused = paused;
    if (paused) ++g_pauses;
  });
  engine::app::WebOptions options;
  options.relay = args.relay;
  options.onQuit = [] { engine::app::ShowPageMessage("The game has ended. Reload the page to play again."); };
  std::function<void()> perFrame;
  if (args.relay) {
    g_pilot = std::make_unique<bots::LivePilot>(*g_world);
    perFrame = [] { g_pilot->Tick(); };
  }
  if (!engine::app::RunWebPage(*g_world, options, perFrame)) return 1;
  EM_ASM({
    window.deadline = window.deadline || {};
    window.deadline.ready = true;
    if (window.deadlineReady) window.deadlineReady();
  });
  return 0;
}

}  // namespace

// What the page and its test read: the game's state, the level counter, the mode on, whether the
// page is hidden (and how often it was), the device's reachability and language.
extern "C" EMSCRIPTEN_KEEPALIVE const char* deadline_web_status() {
  static std::string json;
  Brannoc::Game* game = BNBehaviour::GAME.get();
  std::string mode;
  if (auto* rm = BNBehaviour::RESOURCESMANAGER.get())
    if (auto* e = rm->CurrentEntry()) mode = e->name;
  json = engine::Str("{\"state\":\"", game ? Brannoc::StateName(game->state()) : "none",
                     "\",\"level\":", BNBehaviour::DATAMANAGER ? BNBehaviour::DATAMANAGER->GetLevel() : 0,
                     ",\"mode\":\"", mode, "\",\"paused\":", g_paused ? "true" : "false", ",\"pauses\":", g_pauses,
                     ",\"reachable\":", engine::Network::IsReachable() ? "true" : "false", ",\"language\":\"",
                     engine::Sdk::Get().device.language(), "\"}");
  return json.c_str();
}

// The browser test: leave the win or lose menu now (the relayed bots tap next or retry).
extern "C" EMSCRIPTEN_KEEPALIVE void deadline_web_continue() {
  if (g_pilot) g_pilot->Continue();
}

int main(int argc, char** argv) {
  web::WebArgs args;
  std::string error;
  if (!web::ParseWebArgs(std::vector<std::string>(argv + 1, argv + argc), args, error)) {
    std::cerr << "deadline: " << error << "\n";
    engine::app::ShowPageMessage("The page's address has a setting the game does not know: " + error);
    return 2;
  }
  engine::Log::SetEchoLevel(args.logLevel);
  engine::Resources::SetContentDir("/content");
  setenv("DEADLINE_FONT_DIR", "/fonts", 1);
  if (!args.httpCheck.empty()) return web::RunHttpCheck(args.httpCheck);
  return args.autoplay > 0 ? RunAutoplay(args) : RunPlay(args);
}
