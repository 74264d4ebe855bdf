// The word mode's pilot entry point. No pilot plays the word wheel yet, so none is registered:
// autoplay reports the mode as having no pilot if a level of it comes up.
namespace bots {

void RegisterWordPilot() {}

}  // namespace bots
