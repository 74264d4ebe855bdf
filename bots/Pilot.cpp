/*
 * Keeps one table of pilot factories by mode name; MakePilot runs the stored factory on each call
 * and returns null for an unknown mode.
 */
#include "bots/Pilot.h"

namespace bots {
namespace {
std::map<std::string, PilotFactory>& factories() {
  static std::map<std::string, PilotFactory> f;
  return f;
}
}  // namespace

// Registering a mode again replaces its earlier factory.
void RegisterPilot(const std::string& mode, PilotFactory factory) { factories()[mode] = std::move(factory); }

std::unique_ptr<Pilot> MakePilot(const std::string& mode) {
  auto it = factories().find(mode);
  return it == factories().end() ? nullptr : it->second();
}

}  // namespace bots
