#pragma once
// IVoiceOwner: a figure that decides which voice its sounds use. A mode's own figure (the god
// game's walker) implements it; CharacterInteractionSounds asks it at start, after the person's
// CharacterInteraction::isMan, and the figure's answer wins.
namespace Brannoc {

class IVoiceOwner {
 public:
  virtual ~IVoiceOwner() = default;
  // True for a man's voice, false for a woman's.
  virtual bool IsMan() const = 0;
};

}  // namespace Brannoc
