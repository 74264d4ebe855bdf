#pragma once
// NameLabel: a person's name plate (a world-space canvas): a white pill-shaped plate sized to
// the name, with a small tail below it pointing down at the person, and the name in bold.
//
// The label's object holds the canvas; its children are laid out by anchors in the label's
// rectangle ("Plate" stretched between the two round ends "CapL" and "CapR", "Tail" under the
// bottom edge, "Name" the Text). NameLabel only sets the rectangle's size:
//   height = `height`; width = max(`minWidth`, letters x fontSize x `letterWidth` + `padding`)
// where letters counts the name's code points. The size follows the text whenever it changes
// (checked after every frame's updates), so a name written at creation or later fits.
//
// Facing: after every frame's updates the label turns to read from the main camera (see
// FaceCameraReadable in PeopleSupport.h): its +x is the camera's right and its +y the camera's
// up on screen, whatever the signs of its own or its parents' scales.
#include <string>

#include "game/frame/BNBehaviour.h"

namespace engine {
class Text;
}

namespace Brannoc {

class NameLabel : public BNBehaviour {
 public:
  float height = 124;
  float minWidth = 200;
  float letterWidth = 0.68f;
  float padding = 84;
  bool faceCamera = true;

  // Width the plate takes for `text` at `fontSize` (reference units).
  float WidthFor(const std::string& text, int fontSize) const;
  // Sizes the plate to the current name now.
  void Fit();

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  engine::Ref<engine::Text> _text;
  std::string _fitted;
  bool _everFitted = false;
};

}  // namespace Brannoc
