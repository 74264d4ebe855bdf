/*
 * Builds, copies, loads and serialises materials. A JSON file goes through the loader registered
 * with Resources, which fills a new Material from its reflected fields; the field trait below
 * reads a component's material either through Resources as a path or with the same field reader as
 * an inline object. Both directions depend on the type registration at the end of the file. The
 * isInstance flag links copying, reading and writing: a flagged material is written out in full,
 * not as its path.
 */
#include "engine/render/Material.h"

#include <filesystem>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/Resources.h"

namespace engine {

Material::~Material() = default;

std::shared_ptr<Material> Material::Create(ShaderKind shader, Color color) {
  auto m = std::make_shared<Material>();
  m->shader = shader;
  m->color = color;
  return m;
}

// The copy constructor shares the texture pointer and duplicates the plain fields. The suffix goes
// on once: copying a copy keeps the name it already has.
std::shared_ptr<Material> Material::Instantiate(const Material& source) {
  auto m = std::make_shared<Material>(source);
  std::string base = source.name().empty() ? "Material" : source.name();
  if (!source.isInstance) base += " (Instance)";
  // Swaps the trailing name of the path for the new one and keeps the folder: "Materials/Red" with
  // name "Red" becomes "Materials/Red (Instance)".
  m->path = source.path.empty() ? base : source.path.substr(0, source.path.size() - source.name().size()) + base;
  m->isInstance = true;
  return m;
}

const char* ShaderName(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Lit:
      return "Lit";
    case ShaderKind::Unlit:
      return "Unlit";
    case ShaderKind::Sky:
      return "Sky";
  }
  // Reached only by a value outside the enumerators, so callers get a usable string even then.
  return "Lit";
}

namespace {

std::shared_ptr<Asset> LoadMaterial(const std::string& absFile, const std::string& path) {
  std::error_code ec;
  std::string rel = std::filesystem::relative(absFile, Resources::ContentDir(), ec).generic_string();
  // With no relative path to be had, messages and the material's file field use the absolute one.
  if (ec) rel = absFile;
  bool ok = false;
  std::string text = Resources::ReadTextFile(absFile, &ok);
  if (!ok) {
    ContentErrors::Report(rel, "", "", "cannot read the file");
    return nullptr;
  }
  Json j;
  if (!ParseContentJson(text, rel, j)) return nullptr;
  if (!j.is_object()) {
    ContentErrors::Report(rel, "", "", "a material is a JSON object");
    return nullptr;
  }
  const TypeInfo* info = TypeRegistry::Instance().Find(typeid(Material));
  if (!info) {
    ContentErrors::Report(rel, "", "", "material type is not registered (call RegisterRenderTypes)");
    return nullptr;
  }
  auto m = std::make_shared<Material>();
  m->path = path;
  m->file = rel;
  ReadContext ctx;
  ctx.file = rel;
  ctx.object = path;
  // "kind" is passed as an extra accepted key because it is not a reflected field. The error count
  // is tested too, so one bad value rejects the whole material.
  if (!ReadFields(*info, m.get(), j, ctx, {"kind"}) || ctx.errors > 0) return nullptr;
  return m;
}

}  // namespace

bool FieldTraits<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& out, const Json& v, ReadContext& ctx) {
  // Cleared first, so each failing return leaves the field empty, not holding its earlier
  // material.
  out.reset();
  if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) return true;
  if (v.is_string()) {
    std::string path = v.get<std::string>();
    out = Resources::Load<Material>(path);
    if (!out) {
      ctx.Error("missing material \"" + path + "\"");
      return false;
    }
    return true;
  }
  if (!v.is_object()) {
    ctx.Error("expected a material path or an inline material object, found " + detail::JsonKind(v));
    return false;
  }
  const TypeInfo* info = TypeRegistry::Instance().Find(typeid(Material));
  if (!info) {
    ctx.Error("material type is not registered (call RegisterRenderTypes)");
    return false;
  }
  auto m = std::make_shared<Material>();
  // The context may already hold errors from other fields, so only new ones count: 2 before and 2
  // after still accepts this material.
  int before = ctx.errors;
  if (!ReadFields(*info, m.get(), v, ctx) || ctx.errors > before) return false;
  // Makes Write emit the object inline again.
  m->isInstance = true;
  out = m;
  return true;
}

Json FieldTraits<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& m, WriteContext& ctx) {
  if (!m) return Json(nullptr);
  // Materials from Create have no path, so they too fall through to the inline form.
  if (!m->isInstance && !m->path.empty()) return Json(m->path);
  const TypeInfo* info = TypeRegistry::Instance().Find(typeid(Material));
  return info ? WriteFields(*info, m.get(), ctx) : Json(nullptr);
}

// Until this has run, the registry lookups above find no Material type, and loading files or
// inline objects fails. The field names given here are the JSON keys.
void RegisterMaterialLoader() {
  auto& reg = TypeRegistry::Instance();
  reg.Enum<ShaderKind>("ShaderKind",
                       {{"Lit", ShaderKind::Lit}, {"Unlit", ShaderKind::Unlit}, {"Sky", ShaderKind::Sky}});
  reg.Record<Material>("Material")
      .Field("shader", &Material::shader)
      .Field("color", &Material::color)
      .Field("secondaryColor", &Material::secondaryColor)
      .Field("bottomColor", &Material::bottomColor)
      .Field("texture", &Material::texture)
      .Field("transparent", &Material::transparent)
      .Field("doubleSided", &Material::doubleSided);
  Resources::RegisterLoader(typeid(Material), "material", {".json"}, "material", LoadMaterial);
}

}  // namespace engine
