/*
 * Owns the game objects and drives them through frames, starts, draws and destroys, all over one
 * shared State reached through S(). Lists are walked by index: adding appends, destroying leaves a
 * null hole, and CompactLists closes the holes when the frame's walks are over. Objects and
 * components store their own list positions, so removal needs no search, but moving an entry means
 * rewriting its index. Destroy requests wait in a queue and run late in the frame. The queue of
 * posted work is guarded by a mutex; the rest of the state has no lock.
 */
#include "engine/World.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "engine/Census.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// Names the target by slot and generation instead of by pointer, so an object already destroyed by
// another route resolves to null and is dropped.
struct PendingDestroy {
  uint32_t slot;
  uint32_t generation;
  double at;
};

struct State {
  // owned[i] and objects[i] are the same object, whose worldIndex_ is i, so both lists change
  // together.
  std::vector<std::unique_ptr<GameObject>> owned;  // creation order; null holes until compaction
  std::vector<GameObject*> objects;                // same order, for Objects()
  std::vector<Component*> behaviours;              // frame-call components in creation order
  std::vector<Component*> hooks[kFrameHookCount];  // per hook, those that define it, same order
  size_t objectHoles = 0;
  size_t behaviourHoles = 0;
  size_t hookHoles[kFrameHookCount] = {};
  bool startNeeded = false;
  std::vector<PendingDestroy> destroys;
  // Swapped with destroys each round, so requests made while it is walked go to the other vector.
  std::vector<PendingDestroy> destroyWork;
  std::vector<std::pair<int, std::function<void()>>> drawHooks;
  int nextDrawToken = 1;
  int drawPasses = 0;
  std::mutex postMutex;
  std::vector<std::function<void()>> posted;
  std::vector<std::function<void()>> postedWork;
  // The thread that first reaches S() counts as the main one until Reset records its caller.
  std::thread::id mainThread = std::this_thread::get_id();
  bool inFrame = false;
  bool quitting = false;
  bool resetting = false;
  bool focused = true;
  int deferDepth = 0;
  std::vector<Ref<GameObject>> deferred;
  double fixedAccumulator = 0.0;
};

State& S() {
  static State s;
  return s;
}

// Fixed steps per frame are bounded so a long frame cannot spiral.
constexpr int kMaxFixedStepsPerFrame = 8;

template <typename F>
void ForEachBehaviour(F&& fn) {
  auto& s = S();
  // Components added during the pass wait for the next frame.
  size_t n = s.behaviours.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = s.behaviours[i];
    if (c) fn(c);
  }
}

}  // namespace

// Closes holes in place and keeps creation order. With [A, null, B], B moves to slot 1 and its
// worldIndex_ becomes 1. It must not run during a walk by index, because entries shifted down
// would be skipped.
void World::CompactLists() {
  auto& s = S();
  if (s.objectHoles > 0) {
    size_t w = 0;
    for (size_t r = 0; r < s.owned.size(); ++r) {
      if (!s.owned[r]) continue;
      if (w != r) {
        s.owned[w] = std::move(s.owned[r]);
        s.objects[w] = s.objects[r];
      }
      s.objects[w]->worldIndex_ = static_cast<uint32_t>(w);
      ++w;
    }
    s.owned.resize(w);
    s.objects.resize(w);
    s.objectHoles = 0;
  }
  if (s.behaviourHoles > 0) {
    size_t w = 0;
    for (size_t r = 0; r < s.behaviours.size(); ++r) {
      Component* c = s.behaviours[r];
      if (!c) continue;
      s.behaviours[w] = c;
      c->frameIndex_ = static_cast<uint32_t>(w);
      ++w;
    }
    s.behaviours.resize(w);
    s.behaviourHoles = 0;
  }
  for (int h = 0; h < kFrameHookCount; ++h) {
    if (s.hookHoles[h] == 0) continue;
    auto& list = s.hooks[h];
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      Component* c = list[r];
      if (!c) continue;
      list[w] = c;
      c->hookIndex_[h] = static_cast<uint32_t>(w);
      ++w;
    }
    list.resize(w);
    s.hookHoles[h] = 0;
  }
}

// The list is read by index each time: a hook may add components (appended, not
// visited in this pass) or destroy them (a hole, skipped).
void World::RunHook(FrameHook which, void (Component::*hook)(), const char* name) {
  auto& list = S().hooks[static_cast<int>(which)];
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // A component not yet started is passed over, which matters for FixedUpdate, as it runs before
    // the start phase of the same frame.
    if (c && c->enableNotified_ && c->started_) Invoke(c, hook, name);
  }
}

void World::Invoke(Component* c, void (Component::*hook)(), const char* hookName) {
  try {
    (c->*hook)();
  } catch (const std::exception& ex) {
    Log::Exception(std::string("engine: ") + hookName + " of " + c->TypeFullName() + " on '" + c->name() +
                   "' threw: " + ex.what());
  } catch (...) {
    Log::Exception(std::string("engine: ") + hookName + " of " + c->TypeFullName() + " on '" + c->name() +
                   "' threw an unknown exception");
  }
}

void World::Step(float seconds) {
  // The negated comparison also refuses NaN, for which >= is false; the frame still runs, with a
  // delta of 0.
  if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
    Log::Error("engine: frame step must be finite and at least 0; stepping 0");
    seconds = 0.0f;
  }
  RunFrame(seconds, seconds);
}

void World::StepFrames(int frames, float seconds) {
  for (int i = 0; i < frames; ++i) Step(seconds);
}

// Deltas run from frame start to frame start, so the sleep counts as elapsed time. At 60 frames
// per second the budget is about 16.7 ms and a frame that took 5 ms sleeps about 11.7; a rate of 0
// or less never sleeps.
void World::RunRealtime(const std::function<bool()>& keepRunning, int targetFrameRate) {
  using Clock = std::chrono::steady_clock;
  auto frameBudget = std::chrono::duration<double>(targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0);
  auto last = Clock::now();
  while (keepRunning()) {
    auto now = Clock::now();
    double real = std::chrono::duration<double>(now - last).count();
    last = now;
    RunFrame(real, std::min(real, static_cast<double>(Time::maximumDeltaTime())));
    auto spent = Clock::now() - now;
    if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
  }
}

void World::RunFrame(double realDelta, double scaledBase) {
  auto& s = S();
  // A nested frame would compact the lists while the outer one is still walking them.
  if (s.inFrame) {
    Log::Error("engine: a frame was stepped from inside a frame; ignored");
    return;
  }
  s.inFrame = true;
  Time::BeginFrame(realDelta, scaledBase);

  // (1) posted work, then input.
  {
    // Work is taken out under the lock but run without it, so a function may post again without
    // blocking; the new work runs next frame.
    std::lock_guard lock(s.postMutex);
    s.postedWork.swap(s.posted);
  }
  for (auto& fn : s.postedWork) {
    try {
      fn();
    } catch (const std::exception& ex) {
      Log::Exception(std::string("engine: posted work threw: ") + ex.what());
    }
  }
  s.postedWork.clear();
  Input::ApplyQueued();

  // (2) fixed steps.
  double fixed = Time::fixedDeltaTime();
  // Leftover time is carried: with a step of 0.25 and a delta of 0.625, two steps run and 0.125
  // stays for the next frame.
  s.fixedAccumulator += Time::deltaTime();
  int steps = 0;
  while (s.fixedAccumulator >= fixed && steps < kMaxFixedStepsPerFrame) {
    Time::EnterFixedStep();
    RunHook(FrameHook::FixedUpdate, &Component::FixedUpdate, "FixedUpdate");
    Scheduler::RunFixedPass();
    Time::LeaveFixedStep();
    s.fixedAccumulator -= fixed;
    ++steps;
  }
  // Drops the backlog at the limit: with a step of 0.25 and a delta of 5, eight steps use 2 and
  // the remaining 3 is cut to 0.25.
  if (steps == kMaxFixedStepsPerFrame) s.fixedAccumulator = std::min(s.fixedAccumulator, fixed);

  // (3) start, then update.
  if (s.startNeeded) {
    // Cleared before the pass, so a component added by a Start can raise it again for the next
    // frame.
    s.startNeeded = false;
    ForEachBehaviour([](Component* c) {
      if (c->enableNotified_ && !c->started_) {
        // Set before the call, so a Start that throws is not tried again.
        c->started_ = true;
        Invoke(c, &Component::Start, "Start");
      }
    });
  }
  RunHook(FrameHook::Update, &Component::Update, "Update");

  // (4) routines.
  Scheduler::RunRoutinePass();

  // (5) late update.
  RunHook(FrameHook::LateUpdate, &Component::LateUpdate, "LateUpdate");

  // (6) immediate draw.
  ++s.drawPasses;
  for (size_t i = 0, n = s.drawHooks.size(); i < n; ++i) {
    if (!s.drawHooks[i].second) continue;
    try {
      s.drawHooks[i].second();
    } catch (const std::exception& ex) {
      Log::Exception(std::string("engine: draw hook threw: ") + ex.what());
    }
  }
  // RemoveDrawHook only blanks an entry, which keeps the indexes of the loop above valid; the
  // blanks are erased here.
  std::erase_if(s.drawHooks, [](auto& h) { return !h.second; });

  // (7) end of frame.
  Scheduler::RunEndOfFramePass();

  // (8) deferred destroys, then scene loads.
  RunDueDestroys(false);
  SceneManager::RunPending();
  CompactLists();
  s.inFrame = false;
}

void World::Reset() {
  auto& s = S();
  if (s.inFrame) {
    Log::Error("engine: Reset from inside a frame; ignored");
    return;
  }
  s.resetting = true;
  // An OnDestroy may create new objects, so the roots are gathered again for up to eight rounds.
  // Handles are used because destroying one root may destroy another.
  for (int round = 0; round < 8; ++round) {
    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : s.objects) {
      if (go && !go->parent_) roots.emplace_back(go);
    }
    if (roots.empty()) break;
    for (auto& r : roots) {
      if (GameObject* go = r.Get()) DestroyNow(go);
    }
  }
  Scheduler::Clear();
  for (GameObject* go : s.objects) {
    if (go) Log::Error("engine: object '" + go->name() + "' survived reset");
  }
  s.owned.clear();
  s.objects.clear();
  s.behaviours.clear();
  s.objectHoles = s.behaviourHoles = 0;
  for (int h = 0; h < kFrameHookCount; ++h) {
    s.hooks[h].clear();
    s.hookHoles[h] = 0;
  }
  s.startNeeded = false;
  s.destroys.clear();
  s.drawHooks.clear();
  s.drawPasses = 0;
  {
    std::lock_guard lock(s.postMutex);
    s.posted.clear();
  }
  s.deferDepth = 0;
  s.deferred.clear();
  s.fixedAccumulator = 0.0;
  s.quitting = false;
  s.focused = true;
  s.mainThread = std::this_thread::get_id();
  Time::Reset();
  Input::Reset();
  SceneManager::Reset();
  RectTransform::ResetLayoutRebuildCount();
  s.resetting = false;
}

void World::Quit() {
  auto& s = S();
  s.quitting = true;
  ForEachBehaviour([](Component* c) { Invoke(c, &Component::OnApplicationQuit, "OnApplicationQuit"); });
  Reset();
}

void World::SetApplicationPaused(bool paused) {
  ForEachBehaviour([paused](Component* c) {
    try {
      c->OnApplicationPause(paused);
    } catch (const std::exception& ex) {
      Log::Exception("engine: OnApplicationPause of " + c->TypeFullName() + " on '" + c->name() + "' threw: " +
                     ex.what());
    }
  });
}

void World::SetApplicationFocused(bool focused) {
  auto& s = S();
  if (s.focused == focused) return;
  s.focused = focused;
  // Handles first: a component may destroy others while it is told.
  std::vector<Ref<Component>> told;
  told.reserve(s.behaviours.size());
  for (Component* c : s.behaviours)
    if (c && c->isActiveAndEnabled()) told.emplace_back(c);
  for (Ref<Component>& r : told) {
    Component* c = r.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      c->OnApplicationFocus(focused);
    } catch (const std::exception& ex) {
      Log::Exception("engine: OnApplicationFocus of " + c->TypeFullName() + " on '" + c->name() +
                     "' threw: " + ex.what());
    }
  }
}

bool World::IsApplicationFocused() { return S().focused; }

bool World::IsQuitting() { return S().quitting; }
bool World::InFrame() { return S().inFrame; }

int World::AddDrawHook(std::function<void()> hook) {
  auto& s = S();
  // Reset does not rewind the counter, so a token kept from before it cannot remove a later hook.
  int token = s.nextDrawToken++;
  s.drawHooks.emplace_back(token, std::move(hook));
  return token;
}

void World::RemoveDrawHook(int token) {
  for (auto& h : S().drawHooks) {
    if (h.first == token) h.second = nullptr;
  }
}

int World::DrawPassCount() { return S().drawPasses; }

void World::PostToMainThread(std::function<void()> fn) {
  auto& s = S();
  std::lock_guard lock(s.postMutex);
  s.posted.push_back(std::move(fn));
}

bool World::OnMainThread() { return std::this_thread::get_id() == S().mainThread; }

// Objects destroyed since the last compaction are null entries here, so callers must test each
// pointer.
const std::vector<GameObject*>& World::Objects() { return S().objects; }

size_t World::ObjectCount() { return S().objects.size() - S().objectHoles; }


void World::AdoptObject(std::unique_ptr<GameObject> go) {
  auto& s = S();
  go->worldIndex_ = static_cast<uint32_t>(s.owned.size());
  s.objects.push_back(go.get());
  s.owned.push_back(std::move(go));
}

void World::ReleaseObject(GameObject* go) {
  auto& s = S();
  uint32_t i = go->worldIndex_;
  if (i < s.objects.size() && s.objects[i] == go) {
    // The slot is blanked before the object is freed, so its destructor no longer finds it in
    // Objects(). The caller's pointer dangles after this.
    s.objects[i] = nullptr;
    ++s.objectHoles;
    s.owned[i].reset();
  }
}

void World::RegisterComponent(Component* c) {
  auto& s = S();
  c->frameIndex_ = static_cast<uint32_t>(s.behaviours.size());
  s.behaviours.push_back(c);
  for (int h = 0; h < kFrameHookCount; ++h) {
    // Bit h of the mask stands for hook list h: a mask of 5 puts the component in lists 0 and 2.
    if (!(c->frameHooks_ & (1u << h))) continue;
    c->hookIndex_[h] = static_cast<uint32_t>(s.hooks[h].size());
    s.hooks[h].push_back(c);
  }
}

void World::UnregisterComponent(Component* c) {
  auto& s = S();
  uint32_t i = c->frameIndex_;
  if (i < s.behaviours.size() && s.behaviours[i] == c) {
    s.behaviours[i] = nullptr;
    ++s.behaviourHoles;
  }
  c->frameIndex_ = UINT32_MAX;
  for (int h = 0; h < kFrameHookCount; ++h) {
    const uint32_t k = c->hookIndex_[h];
    if (k < s.hooks[h].size() && s.hooks[h][k] == c) {
      s.hooks[h][k] = nullptr;
      ++s.hookHoles[h];
    }
    c->hookIndex_[h] = UINT32_MAX;
  }
}

size_t World::HookListSize(FrameHook hook) { return S().hooks[static_cast<int>(hook)].size(); }

Census TakeCensus() {
  static_assert(kFrameHookCount == 3, "Census::hooks holds one count per frame hook");
  auto& s = S();
  Census census;
  census.objects = s.objects.size() - s.objectHoles;
  for (const GameObject* go : s.objects)
    if (go) census.components += go->components().size();
  for (int h = 0; h < kFrameHookCount; ++h) census.hooks[h] = s.hooks[h].size() - s.hookHoles[h];
  return census;
}

void World::MarkStartNeeded() { S().startNeeded = true; }

bool World::AwakeDeferred() { return S().deferDepth > 0; }

void World::DeferActivation(GameObject* go) { S().deferred.emplace_back(go); }

void World::PushDeferAwake() { ++S().deferDepth; }

// Activation waits for the outermost pop: after two pushes, the first pop lowers the depth to 1
// and returns, the second activates. The list is swapped out first, so a deferral opened meanwhile
// collects into an empty one.
void World::PopDeferAwake() {
  auto& s = S();
  if (s.deferDepth == 0) return;
  if (--s.deferDepth > 0) return;
  // Objects in the order they were recorded: parents before children.
  std::vector<Ref<GameObject>> list;
  list.swap(s.deferred);
  for (auto& r : list) {
    GameObject* go = r.Get();
    if (!go || go->destroying_ || !go->activeInHierarchy_) continue;
    // Activation may add components, destroy the object or deactivate it, so size, handle and
    // active flag are read again before each one.
    for (size_t i = 0; i < go->components_.size() && r && go->activeInHierarchy_; ++i) {
      go->ActivateComponent(go->components_[i].get());
    }
  }
}

void World::ScheduleDestroy(Object* object, float delay) {
  auto& s = S();
  double at = Time::timeAsDouble() + (delay > 0.0f ? delay : 0.0f);
  // Only a request without delay marks the object now, and its entry is due at once. With a delay
  // of 2 at time 10, the entry falls due at 12.
  if (delay <= 0.0f) object->destroyRequested_ = true;
  s.destroys.push_back({object->Slot(), object->Generation(), delay > 0.0f ? at : -1.0});
}

void World::RunDueDestroys(bool all) {
  auto& s = S();
  double now = Time::timeAsDouble();
  // A destroy asked for by an OnDestroy of this pass still runs in this frame.
  for (int round = 0; round < 16 && !s.destroys.empty(); ++round) {
    s.destroyWork.clear();
    s.destroyWork.swap(s.destroys);
    bool any = false;
    for (const PendingDestroy& d : s.destroyWork) {
      if (!all && d.at > now) {
        s.destroys.push_back(d);
        continue;
      }
      Object* o = Object::Resolve(d.slot, d.generation);
      if (!o) continue;
      any = true;
      Object::DestroyImmediate(o);
    }
    // When a round destroys nothing, only entries for later times are left. The limit of 16 rounds
    // keeps a chain of OnDestroy calls that ask for more destroys from holding the frame; what is
    // left stays queued.
    if (!any) break;
  }
}

void World::DestroyComponentNow(Component* c) {
  // dying_ is set before any hook runs, so a nested destroy from OnDisable or OnDestroy returns
  // here.
  if (c->dying_) return;
  GameObject* go = c->gameObject_;
  if (!go) return;
  if (c == go->transform_) {
    Log::Error("engine: a Transform cannot be destroyed alone; destroy '" + go->name() + "' instead");
    return;
  }
  c->dying_ = true;
  c->destroyRequested_ = true;
  Ref<Component> keep(c);
  if (c->enableNotified_) {
    c->enableNotified_ = false;
    Invoke(c, &Component::OnDisable, "OnDisable");
  }
  // OnDisable may have destroyed the whole object, and OnDestroy is owed only to a component that
  // had Awake.
  if (keep && c->awoken_) Invoke(c, &Component::OnDestroy, "OnDestroy");
  if (!keep) return;
  Scheduler::StopAllOwnedBy(c);
  go->RemoveComponentNow(c);
}

// Works in passes over the subtree: mark, OnDisable, OnDestroy, unregister, release. Marking first
// makes a nested call on the same tree return at once. For a root with children A and B, and C
// under A, the list is root, A, B, C, and release goes C, B, A, root.
void World::DestroyNow(GameObject* root) {
  if (root->destroying_) return;
  // The subtree in parent-first order.
  std::vector<Ref<GameObject>> tree{Ref<GameObject>(root)};
  for (size_t i = 0; i < tree.size(); ++i) {
    GameObject* go = tree[i].Get();
    go->destroying_ = true;
    go->destroyRequested_ = true;
    for (auto* ch : go->children_) {
      if (!ch->destroying_) tree.emplace_back(ch);
    }
  }
  for (auto& r : tree) {
    GameObject* go = r.Get();
    if (!go) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      c->dying_ = true;
      if (c->enableNotified_) {
        c->enableNotified_ = false;
        Invoke(c, &Component::OnDisable, "OnDisable");
      }
    }
  }
  for (auto& r : tree) {
    GameObject* go = r.Get();
    if (!go) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->awoken_ && c != go->transform_) Invoke(c, &Component::OnDestroy, "OnDestroy");
    }
  }
  for (auto& r : tree) {
    GameObject* go = r.Get();
    if (!go) continue;
    for (auto& c : go->components_) {
      Scheduler::StopAllOwnedBy(c.get());
      UnregisterComponent(c.get());
    }
  }
  if (GameObject* top = tree[0].Get()) top->DetachFromParent();
  // Children first, so no object outlives its parent.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    if (GameObject* go = it->Get()) {
      // A hook may have moved this object under a parent that lives on; without the detach that
      // parent would keep a pointer to freed memory.
      if (go->parent_ && !go->parent_->destroying_) go->DetachFromParent();
      ReleaseObject(go);
    }
  }
}

}  // namespace Engine
