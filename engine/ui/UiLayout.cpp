#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::UiLayout {

std::vector<Canvas*> RootCanvases(World& world) {
  std::vector<Canvas*> out;
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->isRootCanvas()) out.push_back(c);
  return out;
}

std::vector<Canvas*> CanvasesInDrawOrder(World& world) {
  std::vector<Canvas*> shown;
  for (Canvas* c : RootCanvases(world))
    if (c->IsShown()) shown.push_back(c);
  std::stable_sort(shown.begin(), shown.end(), [](const Canvas* a, const Canvas* b) {
    bool ao = a->renderMode == RenderMode::ScreenSpaceOverlay, bo = b->renderMode == RenderMode::ScreenSpaceOverlay;
    if (ao != bo) return !ao;  // world-space first: overlays draw over them
    return ao && a->sortingOrder < b->sortingOrder;
  });
  return shown;
}

std::vector<Graphic*> GraphicsInDrawOrder(Canvas* root) {
  std::vector<Graphic*> out;
  if (!root || !root->gameObject()) return out;
  for (Graphic* g : root->gameObject()->GetComponentsInChildren<Graphic>())
    if (g->IsDrawn()) out.push_back(g);
  return out;
}

void LayoutAll(World& world) {
  for (Canvas* c : RootCanvases(world))
    if (RectTransform* rt = c->rectTransform()) rt->LayoutSubtree();
}

}  // namespace engine::UiLayout
