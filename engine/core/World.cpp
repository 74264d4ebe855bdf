/*
 * Owns a scene of GameObjects and drives it frame by frame. Activation and deactivation settle the
 * flags of a whole subtree before any hook runs; destruction runs the hooks first and marks the
 * subtree dead afterwards. Created components wait in pendingStart_ until RunStarts calls OnStart
 * and puts them on the update lists that Step walks. Hooks may destroy things, so many loops hold
 * LifeTokens, and destroyed objects rest in graveyard_ until Reclaim, the last act of Step and
 * Quit, frees them.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
World* g_current = nullptr;
std::function<World::MethodFn(Component*, const std::string&)> g_methodResolver;
std::function<int(const Component*)> g_priorityResolver;
std::function<std::string(const Component*)> g_typeNameResolver;
constexpr int kMaxFixedStepsPerFrame = 16;
}  // namespace

World::World(WorldOptions options) : options_(std::move(options)), random_(options_.seed) { MakeCurrent(); }

// Quit comes first so that hooks run while the systems still work. Shutdown comes before the
// objects' memory is freed, and the systems themselves go last.
World::~World() {
  Quit();
  for (auto& s : systems_) s->Shutdown();
  roots_.clear();
  graveyard_.clear();
  scheduler_.Clear();
  systems_.clear();
  if (g_current == this) g_current = nullptr;
}

World* World::Current() { return g_current; }
void World::MakeCurrent() { g_current = this; }

void World::SetMethodResolver(std::function<MethodFn(Component*, const std::string&)> fn) {
  g_methodResolver = std::move(fn);
}
void World::SetPriorityResolver(std::function<int(const Component*)> fn) { g_priorityResolver = std::move(fn); }
void World::SetTypeNameResolver(std::function<std::string(const Component*)> fn) { g_typeNameResolver = std::move(fn); }
std::string World::TypeNameOf(const Component* c) {
  if (!c) return "null";
  if (g_typeNameResolver) {
    std::string n = g_typeNameResolver(c);
    if (!n.empty()) return n;
  }
  return typeid(*c).name();
}

void World::set_timeScale(float s) {
  if (!(s >= 0) || !std::isfinite(s)) {
    Log::Error("Time: time scale must be a finite value >= 0; ignored");
    return;
  }
  timeScale_ = s;
}

// ---------------------------------------------------------------- scene

GameObject* World::CreateGameObject(const std::string& name, GameObject* parent) {
  return Attach(std::make_unique<GameObject>(name), parent);
}

GameObject* World::Attach(std::unique_ptr<GameObject> root, GameObject* parent) {
  if (!root) return nullptr;
  if (parent && (!parent->IsAlive() || parent->IsDestroying() || parent->world_ != this || !parent->attached_)) {
    Log::Error(Str("Instantiate: parent of '", root->name, "' is destroyed or not in the scene; nothing is created"));
    return nullptr;
  }
  GameObject* raw = root.get();
  raw->SetWorldRecursive(this);
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(root));
  } else {
    roots_.push_back(std::move(root));
  }
  // Mark the subtree attached, then activate what is active.
  std::vector<GameObject*> stack{raw};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->attached_ = true;
    // Reset to false because CollectActivation lists only objects that go from inactive to active;
    // one left true would miss its hooks.
    g->activeInHierarchy_ = false;
    for (auto& c : g->children_) stack.push_back(c.get());
  }
  Activate(raw);
  return raw->IsAlive() ? raw : nullptr;
}

// Links every root before the first hook, so OnCreate can find objects of the other roots, and
// builds one list so that priorities order components across all of them.
void World::AttachRoots(std::vector<std::unique_ptr<GameObject>> roots) {
  std::vector<GameObject*> raws;
  for (auto& r : roots) {
    if (!r) continue;
    GameObject* raw = r.get();
    raw->SetWorldRecursive(this);
    std::vector<GameObject*> stack{raw};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      g->attached_ = true;
      g->activeInHierarchy_ = false;
      for (auto& c : g->children_) stack.push_back(c.get());
    }
    roots_.push_back(std::move(r));
    raws.push_back(raw);
  }
  std::vector<Component*> list;
  for (GameObject* raw : raws) CollectActivation(raw, list);
  RunCreation(list);
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_)
    if (r->IsAlive()) out.push_back(r.get());
  return out;
}

std::unique_ptr<GameObject> World::TakeRoot(GameObject* g) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() == g) {
      auto out = std::move(*it);
      roots_.erase(it);
      return out;
    }
  }
  return nullptr;
}

void World::AddRoot(std::unique_ptr<GameObject> g) {
  g->parent_ = nullptr;
  roots_.push_back(std::move(g));
}

// Recomputes activeInHierarchy below `root` and runs creation / OnEnable for what became active.
void World::Activate(GameObject* root) {
  std::vector<Component*> list;
  CollectActivation(root, list);
  RunCreation(list);
}

// Sets the active flags of the subtree and appends the live components of objects that became
// active, running no hooks yet. An object that was already active adds nothing, but its children
// are still visited.
void World::CollectActivation(GameObject* root, std::vector<Component*>& list) {
  bool parentActive = root->parent_ ? root->parent_->activeInHierarchy_ : true;
  std::vector<std::pair<GameObject*, bool>> stack{{root, parentActive}};
  while (!stack.empty()) {
    auto [g, pa] = stack.back();
    stack.pop_back();
    bool now = pa && g->activeSelf_ && g->attached_ && g->IsAlive();
    if (now && !g->activeInHierarchy_) {
      g->activeInHierarchy_ = true;
      for (auto& c : g->components_) {
        c->objectActive_ = true;
        if (c->IsAlive()) list.push_back(c.get());
      }
    } else if (!now) {
      g->activeInHierarchy_ = false;
      for (auto& c : g->components_) c->objectActive_ = false;
      continue;
    }
    // push children in reverse so they pop in order (pre-order traversal)
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back({it->get(), true});
  }
}

void World::RunCreation(std::vector<Component*>& list) {
  // Lower priorities run first. The sort is stable, so equal ones keep hierarchy order: A 10, B 0,
  // C 10 run as B, A, C.
  if (g_priorityResolver) {
    std::stable_sort(list.begin(), list.end(), [](const Component* a, const Component* b) {
      return g_priorityResolver(a) < g_priorityResolver(b);
    });
  }
  // Keep the components alive-checked through tokens: hooks may destroy anything.
  std::vector<std::shared_ptr<LifeToken>> tokens;
  tokens.reserve(list.size());
  for (Component* c : list) tokens.push_back(c->Token());
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    // An earlier hook in this loop may have destroyed the component or deactivated its object. In
    // the second case creation waits for the next activation.
    if (!tokens[i]->alive || !c->go_->activeInHierarchy_) continue;
    if (!c->created_) {
      // Set before the hook, so that a nested activation from inside OnCreate does not create it
      // twice.
      c->created_ = true;
      if (!c->inStartQueue_) {
        c->inStartQueue_ = true;
        pendingStart_.push_back(c);
      }
      c->OnCreate();
    }
    // enableState_ records that OnEnable ran and its OnDisable has not yet, which keeps the two
    // paired. A disabled component gets OnCreate but no OnEnable, and one that OnEnabledChanged
    // enabled during OnCreate has already had it.
    if (tokens[i]->alive && c->enabled_ && c->go_->activeInHierarchy_ && !c->enableState_) {
      c->enableState_ = true;
      c->OnEnable();
    }
  }
}

// Clears the flags of the subtree, then drops its tasks, then calls OnDisable, so hooks find the
// subtree inactive and StartTask refuses new tasks for it.
void World::Deactivate(GameObject* root) {
  std::vector<Component*> list;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (!g->activeInHierarchy_) continue;  // already inactive below here
    g->activeInHierarchy_ = false;
    for (auto& c : g->components_) {
      c->objectActive_ = false;
      if (c->IsAlive()) list.push_back(c.get());
    }
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (Component* c : list) DropTasks(c);
  std::vector<std::shared_ptr<LifeToken>> tokens;
  for (Component* c : list) tokens.push_back(c->Token());
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (tokens[i]->alive && c->enableState_) {
      c->enableState_ = false;
      c->OnDisable();
    }
  }
}

void World::OnActiveChanged(GameObject* g) {
  bool parentActive = g->parent_ ? g->parent_->activeInHierarchy_ : true;
  if (g->activeSelf_ && parentActive)
    Activate(g);
  else if (g->activeInHierarchy_)
    Deactivate(g);
}

// Acts only when the effective state differs from wasActive, so a move between two active parents
// runs no hooks.
void World::OnReparented(GameObject* g, bool wasActive) {
  bool parentActive = g->parent_ ? g->parent_->activeInHierarchy_ : true;
  bool now = parentActive && g->activeSelf_;
  if (now && !wasActive)
    Activate(g);
  else if (!now && wasActive)
    Deactivate(g);
}

void World::OnComponentAdded(Component* c) {
  c->objectActive_ = c->go_->activeInHierarchy_;
  // On an inactive object creation waits: CollectActivation picks the component up when the object
  // becomes active.
  if (!c->go_->activeInHierarchy_) return;
  std::vector<Component*> list{c};
  RunCreation(list);
}

void World::OnEnabledChanged(Component* c) {
  // Before creation only the flag matters; RunCreation reads it later.
  if (!c->created_ || !c->go_->activeInHierarchy_) return;
  if (c->enabled_ && !c->enableState_) {
    c->enableState_ = true;
    if (!c->started_ && !c->inStartQueue_) {
      c->inStartQueue_ = true;
      pendingStart_.push_back(c);
    }
    c->OnEnable();
  } else if (!c->enabled_ && c->enableState_) {
    c->enableState_ = false;
    c->OnDisable();
  }
}

// ---------------------------------------------------------------- destroy

void World::DestroySubtreeHooks(GameObject* g) {
  // Children first (post-order), components in attachment order.
  std::vector<GameObject*> kids;
  // Works on copies, since hooks may add or remove children and components during the loops.
  for (auto& c : g->children_) kids.push_back(c.get());
  for (GameObject* k : kids) DestroySubtreeHooks(k);
  std::vector<Component*> comps;
  for (auto& c : g->components_)
    if (c->IsAlive()) comps.push_back(c.get());
  for (Component* c : comps) {
    c->destroying_ = true;
    DropTasks(c);
    if (c->enableState_) {
      c->enableState_ = false;
      c->OnDisable();
    }
    // OnDestroy pairs with OnCreate, so a component that was never created gets none.
    if (c->created_) c->OnDestroy();
  }
}

void World::Destroy(GameObject* object) {
  if (!object || !object->IsAlive() || object->destroying_) return;
  if (object->world_ != this) {
    Log::Error(Str("Destroy: '", object->name, "' belongs to another world"));
    return;
  }
  // Leave the scene at once so no search finds the subtree, then run its hooks.
  std::unique_ptr<GameObject> owned;
  if (object->parent_)
    owned = object->parent_->DetachChild(object);
  else
    owned = TakeRoot(object);
  if (!owned) return;
  object->destroying_ = true;
  ++destroyDepth_;
  // The subtree still counts as alive while its hooks run; Refs to it turn dead in the loop below.
  DestroySubtreeHooks(object);
  --destroyDepth_;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->activeInHierarchy_ = false;
    g->attached_ = false;
    for (auto& c : g->components_) {
      c->objectActive_ = false;
      c->MarkDead();
    }
    g->MarkDead();
    for (auto& c : g->children_) stack.push_back(c.get());
  }
  // The update lists still point into the subtree, so it must outlive the pass that may be walking
  // them.
  graveyard_.push_back(std::move(owned));
}

void World::Destroy(Component* component) {
  if (!component || !component->IsAlive() || component->destroying_) return;
  GameObject* g = component->go_;
  if (dynamic_cast<Transform*>(component)) {
    Log::Error(Str("Destroy: the transform of '", g ? g->name : "?", "' cannot be removed; destroy the object"));
    return;
  }
  component->destroying_ = true;
  DropTasks(component);
  if (component->enableState_) {
    component->enableState_ = false;
    component->OnDisable();
  }
  if (component->created_) component->OnDestroy();
  component->MarkDead();
  // The slot in components_ stays until Reclaim, so code iterating the object's components is not
  // disturbed. An object may be queued twice; the second sweep finds nothing.
  if (g) compactComponents_.push_back(g);
}

void World::Destroy(GameObject* object, float seconds) {
  if (!object || !object->IsAlive()) return;
  // Zero, negative and NaN delays destroy at once.
  if (!(seconds > 0)) {
    Destroy(object);
    return;
  }
  scheduler_.DestroyLater(object, seconds);
}

void Destroy(GameObject* object) {
  if (object && object->world()) object->world()->Destroy(object);
}
void Destroy(Component* component) {
  if (component && component->world()) component->world()->Destroy(component);
}
void Destroy(GameObject* object, float seconds) {
  if (object && object->world()) object->world()->Destroy(object, seconds);
}

// ---------------------------------------------------------------- tasks, invocations

void World::StartTask(Component* owner, Task task) { scheduler_.StartTask(owner, std::move(task)); }
void World::DropTasks(const Component* owner) { scheduler_.DropTasks(owner); }
int World::PendingTaskCount(const Component* owner) const { return scheduler_.PendingTaskCount(owner); }

void World::InvokeRepeating(Component* owner, const std::string& method, float first, float period) {
  // The name is resolved once, here, so a wrong one is reported at the call and not when its time
  // comes. With no resolver installed, the call fails in the same way.
  MethodFn fn = g_methodResolver ? g_methodResolver(owner, method) : MethodFn{};
  if (!fn) {
    Log::Error(Str("InvokeRepeating: ", TypeNameOf(owner), " has no method '", method, "'"));
    return;
  }
  scheduler_.InvokeRepeating(owner, method, std::move(fn), first, period);
}

void World::CancelInvoke(const Component* owner, const std::string* method) { scheduler_.CancelInvoke(owner, method); }
bool World::IsInvoking(const Component* owner, const std::string& method) const {
  return scheduler_.IsInvoking(owner, method);
}

// ---------------------------------------------------------------- frame

void World::RunStarts() {
  std::vector<Component*> pending;
  // Swapped out so that components created by an OnStart land in a fresh queue and start on the
  // next Step.
  pending.swap(pendingStart_);
  std::vector<std::shared_ptr<LifeToken>> tokens;
  tokens.reserve(pending.size());
  for (Component* c : pending) tokens.push_back(c->Token());
  for (size_t i = 0; i < pending.size(); ++i) {
    Component* c = pending[i];
    if (!tokens[i]->alive) continue;
    if (c->started_) {
      c->inStartQueue_ = false;
      continue;
    }
    if (c->enabled_ && c->go_->activeInHierarchy_) {
      c->started_ = true;
      c->inStartQueue_ = false;
      // Joins the lists before OnStart, so its first updates can follow in this same frame; the
      // lists therefore keep start order.
      fixedList_.push_back(c);
      updateList_.push_back(c);
      lateList_.push_back(c);
      c->OnStart();
    } else {
      // inStartQueue_ stays set, so OnEnabledChanged does not queue it a second time.
      pendingStart_.push_back(c);  // waits for its first enable / activation
    }
  }
}

void World::ForEachStarted(std::vector<Component*>& list, uint8_t skipBit, void (*call)(Component*)) {
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // objectActive_ mirrors the object's activeInHierarchy_. The state is tested right before each
    // call because an earlier one may have changed it.
    if (c->enabled_ && c->objectActive_ && !(c->skipHooks_ & skipBit) && c->IsAlive()) call(c);
  }
}

void World::Step(double unscaledDelta) {
  // Hooks reach time and random numbers through World::Current, so a world stepped after another
  // has to take over first.
  MakeCurrent();
  if (!(unscaledDelta >= 0) || !std::isfinite(unscaledDelta)) unscaledDelta = 0;
  ++frame_;
  unscaledDelta_ = static_cast<float>(unscaledDelta);
  unscaledTime_ += unscaledDelta;
  double scaled = unscaledDelta * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Input();
  RunStarts();

  fixedAccumulator_ += scaled;
  int steps = 0;
  // Runs whole fixed steps and carries the rest over: with a step of 0.02, a frame of 0.05 runs
  // two and leaves 0.01 for the next. The epsilon lets a sum that rounding left just short of a
  // step still count, and the scale test stops the loop if a hook freezes time.
  while (fixedAccumulator_ + kTimeEpsilon >= fixedDelta_ && timeScale_ > 0) {
    fixedAccumulator_ -= fixedDelta_;
    // Drops the backlog after 16 steps, so slow steps cannot pile up more and more work: of the 50
    // steps of 0.02 in a 1 s hitch, 16 run and the rest are lost.
    if (++steps > kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;
      break;
    }
    inFixedStep_ = true;
    ForEachStarted(fixedList_, Component::kSkipFixed, [](Component* c) { c->OnFixedUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(fixedDelta_);
    inFixedStep_ = false;
  }

  ForEachStarted(updateList_, Component::kSkipUpdate, [](Component* c) { c->OnUpdate(); });
  scheduler_.Run();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Tweens();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animators();
  ForEachStarted(lateList_, Component::kSkipLate, [](Component* c) { c->OnLateUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Audio();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
  Reclaim();
}

void World::Reclaim() {
  auto dead = [](Component* c) { return !c->IsAlive(); };
  auto compact = [](std::vector<Component*>& list, uint8_t bit) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [bit](Component* c) { return !c->IsAlive() || (c->skipHooks_ & bit); }),
               list.end());
  };
  // The lists are purged before graveyard_ is cleared, because the tests read the components' own
  // memory. A component with its skip bit set leaves that list for good, since RunStarts adds it
  // only once.
  compact(fixedList_, Component::kSkipFixed);
  compact(updateList_, Component::kSkipUpdate);
  compact(lateList_, Component::kSkipLate);
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead), pendingStart_.end());
  for (GameObject* g : compactComponents_) {
    if (!g->IsAlive()) continue;  // its memory goes with the graveyard
    auto& v = g->components_;
    // The first slot is left alone, and begin() + 1 needs a non-empty vector: an object is queued
    // only after one of its components was destroyed, and that one stays here until now.
    v.erase(std::remove_if(v.begin() + 1, v.end(), [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); }),
            v.end());
  }
  compactComponents_.clear();
  graveyard_.clear();
}

void World::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step(options_.frameStep);
}

void World::StepSeconds(double seconds) {
  // Rounds up to whole frames, 0.05 s at 0.02 giving 3. The 1e-9 keeps a ratio such as
  // 3.0000000000000004 from costing a fourth.
  int frames = static_cast<int>(std::ceil(seconds / options_.frameStep - 1e-9));
  StepFrames(frames);
}

// Tests done before each step, so a condition already true costs no frame and one met by the last
// step still returns true. The limit is in unscaled time.
bool World::StepUntil(const std::function<bool()>& done, double maxSeconds) {
  double end = unscaledTime_ + maxSeconds;
  while (!done()) {
    if (unscaledTime_ >= end) return false;
    Step(options_.frameStep);
  }
  return true;
}

// ---------------------------------------------------------------- application

void World::Quit() {
  if (quitting_) return;
  // Set first, so a second call, from a hook or from the destructor, returns at once.
  quitting_ = true;
  MakeCurrent();
  std::vector<Component*> all;
  for (const auto& r : roots_) {
    std::vector<GameObject*> stack{r.get()};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      for (auto& c : g->components_)
        if (c->IsAlive() && c->created_) all.push_back(c.get());
      for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
  }
  std::vector<std::shared_ptr<LifeToken>> tokens;
  for (Component* c : all) tokens.push_back(c->Token());
  // Components are told before the teardown begins, so OnApplicationQuit can still use other
  // objects. The roots then go from last to first.
  for (size_t i = 0; i < all.size(); ++i)
    if (tokens[i]->alive) all[i]->OnApplicationQuit();
  onQuit.Raise();
  while (!roots_.empty()) Destroy(roots_.back().get());
  Reclaim();
}

// Only notifies created components and the listeners of onPause; the time scale and the clocks are
// not touched here.
void World::SetApplicationPaused(bool paused) {
  std::vector<Component*> all;
  for (const auto& r : roots_) r->CollectInChildren<Component>(all, true);
  std::vector<std::shared_ptr<LifeToken>> tokens;
  for (Component* c : all) tokens.push_back(c->Token());
  for (size_t i = 0; i < all.size(); ++i)
    if (tokens[i]->alive && all[i]->created_) all[i]->OnApplicationPause(paused);
  onPause.Raise(paused);
}

}  // namespace engine
