// deadline: the game's executable.
//   deadline play       a window when a display exists, otherwise headless autoplay
//   deadline autoplay   headless; the bots play N consecutive levels through input events
//   deadline validate   report every content error
#include <CLI/CLI.hpp>
#include <iostream>

#include "tools/deadline/Options.h"

int main(int argc, char** argv) {
  CLI::App app{"Deadline"};
  app.require_subcommand(1);
  deadline::CommonOptions common;
  auto addCommon = [&](CLI::App* sub) {
    sub->add_option("--data", common.dataDir, "data folder (preferences, logs, journals)");
    sub->add_option("--content", common.contentDir, "content folder");
    sub->add_option("--seed", common.seed, "random seed");
    sub->add_option("--log-level", common.logLevel, "info, warning, error or none");
    sub->add_option("--sdk", common.sdk, "simulated device services setting, key=value (repeatable)");
  };

  auto* validate = app.add_subcommand("validate", "load all content and report every content error");
  addCommon(validate);

  int levels = 3;
  double maxSeconds = 600;
  auto* autoplay = app.add_subcommand("autoplay", "play levels headless through the bots");
  addCommon(autoplay);
  autoplay->add_option("--levels", levels, "number of levels to play")->check(CLI::PositiveNumber);
  autoplay->add_option("--max-seconds", maxSeconds, "game-time limit per level before it counts as STUCK");

  auto* play = app.add_subcommand("play", "play in a window, or headless autoplay without a display");
  addCommon(play);
  play->add_option("--levels", levels, "levels to autoplay when there is no display");

  CLI11_PARSE(app, argc, argv);
  if (*validate) return deadline::RunValidate(common);
  if (*autoplay) return deadline::RunAutoplay(common, levels, maxSeconds);
  if (*play) {
    std::cout << "play: no window front end in this build; playing headless\n";
    return deadline::RunAutoplay(common, levels, maxSeconds);
  }
  return 0;
}
