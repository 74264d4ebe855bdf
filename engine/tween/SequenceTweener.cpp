/*
 * Plays child tweens and callbacks on one timeline by moving a cursor over it. Items are collected
 * with start times until Startup locks and sorts them; from then on ApplyAt turns loop and
 * progress into a target time, and MoveTo sends the cursor there through Forward or Backward.
 * Those two position the children with Goto and fire the callbacks passed on the way. Each item
 * remembers whether it was reached, where it stands and whether its completion fired, and
 * RewindChildren resets that between restarting loops.
 */
#include "engine/tween/SequenceTweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
constexpr int kMaxLoopsPerStep = 10000;

double SanitizeTime(double at, const char* what) {
  if (at >= 0 && std::isfinite(at)) return at;
  Log::Warning(Str("Sequence: ", what, " time ", at, " is not a finite time >= 0; 0 is used"));
  return 0;
}
}  // namespace

SequenceTweener::SequenceTweener() {
  ease = Ease::Linear;
  label = "Sequence";
}

// Children can outlive the sequence through other handles, so their raw parent pointer is cleared.
// Those still active are marked killed without a callback, as nothing will drive them any more.
SequenceTweener::~SequenceTweener() {
  for (Item& it : items_) {
    if (!it.tween || it.tween->parent_ != this) continue;
    it.tween->parent_ = nullptr;
    if (it.tween->active()) it.tween->killed_ = true;
  }
}

bool SequenceTweener::CanAdd(const std::shared_ptr<Tweener>& child, const char* what) {
  const char* refusal = nullptr;
  if (locked_)
    refusal = "the sequence has already started";
  else if (!child)
    refusal = "the tween is empty";
  else if (!child->active())
    refusal = "the tween is killed or complete";
  else if (child->parent())
    refusal = "the tween is already in a sequence";
  else if (child->playedOnce())
    refusal = "the tween is already playing on its own";
  if (!refusal && child) {
    // Walks up through the enclosing sequences as well, because adding an outer sequence to an
    // inner one would also form a cycle.
    for (const Tweener* p = this; p; p = p->parent())
      if (p == child.get()) refusal = "a sequence cannot contain itself";
  }
  if (!refusal) return true;
  Log::Warning(Str("Sequence: ", what, " refused: ", refusal));
  return false;
}

void SequenceTweener::Place(double at, const std::shared_ptr<Tweener>& child) {
  if (child->Endless()) {
    Log::Warning(Str("Sequence: a ", child->label, " tween with endless loops is played once inside a sequence"));
    // An endless child would give the timeline no finite end, and nothing could be appended after
    // it.
    child->loops = 1;
  }
  child->parent_ = this;
  Item item;
  item.start = at;
  item.tween = child;
  items_.push_back(std::move(item));
  // Only tweens move this mark: Join after an interval or a callback lines up with the tween
  // before it. A 0.2 s tween followed by a 0.25 s interval leaves end_ at 0.45 and the mark at 0.
  lastStart_ = at;
  end_ = std::max(end_, at + child->FullDuration());
  duration = static_cast<float>(end_);
}

bool SequenceTweener::Append(const std::shared_ptr<Tweener>& child) {
  if (!CanAdd(child, "Append")) return false;
  Place(end_, child);
  return true;
}

bool SequenceTweener::Join(const std::shared_ptr<Tweener>& child) {
  if (!CanAdd(child, "Join")) return false;
  Place(lastStart_, child);
  return true;
}

bool SequenceTweener::Insert(double at, const std::shared_ptr<Tweener>& child) {
  if (!CanAdd(child, "Insert")) return false;
  Place(SanitizeTime(at, "Insert"), child);
  return true;
}

void SequenceTweener::AppendInterval(double seconds) {
  if (locked_) {
    Log::Warning("Sequence: AppendInterval refused: the sequence has already started");
    return;
  }
  end_ += SanitizeTime(seconds, "AppendInterval");
  duration = static_cast<float>(end_);
}

void SequenceTweener::AppendCallback(std::function<void()> fn) { InsertCallback(end_, std::move(fn)); }

void SequenceTweener::InsertCallback(double at, std::function<void()> fn) {
  if (locked_) {
    Log::Warning("Sequence: adding a callback refused: the sequence has already started");
    return;
  }
  if (!fn) return;
  Item item;
  item.start = SanitizeTime(at, "InsertCallback");
  item.callback = std::move(fn);
  end_ = std::max(end_, item.start);
  duration = static_cast<float>(end_);
  items_.push_back(std::move(item));
}

int SequenceTweener::KillChildren(const Object* target, bool complete) {
  int n = 0;
  for (Item& it : items_) {
    if (!it.tween) continue;
    Tweener* c = it.tween.get();
    // A nested sequence that matches is killed whole and counts once; one that does not is
    // searched for matching children.
    if (c->active() && (c->target() == target || c->targetObject() == target)) {
      c->Kill(complete);
      ++n;
    } else if (auto* seq = dynamic_cast<SequenceTweener*>(c)) {
      n += seq->KillChildren(target, complete);
    }
  }
  return n;
}

bool SequenceTweener::HasChildFor(const Object* target) const {
  for (const Item& it : items_) {
    if (!it.tween || !it.tween->active()) continue;
    if (it.tween->target() == target || it.tween->targetObject() == target) return true;
    if (auto* seq = dynamic_cast<const SequenceTweener*>(it.tween.get()))
      if (seq->HasChildFor(target)) return true;
  }
  return false;
}

void SequenceTweener::Startup() {
  locked_ = true;
  // Insert can add items out of time order, so sorting waits until the list is final. Being
  // stable, it keeps items with equal start times in the order they were added.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

void SequenceTweener::Rewind() {
  RewindChildren();
  loop_ = 0;
  position_ = 0;
}

void SequenceTweener::RewindChildren() {
  // Goes from last to first so that, when several children drive the same value, the earliest is
  // rewound last and its start value remains.
  for (size_t i = items_.size(); i-- > 0;) {
    Item& it = items_[i];
    if (it.tween && it.reached && it.tween->active() && it.tween->TargetAlive()) it.tween->Rewind();
    it.reached = false;
    it.endFired = false;
    it.pos = -1;
  }
  cursor_ = 0;
  // Marks that the cursor's own position has not been played yet, so items at time 0 can still
  // fire.
  fresh_ = true;
}

void SequenceTweener::ApplyAt(int loop, double t) {
  bool yoyo = loopType == LoopType::Yoyo;
  // Odd Yoyo loops run the clock backwards: in a linear 2 s sequence, loop 1 at t = 0.25 stands at
  // 1.5 s.
  double tt = yoyo && (loop % 2) == 1 ? 1.0 - t : t;
  double target = static_cast<double>(EaseValue(ease, static_cast<float>(tt))) * end_;
  if (loop < loop_) {  // moved back to an earlier loop
    RewindChildren();
    loop_ = 0;
  }
  int crossed = 0;
  // Each loop passed is played to its end rather than jumped over, so its callbacks and
  // completions still fire in a long step. A callback may kill the sequence, hence the check.
  while (loop_ < loop && active()) {
    if (++crossed > kMaxLoopsPerStep) {  // a very short sequence over a long step: skip ahead
      loop_ = loop;
      break;
    }
    bool backward = yoyo && (loop_ % 2) == 1;
    MoveTo(backward ? 0.0 : end_);
    ++loop_;
    // Yoyo keeps the children where they are, since the next loop plays back through them.
    if (!yoyo) RewindChildren();
  }
  if (active()) MoveTo(target);
}

void SequenceTweener::MoveTo(double target) {
  // A fresh cursor goes forward even when the target is 0; otherwise items at the very start would
  // wait for the next movement.
  if (target > cursor_ || (fresh_ && target >= cursor_))
    Forward(target);
  else if (target < cursor_)
    Backward(target);
}

void SequenceTweener::Forward(double target) {
  double lo = cursor_;
  bool inclusive = fresh_;
  fresh_ = false;
  for (size_t i = 0; i < items_.size() && active(); ++i) {
    Item& it = items_[i];
    if (!it.tween) {
      // The old position is excluded and the new one included, so a callback at 1.0 fires on the
      // move from 0.8 to 1.0 and not again from 1.0 to 1.3.
      bool crossed = (it.start > lo || (inclusive && it.start >= lo)) && it.start <= target;
      if (crossed) RunCallback(it.callback, "sequence");
      continue;
    }
    Tweener* c = it.tween.get();
    if (!c->active()) continue;
    if (!c->TargetAlive()) {  // its target was destroyed: it dies silently
      c->killed_ = true;
      continue;
    }
    double local = target - it.start;
    if (local < 0) continue;
    double full = c->FullDuration();
    if (local > full) local = full;
    // A finished child is left alone, so it does not keep overwriting a later tween of the same
    // value.
    if (it.reached && it.pos == local) continue;
    it.reached = true;
    it.pos = local;
    c->Goto(local);
    // Goto can run callbacks that kill the child, so it is checked again before completion is
    // reported, once per pass.
    if (local >= full - kTimeEpsilon && !it.endFired && c->active()) {
      it.endFired = true;
      if (c->onComplete) c->RunCallback(c->onComplete, "completion");
    }
  }
  cursor_ = target;
}

void SequenceTweener::Backward(double target) {
  double hi = cursor_;
  // Items are undone in reverse, so the earlier of two children on one value has the last word.
  for (size_t i = items_.size(); i-- > 0 && active();) {
    Item& it = items_[i];
    if (!it.tween) {
      // Mirrors the forward rule: moving from 1.3 to 1.0 fires a callback at 1.0, and going on to
      // 0.8 does not.
      if (it.start < hi && it.start >= target) RunCallback(it.callback, "sequence");
      continue;
    }
    Tweener* c = it.tween.get();
    if (!c->active() || !it.reached) continue;
    if (!c->TargetAlive()) {
      c->killed_ = true;
      continue;
    }
    double local = target - it.start;
    // The cursor is now before the child's start, so it returns to its initial state and counts as
    // not yet reached.
    if (local < 0) {
      c->Rewind();
      it.reached = false;
      it.endFired = false;
      it.pos = -1;
      continue;
    }
    double full = c->FullDuration();
    if (local > full) local = full;
    // Leaving the end arms the completion again for the next forward pass.
    if (local < full - kTimeEpsilon) it.endFired = false;
    if (it.pos == local) continue;
    it.pos = local;
    c->Goto(local);
  }
  cursor_ = target;
}

}  // namespace engine
