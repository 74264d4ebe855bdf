// The word wheel's pieces. Each problem below the game meets as a defined no-op at run time
// (logged); here each is a content error naming the file, the object and the field.
#include "game/checks/WordPieces.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/minigames/word/ButtonLetter.h"
#include "game/minigames/word/LettersLine.h"
#include "game/minigames/word/LineParent.h"
#include "game/minigames/word/Person.h"
#include "game/minigames/word/UITVKiller.h"
#include "game/people/CharacterRagdoll.h"

namespace Brannoc::checks {

namespace {

using TvKiller::LineParent;

// Answers for both forms of a template: a live object is asked for the component, while a prefab
// that is only described is searched by type name. In both cases only the root counts, so a
// LettersLine on a child does not satisfy it.
bool TemplateHasLine(const engine::PrefabRef& line) {
  if (line.object) return line.object->GetComponent<TvKiller::LettersLine>() != nullptr;
  if (!line.asset) return false;
  const auto& comps = line.asset->root.components;
  return std::any_of(comps.begin(), comps.end(),
                     [](const engine::ComponentDesc& c) { return c.type == "LettersLine"; });
}

// The three lists run in parallel: index i of words, correctNames and persons describes the same
// stage. The length of `words` sets the number of stages that the other two are measured against.
void CheckStages(const std::string& file, LineParent* lp) {
  const std::string path = lp->gameObject()->Path();
  auto report = [&](const char* field, const std::string& message) {
    engine::ContentErrors::Report(file, path, engine::Str("LineParent.", field), message);
  };
  const size_t stages = lp->words.size();
  if (lp->words.empty()) report("words", "no stage: the list is empty");
  if (lp->correctNames.empty()) report("correctNames", "no name: the list is empty");
  if (lp->persons.empty()) report("persons", "no person: the list is empty");
  // The lengths are compared only when both lists have entries, since an empty one has already
  // been reported. With 3 stages of words and 2 names the message is "2 names for 3 stages of
  // words".
  if (!lp->words.empty() && !lp->correctNames.empty() && lp->correctNames.size() != stages)
    report("correctNames", engine::Str(lp->correctNames.size(), " names for ", stages, " stages of words"));
  if (!lp->words.empty() && !lp->persons.empty() && lp->persons.size() != stages)
    report("persons", engine::Str(lp->persons.size(), " persons for ", stages, " stages of words"));
  // Without an interface the count is 0, which would make every stage look too long. The length
  // tests below therefore ask for uiTvKiller again, and CheckController reports the missing
  // interface once.
  const size_t buttons = lp->uiTvKiller ? lp->uiTvKiller->triggers.size() : 0;
  for (size_t i = 0; i < stages; ++i) {
    const std::string& letters = lp->words[i];
    if (letters.empty()) {
      report("words", engine::Str("stage ", i, " has no letters"));
    } else if (lp->uiTvKiller && letters.size() > buttons) {
      report("words", engine::Str("stage ", i, " has ", letters.size(), " letters for ", buttons, " buttons"));
    }
    // The names may be fewer than the stages; the mismatch is reported above, and this bound keeps
    // the index inside the list.
    if (i < lp->correctNames.size()) {
      const std::string& name = lp->correctNames[i];
      // The branches exclude each other, so a stage gives at most one error about its name: empty,
      // then too long, then not spellable. A stage without letters skips the last test because its
      // name could not pass it.
      if (name.empty()) {
        report("correctNames", engine::Str("stage ", i, " has an empty name"));
      } else if (lp->uiTvKiller && name.size() > buttons) {
        report("correctNames",
               engine::Str("stage ", i, ": \"", name, "\" is longer than the wheel's ", buttons, " buttons"));
      } else if (!letters.empty()) {
        // Every character of the name has to occur among the stage's letters. With "TOMA", "TOM"
        // passes, while "TIM" is reported because of the I.
        const bool spellable =
            std::all_of(name.begin(), name.end(), [&](char c) { return letters.find(c) != std::string::npos; });
        if (!spellable)
          report("correctNames", engine::Str("stage ", i, ": \"", name, "\" cannot be spelled with \"", letters, "\""));
      }
    }
    // Covers an empty entry inside the list; an entry beyond its end is left to the length
    // comparison above.
    if (i < lp->persons.size() && !lp->persons[i]) report("persons", engine::Str("stage ", i, " has no person"));
  }
}

// The stages come first, then the controller's own references. Each reference is tested
// separately, so a controller with nothing set gets all the errors in one run.
void CheckController(const std::string& file, LineParent* lp) {
  const std::string path = lp->gameObject()->Path();
  CheckStages(file, lp);
  // The unset case must be tested first: TemplateHasLine is false for an empty reference too, and
  // the message would then blame a template that is not there.
  if (!lp->line)
    engine::ContentErrors::Report(file, path, "LineParent.line", "no line template is set");
  else if (!TemplateHasLine(lp->line))
    engine::ContentErrors::Report(file, path, "LineParent.line", "the line template has no LettersLine on its root");
  if (!lp->platform) engine::ContentErrors::Report(file, path, "LineParent.platform", "no row of people is set");
  if (!lp->uiTvKiller) engine::ContentErrors::Report(file, path, "LineParent.uiTvKiller", "no interface is set");
  if (!lp->lettesParent)
    engine::ContentErrors::Report(file, path, "LineParent.lettesParent", "no letters' container is set");
  if (!lp->linesParent)
    engine::ContentErrors::Report(file, path, "LineParent.linesParent", "no lines' container is set");
}

// Checks the wheel's side of the link: the controller points to the interface through uiTvKiller
// and the interface points back through lineParent, and each direction is reported on its own
// object.
void CheckInterface(const std::string& file, TvKiller::UITVKiller* ui) {
  const std::string path = ui->gameObject()->Path();
  if (!ui->lineParent) engine::ContentErrors::Report(file, path, "UITVKiller.lineParent", "no lines' parent is set");
  if (!ui->handle) engine::ContentErrors::Report(file, path, "UITVKiller.handle", "no handle is set");
  if (!ui->bStartLine) engine::ContentErrors::Report(file, path, "UITVKiller.bStartLine", "no centre button is set");
  if (ui->triggers.empty()) engine::ContentErrors::Report(file, path, "UITVKiller.triggers", "no letter button");
  for (size_t i = 0; i < ui->triggers.size(); ++i) {
    // An empty entry is caught before the trigger is followed. The ButtonLetter is looked for
    // upwards from the trigger, so it need not be on the trigger's own object. The message gives
    // the entry's index and, when there is one, the trigger's path.
    const auto& t = ui->triggers[i];
    if (!t)
      engine::ContentErrors::Report(file, path, "UITVKiller.triggers", engine::Str("entry ", i, " is empty"));
    else if (!t->GetComponentInParent<TvKiller::ButtonLetter>(true))
      engine::ContentErrors::Report(file, path, "UITVKiller.triggers",
                                    engine::Str("entry ", i, " (", t->gameObject()->Path(), ") has no ButtonLetter"));
  }
}

// The Animator and the CharacterRagdoll must both be on the person's own object; one on a child
// does not count. Only the name label is a reference that is set in the content.
void CheckPerson(const std::string& file, TvKiller::Person* p) {
  const std::string path = p->gameObject()->Path();
  if (!p->GetComponent<engine::Animator>())
    engine::ContentErrors::Report(file, path, "Person._personAnimator", "no Animator on the person's object");
  if (!p->GetComponent<CharacterRagdoll>())
    engine::ContentErrors::Report(file, path, "Person", "no CharacterRagdoll on the person's object");
  if (!p->personName) engine::ContentErrors::Report(file, path, "Person.personName", "no name label is set");
}

}  // namespace

// The three kinds are searched for separately, so an interface or a person is checked even in a
// file without a LineParent.
void CheckWordPieces(const std::string& file, engine::GameObject* root) {
  if (!root) return;
  for (LineParent* lp : root->GetComponentsInChildren<LineParent>(true)) CheckController(file, lp);
  for (auto* ui : root->GetComponentsInChildren<TvKiller::UITVKiller>(true)) CheckInterface(file, ui);
  for (auto* p : root->GetComponentsInChildren<TvKiller::Person>(true)) CheckPerson(file, p);
}

}  // namespace Brannoc::checks
