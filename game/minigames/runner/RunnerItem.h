#pragma once
// RunnerItem: a decorative item of the track that turns half a turn about its own y axis and
// back, 0.5 s each way, for ever.
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

enum class RunnerItemName { Book = 0 };

class RunnerItem : public BNBehaviour {
 public:
  RunnerItemName _name = RunnerItemName::Book;
  RunnerItemName _Name() const { return _name; }

 protected:
  void OnStart() override;
};

}  // namespace Brannoc
