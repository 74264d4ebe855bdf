/*
 * Collects the shown highlighters by searching the current world on each call, so the list is
 * never stale.
 */
#include "engine/render/Highlighter.h"

#include "engine/core/World.h"

namespace engine {

std::vector<Highlighter*> Highlighter::allShown() {
  std::vector<Highlighter*> out;
  World* w = World::Current();
  if (!w) return out;
  for (Highlighter* h : w->FindObjectsOfType<Highlighter>())
    if (h->isShown()) out.push_back(h);
  return out;
}

}  // namespace engine
