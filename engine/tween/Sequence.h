#pragma once
// Sequence: tweens, nested sequences, intervals and callbacks on one timeline (see
// SequenceTweener.h for how the timeline plays). Build it right after creating it, before its
// first update:
//
//   Sequence s = Tweens::CreateSequence();
//   s.Append(Tweens::Scale(t, 1.2f, 0.2f)).Join(Tweens::MoveY(t, 2, 0.2f))
//    .AppendInterval(0.25f).AppendCallback([] { ... }).OnComplete([] { ... });
//
// A tween added to a sequence no longer runs on its own. Additions after the first update,
// and tweens that already run, sit in another sequence or are killed, are refused with a
// warning. A sequence with a target dies silently with it; without one it lives until it
// completes or is killed (children whose targets die are skipped).
#include <functional>
#include <memory>

#include "engine/tween/SequenceTweener.h"
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public TweenSettings<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceTweener> core) : TweenSettings<Sequence>(core), seq_(std::move(core)) {}

  // At the current end of the timeline.
  Sequence& Append(const TweenHandle& tween) {
    if (seq_) seq_->Append(tween.core());
    return *this;
  }
  // At the start of the item placed last (so it plays alongside it).
  Sequence& Join(const TweenHandle& tween) {
    if (seq_) seq_->Join(tween.core());
    return *this;
  }
  // At `atTime` seconds from the start of the sequence.
  Sequence& Insert(float atTime, const TweenHandle& tween) {
    if (seq_) seq_->Insert(atTime, tween.core());
    return *this;
  }
  Sequence& AppendInterval(float seconds) {
    if (seq_) seq_->AppendInterval(seconds);
    return *this;
  }
  Sequence& AppendCallback(std::function<void()> fn) {
    if (seq_) seq_->AppendCallback(std::move(fn));
    return *this;
  }
  Sequence& InsertCallback(float atTime, std::function<void()> fn) {
    if (seq_) seq_->InsertCallback(atTime, std::move(fn));
    return *this;
  }

 private:
  std::shared_ptr<SequenceTweener> seq_;
};

}  // namespace engine
