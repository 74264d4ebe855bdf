#pragma once
// NotebookPilot: plays a notebook level the way a player does, only through the input script.
//
// One entry at a time:
//  1. look for a living person's name label in view; when none is, drag across the top of the
//     screen to turn the view (towards the target indicator that shows, else to the right);
//  2. read the name, tap the notebook's write-name button, type the name in mixed letter case
//     and submit (the edit button restarts a rejected entry);
//  3. when the action buttons show, tap one (a reward action only when an ad is ready) and wait
//     for the next entry or the end of the level.
// Choices: a person seen coming closer (a charging warrior) is named first. A name is named
// again only once no unnamed label is in view and the last kill has had time to play out; it is
// then given an action icon not yet used with that name, so namesakes that survived an earlier
// action are reached by another one. A name whose icons have all been used is left alone.
#include <map>
#include <set>
#include <string>

#include "bots/Pilot.h"
#include "bots/notebook/NotebookSight.h"

namespace bots {

class NotebookPilot : public Pilot {
 public:
  void Begin(engine::World& world) override;
  void Tick(engine::World& world, engine::InputScript& script) override;

  // The name with its letters in mixed case (ASCII letters alternate, starting upper or
  // lower by `seed`; other characters are typed as they are).
  static std::string MixCase(const std::string& name, unsigned seed);

  // What happened so far (for tests and transcripts).
  int entries() const { return entries_; }
  int turns() const { return turns_; }

 private:
  enum class Step { Watch, Turning, Naming, Choosing, Waiting };

  void Watch(engine::World& world, engine::InputScript& script, double now);
  void Name(engine::InputScript& script, const std::string& name, double now);
  void Choose(engine::World& world, engine::InputScript& script, double now);
  const SeenLabel* PickLabel(double now) const;

  NotebookSight sight_;
  Step step_ = Step::Watch;
  double stepSince_ = 0;
  double lastKill_ = -100;
  std::string naming_;
  std::map<std::string, std::set<const void*>> usedIcons_;  // per name, the icon sprites tapped
  std::map<std::string, int> iconsOffered_;                 // per name, how many buttons it showed
  std::map<std::string, int> rejected_;                     // per name, how often the notebook refused it
  int entries_ = 0;
  int turns_ = 0;
  unsigned typed_ = 0;
};

void RegisterNotebookPilot();

}  // namespace bots
