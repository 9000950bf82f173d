/*
 * Keeps the loaded scenes with their root objects, and queues loads and unloads until RunPending
 * carries them out, at most one per call. A Scene is only a number: its methods look it up with
 * Find, so a handle to a removed scene finds nothing. The state is one static object behind S(),
 * which makes an "Untitled" scene on first use. A load request becomes a PendingOp; RunLoad then
 * clears the old scenes in single mode, runs the registered builder and calls the loaded
 * callbacks.
 */
#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// buildIndex is fixed when the scene is loaded and does not follow later changes to the built-in
// list.
struct SceneData {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
  std::vector<GameObject*> roots;
};

struct Registered {
  std::string name;
  SceneManager::Builder builder;
};

// A load uses name and mode, an unload uses unloadHandle; the other fields serve both.
struct PendingOp {
  bool unload = false;
  std::string name;
  int unloadHandle = 0;
  LoadSceneMode mode = LoadSceneMode::Single;
  AsyncOperation op;
  int requestFrame = 0;
  bool async = false;
};

// Handle 0 means no scene and 1 the kept objects, so ordinary scenes are numbered from 2.
constexpr int kDontDestroyHandle = 1;

struct State {
  std::vector<Registered> builtIn;
  std::vector<SceneData> scenes;  // loaded, in load order
  SceneData dontDestroy{kDontDestroyHandle, "DontDestroyOnLoad", -1, {}};
  int active = 0;
  int nextHandle = 2;
  int buildTarget = 0;
  std::vector<PendingOp> pending;
  // One counter feeds both callback lists, so a token is found in at most one of them.
  int nextToken = 1;
  std::vector<std::pair<int, std::function<void(Scene, LoadSceneMode)>>> loaded;
  std::vector<std::pair<int, std::function<void(Scene)>>> unloaded;
  bool initialised = false;
};

State& S();

// Called on every S() but acts once: the flag stays set, so a scene list that is emptied later is
// not refilled here.
void EnsureDefaultScene(State& s) {
  if (s.initialised) return;
  s.initialised = true;
  s.scenes.push_back({s.nextHandle++, "Untitled", -1, {}});
  s.active = s.scenes.back().handle;
}

State& S() {
  static State s;
  EnsureDefaultScene(s);
  return s;
}

// For an ordinary scene the pointer leads into the scenes vector, so adding or removing a scene
// invalidates it. The kept scene is found too; callers that must refuse it compare the handle
// themselves.
SceneData* Find(int handle) {
  auto& s = S();
  if (handle == kDontDestroyHandle) return &s.dontDestroy;
  for (auto& d : s.scenes) {
    if (d.handle == handle) return &d;
  }
  return nullptr;
}

const Registered* FindRegistered(const std::string& name) {
  for (auto& r : S().builtIn) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

int BuildIndexOf(const std::string& name) {
  auto& b = S().builtIn;
  for (size_t i = 0; i < b.size(); ++i) {
    if (b[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void DestroyRoots(int handle) {
  SceneData* d = Find(handle);
  if (!d) return;
  // Copied because destroying an object can change d->roots through NoteRoot. Get() is tested for
  // each one, as destroying an earlier root may have taken a later one with it.
  std::vector<Ref<GameObject>> roots(d->roots.begin(), d->roots.end());
  for (auto& r : roots) {
    if (GameObject* go = r.Get()) Object::DestroyImmediate(go);
  }
}

void FireUnloaded(int handle) {
  // The copy lets a callback add or remove callbacks without upsetting this loop. One removed
  // during the round is still called in it.
  auto cbs = S().unloaded;
  for (auto& [t, cb] : cbs) cb(Scene(handle));
}

// Objects go first, while Find still knows their scene. Callbacks run after the erase, so the
// handle they receive is no longer valid and its name reads as empty.
void RemoveScene(int handle) {
  auto& s = S();
  DestroyRoots(handle);
  std::erase_if(s.scenes, [handle](const SceneData& d) { return d.handle == handle; });
  FireUnloaded(handle);
  if (s.active == handle) s.active = s.scenes.empty() ? 0 : s.scenes.front().handle;
}

void RunLoad(PendingOp& p) {
  auto& s = S();
  const Registered* reg = FindRegistered(p.name);
  // The name was checked at request time, but ClearRegisteredScenes may have run since; the scenes
  // already loaded are then left alone.
  if (!reg) return;
  // A copy, because a builder that registers scenes can make the builtIn vector move its elements,
  // including the function being run.
  auto builder = reg->builder;
  if (p.mode == LoadSceneMode::Single) {
    // Handles are gathered first because RemoveScene erases from s.scenes. The kept scene is not
    // in that list and survives.
    std::vector<int> handles;
    for (auto& d : s.scenes) handles.push_back(d.handle);
    for (int h : handles) RemoveScene(h);
  }
  SceneData data;
  data.handle = s.nextHandle++;
  data.name = p.name;
  data.buildIndex = BuildIndexOf(p.name);
  s.scenes.push_back(data);
  int handle = data.handle;
  // An additive load becomes active only when no scene is.
  if (p.mode == LoadSceneMode::Single || s.active == 0) s.active = handle;
  s.buildTarget = handle;
  {
    DeferAwake defer;
    try {
      if (builder) builder(Scene(handle));
    } catch (const std::exception& ex) {
      // The scene stays loaded with whatever was built before the throw, and the loaded callbacks
      // still run.
      Log::Exception("scene: building '" + p.name + "' threw: " + ex.what());
    }
    // Cleared before defer is destroyed at the end of the block, so objects created by anything
    // its destructor sets off go to the active scene, not to this target.
    s.buildTarget = 0;
  }
  auto cbs = s.loaded;
  for (auto& [t, cb] : cbs) cb(Scene(handle), p.mode);
}

}  // namespace

// ---- Scene ----

bool Scene::IsValid() const { return Find(handle_) != nullptr; }
bool Scene::isLoaded() const { return Find(handle_) != nullptr; }
// The reference points into the scene list, so copy the name before scenes are added or removed.
const std::string& Scene::name() const {
  static const std::string none;
  SceneData* d = Find(handle_);
  return d ? d->name : none;
}
// -1 also comes back for a handle that is not loaded.
int Scene::buildIndex() const {
  SceneData* d = Find(handle_);
  return d ? d->buildIndex : -1;
}
int Scene::rootCount() const {
  SceneData* d = Find(handle_);
  return d ? static_cast<int>(d->roots.size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  SceneData* d = Find(handle_);
  return d ? d->roots : std::vector<GameObject*>{};
}

// ---- SceneManager ----

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  auto& b = S().builtIn;
  for (auto& r : b) {
    if (r.name == name) {
      // Replacing in place keeps the build index of the scene.
      r.builder = std::move(builder);
      return;
    }
  }
  b.push_back({name, std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) { return FindRegistered(name) != nullptr; }
void SceneManager::ClearRegisteredScenes() { S().builtIn.clear(); }

int SceneManager::sceneCount() { return static_cast<int>(S().scenes.size()); }

Scene SceneManager::GetSceneAt(int index) {
  auto& sc = S().scenes;
  if (index < 0 || index >= static_cast<int>(sc.size())) {
    Log::Error("scene: index " + std::to_string(index) + " outside the loaded scenes");
    return Scene();
  }
  return Scene(sc[static_cast<size_t>(index)].handle);
}

Scene SceneManager::GetActiveScene() { return Scene(S().active); }

bool SceneManager::SetActiveScene(Scene scene) {
  if (scene.handle() == kDontDestroyHandle || !Find(scene.handle())) {
    Log::Error("scene: cannot make a scene active that is not loaded");
    return false;
  }
  S().active = scene.handle();
  return true;
}

// With duplicate names the one loaded first wins. The kept scene is not searched.
Scene SceneManager::GetSceneByName(const std::string& name) {
  for (auto& d : S().scenes) {
    if (d.name == name) return Scene(d.handle);
  }
  return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (auto& d : S().scenes) {
    // Scenes made at run time carry -1, so without the second test a query for -1 would return one
    // of them.
    if (d.buildIndex == buildIndex && buildIndex >= 0) return Scene(d.handle);
  }
  return Scene();
}

// The scene is loaded at once, without becoming active and without a loaded callback.
Scene SceneManager::CreateScene(const std::string& name) {
  auto& s = S();
  s.scenes.push_back({s.nextHandle++, name, -1, {}});
  return Scene(s.scenes.back().handle);
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  if (!FindRegistered(name)) {
    Log::Error("scene: '" + name + "' is not in the scene list; load ignored");
    return;
  }
  PendingOp p;
  p.name = name;
  p.mode = mode;
  p.requestFrame = Time::frameCount();
  S().pending.push_back(p);
}

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  PendingOp p;
  p.name = name;
  p.mode = mode;
  if (!FindRegistered(name)) {
    Log::Error("scene: '" + name + "' is not in the scene list; load ignored");
    return p.op;
  }
  p.requestFrame = Time::frameCount();
  p.async = true;
  S().pending.push_back(p);
  return p.op;
}

AsyncOperation SceneManager::UnloadSceneAsync(Scene scene) {
  PendingOp p;
  p.unload = true;
  p.unloadHandle = scene.handle();
  p.requestFrame = Time::frameCount();
  p.async = true;
  if (!Find(scene.handle()) || scene.handle() == kDontDestroyHandle) {
    Log::Error("scene: unload of a scene that is not loaded; ignored");
    return p.op;
  }
  S().pending.push_back(p);
  return p.op;
}

AsyncOperation SceneManager::UnloadSceneAsync(const std::string& name) {
  // The name is turned into a handle now, so the request stays with this scene even if another of
  // the same name is loaded before it runs.
  Scene s = GetSceneByName(name);
  if (!s.IsValid()) {
    Log::Error("scene: unload of '" + name + "', which is not loaded; ignored");
    return AsyncOperation();
  }
  return UnloadSceneAsync(s);
}

int SceneManager::AddSceneLoaded(std::function<void(Scene, LoadSceneMode)> cb) {
  auto& s = S();
  int t = s.nextToken++;
  s.loaded.emplace_back(t, std::move(cb));
  return t;
}

int SceneManager::AddSceneUnloaded(std::function<void(Scene)> cb) {
  auto& s = S();
  int t = s.nextToken++;
  s.unloaded.emplace_back(t, std::move(cb));
  return t;
}

void SceneManager::RemoveCallback(int token) {
  auto& s = S();
  std::erase_if(s.loaded, [token](auto& p) { return p.first == token; });
  std::erase_if(s.unloaded, [token](auto& p) { return p.first == token; });
}

Scene SceneManager::DontDestroyOnLoadScene() { return Scene(kDontDestroyHandle); }

// A scene being built comes first, then the active one; with neither, a new "Untitled" scene is
// made active.
int SceneManager::TargetSceneForNewObjects() {
  auto& s = S();
  if (s.buildTarget) return s.buildTarget;
  if (s.active == 0) {
    s.scenes.push_back({s.nextHandle++, "Untitled", -1, {}});
    s.active = s.scenes.back().handle;
  }
  return s.active;
}

void SceneManager::RunPending() {
  auto& s = S();
  if (s.pending.empty()) return;
  int frame = Time::frameCount();
  // One operation per frame, in request order; each completes on a frame after its request.
  for (size_t i = 0; i < s.pending.size(); ++i) {
    PendingOp& p = s.pending[i];
    // Inside a frame, a plain load runs at this frame's end; async ones a frame later.
    bool inFrameRequest = p.requestFrame >= frame;
    // Example: requests made during frame 10 meet the pass at the end of frame 10. A plain load
    // runs there; an async load or an unload waits for frame 11.
    if (inFrameRequest && (p.async || p.unload || !World::InFrame())) continue;
    if (!p.unload && !p.op.allowSceneActivation()) {
      // A held load stays queued at 0.9 and does not block the requests behind it.
      p.op.state_->progress = 0.9f;
      continue;
    }
    // Taken out of the queue before it runs, since builders and callbacks may queue more requests
    // and move the vector's elements.
    PendingOp run = p;
    s.pending.erase(s.pending.begin() + static_cast<std::ptrdiff_t>(i));
    if (run.unload) {
      if (Find(run.unloadHandle)) {
        // The kept scene does not count here. A refused unload still finishes its operation below.
        if (s.scenes.size() <= 1) {
          Log::Error("scene: the last loaded scene cannot be unloaded");
        } else {
          RemoveScene(run.unloadHandle);
        }
      }
    } else {
      RunLoad(run);
    }
    run.op.Finish();
    return;
  }
  // Reached only when nothing ran in this call.
  for (auto& p : s.pending) {
    if (!p.unload && p.op.progress() < 0.9f) p.op.state_->progress = 0.5f;
  }
}

// Forgets the objects without destroying them and keeps the built-in list. nextHandle and
// nextToken run on, so old handles and tokens match nothing new.
void SceneManager::Reset() {
  auto& s = S();
  s.pending.clear();
  s.scenes.clear();
  s.dontDestroy.roots.clear();
  s.buildTarget = 0;
  s.loaded.clear();
  s.unloaded.clear();
  s.scenes.push_back({s.nextHandle++, "Untitled", -1, {}});
  s.active = s.scenes.back().handle;
}

void SceneManager::NoteRoot(int sceneHandle, GameObject* go, bool isRoot) {
  SceneData* d = Find(sceneHandle);
  if (!d) return;
  // From the back: the roots that come and go most (pooled copies between
  // their pool and a parent) were added last.
  auto it = std::find(d->roots.rbegin(), d->roots.rend(), go);
  if (isRoot) {
    if (it == d->roots.rend()) d->roots.push_back(go);
  } else if (it != d->roots.rend()) {
    // A reverse iterator's base() is one element further on. In {A, B, C} with it at B, it.base()
    // is C and std::next(it).base() is B.
    d->roots.erase(std::next(it).base());
  }
}

void SceneManager::SetRootIndex(int sceneHandle, GameObject* go, int index) {
  SceneData* d = Find(sceneHandle);
  if (!d) return;
  auto it = std::find(d->roots.begin(), d->roots.end(), go);
  if (it == d->roots.end()) return;
  d->roots.erase(it);
  // The index counts after the removal. Moving A to 2 in {A, B, C, D} gives {B, C, A, D}; an index
  // of 9 is cut to 3, the end.
  size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), d->roots.size());
  d->roots.insert(d->roots.begin() + static_cast<std::ptrdiff_t>(at), go);
}

}  // namespace Engine
