/*
 * Wires one camera into the drawing canvas and its detectors, then shuts the input mode down, all
 * within creation.
 */
#include "game/notebook/BookWrite.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/people/PeopleSupport.h"

namespace Brannoc {

void BookWrite::OnCreate() {
  BNBehaviour::OnCreate();
  engine::Camera* cam = NotebookCamera();
  engine::GameObject* canvasObject = _canvas.get();
  if (canvasObject)
    if (auto* c = canvasObject->GetComponent<engine::Canvas>()) c->worldCamera.Reset(cam);
  for (DrawDetector& d : _drawDetectors) d.camera.Reset(cam);
  set_enabled(false);
  // The canvas is optional: without one the detectors still get their camera and the component
  // still switches off.
  if (canvasObject) canvasObject->SetActive(false);
}

}  // namespace Brannoc
