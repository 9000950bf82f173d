#pragma once
#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"
#include "framework/core/BasePool.h"
#include "framework/core/BaseTimer.h"
#include "framework/core/Singleton.h"

namespace Drovane {

// Drives pooled timers in two cadences: frame timers advance by the frame's
// game time in the late-update phase (frame order: engine/World.h), per-second
// timers by exactly one second once per second of game time. A timer spawned
// in a frame is never advanced in that frame.
class TimerManager : public Singleton<TimerManager> {
 public:
  ENGINE_TYPE_NAME(Drovane, TimerManager)

  static constexpr const char* _TimerPoolTag = "Timer";

  TimerHandle Spawn(double duration, std::function<void()> onEndCallback, TimerUpdate onUpdateCallback = {});
  void CallAfterDelay(double delay, std::function<void()> callback);
  TimerHandle SpawnTimerPerSec(double duration, std::function<void()> onEndCallback, TimerUpdate onUpdateCallback = {});
  TimerHandle SpawnTickUpdater(float tick, std::function<void()> onTickCallback, TimerUpdate onUpdateCallback = {});
  // Stops the timer at once (no callback runs again) and hands it back.
  void Despawn(const TimerHandle& timer);
  void StopTimer(bool stop) { _stop = stop; }

  size_t ActiveCount() const { return _spawnedTimers.size() + _spawnedCoroutineTimers.size(); }
  BasePool* TimerPool() const { return _timerPool.Get(); }

 protected:
  // Registered through Instance, not by the base creation hook.
  void Awake() override;
  void LateUpdate() override;

 private:
  using List = std::vector<TimerHandle>;
  TimerHandle _Spawn(List& reserve, bool tick, double duration, std::function<void()> onEnd, TimerUpdate onUpdate);
  Engine::Routine _PerSecondRoutine();
  void _Advance(List& timers, float deltaTime);
  static bool Contains(const List& list, const TimerHandle& timer);
  static bool RemoveFrom(List& list, const TimerHandle& timer);

  Engine::Ref<BasePool> _timerPool;
  List _spawnedTimers;
  List _spawnedTimersReserveList;
  List _spawnedCoroutineTimers;
  List _spawnedCoroutineTimersReserveList;
  List _removeList;
  bool _stop = false;
};

}  // namespace Drovane
