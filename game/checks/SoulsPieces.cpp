/*
 * Goes through the souls pieces below a root, one loop per component type, and reports the
 * references and values they lack. The loops do not depend on each other, so a file with a single
 * kind of piece is checked for that kind alone. Findings go through the local Report, which takes
 * the object path and the type name from the component at fault. Two questions need a search of
 * their own: CheckSoulTemplate looks into the launcher's template, and HasCatchVolume looks for
 * the demon's trigger.
 */
#include "game/checks/SoulsPieces.h"

#include <cmath>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/minigames/souls/Demon.h"
#include "game/minigames/souls/FillBar.h"
#include "game/minigames/souls/MapSoulGame.h"
#include "game/minigames/souls/MenuSoulGame.h"
#include "game/minigames/souls/MovingPlatform.h"
#include "game/minigames/souls/PressButton.h"
#include "game/minigames/souls/Soul.h"
#include "game/minigames/souls/SoulLauncher.h"
#include "game/minigames/souls/SoulTrigger.h"

namespace Brannoc::checks {

namespace {

// An empty field leaves the type name alone, "Demon" rather than "Demon.", for a problem that
// belongs to no single field.
void Report(const std::string& file, const engine::Component* c, const std::string& field, const std::string& message) {
  engine::ContentErrors::Report(file, c->gameObject()->Path(), c->TypeName() + (field.empty() ? "" : "." + field),
                                message);
}

// What a soul template is: its object in the same file, or the root of its prefab's description.
void CheckSoulTemplate(const std::string& file, const SoulsGame::SoulLauncher* l) {
  // Returning here keeps an unset template to one error and keeps the code below from following an
  // empty reference.
  if (!l->soul) {
    Report(file, l, "soul", "no soul template is set");
    return;
  }
  // A template in the same file exists as a live object, so its components can be asked for
  // directly. The Soul and the Rigidbody may be on different objects of its subtree.
  if (engine::GameObject* o = l->soul.object.get()) {
    if (!o->GetComponentInChildren<SoulsGame::Soul>(true) || !o->GetComponentInChildren<engine::Rigidbody>(true))
      Report(file, l, "soul", "the soul template needs a Soul and a Rigidbody");
    return;
  }
  // A prefab is only a description at this point, so its components are matched by type name. The
  // stack visits the root and all descendants; the visiting order is of no importance because only
  // the two flags are collected. The pointers refer into the asset, which the walk leaves
  // unchanged.
  bool soul = false, body = false;
  std::vector<const engine::ObjectDesc*> open{&l->soul.asset->root};
  while (!open.empty()) {
    const engine::ObjectDesc* d = open.back();
    open.pop_back();
    for (const engine::ComponentDesc& c : d->components) {
      soul = soul || c.type == "Soul";
      body = body || c.type == "Rigidbody";
    }
    for (const engine::ObjectDesc& ch : d->children) open.push_back(&ch);
  }
  if (!soul || !body)
    Report(file, l, "soul", "the soul template \"" + l->soul.asset->path + "\" needs a Soul and a Rigidbody");
}

// A sphere collider that is not a trigger does not count, and the search goes on past it to the
// next one.
bool HasCatchVolume(const engine::GameObject* o) {
  for (engine::SphereCollider* s : o->GetComponentsInChildren<engine::SphereCollider>(true))
    if (s->isTrigger()) return true;
  return false;
}

}  // namespace

void CheckSoulsPieces(const std::string& file, engine::GameObject* root) {
  if (!root) return;
  using namespace SoulsGame;
  for (MapSoulGame* m : root->GetComponentsInChildren<MapSoulGame>(true)) {
    if (!m->gameObject()->GetComponentInChildren<SoulLauncher>(true))
      Report(file, m, "_soulLauncher", "the souls map has no SoulLauncher below it");
    if (!m->menuSoulGame) Report(file, m, "menuSoulGame", "no souls menu is set");
  }
  for (SoulLauncher* l : root->GetComponentsInChildren<SoulLauncher>(true)) {
    CheckSoulTemplate(file, l);
    if (!l->tLaunch) Report(file, l, "tLaunch", "no launch point is set");
  }
  for (MenuSoulGame* menu : root->GetComponentsInChildren<MenuSoulGame>(true)) {
    if (!menu->rightTargetIndicator) Report(file, menu, "rightTargetIndicator", "no indicator is set");
    if (!menu->leftTargetIndicator) Report(file, menu, "leftTargetIndicator", "no indicator is set");
  }
  for (Demon* d : root->GetComponentsInChildren<Demon>(true)) {
    // The volume is a separate collider and not a field of the demon, hence the empty field name.
    if (!HasCatchVolume(d->gameObject()))
      Report(file, d, "", "the demon has no catch volume (a sphere trigger collider on it or its children)");
    if (!d->tSuck) Report(file, d, "tSuck", "no mouth point is set");
    if (!d->fillBar) Report(file, d, "fillBar", "no hunger bar is set");
  }
  for (FillBar* b : root->GetComponentsInChildren<FillBar>(true))
    if (!b->iFill) Report(file, b, "iFill", "no fill image is set");
  for (SoulTrigger* s : root->GetComponentsInChildren<SoulTrigger>(true)) {
    // Each missing element is reported with its index, such as "activables[2]"; an empty list
    // never enters the loop.
    for (size_t i = 0; i < s->activables.size(); ++i)
      if (!s->activables[i]) Report(file, s, engine::Str("activables[", i, "]"), "the element is missing");
    // Press buttons are found among the switches, so they get the element check above as well as
    // this one. The renderer is looked up only once the cap is known to be set.
    if (auto* b = dynamic_cast<PressButton*>(s)) {
      if (!b->topButton)
        Report(file, b, "topButton", "no button cap is set");
      else if (!b->topButton->GetComponent<engine::MeshRenderer>())
        Report(file, b, "topButton", "the button cap has no MeshRenderer to show its material");
    }
  }
  for (MovingPlatform* p : root->GetComponentsInChildren<MovingPlatform>(true)) {
    // The negated form also catches NaN, which a `<= 0` test would let pass.
    if (!(std::isfinite(p->travelTime) && p->travelTime > 0))
      Report(file, p, "travelTime", engine::Str(p->travelTime, " is not a positive number of seconds"));
    if (!p->endPosition) Report(file, p, "endPosition", "no end point is set");
  }
}

}  // namespace Brannoc::checks
