// deadline: the game's executable.
//   deadline play       a window when a display exists, otherwise headless autoplay
//   deadline autoplay   headless; the bots play N consecutive levels through input events
//   deadline shot       draw one frame of a level offscreen into a PNG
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

  int shotLevel = 1, shotWidth = 621, shotHeight = 1344;
  double shotAt = 2;
  std::string shotOut = "shot.png";
  auto* shot = app.add_subcommand("shot", "render one frame of level N at a game time, offscreen, as PNG");
  addCommon(shot);
  shot->add_option("--level", shotLevel, "overall level to reach")->check(CLI::PositiveNumber);
  shot->add_option("--at", shotAt, "seconds of play into the level");
  shot->add_option("--out", shotOut, "PNG file to write");
  shot->add_option("--width", shotWidth, "picture width in pixels");
  shot->add_option("--height", shotHeight, "picture height in pixels");

  CLI11_PARSE(app, argc, argv);
  if (*shot) return deadline::RunShot(common, shotLevel, shotAt, shotOut, shotWidth, shotHeight);
  if (*validate) return deadline::RunValidate(common);
  if (*autoplay) return deadline::RunAutoplay(common, levels, maxSeconds);
  if (*play) return deadline::RunPlay(common, levels, maxSeconds);
  return 0;
}
