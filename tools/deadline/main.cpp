// deadline: the game's executable.
//   deadline play       a window when a display exists, otherwise a told headless play
//   deadline autoplay   headless; the bots play N consecutive levels through input events
//   deadline shot       draw one frame of a level offscreen into a PNG
//   deadline validate   report every content error
//   deadline backend    the development backend the game's services talk to, on 127.0.0.1
// A value out of its range, or a --data that cannot be used, is refused before anything runs,
// with one line naming the option.
#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/sdk/Languages.h"
#include "game/services/RequestManager.h"
#include "tools/deadline/Options.h"

namespace {

// Upper bound for both the number of levels to play and the level a shot has to reach.
constexpr int kMaxLevels = 100000;
constexpr int kMinPixels = 16;    // the smallest picture side worth drawing
constexpr int kMaxPixels = 8192;  // the largest picture side drawn offscreen
constexpr int kMaxShapeTerm = 10000;
// One day, 86400 seconds.
constexpr double kMaxSeconds = 24 * 3600.0;

// CLI::Range for seconds, with the bounds written as a person writes them.
CLI::Validator Seconds(double lo, double hi) {
  // Default stream formatting drops trailing zeros: 0.1 stays "0.1" and 86400.0 becomes "86400",
  // where std::to_string would give "0.100000".
  auto text = [](double v) {
    std::ostringstream os;
    os << v;
    return os.str();
  };
  std::string range = text(lo) + " to " + text(hi) + " seconds";
  // The bounds and the text are captured by value because the validator runs during parsing, long
  // after this function has returned. As in the other validators here, an empty result accepts the
  // value and anything else is the error message.
  return CLI::Validator(
      [lo, hi, range](std::string& value) -> std::string {
        double v = 0;
        if (!CLI::detail::lexical_cast(value, v)) return "Value " + value + " is not a number";
        // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
        // refused too.
        if (!(v >= lo && v <= hi)) return "Value " + value + " not in range " + range;
        return "";
      },
      "SECONDS in [" + range + "]");
}

// --data: a folder that exists or can be made, and can be written.
CLI::Validator DataFolder() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        // The check has effects: a missing folder is created during parsing, and a probe file is
        // written and removed.
        std::string why = deadline::DataDirProblem(value);
        return why.empty() ? "" : "'" + value + "' " + why;
      },
      "FOLDER");
}

// --shape W:H: two whole numbers from 1 to kMaxShapeTerm, stored as they are read.
CLI::Validator Shape(int& width, int& height) {
  // The two targets are captured by reference and written during parsing, so they must still be
  // alive then; main passes members of its own CommonOptions.
  return CLI::Validator(
      [&width, &height](std::string& value) -> std::string {
        // Split at the first colon: "9:16" gives 9 and 16, while "9:16:2" fails because "16:2" is
        // not a whole number.
        std::string::size_type colon = value.find(':');
        int w = 0, h = 0;
        if (colon == std::string::npos || !CLI::detail::lexical_cast(value.substr(0, colon), w) ||
            !CLI::detail::lexical_cast(value.substr(colon + 1), h))
          return "Value " + value + " is not a shape W:H (for example 9:16)";
        if (w < 1 || h < 1 || w > kMaxShapeTerm || h > kMaxShapeTerm)
          return "Value " + value + ": W and H must be whole numbers from 1 to " + std::to_string(kMaxShapeTerm);
        // Assigned only after both terms have passed, so a refused value never leaves half a shape
        // behind.
        width = w;
        height = h;
        return "";
      },
      "W:H");
}

// --backend URL: an http or https address with a host ("http://127.0.0.1:8731").
CLI::Validator BackendUrl() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        for (const char* scheme : {"http://", "https://"}) {
          const std::string prefix = scheme;
          // A prefix test that is case-sensitive; an address matches at most one of the two
          // schemes.
          if (value.rfind(prefix, 0) != 0) continue;
          const std::string rest = value.substr(prefix.size());
          if (rest.empty() || rest.front() == '/' || rest.find_first_of(" ?#") != std::string::npos) break;
          return "";
        }
        return "Value " + value + " is not a backend address (for example http://127.0.0.1:8731)";
      },
      "URL");
}

std::string OneLine(const CLI::App*, const CLI::Error& e) {
  // CLI11 messages can span several lines; turning the newlines into spaces keeps the promise of
  // one line per refused command.
  std::string what = e.what();
  for (char& c : what)
    if (c == '\n') c = ' ';
  return "deadline: " + what + " (see --help)\n";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Deadline"};
  // Exactly one subcommand must be given; none, or a second one, is a parse error.
  app.require_subcommand(1);
  app.footer(
      "play, autoplay and shot take --backend URL: the services' requests then go to that backend (for example "
      "the one `deadline backend` runs at http://127.0.0.1:8731) instead of the configured one.");
  app.failure_message(OneLine);
  deadline::CommonOptions common;
  std::string lang;
  // Each subcommand binds its options to the same variables, which works because only one
  // subcommand is parsed per run. The backend command does not use this, which leaves it free to
  // give --seed another meaning.
  auto addCommon = [&](CLI::App* sub) {
    sub->add_option("--data", common.dataDir,
                    "data folder (preferences, logs, journals; default: a temporary one, removed at exit)")
        ->check(DataFolder());
    sub->add_option("--content", common.contentDir, "content folder");
    sub->add_option("--seed", common.seed, "random seed")->capture_default_str();
    sub->add_option("--log-level", common.logLevel, "info, warning, error or none")
        ->check(CLI::IsMember({"info", "warning", "error", "none"}))
        ->capture_default_str();
    sub->add_option("--sdk", common.sdk, "simulated device services setting, key=value (repeatable)");
    // Kept apart from --sdk while parsing; it is turned into a device_language entry once parsing
    // has succeeded.
    sub->add_option("--lang", lang,
                    "device language: a BCP 47 tag or a name (\"de-AT\", \"ja\", \"German\"; default: the system "
                    "locale; the language stored in the data folder still wins)");
  };

  // The commands that run the game's services may point them at another backend.
  auto addBackend = [&](CLI::App* sub) {
    sub->add_option("--backend", common.backend,
                    "services backend base address, e.g. http://127.0.0.1:8731 (what `deadline backend` serves); "
                    "requests go to URL/v6/...")
        ->check(BackendUrl());
  };

  auto* validate = app.add_subcommand("validate", "load all content and report every content error");
  addCommon(validate);

  // Shared by autoplay and play. Since play has no --max-seconds option, its bots run with the 600
  // seconds set here.
  int levels = 3;
  double maxSeconds = 600;
  auto* autoplay = app.add_subcommand("autoplay", "play levels headless through the bots");
  addCommon(autoplay);
  addBackend(autoplay);
  autoplay->add_option("--levels", levels, "number of levels to play")
      ->check(CLI::Range(1, kMaxLevels))
      ->capture_default_str();
  // Receives only the raw text, which is not read again; the numbers reach common.shapeWidth and
  // common.shapeHeight through the Shape validator.
  std::string shape;
  const char* shapeHelp =
      "screen shape width:height, e.g. 9:16 (the screen is round(2688 * W / H) x 2688; default 1242 x 2688)";
  autoplay->add_option("--shape", shape, shapeHelp)->check(Shape(common.shapeWidth, common.shapeHeight));
  autoplay->add_option("--max-seconds", maxSeconds, "game-time limit per level before it counts as STUCK")
      ->check(Seconds(0.1, kMaxSeconds))
      ->capture_default_str();

  auto* play = app.add_subcommand("play", "play in a window, or watch the bots play headless without a display");
  addCommon(play);
  addBackend(play);
  play->add_option("--levels", levels, "levels the bots play when there is no display")
      ->check(CLI::Range(1, kMaxLevels))
      ->capture_default_str();
  play->add_option("--shape", shape, shapeHelp)->check(Shape(common.shapeWidth, common.shapeHeight));

  // 621 x 1344 is half the default 1242 x 2688 screen on each side, so the default picture has the
  // default shape and needs no bars.
  int shotLevel = 1, shotWidth = 621, shotHeight = 1344;
  double shotAt = 2;
  std::string shotOut = "shot.png";
  auto* shot = app.add_subcommand("shot", "render one frame of level N at a game time, offscreen, as PNG");
  addCommon(shot);
  addBackend(shot);
  shot->add_option("--level", shotLevel, "overall level to reach")
      ->check(CLI::Range(1, kMaxLevels))
      ->capture_default_str();
  shot->add_option("--at", shotAt, "seconds of play into the level")
      ->check(Seconds(0, kMaxSeconds))
      ->capture_default_str();
  // A negative value means "not given": RunShot plays to the end of the level for anything from 0
  // up, and the option's own range starts at 0.
  double shotAfterEnd = -1;
  // get_option throws for a name that has not been added yet, so --at has to be defined before
  // this option, and both of them before --pose.
  shot->add_option("--after-end", shotAfterEnd,
                   "play level N to its end and take the picture this many seconds later (its win or lose menu)")
      ->check(Seconds(0, 60))
      ->excludes(shot->get_option("--at"));
  shot->add_option("--out", shotOut, "PNG file to write (default: shot.png, in the current folder)");
  shot->add_option("--width", shotWidth, "picture width in pixels (the game's screen takes the picture's shape)")
      ->check(CLI::Range(kMinPixels, kMaxPixels))
      ->capture_default_str();
  shot->add_option("--height", shotHeight, "picture height in pixels")
      ->check(CLI::Range(kMinPixels, kMaxPixels))
      ->capture_default_str();
  std::string shotPose;
  // The accepted names come from ShotPoses, so a pose added there is accepted here at once; Pose
  // in Shot.cpp must then handle it too, as it takes a page number from the last character of a
  // consent name.
  shot->add_option("--pose", shotPose,
                   "instead of playing level N, show its home menu with a panel open: settings, consent1, consent2, "
                   "consent3 (the consent popup's pages, over the settings) or offline (the no-connection screen)")
      ->check(CLI::IsMember(deadline::ShotPoses()))
      ->excludes(shot->get_option("--at"))
      ->excludes(shot->get_option("--after-end"));

  // Port 0 passes the range check on purpose: RunBackend prints the port that was really bound.
  int backendPort = 8731;
  std::string backendDb;
  auto* backend = app.add_subcommand(
      "backend", "run the development backend on 127.0.0.1 (sessions, cross-promotion) until SIGTERM or Ctrl-C");
  backend->add_option("--port", backendPort, "port to listen on (0: a free one, printed when listening)")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  backend->add_option("--db", backendDb, "SQLite database file (default: backend.sqlite in the per-user data folder)");
  std::string backendSeed;
  // Here --seed is a file path, unlike the random seed of the other commands. It is not checked
  // while parsing; RunBackend reports a file it cannot use and returns 2.
  backend->add_option("--seed", backendSeed,
                      "JSON file: an array of cross-promotion records (game_key, game_id, video_id, link, video, "
                      "name) that replace the database's");

  // On a parse error, and also for --help, this macro returns from main with CLI11's exit code.
  // The options write through references into the locals above, so those must be declared before
  // this point and stay in scope.
  CLI11_PARSE(app, argc, argv);
  // StartGameIn looks for a device_language entry and skips the system locale when it finds one.
  // Being appended, this one comes after any that --sdk supplied.
  if (!lang.empty()) common.sdk.push_back("device_language=" + engine::DeviceLanguageNameOf(lang));
  // Set before a command is run, so the override is in place before the game starts.
  if (!common.backend.empty()) Brannoc::Quillkit::RequestManager::SetBackendOverride(common.backend);
  // A subcommand converts to true when it was the one parsed. The value returned by its Run
  // function becomes the exit status.
  if (*backend)
    return deadline::RunBackend(backendPort, backendDb.empty() ? deadline::DefaultBackendDb() : backendDb, backendSeed);
  if (*shot)
    return deadline::RunShot(common, shotLevel, shotAt, shotOut, shotWidth, shotHeight, shotAfterEnd, shotPose);
  if (*validate) return deadline::RunValidate(common);
  if (*autoplay) return deadline::RunAutoplay(common, levels, maxSeconds);
  if (*play) return deadline::RunPlay(common, levels, maxSeconds);
  return 0;
}
