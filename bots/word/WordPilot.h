#pragma once
// The word pilot: reads the name on the label of the person in front (the shown name label
// nearest the middle of the screen), finds the letter buttons of the wheel showing that name's
// letters and drags one held finger from the centre of the wheel to each of their centres in turn,
// then lifts it and waits for the row of people to bring the next person. A straight stretch that
// would cross another button goes round through the centre of the wheel instead, and a letter
// that repeats on the same button leaves it for the centre and comes back. It judges only from
// the screen: label texts, button texts and where they are drawn.
//
// The scrambled style spells each name's letters in another order (never the name itself) and
// so never kills anyone; it keeps trying.
#include <string>
#include <vector>

#include "bots/Pilot.h"
#include "engine/math/Vector.h"

namespace bots {

class WordPilot : public Pilot {
 public:
  enum class Style { Correct, Scrambled };

  explicit WordPilot(Style style = Style::Correct) : style_(style) {}
  void Begin(engine::World& world) override;
  void Tick(engine::World& world, engine::InputScript& script) override;

  // One letter button as seen: where its centre is drawn (pixels) and the letter it shows.
  struct Key {
    engine::Vector2 at;
    std::string letter;
  };
  // The path for `word` over `keys` around `centre`: starts at the centre, then one point per
  // letter (with the centre in between where needed); empty when a letter is on no key.
  // `clearance` is how close to another key's centre a straight stretch may pass.
  static std::vector<engine::Vector2> Plan(const std::string& word, const std::vector<Key>& keys,
                                           engine::Vector2 centre, float clearance);
  // The letters of `name` in another order ("" when every order is the name itself).
  static std::string Scramble(const std::string& name);

  // What it spelled, in order, and how many drags it made.
  const std::vector<std::string>& spelled() const { return spelled_; }

  // Speed of the finger (pixels a second at the reference height) and the pause after a release
  // (the kill, the 1.6 s before the row moves and its 1 s slide, and a margin).
  static constexpr float kSpeed = 1500;
  static constexpr double kAfterRelease = 3.0;

 private:
  Style style_;
  double waitUntil_ = 0;
  std::vector<std::string> spelled_;
};

}  // namespace bots
