/*
 * Keeps a name label as wide as its text and, if asked, turned to the camera. The fit is made at
 * creation and again late in a frame when the text has changed.
 */
#include "game/people/NameLabel.h"

#include <algorithm>

#include "engine/input/Utf8.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/people/PeopleSupport.h"

namespace Brannoc {

void NameLabel::OnCreate() {
  BNBehaviour::OnCreate();
  _text.Reset(GetComponentInChildren<engine::Text>(true));
  Fit();
}

float NameLabel::WidthFor(const std::string& text, int fontSize) const {
  bool valid = true;
  size_t letters = engine::utf8::Split(text, &valid).size();
  // Text that is not valid UTF-8 is measured by its bytes. For example, 5 letters at size 20,
  // `letterWidth` 0.5 and `padding` 10 need 60.
  if (!valid) letters = text.size();
  return std::max(minWidth, static_cast<float>(letters) * static_cast<float>(fontSize) * letterWidth + padding);
}

void NameLabel::Fit() {
  engine::Text* text = _text.get();
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!text || !rect) return;
  rect->set_sizeDelta({WidthFor(text->text, text->fontSize), height});
  _fitted = text->text;
  _everFitted = true;
}

void NameLabel::OnLateUpdate() {
  if (engine::Text* text = _text.get())
    if (!_everFitted || text->text != _fitted) Fit();
  if (!faceCamera) return;
  if (engine::Camera* cam = NotebookCamera()) FaceCameraReadable(transform(), *cam->transform());
}

}  // namespace Brannoc
