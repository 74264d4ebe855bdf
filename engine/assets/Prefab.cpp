/*
 * Turns JSON objects into descriptions (ObjectDesc trees) and descriptions into live GameObject
 * trees. Parsing checks the keys, expands prefab instances by copying the prefab's description,
 * and lays the instance's own keys and overrides over the copy. Building creates the whole tree
 * first and only then resolves the references its fields asked for, since a field may point at an
 * object made later. Copying a live object takes the same road: it is described, and the
 * description is built. Scopes tie the stages together: a scope is the description id of the
 * object from which a reference path is followed, so ids must stay unique within a build and
 * scopes must follow their objects when these are copied.
 */
#include "engine/assets/Prefab.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentJson.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Ids start at 1 and count up, so they stay apart from the -1 that ParseObject takes as "no scope
// yet".
int g_nextDescId = 1;

std::string join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "/" + b; }

// Copies a description with fresh ids; scopes inside the copy follow the copy.
ObjectDesc copyWithFreshIds(const ObjectDesc& src, std::unordered_map<int, int>& idMap) {
  // Two passes are needed: a scope can only be translated once the object it names has its new id.
  // If a prefab has root 5 and child 6, the copy may get 12 and 13, and a component with scope 5
  // then gets scope 12. The stack holds pointers into the children vectors, which stay valid
  // because neither pass adds or removes a child.
  ObjectDesc d = src;
  std::vector<ObjectDesc*> stack{&d};
  while (!stack.empty()) {
    ObjectDesc* cur = stack.back();
    stack.pop_back();
    int fresh = NewDescId();
    idMap[cur->id] = fresh;
    cur->id = fresh;
    for (auto& c : cur->children) stack.push_back(&c);
  }
  stack.push_back(&d);
  while (!stack.empty()) {
    ObjectDesc* cur = stack.back();
    stack.pop_back();
    for (auto& c : cur->components) {
      // A scope that names nothing inside the copy is left as it is.
      auto it = idMap.find(c.scope);
      if (it != idMap.end()) c.scope = it->second;
      // Fields set by an override carry their own scope, apart from the component's, and need the
      // same translation.
      for (auto& [k, sc] : c.fieldScopes) {
        auto f = idMap.find(sc);
        if (f != idMap.end()) sc = f->second;
      }
    }
    auto rs = idMap.find(cur->rectScope);
    if (rs != idMap.end()) cur->rectScope = rs->second;
    for (auto& c : cur->children) stack.push_back(&c);
  }
  return d;
}

// Finds a description by a relative path of names ("A/B#1"). On failure `why` says what is wrong.
ObjectDesc* findDesc(ObjectDesc& root, const std::string& path, std::string& why) {
  // An empty path returns the root itself, and empty segments are skipped, so "A//B" finds the
  // same object as "A/B".
  ObjectDesc* cur = &root;
  size_t pos = 0;
  while (pos < path.size()) {
    size_t slash = path.find('/', pos);
    std::string seg = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    pos = slash == std::string::npos ? path.size() : slash + 1;
    if (seg.empty()) continue;
    int nth = 0;
    std::string name;
    if (!SplitIndexedSegment(seg, name, nth)) {
      why = "the index of \"" + seg + "\" is out of range";
      return nullptr;
    }
    seg = name;
    ObjectDesc* found = nullptr;
    // nth counts down only on children whose name matches, because && stops at the first false
    // test. For children B, C, B and nth 1, the first B lowers nth to 0, C is passed over, and the
    // second B is taken.
    for (auto& c : cur->children)
      if (c.name == seg && nth-- == 0) {
        found = &c;
        break;
      }
    if (!found) {
      why = "override path \"" + path + "\" names no object of the prefab";
      return nullptr;
    }
    cur = found;
  }
  return cur;
}

// How many objects deep the tree is (1: the root alone).
int descHeight(const ObjectDesc& root) {
  int height = 0;
  std::vector<std::pair<const ObjectDesc*, int>> stack{{&root, 1}};
  while (!stack.empty()) {
    auto [d, level] = stack.back();
    stack.pop_back();
    height = std::max(height, level);
    for (const auto& c : d->children) stack.emplace_back(&c, level + 1);
  }
  return height;
}

// A whole number in [lo, hi] (JSON integers of any size, checked before narrowing).
bool readIndex(const Json& v, long long lo, long long hi, long long& out) {
  // The unsigned case goes first because is_number_integer is true for unsigned values as well.
  // Comparing with hi before the cast keeps a huge value from turning negative. The cast of hi
  // expects it to be 0 or more. A number written as 2.0 is a float and is refused.
  if (v.is_number_unsigned()) {
    auto u = v.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(hi)) return false;
    out = static_cast<long long>(u);
  } else if (v.is_number_integer()) {
    out = v.get<long long>();
  } else {
    return false;
  }
  return out >= lo && out <= hi;
}

// Writes out only on success, so a bad layer leaves the description with the one it had.
bool parseLayer(const Json& v, int& out, ReadContext& ctx) {
  if (v.is_number_integer()) {
    long long l = 0;
    if (!readIndex(v, 0, Layers::kCount - 1, l)) {
      ctx.Error(Str("layer index ", v.dump(), " is out of range (0..", Layers::kCount - 1, ")"));
      return false;
    }
    out = static_cast<int>(l);
    return true;
  }
  if (v.is_string()) {
    int l = Layers::NameToLayer(v.get<std::string>());
    if (l < 0) {
      ctx.Error("unknown layer \"" + v.get<std::string>() + "\"");
      return false;
    }
    out = l;
    return true;
  }
  ctx.Error("expected a layer name or index");
  return false;
}

// The object-level keys shared by OBJECT, INSTANCE and override entries.
bool applyObjectKeys(const Json& j, ObjectDesc& d, ReadContext& ctx, int scope, bool allowStructure,
                     const std::string& path) {
  // Each reader stands to the left of "&& ok", so it runs even after an earlier key has failed and
  // one pass reports the errors of all keys. ParseObject passes allowStructure as true and reads
  // the four structural keys itself; applyOverride passes false, which makes the same keys errors
  // inside an override.
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    const Json& v = it.value();
    ctx.field = k;
    if (k == "name")
      ok = FieldTraits<std::string>::Read(d.name, v, ctx) && ok;
    else if (k == "tag") {
      // Read into a local first, so an undefined tag never reaches the description.
      std::string t;
      if (FieldTraits<std::string>::Read(t, v, ctx)) {
        if (!Tags::IsDefined(t)) {
          ctx.Error("unknown tag \"" + t + "\"");
          ok = false;
        } else {
          d.tag = t;
        }
      } else {
        ok = false;
      }
    } else if (k == "layer")
      ok = parseLayer(v, d.layer, ctx) && ok;
    else if (k == "active")
      ok = FieldTraits<bool>::Read(d.active, v, ctx) && ok;
    else if (k == "position")
      ok = FieldTraits<Vector3>::Read(d.position, v, ctx) && ok;
    else if (k == "rotation")
      ok = FieldTraits<Quaternion>::Read(d.rotation, v, ctx) && ok;
    else if (k == "scale")
      ok = FieldTraits<Vector3>::Read(d.scale, v, ctx) && ok;
    else if (k == "rect") {
      if (!v.is_object()) {
        ctx.Error("expected an object of RectTransform fields");
        ok = false;
      } else {
        d.hasRect = true;
        // Merged key by key: an instance that gives one rect field keeps the others that came from
        // its prefab.
        for (auto r = v.begin(); r != v.end(); ++r) d.rect[r.key()] = r.value();
        d.rectScope = scope;
      }
    } else if (allowStructure && (k == "components" || k == "children" || k == "prefab" || k == "overrides")) {
      continue;  // handled by the caller
    } else {
      ctx.Error("unknown key \"" + k + "\" of an object");
      ok = false;
    }
  }
  ctx.field.clear();
  (void)path;
  return ok;
}

// Checks the component types but keeps the field values as raw JSON; they are read in buildOne,
// once a component exists to hold them. Components are appended, so on a prefab instance they come
// after the prefab's own. A bad entry is left out and the rest are still checked.
bool parseComponents(const Json& arr, ObjectDesc& d, ReadContext& ctx, int scope) {
  if (!arr.is_array()) {
    ctx.field = "components";
    ctx.Error("expected an array of components");
    return false;
  }
  bool ok = true;
  for (size_t i = 0; i < arr.size(); ++i) {
    const Json& c = arr[i];
    ctx.field = "components[" + std::to_string(i) + "]";
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      ctx.Error("a component needs a \"type\"");
      ok = false;
      continue;
    }
    ComponentDesc cd;
    cd.type = c["type"].get<std::string>();
    cd.scope = scope;
    const TypeInfo* info = TypeRegistry::Instance().Find(cd.type);
    if (!info || !info->isComponent) {
      ctx.field = cd.type;
      ctx.Error("unknown component type \"" + cd.type + "\"");
      ok = false;
      continue;
    }
    // A type can be registered as a component and still have no factory.
    if (!info->createComponent) {
      ctx.field = cd.type;
      ctx.Error("component type \"" + cd.type + "\" cannot be created from content");
      ok = false;
      continue;
    }
    // "type" and "enabled" belong to the description itself, so they are kept out of the fields
    // handed to ReadFields.
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (it.key() == "type") continue;
      if (it.key() == "enabled") {
        ctx.field = cd.type + ".enabled";
        ok = FieldTraits<bool>::Read(cd.enabled, it.value(), ctx) && ok;
        continue;
      }
      cd.fields[it.key()] = it.value();
    }
    d.components.push_back(std::move(cd));
  }
  ctx.field.clear();
  return ok;
}

// Changes one object inside an expanded instance. With a "type" the remaining keys are fields of
// that object's component; without one they are object keys such as "name" or "position".
bool applyOverride(const Json& o, ObjectDesc& instance, ReadContext& ctx, int outerScope) {
  if (!o.is_object()) {
    ctx.field = "overrides";
    ctx.Error("an override must be an object");
    return false;
  }
  if (o.contains("path") && !o["path"].is_string()) {
    ctx.field = "overrides.path";
    ctx.Error("expected an object path, found " + detail::JsonKind(o["path"]));
    return false;
  }
  // Without a path the override applies to the instance's root.
  std::string path = o.contains("path") ? o["path"].get<std::string>() : "";
  std::string why;
  ObjectDesc* target = findDesc(instance, path, why);
  if (!target) {
    ctx.field = "overrides.path";
    ctx.Error(why);
    return false;
  }
  bool ok = true;
  if (o.contains("type")) {
    if (!o["type"].is_string()) {
      ctx.field = "overrides.type";
      ctx.Error("override type must be a component type name");
      return false;
    }
    std::string type = o["type"].get<std::string>();
    int index = 0;
    if (o.contains("index")) {
      long long i = 0;
      // The upper bound makes the narrowing to int below exact.
      if (!readIndex(o["index"], 0, std::numeric_limits<int>::max(), i)) {
        ctx.field = "overrides.index";
        ctx.Error("expected a component index from 0, found " + o["index"].dump());
        return false;
      }
      index = static_cast<int>(i);
    }
    ComponentDesc* comp = nullptr;
    // As in findDesc, the index counts only components of the named type: index 1 among types A,
    // B, A picks the third.
    for (auto& c : target->components)
      if (c.type == type && index-- == 0) {
        comp = &c;
        break;
      }
    if (!comp) {
      ctx.field = type;
      ctx.Error("override names a component \"" + type + "\" that \"" + (path.empty() ? instance.name : path) +
                "\" does not have");
      return false;
    }
    for (auto it = o.begin(); it != o.end(); ++it) {
      const std::string& k = it.key();
      if (k == "path" || k == "type" || k == "index") continue;
      if (k == "enabled") {
        ctx.field = type + ".enabled";
        ok = FieldTraits<bool>::Read(comp->enabled, it.value(), ctx) && ok;
        continue;
      }
      // The new value replaces the old one whole, even when both are JSON objects; nothing inside
      // it is merged.
      comp->fields[k] = it.value();
      // Overridden values are authored in the outer file: their references start there.
      comp->fieldScopes[k] = outerScope;
    }
    return ok;
  }
  // applyObjectKeys would report "path" as an unknown key, so it gets a copy without it.
  Json objectKeys = Json::object();
  for (auto it = o.begin(); it != o.end(); ++it)
    if (it.key() != "path") objectKeys[it.key()] = it.value();
  return applyObjectKeys(objectKeys, *target, ctx, outerScope, false, path);
}
}  // namespace

int NewDescId() { return g_nextDescId++; }

bool ParseObject(const Json& j, ObjectDesc& out, const std::string& file, const std::string& parentPath, int scope,
                 int depth) {
  // After most errors parsing goes on, so one run can report several of them. A false result may
  // therefore leave out partly filled, and callers must drop it, as the loops over children do
  // here.
  ReadContext ctx;
  ctx.file = file;
  if (!j.is_object()) {
    ctx.object = parentPath;
    ctx.Error("expected an object");
    return false;
  }
  if (depth > kMaxObjectDepth) {
    ctx.object = parentPath;
    ctx.field = "children";
    ctx.Error(Str("objects nested deeper than ", kMaxObjectDepth, " levels"));
    return false;
  }
  // Used only in the paths of error messages; the object's real name is set by applyObjectKeys or
  // comes from the prefab.
  std::string displayName = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
  std::string path = join(parentPath, displayName);
  ctx.object = path;
  bool ok = true;

  if (j.contains("prefab")) {
    if (!j["prefab"].is_string()) {
      ctx.field = "prefab";
      ctx.Error("expected a prefab path");
      return false;
    }
    std::string prefabPath = j["prefab"].get<std::string>();
    auto prefab = Resources::Load<PrefabAsset>(prefabPath);
    if (!prefab) {
      ctx.field = "prefab";
      ctx.Error("missing or invalid prefab \"" + prefabPath + "\"");
      return false;
    }
    int height = descHeight(prefab->root);
    // The prefab's root takes the place at depth itself, hence the -1: a prefab 2 objects deep
    // placed at depth 3 reaches down to level 4.
    if (depth - 1 + height > kMaxObjectDepth) {
      ctx.field = "prefab";
      ctx.Error(Str("placing \"", prefabPath, "\" (", height, " objects deep) here nests objects deeper than ",
                    kMaxObjectDepth, " levels"));
      return false;
    }
    std::unordered_map<int, int> idMap;
    // Working on a copy leaves the loaded prefab as it was for its other users. Fresh ids keep two
    // instances of one prefab apart in the id map that BuildObjects resolves references with.
    out = copyWithFreshIds(prefab->root, idMap);
    // Only the instance's root takes this file's name; the objects below it keep the file they
    // were written in, so their errors are reported there.
    out.file = file;
    // An instance that is itself the root of a file becomes its own scope; a nested one uses the
    // scope it was given. This holds for what is written here, while the prefab's own components
    // keep the scope inside the copy.
    int myScope = scope < 0 && scope != kSceneScope ? out.id : scope;
    ok = applyObjectKeys(j, out, ctx, myScope, true, path) && ok;
    // The name is known only now, because an instance without a "name" keeps the prefab's. A
    // prefab root "Crate" placed under "Yard" is reported as "Yard/Crate".
    ctx.object = join(parentPath, out.name);
    if (j.contains("components")) ok = parseComponents(j["components"], out, ctx, myScope) && ok;
    if (j.contains("children")) {
      if (!j["children"].is_array()) {
        ctx.field = "children";
        ctx.Error("expected an array of objects");
        ok = false;
      } else {
        for (const auto& c : j["children"]) {
          ObjectDesc child;
          if (ParseObject(c, child, file, ctx.object, myScope, depth + 1))
            out.children.push_back(std::move(child));
          else
            ok = false;
        }
      }
    }
    if (j.contains("overrides")) {
      if (!j["overrides"].is_array()) {
        ctx.field = "overrides";
        ctx.Error("expected an array of overrides");
        ok = false;
      } else {
        // Overrides come last, so they can also reach the components and children added just
        // above. They run in order and paths use current names: once an override renames a child,
        // later ones must use its new name.
        for (const auto& o : j["overrides"]) ok = applyOverride(o, out, ctx, myScope) && ok;
      }
    }
    return ok;
  }

  out = ObjectDesc{};
  out.id = NewDescId();
  out.file = file;
  // Any other scope, such as kSceneScope or the id of an enclosing root, is passed on to the
  // children unchanged.
  int myScope = scope == -1 ? out.id : scope;  // the file's root is its own scope
  ok = applyObjectKeys(j, out, ctx, myScope, true, path) && ok;
  if (j.contains("overrides")) {
    ctx.field = "overrides";
    ctx.Error("overrides are only allowed on a prefab instance");
    ok = false;
  }
  if (j.contains("components")) ok = parseComponents(j["components"], out, ctx, myScope) && ok;
  if (j.contains("children")) {
    if (!j["children"].is_array()) {
      ctx.field = "children";
      ctx.Error("expected an array of objects");
      ok = false;
    } else {
      for (const auto& c : j["children"]) {
        ObjectDesc child;
        if (ParseObject(c, child, file, path, myScope, depth + 1))
          out.children.push_back(std::move(child));
        else
          ok = false;
      }
    }
  }
  return ok;
}

// ---------------------------------------------------------------- build

namespace {
// What one BuildObjects call shares across its trees. The pointers in byId own nothing; they stay
// valid while each unique_ptr is moved into its parent or the root list, since moving it does not
// move the object.
struct BuildState {
  std::unordered_map<int, GameObject*> byId;
  std::vector<PendingRef> refs;
  const std::vector<Object*>* externals = nullptr;
  int errors = 0;
};

// Builds the object and its components, then its children, depth first. Fields are thus read
// before most of the tree exists, which is why references are gathered in st.refs and not followed
// here.
std::unique_ptr<GameObject> buildOne(const ObjectDesc& d, const std::string& parentPath, BuildState& st) {
  auto g = std::make_unique<GameObject>(d.name);
  std::string path = join(parentPath, d.name);
  st.byId[d.id] = g.get();
  g->tag = d.tag;
  g->layer = d.layer;
  ReadContext ctx;
  ctx.file = d.file;
  ctx.object = path;
  ctx.refs = &st.refs;
  ctx.externals = st.externals;
  if (d.hasRect) {
    auto t = TypeRegistry::Instance().CreateComponent("RectTransform");
    auto* rt = dynamic_cast<Transform*>(t.get());
    if (!rt) {
      ctx.field = "rect";
      ctx.Error("RectTransform is not available");
    } else {
      // Ownership passes from the Component pointer to a Transform pointer. The release waits
      // until the cast has succeeded; otherwise t still owns the component and frees it.
      t.release();
      g->ReplaceTransform(std::unique_ptr<Transform>(rt));
      const TypeInfo* info = TypeRegistry::Instance().Find("RectTransform");
      ctx.scope = d.rectScope;
      ReadFields(*info, info->fromComponent(rt), d.rect, ctx);
    }
  }
  // Fetched only now because ReplaceTransform may just have put another transform in place. The
  // pose is written after the rect fields, so the description's position, rotation and scale have
  // the last word.
  Transform* t = g->transform();
  t->set_localPosition(d.position);
  t->set_localRotation(d.rotation);
  t->set_localScale(d.scale);
  g->SetActive(d.active);
  for (const auto& cd : d.components) {
    auto c = TypeRegistry::Instance().CreateComponent(cd.type);
    if (!c) {
      ctx.field = cd.type;
      ctx.Error("unknown component type \"" + cd.type + "\"");
      continue;
    }
    const TypeInfo* info = TypeRegistry::Instance().Find(cd.type);
    Component* raw = g->AddComponent(std::move(c));
    if (!raw) continue;
    raw->set_enabled(cd.enabled);
    void* self = info->fromComponent(raw);
    // Fields are read one at a time because each may need its own scope. If a prefab component has
    // scope 12 and an override from scope 3 sets "target", that field is read with 3 and the
    // others with 12. The double braces build a JSON object holding just this one pair.
    for (auto it = cd.fields.begin(); it != cd.fields.end(); ++it) {
      auto fs = cd.fieldScopes.find(it.key());
      ctx.scope = fs == cd.fieldScopes.end() ? cd.scope : fs->second;
      ctx.field.clear();
      ReadFields(*info, self, Json{{it.key(), it.value()}}, ctx);
    }
  }
  // ctx counts the errors of this object alone; each child adds its own through st.
  st.errors += ctx.errors;
  for (const auto& cd : d.children) g->AddChild(buildOne(cd, path, st));
  return g;
}
}  // namespace

bool BuildObjects(const std::vector<const ObjectDesc*>& descs, std::vector<std::unique_ptr<GameObject>>& roots,
                  const std::vector<Object*>* externals) {
  // All or nothing: on any error roots ends up empty and the result is false, so a caller may use
  // roots only after true. The pointers in descs must not be null.
  BuildState st;
  st.externals = externals;
  roots.clear();
  // Every tree is built before the first reference is resolved, so a reference may point to a
  // later object or into another root.
  for (const ObjectDesc* d : descs) roots.push_back(buildOne(*d, "", st));
  for (auto& r : st.refs) {
    GameObject* target = nullptr;
    if (r.scope == kSceneScope) {
      // A scene path begins with the name of a root: "Lamp/Bulb" splits into "Lamp" and "Bulb",
      // and "Lamp" alone leaves the rest empty. Roots may share a name, so the search goes on
      // until one of them has the rest of the path.
      std::string first = r.path.substr(0, r.path.find('/'));
      std::string rest = r.path.find('/') == std::string::npos ? "" : r.path.substr(r.path.find('/') + 1);
      for (auto& root : roots)
        if (root->name == first) {
          target = root->Find(rest);
          if (target) break;
        }
    } else {
      auto it = st.byId.find(r.scope);
      // Any other path starts at the object built from the description whose id is the scope.
      if (it != st.byId.end()) target = it->second->Find(r.path);
    }
    if (!target) {
      ContentErrors::Report(r.file, r.object, r.field, "reference to a missing object \"" + r.path + "\"");
      ++st.errors;
      continue;
    }
    if (!r.assign(target)) {
      ContentErrors::Report(r.file, r.object, r.field,
                            "object \"" + r.path + "\" has no component " +
                                (r.componentType.empty() ? std::string("of the field's type") : r.componentType));
      ++st.errors;
    }
  }
  if (st.errors > 0) {
    roots.clear();
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- describe (live copies)

namespace {
// Fills d from a live object and then recurses into its children. References are written through
// wctx, which all levels share, so they are relative to one common root.
void describeInto(GameObject* g, ObjectDesc& d, WriteContext& wctx, int rootId) {
  d.id = NewDescId();
  d.name = g->name;
  d.tag = g->tag;
  d.layer = g->layer;
  d.active = g->activeSelf();
  Transform* t = g->transform();
  d.position = t->localPosition();
  d.rotation = t->localRotation();
  d.scale = t->localScale();
  // Not a real file: the text appears as the file in error reports, so they name the object that
  // was copied.
  d.file = "(copy of " + g->Path() + ")";
  const TypeInfo* rti = TypeRegistry::Instance().FindFor(t);
  if (rti && rti->name == "RectTransform") {
    d.hasRect = true;
    d.rect = WriteFields(*rti, rti->fromComponent(t), wctx);
    d.rectScope = rootId;
  }
  // Starts at 1 because the transform is already covered by the pose and rect above.
  for (int i = 1; i < g->componentCount(); ++i) {
    Component* c = g->GetComponentAt(i);
    if (!c->IsAlive()) continue;
    const TypeInfo* info = TypeRegistry::Instance().FindFor(c);
    // A component without a factory could not be created again by buildOne and would fail the
    // whole copy, so it is left out with a warning.
    if (!info || !info->createComponent) {
      Log::Warning(
          Str("Instantiate: component ", c->TypeName(), " of '", g->Path(), "' is not registered; not copied"));
      continue;
    }
    ComponentDesc cd;
    cd.type = info->name;
    cd.enabled = c->enabled();
    cd.fields = WriteFields(*info, info->fromComponent(c), wctx);
    cd.scope = rootId;
    d.components.push_back(std::move(cd));
  }
  for (GameObject* ch : g->children()) {
    ObjectDesc cd;
    describeInto(ch, cd, wctx, rootId);
    d.children.push_back(std::move(cd));
  }
}
}  // namespace

// The description and externals belong together: the list filled while writing the fields must be
// the one given to BuildObjects with this description.
ObjectDesc DescribeObject(GameObject* original, std::vector<Object*>& externals) {
  ObjectDesc d;
  WriteContext wctx;
  wctx.root = original;
  wctx.externals = &externals;
  // the root id must be known before its fields are written: reserve it
  describeInto(original, d, wctx, -1);
  // describeInto creates the root's id itself, so it was given -1 as a placeholder. The walk below
  // puts the real id into every scope; with -1 left in place, BuildObjects would find no object to
  // start from.
  int rootId = d.id;
  std::vector<ObjectDesc*> stack{&d};
  while (!stack.empty()) {
    ObjectDesc* cur = stack.back();
    stack.pop_back();
    for (auto& c : cur->components) c.scope = rootId;
    if (cur->hasRect) cur->rectScope = rootId;
    for (auto& ch : cur->children) stack.push_back(&ch);
  }
  return d;
}

// ---------------------------------------------------------------- instantiate

namespace {
GameObject* attachBuilt(std::unique_ptr<GameObject> root, GameObject* parent, const Vector3* pos,
                        const Quaternion* rot) {
  // The parent decides the world, and the current one serves only when there is no parent. On each
  // early return the built tree is destroyed along with root.
  World* w = parent ? parent->world() : World::Current();
  if (!w) {
    Log::Error("Instantiate: no world");
    return nullptr;
  }
  if (parent && (!parent->IsAlive() || parent->IsDestroying())) {
    Log::Error(Str("Instantiate: parent of '", root->name, "' is destroyed; nothing is created"));
    return nullptr;
  }
  // A given position and rotation are in world space and are converted to the parent's. Under an
  // unrotated, unscaled parent at (10, 0, 0), position (12, 0, 0) becomes local (2, 0, 0); a
  // rotation equal to the parent's becomes the identity. This happens before Attach, so the object
  // enters the world already in place.
  if (pos || rot) {
    Transform* t = root->transform();
    Transform* pt = parent ? parent->transform() : nullptr;
    if (pos) t->set_localPosition(pt ? pt->InverseTransformPoint(*pos) : *pos);
    if (rot) t->set_localRotation(pt ? Quaternion::Inverse(pt->rotation()) * *rot : *rot);
  }
  return w->Attach(std::move(root), parent);
}

GameObject* instantiateDesc(const ObjectDesc& d, const std::vector<Object*>* ext, GameObject* parent,
                            const Vector3* pos, const Quaternion* rot) {
  std::vector<std::unique_ptr<GameObject>> roots;
  if (!BuildObjects({&d}, roots, ext)) {
    Log::Error(Str("Instantiate: '", d.name, "' has content errors; nothing is created"));
    return nullptr;
  }
  // One description went in, so a successful build holds exactly one root.
  return attachBuilt(std::move(roots[0]), parent, pos, rot);
}
}  // namespace

// With no position or rotation given, the pose stored in the prefab is kept and counts as local to
// the parent.
GameObject* Instantiate(const PrefabAsset& prefab, GameObject* parent) {
  return instantiateDesc(prefab.root, nullptr, parent, nullptr, nullptr);
}
GameObject* Instantiate(const PrefabAsset& prefab, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent) {
  return instantiateDesc(prefab.root, nullptr, parent, &position, &rotation);
}
GameObject* Instantiate(GameObject* original, GameObject* parent) {
  if (!IsAlive(original)) {
    Log::Error("Instantiate: the original object is destroyed");
    return nullptr;
  }
  std::vector<Object*> ext;
  // The description is finished before anything is built, so a copy placed under its own original
  // does not contain itself.
  ObjectDesc d = DescribeObject(original, ext);
  return instantiateDesc(d, &ext, parent, nullptr, nullptr);
}
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation, GameObject* parent) {
  if (!IsAlive(original)) {
    Log::Error("Instantiate: the original object is destroyed");
    return nullptr;
  }
  std::vector<Object*> ext;
  ObjectDesc d = DescribeObject(original, ext);
  return instantiateDesc(d, &ext, parent, &position, &rotation);
}
// The asset wins when both are set; with neither, an error is logged and the result is null.
GameObject* Instantiate(const PrefabRef& prefab, GameObject* parent) {
  if (prefab.asset) return Instantiate(*prefab.asset, parent);
  if (prefab.object) return Instantiate(prefab.object.get(), parent);
  Log::Error("Instantiate: empty template");
  return nullptr;
}
GameObject* Instantiate(const PrefabRef& prefab, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent) {
  if (prefab.asset) return Instantiate(*prefab.asset, position, rotation, parent);
  if (prefab.object) return Instantiate(prefab.object.get(), position, rotation, parent);
  Log::Error("Instantiate: empty template");
  return nullptr;
}

bool FieldTraits<PrefabRef>::Read(PrefabRef& out, const Json& v, ReadContext& ctx) {
  // Cleared first, so null gives an empty reference and no earlier value survives. A string is
  // read as a prefab asset, and any other value as a reference to an object.
  out = PrefabRef{};
  if (v.is_null()) return true;
  if (v.is_string()) return FieldTraits<std::shared_ptr<PrefabAsset>>::Read(out.asset, v, ctx);
  return FieldTraits<Ref<GameObject>>::Read(out.object, v, ctx);
}
// Mirrors Read: an asset is written as its path, a string, which Read turns back into an asset.
Json FieldTraits<PrefabRef>::Write(const PrefabRef& p, WriteContext& ctx) {
  if (p.asset) return p.asset->path;
  return FieldTraits<Ref<GameObject>>::Write(p.object, ctx);
}

}  // namespace engine
