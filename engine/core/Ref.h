#pragma once
// Ref<T>: a reference to an Object (or to an interface a component implements) that tests
// false when it is empty or when its target has been destroyed ("dead"). Dereferencing a dead
// or empty Ref yields nullptr from get(); operator-> on it is a programming error (asserts).
#include <cassert>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // From a raw pointer to a live object (or an interface of one). T must be an Object or an
  // interface implemented by a class derived from Object (found with dynamic_cast).
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : token_(o.token_), ptr_(o.ptr_) {}

  void Reset(T* p = nullptr) {
    ptr_ = p;
    token_.reset();
    if (p) {
      const Object* obj = AsObject(p);
      if (obj)
        token_ = obj->Token();
      else
        ptr_ = nullptr;
    }
  }

  // True when set and the target is alive.
  explicit operator bool() const { return ptr_ && token_ && token_->alive; }
  bool IsDead() const { return !static_cast<bool>(*this); }
  T* get() const { return *this ? ptr_ : nullptr; }
  T* operator->() const {
    assert(*this && "dereferencing a dead or empty Ref");
    return ptr_;
  }
  T& operator*() const { return *operator->(); }

  // Identity comparison (same target, dead or not).
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(ptr_) == static_cast<const void*>(o.ptr_);
  }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return !*this; }

  // The raw pointer even when dead; only for identity tests.
  const void* Address() const { return ptr_; }

 private:
  template <class U>
  friend class Ref;
  static const Object* AsObject(T* p) {
    if constexpr (std::is_base_of_v<Object, T>)
      return p;
    else
      return dynamic_cast<const Object*>(p);
  }
  std::shared_ptr<LifeToken> token_;
  T* ptr_ = nullptr;
};

// True when `p` is non-null and alive (for raw pointers within one frame).
inline bool IsAlive(const Object* p) { return p && p->IsAlive(); }

}  // namespace engine
