// Map numbering: the loader counts a mode's templates Map0, Map1, ... up to the first missing
// number, so a template after a gap is never played.
#include <cctype>
#include <set>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "game/checks/Checks.h"
#include "game/frame/ResourcesManager.h"

namespace Brannoc::checks {

namespace {
// The numbers n of the templates "<loadPath>Map<n>" present under the load path's folder.
std::set<long long> TemplateNumbers(const std::string& loadPath) {
  std::set<long long> out;
  std::string prefix = loadPath + "Map";
  std::string::size_type slash = loadPath.rfind('/');
  std::string folder = slash == std::string::npos ? "" : loadPath.substr(0, slash);
  for (const std::string& p : engine::Resources::ListFolder(folder)) {
    if (p.size() <= prefix.size() || p.compare(0, prefix.size(), prefix) != 0) continue;
    std::string digits = p.substr(prefix.size());
    if (digits.size() > 9) continue;  // no loader counts that far
    bool number = true;
    for (char c : digits) number &= std::isdigit(static_cast<unsigned char>(c)) != 0;
    if (number && engine::Resources::Exists<engine::PrefabAsset>(p)) out.insert(std::stoll(digits));
  }
  return out;
}
}  // namespace

void CheckMapNumbering(const std::string& file, ResourcesManager& rm) {
  std::set<const SubgameConfig*> seen;
  for (auto& ref : rm._gameOrder) {
    SubgameConfig* e = ref.get();
    if (!e || !seen.insert(e).second) continue;
    int count = e->CountTemplates();
    std::set<long long> numbers = TemplateNumbers(e->loadPath);
    std::string after;
    for (long long n : numbers)
      if (n > count) after += (after.empty() ? "" : ", ") + std::string("Map") + std::to_string(n);
    if (after.empty()) continue;
    engine::ContentErrors::Report(file, e->gameObject()->Path(), "SubgameConfig.loadPath",
                                  "mode \"" + e->name + "\": \"" + e->loadPath + "Map" + std::to_string(count) +
                                      "\" is missing, so " + after + " after the gap " +
                                      (after.find(',') == std::string::npos ? "is" : "are") + " never played");
  }
}

}  // namespace Brannoc::checks
