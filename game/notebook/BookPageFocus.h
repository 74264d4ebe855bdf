#pragma once
// BookPageFocus: draws only the content of the page the player is looking at. The notebook's
// two pages sit side by side and its animator slides one or the other in front of the camera;
// on a wide screen the other page peeks in at a side, its texts and buttons cut by the
// screen's edge. Every late update this component measures, for each page, the share of its
// width that lies on the screen (VisibleShare) and sets the alpha of that page's content
// groups from it (AlphaFor): fully drawn from `_shownFrom` up, gone at `_hiddenBelow` and
// under, linear between (so the content fades while the page slides). Content under an alpha
// below one half lets presses through (blocksRaycasts off) but stays interactable, so code may
// still select it (the keyboard focuses the name field while the page slides in). The page
// itself (its paper) stays drawn; only the listed groups fade.
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/BNBehaviour.h"

namespace engine {
class Camera;
}

namespace Brannoc {

class BookPageFocus : public BNBehaviour {
 public:
  struct Side {
    engine::Ref<engine::RectTransform> page;                // the page whose place is measured
    std::vector<engine::Ref<engine::CanvasGroup>> content;  // what fades with it
  };
  Side _left, _right;
  float _hiddenBelow = 0.85f;
  float _shownFrom = 0.98f;

  // The share (0 to 1) of the horizontal extent of `page` on the screen of `cam`; 0 when any
  // corner is behind the camera or the page has no width.
  static float VisibleShare(const engine::Camera& cam, const engine::RectTransform& page);
  // The content alpha for a visible `share`, by the rule above.
  static float AlphaFor(float share, float hiddenBelow, float shownFrom);
  // Measures both pages and sets their content now.
  void Apply();

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  void ApplySide(const engine::Camera& cam, Side& side);
};

}  // namespace Brannoc
