// The red-light mode's entry point: registers its types.
namespace Brannoc {
namespace RedLight {
void RegisterRedlightTypes();
}

void RegisterRedlightMode() { RedLight::RegisterRedlightTypes(); }

}  // namespace Brannoc
