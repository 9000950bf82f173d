#include "framework/core/TimerManager.h"

#include <algorithm>
#include <memory>

#include "engine/Time.h"
#include "engine/core/Log.h"
#include "framework/core/PoolManager.h"
#include "framework/core/WaitForSecondHolder.h"

namespace Drovane {

void TimerManager::Awake() {
  if (PoolManager* pools = PoolManager::Instance()) {
    _timerPool = pools->RegistPool(std::make_unique<BaseTimer>(), _TimerPoolTag, 10, 5);
  }
  for (List* list : {&_spawnedTimers, &_spawnedTimersReserveList, &_spawnedCoroutineTimers,
                     &_spawnedCoroutineTimersReserveList, &_removeList}) {
    list->reserve(64);
  }
  StartCoroutine(_PerSecondRoutine());
}

TimerHandle TimerManager::_Spawn(List& reserve, bool tick, double duration, std::function<void()> onEnd,
                                 TimerUpdate onUpdate) {
  BasePool* pool = _timerPool.Get();
  BaseTimer* timer = pool ? pool->Spawn<BaseTimer>() : nullptr;
  if (!timer) {
    Engine::Log::Error("timer: no timer pool; nothing spawned");
    return {};
  }
  if (tick)
    timer->StartTickUpdater(static_cast<float>(duration), std::move(onEnd), std::move(onUpdate));
  else
    timer->StartTimer(duration, std::move(onEnd), std::move(onUpdate));
  TimerHandle handle(timer);
  reserve.push_back(handle);
  return handle;
}

TimerHandle TimerManager::Spawn(double duration, std::function<void()> onEndCallback, TimerUpdate onUpdateCallback) {
  return _Spawn(_spawnedTimersReserveList, false, duration, std::move(onEndCallback), std::move(onUpdateCallback));
}

void TimerManager::CallAfterDelay(double delay, std::function<void()> callback) { Spawn(delay, std::move(callback)); }

TimerHandle TimerManager::SpawnTimerPerSec(double duration, std::function<void()> onEndCallback,
                                           TimerUpdate onUpdateCallback) {
  return _Spawn(_spawnedCoroutineTimersReserveList, false, duration, std::move(onEndCallback),
                std::move(onUpdateCallback));
}

TimerHandle TimerManager::SpawnTickUpdater(float tick, std::function<void()> onTickCallback,
                                           TimerUpdate onUpdateCallback) {
  return _Spawn(_spawnedTimersReserveList, true, tick, std::move(onTickCallback), std::move(onUpdateCallback));
}

bool TimerManager::Contains(const List& list, const TimerHandle& timer) {
  return std::find(list.begin(), list.end(), timer) != list.end();
}

bool TimerManager::RemoveFrom(List& list, const TimerHandle& timer) {
  auto it = std::find(list.begin(), list.end(), timer);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void TimerManager::Despawn(const TimerHandle& handle) {
  BaseTimer* timer = handle.Get();
  if (!timer) return;  // empty, or already back in the pool
  if (Contains(_spawnedTimers, handle) || Contains(_spawnedCoroutineTimers, handle)) {
    timer->Clear();
    _removeList.push_back(handle);
    return;
  }
  if (RemoveFrom(_spawnedTimersReserveList, handle) || RemoveFrom(_spawnedCoroutineTimersReserveList, handle)) {
    timer->Clear();
    // Not yet in an active list, so no late update would hand it back.
    if (BasePool* pool = _timerPool.Get()) pool->Despawn(timer);
  }
}

void TimerManager::_Advance(List& timers, float deltaTime) {
  // Callbacks only append to reserve and remove lists, never to `timers`.
  for (size_t i = 0; i < timers.size(); ++i) {
    const TimerHandle handle = timers[i];
    BaseTimer* timer = handle.Get();
    if (!timer || !timer->IsActivated() || timer->OnUpdate(deltaTime)) {
      if (!Contains(_removeList, handle)) _removeList.push_back(handle);
    }
  }
}

void TimerManager::LateUpdate() {
  if (!_removeList.empty()) {
    BasePool* pool = _timerPool.Get();
    for (const TimerHandle& handle : _removeList) {
      // Out of the lists first: going back to the pool ends the handle.
      if (!RemoveFrom(_spawnedTimers, handle)) RemoveFrom(_spawnedCoroutineTimers, handle);
      if (BaseTimer* timer = handle.Get(); timer && pool) pool->Despawn(timer);
    }
    _removeList.clear();
  }
  if (!_spawnedTimers.empty() && !_stop) _Advance(_spawnedTimers, Engine::Time::deltaTime());
  for (const TimerHandle& handle : _spawnedTimersReserveList) _spawnedTimers.push_back(handle);
  _spawnedTimersReserveList.clear();
}

Engine::Routine TimerManager::_PerSecondRoutine() {
  bool first = true;
  for (;;) {
    if (!first) {
      for (const TimerHandle& handle : _spawnedCoroutineTimersReserveList) _spawnedCoroutineTimers.push_back(handle);
      _spawnedCoroutineTimersReserveList.clear();
    }
    first = false;
    if (_spawnedCoroutineTimers.empty() || _stop) {
      co_yield nullptr;
      continue;
    }
    _Advance(_spawnedCoroutineTimers, 1.0f);
    co_await WaitForSecondHolder::WaitForSeconds(1.0f);
  }
}

}  // namespace Drovane
