#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Object;
class GameObject;
class Component;
enum class FrameHook : uint8_t;

// The frame loop. The phase order of one frame is written here and nowhere else:
//
//   (1) Posted main-thread work, then input events injected since the last
//       frame are applied (polling state) and delivered to objects.
//   (2) Fixed steps: zero or more per frame, one per fixed interval of scaled
//       time; each runs FixedUpdate of every started component, then resumes
//       routines waiting for the fixed step.
//   (3) Start of every component enabled and not yet started (creation order),
//       then Update of every enabled, started component in creation order.
//       Objects created in this phase get Start in the next frame, before
//       their first Update.
//   (4) Routine pass: routines and task waits waiting for the next frame, for
//       scaled or real seconds, or for a condition (checked once per frame) are
//       resumed in the order they were started. A wait begun in frame N ends in
//       frame N+1 at the earliest.
//   (5) LateUpdate of every enabled, started component in creation order.
//   (6) Immediate-draw pass: the draw hooks run in the order they were added.
//   (7) End-of-frame waits begun before this pass are resumed.
//   (8) Deferred destroys that are due run, then a requested scene load.
//
// Creation order is the order components were added. Awake and OnEnable are
// not phases: they run when a component is added to (or instantiated on) an
// object active in the hierarchy, or when its object first becomes active.
// A component destroyed during a pass is skipped from then on; the others are
// neither skipped nor repeated.
// Each of FixedUpdate, Update and LateUpdate is called through a list of its
// own, holding only the components whose class defines that hook (in creation
// order); a hook a class leaves to Component would do nothing anyway.
// Every hook, routine step and handler runs inside a boundary that catches and
// logs exceptions with the object's name; the frame goes on.
class World {
 public:
  // Runs one hook inside the boundary: an exception is logged with the
  // component's type and object name, and the frame goes on.
  static void Invoke(Component* c, void (Component::*hook)(), const char* hookName);

  // One frame with a manual clock: `seconds` of real time pass. Tests use
  // binary fractions (1/64 s) so time thresholds land on known frames.
  static void Step(float seconds);
  static void StepFrames(int frames, float seconds);
  // Runs frames against the wall clock until `keepRunning` says no.
  static void RunRealtime(const std::function<bool()>& keepRunning, int targetFrameRate = 60);

  // Destroys every object, routine and task wait and resets clocks, input and
  // scenes, so each test starts clean. Registered scene builders and templates stay.
  static void Reset();
  // OnApplicationQuit on every component, then Reset.
  static void Quit();
  // OnApplicationPause on every active component (the device sent the app away or back).
  static void SetApplicationPaused(bool paused);
  // The device side reports the window's focus here: OnApplicationFocus on
  // every enabled component of an active object, once per change (a repeat
  // of the current state is dropped). Focused at start and after Reset.
  static void SetApplicationFocused(bool focused);
  static bool IsApplicationFocused();
  static bool IsQuitting();

  static bool InFrame();
  static int AddDrawHook(std::function<void()> hook);
  static void RemoveDrawHook(int token);
  static int DrawPassCount();
  // Work from other threads; runs at the start of the next frame.
  static void PostToMainThread(std::function<void()> fn);
  static bool OnMainThread();

  // Every live game object, in creation order.
  static const std::vector<GameObject*>& Objects();
  static size_t ObjectCount();
  // Components the loop visits for one hook (holes of this frame included).
  static size_t HookListSize(FrameHook hook);

 private:
  friend class Object;
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  static void RunFrame(double realDelta, double scaledBase);
  static void RunHook(FrameHook which, void (Component::*hook)(), const char* name);
  static void RegisterComponent(Component* c);
  static void UnregisterComponent(Component* c);
  static void ReleaseObject(GameObject* go);  // drops ownership record
  static void AdoptObject(std::unique_ptr<GameObject> go);
  static void ScheduleDestroy(Object* object, float delay);
  static void DestroyNow(GameObject* go);
  static void DestroyComponentNow(Component* c);
  static bool AwakeDeferred();
  static void DeferActivation(GameObject* go);
  static void PushDeferAwake();
  static void PopDeferAwake();
  static void MarkStartNeeded();
  friend class DeferAwake;
  friend class Scheduler;
  friend class Input;
  static void RunDueDestroys(bool all);
  static void CompactLists();
};

}  // namespace Engine
