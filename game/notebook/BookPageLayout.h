#pragma once
// BookPageLayout: the layout parent of a notebook page's written lines. It stacks its active
// children from the top down, one line every `spacing` world units along its own down axis
// (the notebook's hand steps by Book::LINE_SPACING, so the default keeps ink and hand
// together whatever the canvas scale). The first child sits `topPadding` local units below
// its anchor (a laid-out line) or the container's origin (a plain child); x and z are left as
// authored. Inactive children take no place.
//
// A page holds Capacity() lines: as many as fit the container's rectangle (lines hang from its
// top, the first `topPadding` below it, each reaching down from its pivot; unlimited for a
// container without a rectangle). When more are written the page scrolls: the newest Capacity() lines take the slots
// from the top and the older ones are not drawn (their graphics switched off; they stay children until the page is
// cleared). The page's `handPos`, when set, moves up by the same number of lines, so the hand, which writes line n
// (from 1) LINE_SPACING * (n - 1) below handPos, still writes on the newest line.
//
// Arrange() places the children now (the notebook calls it after adding a line); the layout
// also re-arranges itself in the late update whenever its number of children changed. A
// container with a zero or non-finite vertical scale cannot be laid out (logged once).
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class BookPageLayout : public BNBehaviour {
 public:
  float spacing = 0.085f;                  // world units between two lines
  float topPadding = 0;                    // local units from the container's origin to the first line
  engine::Ref<engine::Transform> handPos;  // the page's hand anchor, scrolled with the lines

  void Arrange();
  // Local offset between two lines (spacing divided by the container's vertical scale).
  float LocalStep() const;
  // Lines the container's rectangle holds at LocalStep() (at least 1; a large number when the
  // container has no rectangle or the lines no height).
  int Capacity() const;
  // Lines scrolled off the top now (0 while every line fits).
  int Scrolled() const { return _scrolled; }

 protected:
  void OnLateUpdate() override;

 private:
  void ScrollHand(int lines);

  int _arranged = -1;
  int _scrolled = 0;
  bool _handKnown = false;
  engine::Vector2 _handAuthored;
  bool _warned = false;
};

}  // namespace Brannoc
