#pragma once
// The web program's arguments (the page's query, see main.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace web {

struct WebArgs {
  int autoplay = 0;  // levels the bots play headless; 0: play on the canvas
  uint32_t seed = 1;
  double maxSeconds = 600;
  bool relay = false;
  std::string httpCheck;  // an address: run the HTTP check (HttpCheck.h) instead of the game
  engine::LogLevel logLevel = engine::LogLevel::Warning;
  std::vector<std::string> sdk;
};

// false, with the reason, for an unknown argument or a value out of its range.
bool ParseWebArgs(const std::vector<std::string>& argv, WebArgs& out, std::string& error);

}  // namespace web
