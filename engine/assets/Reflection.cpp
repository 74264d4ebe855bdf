/*
 * Keeps the table of registered types and moves their values between JSON and live objects.
 * Registration goes through Define, which drops cached lookups; later calls find a type by name,
 * by exact C++ type, or by trying casts. ReadFields and WriteFields walk a type's fields and hand
 * each value to its own reader or writer, with the helpers in detail checking numbers, float
 * arrays and references. A ReadContext travels along, carrying the position for messages and the
 * error count, so one bad value is reported and reading goes on.
 */
#include "engine/assets/Reflection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentJson.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Only counts and reports, without throwing, so the caller must itself return false. The message
// is placed by whatever ctx.field holds at that moment.
void ReadContext::Error(const std::string& message) {
  ++errors;
  ContentErrors::Report(file, object, field, message);
}

// Climbs from g to root collecting names, then joins them in reverse. The root's own name is left
// out, so g == root gives an empty path and true; out is untouched when false is returned.
bool WriteContext::RelativePath(const GameObject* g, std::string& out) const {
  if (!root || !g) return false;
  std::vector<std::string> parts;
  for (const GameObject* cur = g; cur; cur = cur->parent()) {
    if (cur == root) {
      out.clear();
      for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!out.empty()) out.push_back('/');
        out.append(*it);
      }
      return true;
    }
    // disambiguate siblings of the same name with "#n"
    std::string seg = cur->name;
    // Only live siblings before this one are counted, and the first of a name gets no suffix: the
    // third live "Leg" becomes "Leg#2".
    if (const GameObject* p = cur->parent()) {
      int nth = 0;
      for (int i = 0; i < p->childCount(); ++i) {
        GameObject* s = p->GetChild(i);
        if (s == cur) break;
        if (s->IsAlive() && s->name == cur->name) ++nth;
      }
      if (nth > 0) seg = Str(seg, '#', nth);
    }
    parts.push_back(seg);
  }
  return false;
}

// The result points into the fields vector, so adding a field to the type can invalidate it.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}
const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry r;
  return r;
}

// Hands World callbacks for what it needs from the registry: methods by name, creation priorities
// and type names. They are installed when Instance() is first called.
TypeRegistry::TypeRegistry() {
  World::SetMethodResolver([](engine::Component* c, const std::string& name) -> World::MethodFn {
    const TypeInfo* info = TypeRegistry::Instance().FindFor(c);
    if (!info) return {};
    const MethodInfo* m = info->FindMethod(name);
    if (!m) return {};
    // The two functions are copied into the returned closure, so it stays usable if the type is
    // later defined again and this TypeInfo destroyed.
    auto call = m->call;
    auto from = info->fromComponent;
    return [call, from](engine::Component* self) {
      // A null argument makes a method that takes a parameter run with a default-constructed
      // value.
      if (void* p = from(self)) call(p, Json());
    };
  });
  World::SetPriorityResolver([](const engine::Component* c) {
    // Looks up the exact type only, unlike FindFor, so an unregistered subclass gets priority 0
    // even when its base has another.
    const TypeInfo* info = TypeRegistry::Instance().Find(typeid(*c));
    return info ? info->priority : 0;
  });
  World::SetTypeNameResolver([](const engine::Component* c) {
    const TypeInfo* info = TypeRegistry::Instance().FindFor(c);
    return info ? info->name : std::string();
  });
}

TypeInfo& TypeRegistry::Define(const std::string& name, std::type_index type) {
  // Cached results may point to the TypeInfo about to be replaced, and a new type may be a better
  // match for a cached one.
  resolved_.clear();
  auto old = byType_.find(type);
  // A type registered again under another name loses its old name. This must come before byType_
  // is redirected, since the old name is read through it.
  if (old != byType_.end() && old->second->name != name) byName_.erase(old->second->name);
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  TypeInfo& ref = *info;
  byName_[name] = std::move(info);
  byType_[type] = &ref;
  return ref;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}
const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}
const TypeInfo* TypeRegistry::FindFor(const engine::Component* c) const {
  if (!c) return nullptr;
  if (const TypeInfo* exact = Find(typeid(*c))) return exact;
  auto cached = resolved_.find(typeid(*c));
  if (cached != resolved_.end()) return cached->second;
  // No exact entry, so each component type that the object casts to is a candidate, and the one
  // with the most fields plus methods wins. On a tie the first in name order stays, because the
  // comparison is strict.
  const TypeInfo* best = nullptr;
  for (const auto& [n, info] : byName_) {
    if (!info->isComponent || !info->fromComponent) continue;
    if (!info->fromComponent(const_cast<engine::Component*>(c))) continue;
    if (!best || info->fields.size() + info->methods.size() > best->fields.size() + best->methods.size())
      best = info.get();
  }
  // A failed search is cached too, as nullptr, so the casts are not repeated for that type.
  resolved_[typeid(*c)] = best;
  return best;
}
const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}
std::unique_ptr<engine::Component> TypeRegistry::CreateComponent(const std::string& name) const {
  const TypeInfo* info = Find(name);
  // An abstract type, or one without a default constructor, can be registered yet has no
  // createComponent, so it gives nullptr here.
  if (!info || !info->isComponent || !info->createComponent) return nullptr;
  return info->createComponent();
}
bool TypeRegistry::CallMethod(engine::Component* c, const std::string& method, const Json& argument) const {
  const TypeInfo* info = FindFor(c);
  if (!info) return false;
  const MethodInfo* m = info->FindMethod(method);
  if (!m) return false;
  // The stored call casts its void* straight back to the registered type, so it needs the pointer
  // from fromComponent; the Component address may differ under multiple inheritance.
  void* self = info->fromComponent(c);
  if (!self) return false;
  m->call(self, argument);
  return true;
}
bool TypeRegistry::HasMethod(const engine::Component* c, const std::string& method) const {
  const TypeInfo* info = FindFor(c);
  return info && info->FindMethod(method);
}
std::vector<std::string> TypeRegistry::TypeNames() const {
  std::vector<std::string> out;
  for (const auto& [n, i] : byName_) out.push_back(n);
  return out;
}

bool ReadFields(const TypeInfo& info, void* self, const Json& object, ReadContext& ctx,
                std::initializer_list<const char*> reserved) {
  bool ok = true;
  std::string base = ctx.field;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (std::find_if(reserved.begin(), reserved.end(), [&](const char* r) { return key == r; }) != reserved.end())
      continue;
    // At the top level the path starts with the type name, as in "Book.title"; inside a nested
    // record it extends the outer path, as in "Book.items[2].title".
    ctx.field = base.empty() ? info.name + "." + key : base + "." + key;
    const FieldInfo* f = info.FindField(key);
    if (!f) {
      ctx.Error("unknown field \"" + key + "\" of " + info.name);
      ok = false;
      continue;
    }
    // The read stands before && so that it still runs after an earlier failure, and every bad
    // field gets reported.
    ok = f->read(self, it.value(), ctx) && ok;
  }
  ctx.field = base;
  return ok;
}

Json WriteFields(const TypeInfo& info, const void* self, WriteContext& ctx) {
  Json o = Json::object();
  for (const auto& f : info.fields) o[f.name] = f.write(self, ctx);
  return o;
}

namespace detail {
std::string JsonKind(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a bool";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::number_float:
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "a number";
    default:
      return "another value";
  }
}

bool ReadNumber(double& out, const Json& v, ReadContext& ctx) {
  if (!v.is_number()) {
    ctx.Error("expected a number, found " + JsonKind(v));
    return false;
  }
  out = v.get<double>();
  // By now out has been written, so callers must not use it when this returns false.
  if (!std::isfinite(out)) {
    ctx.Error("number is not finite");
    return false;
  }
  return true;
}

bool ReadFloats(const Json& v, float* out, size_t minCount, size_t maxCount, size_t& count, ReadContext& ctx,
                const char* what) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
    ctx.Error(std::string("expected ") + what + ", found " + (v.is_array() ? v.dump() : JsonKind(v)));
    return false;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) {
      ctx.Error(std::string("expected ") + what + ", found " + v.dump());
      return false;
    }
    double d = v[i].get<double>();
    // A finite double can still overflow a float: 1e39 passes the check above but exceeds the
    // float maximum of about 3.4e38.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
      ctx.Error(std::string("element ") + std::to_string(i) + " of " + v.dump() + " is beyond the range of a float");
      return false;
    }
    out[i] = static_cast<float>(d);
  }
  // Set only on success; after a failure, out may hold the elements before the bad one.
  count = v.size();
  return true;
}

bool ReadRef(const Json& v, ReadContext& ctx, std::string& path, std::string& componentType, const Object*& external) {
  external = nullptr;
  if (!v.is_object()) {
    ctx.Error("expected a reference {\"ref\": \"path\"}, found " + JsonKind(v));
    return false;
  }
  // An external reference is an index into ctx.externals, accepted only when that list is present.
  // path and componentType are left as they were, so callers must look at external first.
  if (v.contains("$ext")) {
    if (!ctx.externals || !v["$ext"].is_number_unsigned() ||
        v["$ext"].get<unsigned long long>() >= ctx.externals->size()) {
      ctx.Error("bad external reference");
      return false;
    }
    external = (*ctx.externals)[v["$ext"].get<size_t>()];
    return true;
  }
  if (!v.contains("ref") || !v["ref"].is_string()) {
    ctx.Error("expected a reference {\"ref\": \"path\"}, found " + v.dump());
    return false;
  }
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it.key() != "ref" && it.key() != "component") {
      ctx.Error("unknown key \"" + it.key() + "\" in a reference");
      return false;
    }
  }
  path = v["ref"].get<std::string>();
  // Checks each segment's index now, while the error can name this field; the split name and
  // number are discarded. With "A/B" pos goes 0, 2, 4 and the loop ends; an empty path still gives
  // one pass.
  for (size_t pos = 0; pos <= path.size();) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    std::string name;
    int index = 0;
    if (!SplitIndexedSegment(path.substr(pos, slash - pos), name, index)) {
      ctx.Error("the index of \"" + path.substr(pos, slash - pos) + "\" in the reference is out of range");
      return false;
    }
    pos = slash + 1;
  }
  componentType.clear();
  if (v.contains("component")) {
    if (!v["component"].is_string()) {
      ctx.Error("reference component must be a type name");
      return false;
    }
    componentType = v["component"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Instance().Find(componentType);
    if (!info || !info->isComponent) {
      ctx.Error("unknown component type \"" + componentType + "\" in a reference");
      return false;
    }
  }
  return true;
}

Json WriteRef(const GameObject* target, const std::string& componentType, const Object* targetObject,
              WriteContext& ctx) {
  std::string rel;
  // A target inside the root is written as a path, so in a copy it leads to the copied object
  // rather than the original.
  if (target && ctx.RelativePath(target, rel)) {
    Json j{{"ref", rel}};
    if (!componentType.empty()) j["component"] = componentType;
    return j;
  }
  if (ctx.externals) {
    // Each call appends an entry, even for an object already listed, so the index written is
    // simply the last position. A null target also arrives here; without an externals list the
    // result is JSON null.
    ctx.externals->push_back(const_cast<Object*>(targetObject));
    return Json{{"$ext", ctx.externals->size() - 1}};
  }
  return nullptr;
}

std::string RegisteredName(const engine::Component* c) {
  const TypeInfo* info = TypeRegistry::Instance().FindFor(c);
  return info ? info->name : std::string();
}
}  // namespace detail

bool FieldTraits<Color>::Read(Color& out, const Json& v, ReadContext& ctx) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    auto hex = [](char ch) -> int {
      if (ch >= '0' && ch <= '9') return ch - '0';
      if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
      if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
      return -1;
    };
    if (s.size() == 7 || s.size() == 9) {
      if (s[0] == '#') {
        // Alpha starts at 1, so "#RRGGBB" gives an opaque colour.
        float ch[4] = {1, 1, 1, 1};
        bool good = true;
        // i counts digits after the '#', two per channel: "#FF8000" fills ch[0] with 1, ch[1] with
        // 128/255 and ch[2] with 0.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
          int hi = hex(s[i + 1]), lo = hex(s[i + 2]);
          if (hi < 0 || lo < 0)
            good = false;
          else
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (good) {
          out = {ch[0], ch[1], ch[2], ch[3]};
          return true;
        }
      }
    }
    ctx.Error("expected a colour \"#RRGGBB\" or [r, g, b, a], found \"" + s + "\"");
    return false;
  }
  // Array elements are taken as they are, without scaling by 255 or clamping to 0..1.
  float f[4] = {1, 1, 1, 1};
  size_t n = 0;
  if (!detail::ReadFloats(v, f, 3, 4, n, ctx, "colour [r, g, b] or [r, g, b, a]")) return false;
  out = {f[0], f[1], f[2], n == 4 ? f[3] : 1.0f};
  return true;
}

}  // namespace engine
