// The word mode's entry point: registers its types.
namespace Brannoc {
namespace TvKiller {
void RegisterWordTypes();
}

void RegisterWordMode() { TvKiller::RegisterWordTypes(); }

}  // namespace Brannoc
