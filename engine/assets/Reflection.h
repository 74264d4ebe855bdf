#pragma once
// The reflection registry: component, record and data-asset types by name, with their fields
// (name -> member, with its type) and their methods callable by name.
//
//   auto& reg = TypeRegistry::Instance();
//   reg.Component<Book>("Book").Base<BNBehaviour>()
//      .Field("_pfTxt", &Book::_pfTxt)
//      .Method("OnClose", &Book::OnClose);
//   reg.Component<Image>("Image").Base<Graphic>()
//      .Property("fillAmount", &Image::fillAmount, &Image::set_fillAmount);
//   reg.Record<SubgameConfig>("SubgameConfig").Field("name", &SubgameConfig::name);
//   reg.Enum<Game::States>("Game.States", {{"None", Game::States::None}, ...});
//
// Two ways to register a value:
// - Field("name", &T::member): a plain data member, read in place. Use it whenever storing the
//   value is all there is to do, and always for references (Ref<T>, PrefabRef, vectors of
//   them), which are resolved into the member once the whole tree exists.
// - Property("name", &T::getter, &T::setter): member functions (getter const, returning V or
//   const V&; setter taking V or const V&). Use it when setting the value has work to do
//   (layout, physics bodies, clamping, notifications). The value is read into a temporary and
//   handed to the setter, so references cannot be properties (a compile-time error).
//
// Registering a name again replaces its previous definition (registration is idempotent).
// Base<B>() copies the fields and methods B has at that moment (register bases first).
// Field values are read from JSON through FieldTraits<T> (numbers, bools, strings, enums by
// name, vectors, colours, arrays, string maps, nested records, Ref<T> to objects/components in
// the same prefab or scene, shared_ptr<Asset> by resource path, raw Json). Numbers are checked
// after narrowing: an integer must fit its type, a float must stay finite (1e39 does not), an
// enum given as a number must be one of its registered values.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

using Json = nlohmann::json;

// A reference found while reading; resolved once the whole tree exists.
struct PendingRef {
  std::string path;           // relative object path from the scope root ("" = the root)
  std::string componentType;  // registered type name to pick, or "" (first matching the field)
  bool wantsComponent = false;
  int scope = -1;  // the object the path starts from (set by the builder)
  // Assigns the target; returns false when the object has no matching component.
  std::function<bool(GameObject* target)> assign;
  std::string file, object, field;  // for messages
};

class ReadContext {
 public:
  std::string file;                                 // content file (for messages)
  std::string object;                               // object path inside the file
  std::string field;                                // "Component.field[2].sub"
  std::vector<PendingRef>* refs = nullptr;          // null: references are not allowed here
  const std::vector<Object*>* externals = nullptr;  // live-clone references to outside objects
  int scope = -1;                                   // id of the object that reference paths start from (builder)
  int errors = 0;
  void Error(const std::string& message);
};

class WriteContext {
 public:
  GameObject* root = nullptr;                 // objects inside are written as paths relative to it
  std::vector<Object*>* externals = nullptr;  // outside objects are written as {"$ext": i}
  // Path of `g` relative to root, or nullopt-like "" with ok=false when outside.
  bool RelativePath(const GameObject* g, std::string& out) const;
};

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<bool(void* self, const Json& value, ReadContext& ctx)> read;
  std::function<Json(const void* self, WriteContext& ctx)> write;
};

struct MethodInfo {
  std::string name;
  bool takesArgument = false;
  std::function<void(void* self, const Json& argument)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool isComponent = false;
  bool isData = false;
  int priority = 0;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::function<std::unique_ptr<Component>()> createComponent;
  std::function<std::unique_ptr<DataAsset>()> createData;
  std::function<void*(Component*)> fromComponent;  // dynamic_cast to this type, or nullptr
  std::function<void*(DataAsset*)> fromData;

  const FieldInfo* FindField(const std::string& n) const;
  const MethodInfo* FindMethod(const std::string& n) const;
};

template <class T, class Enable = void>
struct FieldTraits;

struct PrefabRef;
namespace detail {
template <class T>
struct is_ref_like : std::false_type {};
template <class T>
struct is_ref_like<Ref<T>> : std::true_type {};
template <>
struct is_ref_like<PrefabRef> : std::true_type {};
template <class T, class A>
struct is_ref_like<std::vector<T, A>> : is_ref_like<T> {};
}  // namespace detail

void RegisterDataLoader(std::type_index type, const std::string& name);

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, long long>> values;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  template <class T>
  class Builder;

  template <class T>
  Builder<T> Component(const std::string& name);
  template <class T>
  Builder<T> Record(const std::string& name);
  template <class T>
  Builder<T> Data(const std::string& name);
  template <class E>
  void Enum(const std::string& name, std::initializer_list<std::pair<const char*, E>> values);

  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  // The registered type of a component's dynamic type; falls back to the registered type that
  // matches it with the most fields.
  const TypeInfo* FindFor(const engine::Component* c) const;
  const EnumInfo* FindEnum(std::type_index type) const;
  // Creates a component by registered type name (nullptr when unknown or not a component).
  std::unique_ptr<engine::Component> CreateComponent(const std::string& name) const;
  // Calls a method by name on a component; false when its type has no such method.
  bool CallMethod(engine::Component* c, const std::string& method, const Json& argument = Json()) const;
  bool HasMethod(const engine::Component* c, const std::string& method) const;
  std::vector<std::string> TypeNames() const;

 private:
  TypeRegistry();
  TypeInfo& Define(const std::string& name, std::type_index type);
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
  // Dynamic types resolved by FindFor (cleared whenever a type is defined).
  mutable std::unordered_map<std::type_index, const TypeInfo*> resolved_;
};

template <class T>
class TypeRegistry::Builder {
 public:
  explicit Builder(TypeInfo& info) : info_(&info) {}

  template <class M>
  Builder& Field(const std::string& name, M T::*member) {
    FieldInfo f;
    f.name = name;
    f.typeName = FieldTraits<M>::Name();
    f.read = [member](void* self, const Json& v, ReadContext& ctx) {
      return FieldTraits<M>::Read(static_cast<T*>(self)->*member, v, ctx);
    };
    f.write = [member](const void* self, WriteContext& ctx) {
      return FieldTraits<M>::Write(static_cast<const T*>(self)->*member, ctx);
    };
    Put(std::move(f));
    return *this;
  }

  // A value read and written through a const getter and a setter of the type (or of a base):
  // the getter returns V or const V&, the setter takes V or const V&.
  template <class G, class CG, class S, class CS>
  Builder& Property(const std::string& name, G (CG::*get)() const, void (CS::*set)(S)) {
    using V = std::remove_cv_t<std::remove_reference_t<G>>;
    static_assert(std::is_same_v<V, std::remove_cv_t<std::remove_reference_t<S>>>,
                  "Property: the getter and the setter must agree on the value type");
    static_assert(std::is_base_of_v<CG, T> && std::is_base_of_v<CS, T>,
                  "Property: the getter and the setter must be members of the type or of a base");
    // A reference is resolved after the whole tree is built, into the place it was read into;
    // a property reads into a temporary, so references must be plain fields.
    static_assert(!detail::is_ref_like<V>::value, "Property: register references with Field, not Property");
    FieldInfo f;
    f.name = name;
    f.typeName = FieldTraits<V>::Name();
    f.read = [set](void* self, const Json& v, ReadContext& ctx) {
      V tmp{};
      if (!FieldTraits<V>::Read(tmp, v, ctx)) return false;
      (static_cast<T*>(self)->*set)(std::move(tmp));
      return true;
    };
    f.write = [get](const void* self, WriteContext& ctx) {
      return FieldTraits<V>::Write((static_cast<const T*>(self)->*get)(), ctx);
    };
    Put(std::move(f));
    return *this;
  }

  Builder& Method(const std::string& name, void (T::*fn)()) {
    MethodInfo m;
    m.name = name;
    m.call = [fn](void* self, const Json&) { (static_cast<T*>(self)->*fn)(); };
    PutMethod(std::move(m));
    return *this;
  }
  template <class A>
  Builder& Method(const std::string& name, void (T::*fn)(A)) {
    using V = std::remove_cv_t<std::remove_reference_t<A>>;
    MethodInfo m;
    m.name = name;
    m.takesArgument = true;
    m.call = [fn, name](void* self, const Json& arg) {
      V value{};
      ReadContext ctx;
      ctx.field = name;
      if (!arg.is_null()) FieldTraits<V>::Read(value, arg, ctx);
      (static_cast<T*>(self)->*fn)(value);
    };
    PutMethod(std::move(m));
    return *this;
  }

  template <class B>
  Builder& Base() {
    static_assert(std::is_base_of_v<B, T>, "Base<B>: B must be a base of T");
    const TypeInfo* base = TypeRegistry::Instance().Find(typeid(B));
    if (!base) return *this;
    for (const FieldInfo& bf : base->fields) {
      FieldInfo f = bf;
      auto r = bf.read;
      auto w = bf.write;
      f.read = [r](void* self, const Json& v, ReadContext& ctx) {
        return r(static_cast<B*>(static_cast<T*>(self)), v, ctx);
      };
      f.write = [w](const void* self, WriteContext& ctx) {
        return w(static_cast<const B*>(static_cast<const T*>(self)), ctx);
      };
      Put(std::move(f));
    }
    for (const MethodInfo& bm : base->methods) {
      MethodInfo m = bm;
      auto c = bm.call;
      m.call = [c](void* self, const Json& a) { c(static_cast<B*>(static_cast<T*>(self)), a); };
      PutMethod(std::move(m));
    }
    if (info_->priority == 0) info_->priority = base->priority;
    return *this;
  }

  // Creation priority within one creation batch (lower first; default 0).
  Builder& Priority(int p) {
    info_->priority = p;
    return *this;
  }

 private:
  void Put(FieldInfo f) {
    for (auto& e : info_->fields)
      if (e.name == f.name) {
        e = std::move(f);
        return;
      }
    info_->fields.push_back(std::move(f));
  }
  void PutMethod(MethodInfo m) {
    for (auto& e : info_->methods)
      if (e.name == m.name) {
        e = std::move(m);
        return;
      }
    info_->methods.push_back(std::move(m));
  }
  TypeInfo* info_;
};

template <class T>
TypeRegistry::Builder<T> TypeRegistry::Component(const std::string& name) {
  static_assert(std::is_base_of_v<engine::Component, T>, "Component<T>: T must derive from Component");
  TypeInfo& info = Define(name, typeid(T));
  info.isComponent = true;
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info.createComponent = [] { return std::unique_ptr<engine::Component>(new T()); };
  }
  info.fromComponent = [](engine::Component* c) -> void* { return dynamic_cast<T*>(c); };
  return Builder<T>(info);
}

template <class T>
TypeRegistry::Builder<T> TypeRegistry::Record(const std::string& name) {
  TypeInfo& info = Define(name, typeid(T));
  return Builder<T>(info);
}

template <class T>
TypeRegistry::Builder<T> TypeRegistry::Data(const std::string& name) {
  static_assert(std::is_base_of_v<DataAsset, T>, "Data<T>: T must derive from DataAsset");
  TypeInfo& info = Define(name, typeid(T));
  info.isData = true;
  info.createData = [] { return std::unique_ptr<DataAsset>(new T()); };
  info.fromData = [](DataAsset* d) -> void* { return dynamic_cast<T*>(d); };
  RegisterDataLoader(typeid(T), name);
  return Builder<T>(info);
}

template <class E>
void TypeRegistry::Enum(const std::string& name, std::initializer_list<std::pair<const char*, E>> values) {
  EnumInfo e;
  e.name = name;
  for (const auto& [n, v] : values) e.values.emplace_back(n, static_cast<long long>(v));
  enums_[typeid(E)] = std::move(e);
}

// Lets Resources load data assets of a registered Data<T> type.
void RegisterDataLoader(std::type_index type, const std::string& name);

// Reads every field present in `object` into `self` of type `info`; unknown keys (other than
// those listed in `reserved`) are content errors. Returns false when any error was reported.
bool ReadFields(const TypeInfo& info, void* self, const Json& object, ReadContext& ctx,
                std::initializer_list<const char*> reserved = {});
Json WriteFields(const TypeInfo& info, const void* self, WriteContext& ctx);

}  // namespace engine

#include "engine/assets/FieldTraits.h"
