// Reflection registration of the shared people: the characters, their ragdolls, death effects
// and sounds, their small props, and the player's body.
#include "game/people/PeopleTypes.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Reflection.h"
#include "engine/render/ParticleSystem.h"
#include "game/people/AnimLauncher.h"
#include "game/people/AnimationBubble.h"
#include "game/people/AutoRotate.h"
#include "game/people/Character.h"
#include "game/people/CharacterFxs.h"
#include "game/people/CharacterInteraction.h"
#include "game/people/CharacterInteractionSounds.h"
#include "game/people/CharacterRagdoll.h"
#include "game/people/GizmoPoint.h"
#include "game/people/NameLabel.h"
#include "game/people/ObjectCollision.h"
#include "game/people/PersonLook.h"

namespace Brannoc {

namespace {

// The people kit's look: its pieces, the look a map chooses and the name plate.
void RegisterLook(engine::TypeRegistry& reg) {
  using Paint = LookPart::Paint;
  using Wearer = LookPart::Wearer;
  // Each string is paired with its enumerator, so the order of the pairs carries no meaning. A new
  // Paint value needs a pair here and a branch in PersonLook::Apply, whose last branch would
  // otherwise paint it in hairColor.
  reg.Enum<Paint>("LookPart.Paint", {{"Skin", Paint::Skin},
                                     {"Top", Paint::Top},
                                     {"Bottom", Paint::Bottom},
                                     {"Hair", Paint::Hair},
                                     {"Own", Paint::Own}});
  // Apply leaves the active state of an Anyone piece as it was authored, while isWoman switches
  // the Woman and Man pieces.
  reg.Enum<Wearer>("LookPart.Wearer", {{"Anyone", Wearer::Anyone}, {"Woman", Wearer::Woman}, {"Man", Wearer::Man}});
  // With its default values a LookPart changes nothing on its piece. Setting shade alone has no
  // effect either, because Apply skips a piece whose paint is Own before it computes a colour.
  reg.Component<LookPart>("LookPart")
      .Field("paint", &LookPart::paint)
      .Field("wearer", &LookPart::wearer)
      .Field("shade", &LookPart::shade);
  using Style = PersonLook::HairStyle;
  // PersonLook::StyleName returns these same spellings to find the child of "Hair". A new style
  // needs the enumerator, a pair here, a case in StyleName and a child of that name; without the
  // case, StyleName falls back to "Short".
  reg.Enum<Style>("PersonLook.HairStyle", {{"Short", Style::Short},
                                           {"Bob", Style::Bob},
                                           {"Long", Style::Long},
                                           {"Ponytail", Style::Ponytail},
                                           {"Bun", Style::Bun},
                                           {"Bald", Style::Bald},
                                           {"Cap", Style::Cap},
                                           {"TopHat", Style::TopHat},
                                           {"Helmet", Style::Helmet},
                                           {"HardHat", Style::HardHat}});
  // The colours, hairStyle and isWoman are read only while Apply runs, so a later change to them
  // shows after another call, which is why Apply is registered beside them. The state lists and
  // scaredHold are read during updates and need no such call.
  reg.Component<PersonLook>("PersonLook")
      .Field("skinColor", &PersonLook::skinColor)
      .Field("topColor", &PersonLook::topColor)
      .Field("bottomColor", &PersonLook::bottomColor)
      .Field("hairColor", &PersonLook::hairColor)
      .Field("hairStyle", &PersonLook::hairStyle)
      .Field("isWoman", &PersonLook::isWoman)
      .Field("scaredStates", &PersonLook::scaredStates)
      .Field("dyingStates", &PersonLook::dyingStates)
      .Field("scaredHold", &PersonLook::scaredHold)
      .Method("Apply", &PersonLook::Apply);
  // By the formula in the header and the default fields, five letters at font size 50 take 5 x 50
  // x 0.68 + 84 = 254 units, while three letters give 186 and are raised to minWidth, 200.
  reg.Component<NameLabel>("NameLabel")
      .Field("height", &NameLabel::height)
      .Field("minWidth", &NameLabel::minWidth)
      .Field("letterWidth", &NameLabel::letterWidth)
      .Field("padding", &NameLabel::padding)
      .Field("faceCamera", &NameLabel::faceCamera)
      .Method("Fit", &NameLabel::Fit);
}

void RegisterPeople(engine::TypeRegistry& reg) {
  using FXName = CharacterFxs::FXName;
  reg.Enum<FXName>("CharacterFxs.FXName", {{"Poison", FXName::Poison},
                                           {"Paf", FXName::Paf},
                                           {"HeartAttack", FXName::HeartAttack},
                                           {"Strangle", FXName::Strangle},
                                           {"NeckSnap", FXName::NeckSnap},
                                           {"None", FXName::None}});
  reg.Record<CharacterFxs::FX>("CharacterFxs.FX")
      .Field("fxName", &CharacterFxs::FX::fxName)
      .Field("fxObject", &CharacterFxs::FX::fxObject)
      .Field("sound", &CharacterFxs::FX::sound);
  // The member pointers in this function need underscored members such as _fxs to be accessible
  // from a free function, so those members cannot simply be made private.
  reg.Component<CharacterFxs>("CharacterFxs").Field("_fxs", &CharacterFxs::_fxs);
  // isMan is a separate value from PersonLook::isWoman: Apply picks the figure's pieces from
  // isWoman alone, so content has to set both.
  reg.Component<CharacterInteraction>("CharacterInteraction")
      .Field("_name", &CharacterInteraction::_name)
      .Field("_startTriggerAnim", &CharacterInteraction::_startTriggerAnim)
      .Field("_actions", &CharacterInteraction::_actions)
      .Field("_canBeScared", &CharacterInteraction::_canBeScared)
      .Field("isMan", &CharacterInteraction::isMan)
      .Method("AllCharactersScared", &CharacterInteraction::AllCharactersScared)
      .Method("OnEnter", &CharacterInteraction::OnEnter)
      .Method("OnExit", &CharacterInteraction::OnExit)
      .Method("ShowName", &CharacterInteraction::ShowName)
      .Method("PlayAnim", &CharacterInteraction::PlayAnim);
  reg.Component<CharacterRagdoll>("CharacterRagdoll")
      .Method("StopRagdollPhysicsOnly", &CharacterRagdoll::StopRagdollPhysicsOnly)
      .Method("EnableGravity", &CharacterRagdoll::EnableGravity);
  using GodGame::CharacterInteractionSounds;
  // Each string repeats its method's name by hand. After a rename the compiler checks the member
  // pointer but not the string, so uses of the old name in content need their own search.
  reg.Component<CharacterInteractionSounds>("CharacterInteractionSounds")
      .Field("_isMan", &CharacterInteractionSounds::_isMan)
      .Method("WringNeckSound", &CharacterInteractionSounds::WringNeckSound)
      .Method("HeartbeatSound", &CharacterInteractionSounds::HeartbeatSound)
      .Method("ShockSound", &CharacterInteractionSounds::ShockSound)
      .Method("StrangledSound", &CharacterInteractionSounds::StrangledSound)
      .Method("VoiceDeath", &CharacterInteractionSounds::VoiceDeath)
      .Method("VoiceWorried", &CharacterInteractionSounds::VoiceWorried)
      .Method("HitSound", &CharacterInteractionSounds::HitSound)
      .Method("Footstep1", &CharacterInteractionSounds::Footstep1)
      .Method("Footstep2", &CharacterInteractionSounds::Footstep2);
  reg.Component<ObjectCollision>("ObjectCollision");
  reg.Component<AnimLauncher>("AnimLauncher").Method("PlayAnimation", &AnimLauncher::PlayAnimation);
  reg.Component<AnimationBubble>("AnimationBubble").Method("Footstep2", &AnimationBubble::Footstep2);
  reg.Component<AutoRotate>("AutoRotate").Field("_speed", &AutoRotate::_speed);
  reg.Component<GizmoPoint>("GizmoPoint");
  RegisterLook(reg);
}

void RegisterViewpoint(engine::TypeRegistry& reg) {
  // playerMask is bound straight to the member, whereas playerMaskLayers goes through a getter and
  // a setter, so using it runs Character's own code.
  reg.Component<Character>("Character")
      .Field("_cameraOffset", &Character::_cameraOffset)
      .Field("_cameraPitch", &Character::_cameraPitch)
      .Field("_movementSpeed", &Character::_movementSpeed)
      .Field("_maxInteractionDistance", &Character::_maxInteractionDistance)
      .Field("playerMask", &Character::playerMask)
      // The same mask by layer names ("playerMaskLayers": ["Notebook"]).
      .Property("playerMaskLayers", &Character::PlayerMaskLayers, &Character::set_PlayerMaskLayers)
      .Field("_defaultHighlightSize", &Character::_defaultHighlightSize)
      .Method("footStep", &Character::footStep)
      .Method("StopMoving", &Character::StopMoving)
      .Method("Move", &Character::Move);
}

}  // namespace

void RegisterPeopleTypes() {
  // The reference matters: plain auto would deduce a value type, and the two calls below would
  // then not fill the shared registry.
  auto& reg = engine::TypeRegistry::Instance();
  RegisterPeople(reg);
  RegisterViewpoint(reg);
}

}  // namespace Brannoc
