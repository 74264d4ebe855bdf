#pragma once
// BookPageLayout: the layout parent of a notebook page's written lines. It stacks its active
// children from the top down, one line every `spacing` world units along its own down axis
// (the notebook's hand steps by Book::LINE_SPACING, so the default keeps ink and hand
// together whatever the canvas scale). The first child sits `topPadding` local units below
// its anchor (a laid-out line) or the container's origin (a plain child); x and z are left as
// authored. Inactive children take no place.
//
// Arrange() places the children now (the notebook calls it after adding a line); the layout
// also re-arranges itself in the late update whenever its number of children changed. A
// container with a zero or non-finite vertical scale cannot be laid out (logged once).
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class BookPageLayout : public BNBehaviour {
 public:
  float spacing = 0.085f;  // world units between two lines
  float topPadding = 0;    // local units from the container's origin to the first line

  void Arrange();
  // Local offset between two lines (spacing divided by the container's vertical scale).
  float LocalStep() const;

 protected:
  void OnLateUpdate() override;

 private:
  int _arranged = -1;
  bool _warned = false;
};

}  // namespace Brannoc
