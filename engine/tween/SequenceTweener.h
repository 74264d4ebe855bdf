#pragma once
// SequenceTweener: the shared state behind a Sequence handle: tweens, nested sequences and
// callbacks placed on one timeline and played by the sequence's own clock.
//
// - Items are placed at a start time: Append at the current end of the timeline, Join at the
//   start of the item placed last, Insert at a given time; intervals lengthen the timeline.
//   The sequence's duration is the end of its last item or interval.
// - A child is driven only by the sequence (its own real-time flag is ignored; its delay and
//   finite loops count in its length; endless loops are played once, with a warning). It
//   starts, capturing its start values, when the playhead first reaches it.
// - Moving forward, items are played in start order; moving backward (Yoyo loops), in reverse
//   order, each child going back to its start values once the playhead is before it. A
//   callback runs each time the playhead crosses its time, in either direction; a callback at
//   time 0 runs when the sequence starts. A child's completion runs each time the playhead
//   reaches the child's end going forward.
// - Restart loops rewind every child to its start values, then play again; Incremental loops
//   play like Restart. The sequence ease (default Linear) warps the sequence clock.
// - Kill(true) plays the rest of the timeline at once (children end, callbacks run), then the
//   sequence's completion.
// - Items can be added only before the sequence's first update; later additions are refused
//   with a warning, as are children that already play elsewhere.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tweener.h"

namespace engine {

class SequenceTweener : public Tweener {
 public:
  SequenceTweener();
  // Children outliving the sequence (through their handles) are left finished: killed.
  ~SequenceTweener() override;

  bool Append(const std::shared_ptr<Tweener>& child);
  bool Join(const std::shared_ptr<Tweener>& child);
  bool Insert(double at, const std::shared_ptr<Tweener>& child);
  void AppendInterval(double seconds);
  void AppendCallback(std::function<void()> fn);
  void InsertCallback(double at, std::function<void()> fn);

  // Kills (without completing) every child whose target is, or belongs to, `target`;
  // returns how many. Recurses into nested sequences.
  int KillChildren(const Object* target, bool complete);
  bool HasChildFor(const Object* target) const;

  void Rewind() override;

 protected:
  void Startup() override;
  void ApplyAt(int loop, double t) override;

 private:
  struct Item {
    double start = 0;
    std::shared_ptr<Tweener> tween;  // null for a callback
    std::function<void()> callback;
    bool reached = false;   // the playhead has been at or after the start since the last rewind
    bool endFired = false;  // completion ran since the child last left its end
    double pos = -1;        // child clock last applied
  };
  bool CanAdd(const std::shared_ptr<Tweener>& child, const char* what);
  void Place(double at, const std::shared_ptr<Tweener>& child);
  void MoveTo(double target);
  void Forward(double target);
  void Backward(double target);
  void RewindChildren();

  std::vector<Item> items_;
  double end_ = 0;        // end of the timeline (the sequence duration)
  double lastStart_ = 0;  // start of the item placed last (for Join)
  double cursor_ = 0;     // playhead, in sequence time within the current loop
  int loop_ = 0;          // loop the playhead is in
  bool fresh_ = true;     // nothing played since the (re)start: items at the cursor are included
  bool locked_ = false;
};

}  // namespace engine
