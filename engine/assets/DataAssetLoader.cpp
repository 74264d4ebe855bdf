// Loads data assets: {"kind": "data", "type": "<registered Data type>", "fields": {...}}.
#include <filesystem>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/Resources.h"

namespace engine {

// Each failure is reported as a content error and gives a null asset, so a partly read one never
// gets out. The lambda copies the name because it runs long after this call returns.
void RegisterDataLoader(std::type_index type, const std::string& name) {
  Resources::RegisterLoader(type, name, {".json"}, "data", [name](const std::string& file, const std::string& path) {
    std::error_code ec;
    std::string rel = std::filesystem::relative(file, Resources::ContentDir(), ec).generic_string();
    // Messages fall back to the name as given when no content-relative path can be formed.
    if (ec || rel.empty()) rel = file;
    bool ok = false;
    std::string text = Resources::ReadTextFile(file, &ok);
    if (!ok) {
      ContentErrors::Report(rel, "", "", "cannot read the file");
      return std::shared_ptr<Asset>();
    }
    Json j;
    if (!ParseContentJson(text, rel, j)) return std::shared_ptr<Asset>();
    if (!j.is_object()) {
      ContentErrors::Report(rel, "", "", "a data asset is a JSON object, found " + detail::JsonKind(j));
      return std::shared_ptr<Asset>();
    }
    std::string typeName = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    // Two types matter here: the one named in the file decides what is created, and the one being
    // loaded decides whether that object is accepted.
    const TypeInfo* wanted = TypeRegistry::Instance().Find(name);
    if (!info || !info->isData) {
      ContentErrors::Report(rel, "", "type", "unknown data asset type \"" + typeName + "\"");
      return std::shared_ptr<Asset>();
    }
    std::unique_ptr<DataAsset> d = info->createData();
    if (!wanted || !wanted->fromData(d.get())) {
      ContentErrors::Report(rel, "", "type", "a resource of another type (" + typeName + ", expected " + name + ")");
      return std::shared_ptr<Asset>();
    }
    // Refusing unknown keys catches a misspelt "fields", which would otherwise load an asset with
    // nothing but defaults.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "kind" && it.key() != "type" && it.key() != "fields") {
        ContentErrors::Report(rel, "", it.key(), "unknown key in a data asset");
        return std::shared_ptr<Asset>();
      }
    ReadContext ctx;
    ctx.file = rel;
    ctx.object = path;
    if (j.contains("fields")) {
      if (!j["fields"].is_object()) {
        ctx.field = "fields";
        ctx.Error("expected an object of fields");
        return std::shared_ptr<Asset>();
      }
      ReadFields(*info, info->fromData(d.get()), j["fields"], ctx);
    }
    // The error count decides, not the result of ReadFields, so one bad field refuses the whole
    // asset.
    if (ctx.errors > 0) return std::shared_ptr<Asset>();
    return std::shared_ptr<Asset>(std::move(d));
  });
}

}  // namespace engine
