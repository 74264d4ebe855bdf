#pragma once
// PersonLook: how one figure of the people kit looks, as content chooses it, and the face it
// pulls as its person's state changes.
//
// The kit's figure marks its pieces with LookPart: each piece is painted with one of the look's
// colours (skin, top, bottom, hair; times the piece's `shade`) or keeps its own, and a piece may
// be shown only on women or only on men. The hair styles are children of an object named
// "Hair" below the root, one per style and named like it ("Short", "Bob", ..., "HardHat"); the
// expressions are the children "Idle", "Scared" and "Dying" of an object named "Face".
//
// - At creation: every marked renderer gets its own material copy in its colour, the chosen hair
//   style is the only active child of "Hair", the woman-only and man-only pieces follow
//   `isWoman`, and the face is Idle. Apply() does the same again (after changing fields).
// - Every frame, the expression follows the person's state:
//   Dying once its person (CharacterInteraction on the same object) is dying or dead, or its
//   animator enters a state named in `dyingStates`; Dying then stays.
//   Scared while the animator is in a state named in `scaredStates` (the frightened reactions
//   after a death nearby) or the person is lit as a possible target, and for `scaredHold`
//   seconds after either ends.
//   Idle otherwise.
// - A figure without "Hair" or "Face" shows no style or expression and says nothing; an unknown
//   style name in content is a content error of the field `hairStyle`.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/frame/BNBehaviour.h"

namespace engine {
class Animator;
class Highlighter;
}  // namespace engine

namespace Brannoc {

class CharacterInteraction;

// One piece of the people kit's figure, for PersonLook.
class LookPart : public engine::Component {
 public:
  enum class Paint { Skin, Top, Bottom, Hair, Own };
  enum class Wearer { Anyone, Woman, Man };
  Paint paint = Paint::Own;
  Wearer wearer = Wearer::Anyone;
  // Multiplies the painted colour (0.8 darkens: a sleeve's cuff, shoes in the bottom colour).
  float shade = 1.0f;
};

class PersonLook : public BNBehaviour {
 public:
  enum class HairStyle { Short, Bob, Long, Ponytail, Bun, Bald, Cap, TopHat, Helmet, HardHat };
  enum class Expression { Idle, Scared, Dying };

  engine::Color skinColor{0.96f, 0.80f, 0.64f, 1};
  engine::Color topColor{0.12f, 0.53f, 0.90f, 1};
  engine::Color bottomColor{0.22f, 0.28f, 0.36f, 1};
  engine::Color hairColor{0.36f, 0.25f, 0.22f, 1};
  HairStyle hairStyle = HairStyle::Short;
  bool isWoman = false;
  std::vector<std::string> scaredStates{"Scared", "Worried"};
  std::vector<std::string> dyingStates{"Death"};
  float scaredHold = 1.0f;

  Expression expression() const { return _expression; }
  // Shows `e` now (the per-frame rule may change it on the next frame; Dying stays).
  void set_expression(Expression e);
  // Paints the pieces and shows the chosen hair style and the wearer's pieces.
  void Apply();

  // The names content uses ("Short", "TopHat"; "Idle", "Dying").
  static const char* StyleName(HairStyle s);
  static const char* ExpressionName(Expression e);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  bool InState(const std::vector<std::string>& names) const;
  Expression Wanted();

  engine::Ref<CharacterInteraction> _person;
  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::Highlighter> _highlighter;
  Expression _expression = Expression::Idle;
  bool _shown = false;  // an expression object has been chosen at least once
  float _scaredUntil = -1;
};

}  // namespace Brannoc
