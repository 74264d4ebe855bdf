/*
 * Converts field values to and from JSON through FieldTraits, whose specialisation is picked at
 * compile time from the field's type. Read checks the JSON, reports a bad value through the
 * context and returns false; Write gives the JSON form. Arrays, maps and records recurse into the
 * traits of their parts, and arrays and maps extend ctx.field on the way so that an error names
 * the exact element. References to objects are not resolved while reading: they are queued in
 * ctx.refs with a callback that fills the field later.
 */
#pragma once
// How each field type is read from JSON and written back (included by Reflection.h).
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"

namespace engine {

namespace detail {
std::string JsonKind(const Json& v);
bool ReadNumber(double& out, const Json& v, ReadContext& ctx);
// The out array needs room for maxCount floats. count tells the caller how many were given, which
// is how a rotation tells its two forms apart.
bool ReadFloats(const Json& v, float* out, size_t minCount, size_t maxCount, size_t& count, ReadContext& ctx,
                const char* what);
// When external is set the target is already known, and the caller ignores path and componentType.
bool ReadRef(const Json& v, ReadContext& ctx, std::string& path, std::string& componentType, const Object*& external);
Json WriteRef(const GameObject* target, const std::string& componentType, const Object* targetObject,
              WriteContext& ctx);
std::string RegisteredName(const engine::Component* c);
// These flags keep the catch-all record traits at the end from also matching vectors, references,
// assets and string maps. Strings, vectors and colours need no flag, since a full specialisation
// wins over a partial one.
template <class T>
struct is_vector : std::false_type {};
template <class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {};
template <class T>
struct is_ref : std::false_type {};
template <class T>
struct is_ref<Ref<T>> : std::true_type {};
template <class T>
struct is_shared_asset : std::false_type {};
// True only for pointers to types derived from Asset.
template <class T>
struct is_shared_asset<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {};
template <class T>
struct is_string_map : std::false_type {};
template <class V>
struct is_string_map<std::map<std::string, V>> : std::true_type {};
}  // namespace detail

template <>
struct FieldTraits<bool> {
  static const char* Name() { return "bool"; }
  static bool Read(bool& out, const Json& v, ReadContext& ctx) {
    if (!v.is_boolean()) {
      ctx.Error("expected a bool, found " + detail::JsonKind(v));
      return false;
    }
    out = v.get<bool>();
    return true;
  }
  static Json Write(bool v, WriteContext&) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static const char* Name() { return std::is_integral_v<T> ? "int" : "float"; }
  static bool Read(T& out, const Json& v, ReadContext& ctx) {
    double d = 0;
    if (!detail::ReadNumber(d, v, ctx)) return false;
    // Whole numbers pass however they are written, so 3.0 can fill an int but 2.5 cannot. For an
    // unsigned 8-bit field the bounds are d < 0 and d >= 256, so 255 passes and 256 fails.
    if constexpr (std::is_integral_v<T>) {
      // max() + 1 is a power of two, exact as a double even where max() itself is not.
      if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<T>::lowest()) ||
          d >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0) {
        ctx.Error("expected an integer in [" + std::to_string(std::numeric_limits<T>::lowest()) + ", " +
                  std::to_string(std::numeric_limits<T>::max()) + "], found " + v.dump());
        return false;
      }
    } else if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
      ctx.Error("the number " + v.dump() + " is beyond the range of a float");
      return false;
    }
    // The range checks must come first, as casting an out-of-range double to T is undefined
    // behaviour.
    out = static_cast<T>(d);
    return true;
  }
  static Json Write(T v, WriteContext&) { return v; }
};

template <>
struct FieldTraits<std::string> {
  static const char* Name() { return "string"; }
  static bool Read(std::string& out, const Json& v, ReadContext& ctx) {
    if (!v.is_string()) {
      ctx.Error("expected a string, found " + detail::JsonKind(v));
      return false;
    }
    out = v.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v, WriteContext&) { return v; }
};

template <>
struct FieldTraits<Json> {
  static const char* Name() { return "json"; }
  // Takes any JSON as it is, null included, so checking its shape is left to whoever uses the
  // field.
  static bool Read(Json& out, const Json& v, ReadContext&) {
    out = v;
    return true;
  }
  static Json Write(const Json& v, WriteContext&) { return v; }
};

template <>
struct FieldTraits<Vector2> {
  static const char* Name() { return "Vector2"; }
  static bool Read(Vector2& out, const Json& v, ReadContext& ctx) {
    // Read into a local array first, so a failed read leaves the field as it was.
    float f[2];
    size_t n = 0;
    if (!detail::ReadFloats(v, f, 2, 2, n, ctx, "Vector2 [x, y]")) return false;
    out = {f[0], f[1]};
    return true;
  }
  static Json Write(const Vector2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<Vector3> {
  static const char* Name() { return "Vector3"; }
  static bool Read(Vector3& out, const Json& v, ReadContext& ctx) {
    float f[3];
    size_t n = 0;
    if (!detail::ReadFloats(v, f, 3, 3, n, ctx, "Vector3 [x, y, z]")) return false;
    out = {f[0], f[1], f[2]};
    return true;
  }
  static Json Write(const Vector3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

// A rotation: [pitch, yaw, roll] euler degrees, or [x, y, z, w].
template <>
struct FieldTraits<Quaternion> {
  static const char* Name() { return "Quaternion"; }
  static bool Read(Quaternion& out, const Json& v, ReadContext& ctx) {
    float f[4];
    size_t n = 0;
    if (!detail::ReadFloats(v, f, 3, 4, n, ctx, "rotation [pitch, yaw, roll]")) return false;
    // Four numbers are scaled to unit length, so [0, 0, 0, 2] becomes [0, 0, 0, 1].
    out = n == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion{f[0], f[1], f[2], f[3]}.Normalized();
    return true;
  }
  static Json Write(const Quaternion& q, WriteContext&) {
    // Written as euler angles whichever form was read, so a rotation authored with four numbers
    // comes back with three.
    Vector3 e = q.EulerAngles();
    return Json::array({e.x, e.y, e.z});
  }
};

// A colour: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
  static const char* Name() { return "Color"; }
  static bool Read(Color& out, const Json& v, ReadContext& ctx);
  // Always four numbers, even if the colour was authored as a hex string or without alpha.
  static Json Write(const Color& c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* Name() { return "enum"; }
  static bool Read(E& out, const Json& v, ReadContext& ctx) {
    // Null when the enumeration has no registered list; then only numbers can be read.
    const EnumInfo* info = TypeRegistry::Instance().FindEnum(typeid(E));
    if (v.is_number_integer()) {
      // By value: one of the values the enumeration defines; without a registered list, a
      // value of its underlying type.
      using U = std::underlying_type_t<E>;
      // A value above LLONG_MAX would change when read as long long, so it is caught before the
      // conversion.
      bool big = v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX);
      long long n = big ? 0 : v.get<long long>();
      // The upper bound is tested only for positive n: cast to unsigned, -1 would become
      // 18446744073709551615 and fail for a signed type that can hold it.
      bool fits = !big && n >= static_cast<long long>(std::numeric_limits<U>::lowest()) &&
                  (n <= 0 || static_cast<unsigned long long>(n) <=
                                 static_cast<unsigned long long>(std::numeric_limits<U>::max()));
      if (fits && !info) {
        out = static_cast<E>(n);
        return true;
      }
      if (fits)
        for (const auto& [name, val] : info->values)
          if (val == n) {
            out = static_cast<E>(val);
            return true;
          }
      ctx.Error("the value " + v.dump() + " is not one of " + (info ? info->name : std::string("the enumeration")) +
                "'s values");
      return false;
    }
    // Names need the registered list, so without one a string is refused here as well.
    if (!v.is_string() || !info) {
      ctx.Error("expected an enumeration name, found " + detail::JsonKind(v));
      return false;
    }
    std::string s = v.get<std::string>();
    for (const auto& [n, val] : info->values)
      if (n == s) {
        out = static_cast<E>(val);
        return true;
      }
    std::string names;
    for (const auto& [n, val] : info->values) names += (names.empty() ? "" : ", ") + n;
    ctx.Error("unknown " + info->name + " value \"" + s + "\" (one of: " + names + ")");
    return false;
  }
  static Json Write(E e, WriteContext&) {
    const EnumInfo* info = TypeRegistry::Instance().FindEnum(typeid(E));
    // If several names share a value, the first in the list is written. A value without a name is
    // written as its number.
    if (info)
      for (const auto& [n, val] : info->values)
        if (val == static_cast<long long>(e)) return n;
    return static_cast<long long>(e);
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static const char* Name() { return "array"; }
  static bool Read(std::vector<T>& out, const Json& v, ReadContext& ctx) {
    if (!v.is_array()) {
      ctx.Error("expected an array, found " + detail::JsonKind(v));
      return false;
    }
    out.clear();
    // Sized before any element is read, because a reference element keeps a pointer to its slot
    // until it is resolved, and a later reallocation would leave that pointer dangling. Clearing
    // first gives fresh elements instead of old values.
    out.resize(v.size());
    bool ok = true;
    std::string base = ctx.field;
    for (size_t i = 0; i < v.size(); ++i) {
      // Element 2 of "items" is reported as "items[2]", and nested arrays add up, as in
      // "grid[1][3]".
      ctx.field = base + "[" + std::to_string(i) + "]";
      // Read stands left of the && so that it runs for every element even after a failure, and one
      // pass reports all the bad ones.
      ok = FieldTraits<T>::Read(out[i], v[i], ctx) && ok;
    }
    ctx.field = base;
    return ok;
  }
  static Json Write(const std::vector<T>& v, WriteContext& ctx) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldTraits<T>::Write(e, ctx));
    return a;
  }
};

template <class V>
struct FieldTraits<std::map<std::string, V>> {
  static const char* Name() { return "map"; }
  static bool Read(std::map<std::string, V>& out, const Json& v, ReadContext& ctx) {
    if (!v.is_object()) {
      ctx.Error("expected an object, found " + detail::JsonKind(v));
      return false;
    }
    out.clear();
    bool ok = true;
    std::string base = ctx.field;
    for (auto it = v.begin(); it != v.end(); ++it) {
      ctx.field = base + "." + it.key();
      // operator[] creates the entry that Read fills. Entries of a std::map do not move when
      // others are added, so pointers kept by queued references stay valid.
      ok = FieldTraits<V>::Read(out[it.key()], it.value(), ctx) && ok;
    }
    // Restored so that the caller's later errors name the field itself, not its last entry.
    ctx.field = base;
    return ok;
  }
  static Json Write(const std::map<std::string, V>& m, WriteContext& ctx) {
    Json o = Json::object();
    for (const auto& [k, e] : m) o[k] = FieldTraits<V>::Write(e, ctx);
    return o;
  }
};

// References to objects or components in the same prefab or scene:
//   {"ref": "Body/Head"}                       the object, or its first component of the field's type
//   {"ref": "Body/Head", "component": "Book"}  the first component of that registered type
//   null                                        empty
template <class T>
struct FieldTraits<Ref<T>> {
  static const char* Name() { return "reference"; }
  static bool Read(Ref<T>& out, const Json& v, ReadContext& ctx) {
    // Emptied first, so null, a failed read or a target that is never found leaves no old
    // reference behind.
    out.Reset();
    if (v.is_null()) return true;
    std::string path, type;
    const Object* external = nullptr;
    if (!detail::ReadRef(v, ctx, path, type, external)) return false;
    if (external) {
      if constexpr (std::is_base_of_v<Object, T>) {
        out.Reset(const_cast<T*>(dynamic_cast<const T*>(external)));
      } else {
        out.Reset(const_cast<T*>(dynamic_cast<const T*>(external)));
      }
      return true;
    }
    // A context without a queue has nowhere to put an unresolved reference, so it is an error
    // there. Null and external targets were handled above.
    if (!ctx.refs) {
      ctx.Error("references to objects are not allowed here");
      return false;
    }
    // The place in the file is copied because ctx moves on to other fields, and a failure found
    // later must still name this one.
    PendingRef p;
    p.path = path;
    p.componentType = type;
    p.wantsComponent = !std::is_same_v<T, GameObject>;
    p.scope = ctx.scope;
    p.file = ctx.file;
    p.object = ctx.object;
    p.field = ctx.field;
    // Points straight into the object being read, which must neither move nor be destroyed before
    // assign has run.
    Ref<T>* slot = &out;
    // For a GameObject field the target itself is stored. For other types the first living
    // component that matches wins, and false means that none did.
    p.assign = [slot, type](GameObject* target) -> bool {
      if constexpr (std::is_same_v<T, GameObject>) {
        slot->Reset(target);
        return true;
      } else {
        for (int i = 0; i < target->componentCount(); ++i) {
          engine::Component* c = target->GetComponentAt(i);
          if (!c->IsAlive()) continue;
          // The registered name must match exactly, so a component derived from the named type
          // under its own name is passed over, though the cast below would accept it.
          if (!type.empty() && detail::RegisteredName(c) != type) continue;
          if (T* t = dynamic_cast<T*>(c)) {
            slot->Reset(t);
            return true;
          }
        }
        return false;
      }
    };
    ctx.refs->push_back(std::move(p));
    // True here means queued, not found.
    return true;
  }
  static Json Write(const Ref<T>& r, WriteContext& ctx) {
    T* p = r.get();
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return detail::WriteRef(p, "", p, ctx);
    } else {
      // T may be a base or interface that is not itself a component type, so the owner and
      // registered name are taken through a cast.
      auto* c = dynamic_cast<engine::Component*>(p);
      if (!c) return nullptr;
      // The type name is written along with the object, so reading picks a component of that type
      // and not just the first one that fits T.
      return detail::WriteRef(c->gameObject(), detail::RegisteredName(c), c, ctx);
    }
  }
};

// Asset references by resource path: "Sprites/Icons/Poison". null or "" is empty.
template <class A>
struct FieldTraits<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
  static const char* Name() { return "asset"; }
  static bool Read(std::shared_ptr<A>& out, const Json& v, ReadContext& ctx) {
    out.reset();
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) return true;
    if (!v.is_string()) {
      ctx.Error("expected an asset path, found " + detail::JsonKind(v));
      return false;
    }
    std::string path = v.get<std::string>();
    // The asset is loaded during the read, so a file that names other assets pulls them in before
    // its own read is finished.
    out = Resources::Load<A>(path);
    if (!out) {
      ctx.Error("missing asset \"" + path + "\"");
      return false;
    }
    return true;
  }
  static Json Write(const std::shared_ptr<A>& a, WriteContext&) { return a ? Json(a->path) : Json(nullptr); }
};

// Nested records: any other registered type.
template <class T>
struct FieldTraits<T,
                   std::enable_if_t<std::is_class_v<T> && !detail::is_vector<T>::value && !detail::is_ref<T>::value &&
                                    !detail::is_shared_asset<T>::value && !detail::is_string_map<T>::value>> {
  static const char* Name() { return "record"; }
  static bool Read(T& out, const Json& v, ReadContext& ctx) {
    // Registration is checked at run time: a field of an unregistered class compiles, but reading
    // it is a content error and writing it gives null.
    const TypeInfo* info = TypeRegistry::Instance().Find(typeid(T));
    if (!info) {
      ctx.Error("record type is not registered");
      return false;
    }
    if (!v.is_object()) {
      ctx.Error("expected an object for " + info->name + ", found " + detail::JsonKind(v));
      return false;
    }
    // The same context goes down, so errors and queued references inside the record gather with
    // those of its owner.
    return ReadFields(*info, &out, v, ctx);
  }
  static Json Write(const T& value, WriteContext& ctx) {
    const TypeInfo* info = TypeRegistry::Instance().Find(typeid(T));
    return info ? WriteFields(*info, &value, ctx) : Json(nullptr);
  }
};

}  // namespace engine
