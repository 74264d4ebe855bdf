#pragma once
// GameObject: a node of the scene: name, tag, layer, own active flag, a Transform, ordered
// children and ordered components.
//
// - An object is created detached (owned by a unique_ptr) or directly in a World. Hooks run only
//   for objects attached to a world's scene; attaching an active subtree runs its creation.
// - activeInHierarchy = attached, and the own flag of the object and of all its ancestors.
// - Searches go pre-order (self, then children in order, each subtree fully), find derived
//   types and interfaces (dynamic_cast), skip dead objects, and with includeInactive=false skip
//   objects inactive in the hierarchy (the start object included).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform* transform() const { return transform_; }
  World* world() const { return world_; }
  bool IsAttached() const { return attached_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool CompareTag(const std::string& t) const { return tag == t; }

  GameObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int i) const;
  std::vector<GameObject*> children() const;
  int GetSiblingIndex() const;
  // Moves the object under `newParent` (nullptr: the scene root), at the end of its children.
  // worldPositionStays keeps the world pose; otherwise the local pose is kept. Refused (logged)
  // for a dead parent or a parent inside this object's own subtree.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  // Adds a detached subtree as the last child; runs creation when this object is attached and
  // active. Returns the raw pointer (owned by this object).
  GameObject* AddChild(std::unique_ptr<GameObject> child);
  // Path of names from the scene root ("Game/Map0/John").
  std::string Path() const;
  // Finds a descendant by a relative path of names ("Body/Head"); "" is this object.
  GameObject* Find(const std::string& relativePath) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AddComponent(std::unique_ptr<Component>(std::move(c)));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> c);
  // Replaces the Transform (for derived transforms such as RectTransform) before any
  // component is attached; keeps the pose.
  void ReplaceTransform(std::unique_ptr<Transform> t);

  int componentCount() const { return static_cast<int>(components_.size()); }
  Component* GetComponentAt(int i) const { return components_[i].get(); }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!IsAlive() || (!includeInactive && !activeInHierarchy_)) return nullptr;
    if (T* p = GetComponent<T>()) return p;
    for (const auto& ch : children_)
      if (T* p = ch->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* g = this; g; g = g->parent_) {
      if (!g->IsAlive()) return nullptr;
      if (!includeInactive && !g->activeInHierarchy_) continue;
      if (T* p = g->GetComponent<T>()) return p;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const GameObject* g = this; g; g = g->parent_) {
      if (!includeInactive && !g->activeInHierarchy_) continue;
      for (T* p : g->GetComponents<T>()) out.push_back(p);
    }
    return out;
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!IsAlive() || (!includeInactive && !activeInHierarchy_)) return;
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    for (const auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }

  // True while the object (or an ancestor) is being destroyed.
  bool IsDestroying() const;

 private:
  friend class World;
  friend class Transform;
  std::unique_ptr<GameObject> DetachChild(GameObject* child);
  void SetWorldRecursive(World* w);

  World* world_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool attached_ = false;
  bool destroying_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return go_ ? go_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
  return go_ ? go_->GetComponentInChildren<T>(inc) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool inc) const {
  return go_ ? go_->GetComponentInParent<T>(inc) : nullptr;
}

}  // namespace engine
