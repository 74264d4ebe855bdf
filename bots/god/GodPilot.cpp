// The god mode's pilot entry point. No pilot plays the god game yet, so none is registered:
// autoplay reports the mode as having no pilot if a level of it comes up.
namespace bots {

void RegisterGodPilot() {}

}  // namespace bots
