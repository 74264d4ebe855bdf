#pragma once
// The god pilot: it reads the walkers' name labels on the screen (green for the walkers to kill,
// red for the others) and touches walkers, one at a time: it waits until the notebook has
// finished writing the last name (and turning its page, when the page was full) and that
// walker's label has gone (its kill) before the next touch.
//
// Where it touches: a walker whose feet show above the notebook, at a point of its body (chest,
// head or hips, in that order) that is on the screen, clear of the banner band, the top buttons
// and the notebook as drawn, and not covered by another walker standing or lying nearer the
// camera (each seen as the box its body projects to). Among the walkers it may touch it takes
// the nearest to the camera (the largest on the screen) of those seen whole that stay clear of
// the notebook while the god drifts on during their deaths (so that their deaths are in view);
// failing that the farthest seen whole (the most room above the notebook), or, when none is,
// the one seen best. A walker whose touch started no
// writing (it missed) is left for the others until the next kill.
//
// Styles: the hunter touches green labels only; the wrong-hand touches red labels only, and
// stops after two; the one-shot touches one green label and then waits for the level to end;
// the wrong-first touches one red label and then hunts as the hunter does.
#include <optional>
#include <set>

#include "bots/Pilot.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Brannoc {
class Book;
namespace GodGame {
class Guy;
}
}  // namespace Brannoc

namespace bots {

class GodPilot : public Pilot {
 public:
  enum class Style { Hunter, WrongHand, OneShot, WrongFirst };

  explicit GodPilot(Style style = Style::Hunter) : style_(style) {}
  void Begin(engine::World& world) override;
  void Tick(engine::World& world, engine::InputScript& script) override;

  // Touches that started a writing, and how many of them were on green labels.
  int touches() const { return touches_; }
  int greenTouches() const { return green_; }

  // How long a touch may take to start the writing before the pilot counts it as a miss.
  static constexpr double kMissAfter = 0.4;
  // How long it waits, after a writing began, for the walker's label to go.
  static constexpr double kKillWait = 2.0;
  // The small slide after the press that starts the pan.
  static constexpr float kSlide = 6;
  // A walker's body as the pilot judges cover: half its width and its height (world units).
  static constexpr float kBodyHalfWidth = 0.45f;
  static constexpr float kBodyHeight = 1.9f;
  // Margin kept around covering boxes and screen edges (pixels at the reference height).
  static constexpr float kMargin = 24;
  // The top buttons' band and the banner band (reference units).
  static constexpr float kTopBand = 260;
  static constexpr float kBannerBand = 180;
  // A walker counts as seen whole when this share of its body box shows (its death is then in
  // view); the share is judged on a grid of kShareGrid x kShareGrid points.
  static constexpr float kWholeShare = 0.85f;
  static constexpr int kShareGrid = 6;
  // How much nearer the god drifts from a touch to a second after the death (it moves at 1 unit
  // a second; the touch writes for half a second and a death lasts a second or so).
  static constexpr float kDriftAhead = 3;

  // A touch point on `guy` that no nearer walker and no notebook covers; nothing when none is.
  // With `shown`, also the share of the walker's body box that nothing covers (0 to 1); with
  // `clearAhead`, whether its feet stay clear of the notebook once the god has drifted
  // kDriftAhead units nearer (the time of its death).
  std::optional<engine::Vector2> TouchPoint(const Brannoc::GodGame::Guy& guy, float* shown = nullptr,
                                            bool* clearAhead = nullptr) const;

 private:
  bool WantsMore() const;
  bool Writing() const;
  void Touch(engine::InputScript& script, engine::Vector2 at);

  Style style_;
  engine::Ref<Brannoc::Book> book_;
  engine::Ref<Brannoc::GodGame::Guy> last_;  // the walker of the last touch
  std::set<const void*> tried_;              // walkers whose touch missed this round
  bool waitingWrite_ = false;                // touched, the writing not yet seen
  bool waitingKill_ = false;                 // writing seen, the label not yet gone
  double touchedAt_ = 0;
  int touches_ = 0;
  int green_ = 0;
  int misses_ = 0;
};

}  // namespace bots
