/*
 * Holds callbacks until they are due. Drain takes the due items out of the queue before running
 * them, so a callback can post or clear without disturbing the loop.
 */
#include "engine/sdk/SdkScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Ten steps of 0.1 add up to slightly less than 1.0; without this slack an item due at 1.0 would
// wait another frame.
constexpr double kDueEpsilon = 1e-9;  // absorbs the sum of frame steps
}

void SdkScheduler::Post(double due, Fn fn, const Object* owner) {
  if (!fn) return;
  // The last flag records that an owner was given, so that Drain can tell a missing token from an
  // item without an owner.
  items_.push_back({due, nextSeq_++, std::move(fn), owner ? owner->Token() : nullptr, owner != nullptr});
}

int SdkScheduler::Drain(double now) {
  const uint64_t limit = nextSeq_;
  std::vector<Item> due, keep;
  for (Item& item : items_) {
    if (item.seq < limit && item.due <= now + kDueEpsilon)
      due.push_back(std::move(item));
    else
      keep.push_back(std::move(item));
  }
  items_ = std::move(keep);
  std::stable_sort(due.begin(), due.end(),
                   [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
  int ran = 0;
  for (Item& item : due) {
    // Checked just before each run, so an owner killed by an earlier callback in this drain counts
    // as dead. Skipped items are not counted; ones that throw are.
    if (item.owned && (!item.owner || !item.owner->alive)) continue;
    try {
      item.fn();
    } catch (const std::exception& e) {
      Log::Error(Str("sdk: a callback threw: ", e.what()));
    } catch (...) {
      Log::Error("sdk: a callback threw an unknown exception");
    }
    ++ran;
  }
  return ran;
}

}  // namespace engine
