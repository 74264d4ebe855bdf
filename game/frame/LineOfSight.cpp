#include "game/frame/LineOfSight.h"

namespace Brannoc {

void LineOfSight::OnStart() {}
void LineOfSight::OnUpdate() {}
void LineOfSight::OnLateUpdate() {}
void LineOfSight::SetStatus(Status status) { _currentStatus = status; }
bool LineOfSight::SeeByTag(const std::string&) const { return false; }
bool LineOfSight::SeeByFunction(const std::function<bool(const engine::RaycastHit&)>&) const { return false; }
std::shared_ptr<engine::Material> LineOfSight::GetMaterialForStatus(Status) const { return nullptr; }
void LineOfSight::CastRays() {}
void LineOfSight::RebuildMesh() {}
void LineOfSight::ApplyMaterial() {}

}  // namespace Brannoc
