/*
 * Builds and edits a tree in which each object owns its children and components through
 * unique_ptr, while parent, world and transform are plain back pointers. SetActive, SetParent and
 * AddComponent change the tree here first and then tell the World, but only for attached objects;
 * AddChild on an attached object hands the whole job to the World. Dead objects can still sit in
 * the child lists, which is why children() and Find test IsAlive.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// The Transform goes in first, so it sits in components_[0], the slot that ReplaceTransform
// overwrites.
GameObject::GameObject(std::string n) : name(std::move(n)) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->go_ = this;
  components_.push_back(std::move(t));
}

// Popping from the back fixes the component order, which a vector's own destructor leaves open;
// the Transform, added first, goes last.
GameObject::~GameObject() {
  // Children first, then components (reverse attachment order); no hooks run here.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

// The index counts dead children too, as childCount() does, so it can differ from a position in
// children().
GameObject* GameObject::GetChild(int i) const {
  if (i < 0 || i >= static_cast<int>(children_.size())) return nullptr;
  return children_[i].get();
}

std::vector<GameObject*> GameObject::children() const {
  std::vector<GameObject*> out;
  out.reserve(children_.size());
  for (const auto& c : children_)
    if (c->IsAlive()) out.push_back(c.get());
  return out;
}

// Under a parent the index matches GetChild, dead siblings included. A root is looked up in the
// world's root list, and an object with neither parent nor world gives -1.
int GameObject::GetSiblingIndex() const {
  if (parent_) {
    for (size_t i = 0; i < parent_->children_.size(); ++i)
      if (parent_->children_[i].get() == this) return static_cast<int>(i);
  } else if (world_) {
    auto roots = world_->RootObjects();
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i] == this) return static_cast<int>(i);
  }
  return -1;
}

// Walks up the parents, so a child answers true as soon as an ancestor is marked, even when its
// own flag is still unset.
bool GameObject::IsDestroying() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (g->destroying_) return true;
  return false;
}

void GameObject::SetActive(bool value) {
  if (!IsAlive() || activeSelf_ == value) return;
  activeSelf_ = value;
  // On a detached object only the flag is stored.
  if (world_ && attached_) world_->OnActiveChanged(this);
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() == child) {
      // Ownership moves out before the erase; otherwise erasing the slot would destroy the child.
      std::unique_ptr<GameObject> out = std::move(*it);
      children_.erase(it);
      out->parent_ = nullptr;
      return out;
    }
  }
  return nullptr;
}

void GameObject::SetWorldRecursive(World* w) {
  world_ = w;
  for (auto& c : children_) c->SetWorldRecursive(w);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (!IsAlive()) return;
  if (newParent == parent_) return;
  if (newParent && (!newParent->IsAlive() || newParent->IsDestroying())) {
    Log::Error(Str("SetParent: parent of '", name, "' is destroyed; nothing changes"));
    return;
  }
  // The walk starts at newParent itself, so it catches both self-parenting and a parent inside
  // this subtree. Such a loop would make the object own itself and leave every walk up the parents
  // without an end.
  for (GameObject* g = newParent; g; g = g->parent_) {
    if (g == this) {
      Log::Error(Str("SetParent: '", name, "' cannot become a child of its own descendant"));
      return;
    }
  }
  // The world pose and the active state depend on the old parent chain, so they are read before
  // the object is unlinked.
  Vector3 wp = transform_->position();
  Quaternion wr = transform_->rotation();
  Vector3 ws = transform_->lossyScale();
  bool wasActive = activeInHierarchy_;

  // Holds the object alive while it is in neither the old list nor the new one.
  std::unique_ptr<GameObject> self;
  if (parent_)
    self = parent_->DetachChild(this);
  else if (world_ && attached_)
    self = world_->TakeRoot(this);
  if (!self) {
    // A detached root object owned elsewhere: only parenting into a world is possible through
    // World::Attach / AddChild.
    Log::Error(Str("SetParent: '", name, "' is not owned by a scene; use AddChild"));
    return;
  }
  if (newParent) {
    self->parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else if (world_) {
    world_->AddRoot(std::move(self));
  }
  if (worldPositionStays) {
    transform_->set_position(wp);
    transform_->set_rotation(wr);
    // The world scale is divided by the new parent's, axis by axis: world 6 under a parent of 2
    // gives local 3. Where the parent's axis is 0, the world value is used as it is.
    Vector3 ps = newParent ? newParent->transform_->lossyScale() : Vector3::One();
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_->set_localScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
  }
  if (world_ && attached_) world_->OnReparented(this, wasActive);
}

// Takes ownership in every case: when the parent is dead, the child is destroyed on return.
GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  if (!child) return nullptr;
  if (world_ && attached_) return world_->Attach(std::move(child), this);
  if (!IsAlive()) {
    Log::Error(Str("AddChild: parent '", name, "' is destroyed; the child is not created"));
    return nullptr;
  }
  GameObject* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  return raw;
}

std::string GameObject::Path() const {
  std::string p = name;
  for (const GameObject* g = parent_; g; g = g->parent_) p = g->name + "/" + p;
  return p;
}

// Walks one segment at a time. Empty segments and "." are skipped, so "/Body//Head" equals
// "Body/Head"; ".." may climb above the start object, and going past the root gives nullptr.
GameObject* GameObject::Find(const std::string& relativePath) const {
  const GameObject* cur = this;
  size_t pos = 0;
  while (pos < relativePath.size()) {
    size_t slash = relativePath.find('/', pos);
    std::string seg = relativePath.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    pos = slash == std::string::npos ? relativePath.size() : slash + 1;
    if (seg.empty() || seg == ".") continue;
    if (seg == "..") {
      cur = cur->parent_;
      if (!cur) return nullptr;
      continue;
    }
    // "Name#n" picks the n-th child (0-based) of that name.
    int nth = 0;
    size_t hash = seg.rfind('#');
    // The suffix counts only when digits alone follow the last '#'; otherwise the '#' stays part
    // of the name. "Chair#2" becomes the name "Chair" with nth = 2, the third live child so named.
    if (hash != std::string::npos && hash + 1 < seg.size() &&
        std::all_of(seg.begin() + hash + 1, seg.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
      long long n = 0;
      for (size_t i = hash + 1; i < seg.size(); ++i) {
        n = n * 10 + (seg[i] - '0');
        // Testing after each digit stops a long number before it can overflow n.
        if (n > INT_MAX) return nullptr;  // no object has that many siblings of one name
      }
      nth = static_cast<int>(n);
      seg = seg.substr(0, hash);
    }
    const GameObject* found = nullptr;
    for (const auto& c : cur->children_) {
      if (c->IsAlive() && c->name == seg) {
        if (nth == 0) {
          found = c.get();
          break;
        }
        --nth;
      }
    }
    if (!found) return nullptr;
    cur = found;
  }
  return const_cast<GameObject*>(cur);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  if (!c) return nullptr;
  if (!IsAlive() || destroying_) {
    Log::Error(Str("AddComponent: object '", name, "' is destroyed; nothing is added"));
    return nullptr;
  }
  // The cast also catches derived transforms; those come in through ReplaceTransform.
  if (dynamic_cast<Transform*>(c.get())) {
    Log::Error(Str("AddComponent: '", name, "' already has a transform"));
    return nullptr;
  }
  Component* raw = c.get();
  raw->go_ = this;
  components_.push_back(std::move(c));
  if (world_ && attached_) world_->OnComponentAdded(raw);
  return raw;
}

// The old pose is copied first, because the assignment to slot 0 destroys the old Transform.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  if (!t) return;
  t->go_ = this;
  t->localPosition_ = transform_->localPosition_;
  t->localRotation_ = transform_->localRotation_;
  t->localScale_ = transform_->localScale_;
  transform_ = t.get();
  components_[0] = std::move(t);
}

}  // namespace engine
