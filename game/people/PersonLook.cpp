/*
 * Dresses a figure once and then keeps its face in step with its person. Apply paints and switches
 * the pieces at creation or on request, while each update asks Wanted for an expression and hands
 * it to set_expression, which touches the objects only on a change. Hair and face both work by
 * activating one named child and deactivating its siblings.
 */
#include "game/people/PersonLook.h"

#include "engine/anim/Animator.h"
#include "engine/render/Highlighter.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/people/CharacterInteraction.h"

namespace Brannoc {

namespace {

// Clamping keeps a shade above 1 in range: 0.96 x 1.2 = 1.152 becomes 1. Alpha is not shaded, so
// transparency stays as chosen.
engine::Color Shaded(engine::Color c, float shade) {
  return {engine::Mathf::Clamp01(c.r * shade), engine::Mathf::Clamp01(c.g * shade), engine::Mathf::Clamp01(c.b * shade),
          c.a};
}

// The first object named `name` below `root` (pre-order), or nullptr.
engine::GameObject* FindBelow(engine::GameObject* root, const std::string& name) {
  // The root's own name is not tested. A match deep under an earlier child wins over a later
  // direct child, so a second object with the same name is not reached.
  for (engine::GameObject* child : root->children()) {
    if (child->name == name) return child;
    if (engine::GameObject* found = FindBelow(child, name)) return found;
  }
  return nullptr;
}

// Makes the child named `name` the only active child of `holder`.
void ShowOnly(engine::GameObject* holder, const std::string& name) {
  if (!holder) return;
  for (engine::GameObject* child : holder->children())
    if (child->activeSelf() != (child->name == name)) child->SetActive(child->name == name);
}

}  // namespace

const char* PersonLook::StyleName(HairStyle s) {
  switch (s) {
    case HairStyle::Short:
      return "Short";
    case HairStyle::Bob:
      return "Bob";
    case HairStyle::Long:
      return "Long";
    case HairStyle::Ponytail:
      return "Ponytail";
    case HairStyle::Bun:
      return "Bun";
    case HairStyle::Bald:
      return "Bald";
    case HairStyle::Cap:
      return "Cap";
    case HairStyle::TopHat:
      return "TopHat";
    case HairStyle::Helmet:
      return "Helmet";
    case HairStyle::HardHat:
      return "HardHat";
  }
  return "Short";
}

const char* PersonLook::ExpressionName(Expression e) {
  switch (e) {
    case Expression::Idle:
      return "Idle";
    case Expression::Scared:
      return "Scared";
    case Expression::Dying:
      return "Dying";
  }
  return "Idle";
}

void PersonLook::OnCreate() {
  BNBehaviour::OnCreate();
  _person.Reset(GetComponent<CharacterInteraction>());
  _anim.Reset(GetComponentInChildren<engine::Animator>(true));
  _highlighter.Reset(GetComponent<engine::Highlighter>());
  Apply();
  // _expression already starts as Idle, but _shown is still false, so this first call gets past
  // the equality check and really switches the face objects.
  set_expression(Expression::Idle);
}

void PersonLook::Apply() {
  for (LookPart* part : gameObject()->GetComponentsInChildren<LookPart>(true)) {
    engine::GameObject* piece = part->gameObject();
    if (part->wearer != LookPart::Wearer::Anyone) {
      // Woman pieces want isWoman true and Man pieces want it false: for a Man piece with isWoman
      // false, false == false gives true and the piece is shown.
      bool wanted = (part->wearer == LookPart::Wearer::Woman) == isWoman;
      if (piece->activeSelf() != wanted) piece->SetActive(wanted);
    }
    if (part->paint == LookPart::Paint::Own) continue;
    auto* renderer = piece->GetComponent<engine::MeshRenderer>();
    // The shared material is tested first because material() below gives this renderer its own
    // copy, which keeps the colour from spreading to other figures.
    if (!renderer || !renderer->sharedMaterial()) continue;
    engine::Color base = part->paint == LookPart::Paint::Skin     ? skinColor
                         : part->paint == LookPart::Paint::Top    ? topColor
                         : part->paint == LookPart::Paint::Bottom ? bottomColor
                                                                  : hairColor;
    renderer->material()->color = Shaded(base, part->shade);
  }
  ShowOnly(FindBelow(gameObject(), "Hair"), StyleName(hairStyle));
}

void PersonLook::set_expression(Expression e) {
  // Dying is final here as well as in Wanted, so a direct call from outside cannot bring back
  // another face.
  if (_shown && _expression == Expression::Dying) return;
  if (_shown && e == _expression) return;
  _expression = e;
  _shown = true;
  ShowOnly(FindBelow(gameObject(), "Face"), ExpressionName(e));
}

bool PersonLook::InState(const std::vector<std::string>& names) const {
  engine::Animator* anim = _anim.get();
  // A disabled or inactive animator counts as being in no state, so it cannot trigger Scared or
  // Dying.
  if (!anim || !anim->isActiveAndEnabled()) return false;
  std::string state = anim->GetCurrentStateName();
  for (const std::string& n : names)
    if (n == state) return true;
  return false;
}

PersonLook::Expression PersonLook::Wanted() {
  if (_expression == Expression::Dying) return Expression::Dying;
  CharacterInteraction* person = _person.get();
  if ((person && (person->IsDying() || person->IsDead())) || InState(dyingStates)) return Expression::Dying;
  float now = engine::Time::time();
  bool lit = _highlighter && _highlighter->isOn();
  // The deadline moves forward on every frame the cause lasts, so the hold counts from its end.
  // With scaredHold 1 and the last cause at time 10, the face is Scared at 10.9 and Idle from 11.
  if (lit || InState(scaredStates)) _scaredUntil = now + scaredHold;
  return now < _scaredUntil ? Expression::Scared : Expression::Idle;
}

void PersonLook::OnUpdate() { set_expression(Wanted()); }

}  // namespace Brannoc
