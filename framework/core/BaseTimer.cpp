/*
 * Drives pooled one-shot and tick timers from the delta times given to OnUpdate. OnSpawn activates
 * and unpauses a timer, a start method sets its length and callbacks, and OnUpdate adds time and
 * lets Check fire them. OnDespawn drops the callbacks, and with them whatever they captured.
 */
#include "framework/core/BaseTimer.h"

#include <memory>

#include "framework/core/BasePool.h"
#include "framework/core/TimerManager.h"

namespace Drovane {

namespace {
// FNV-1a: any stable hash serves, as long as every timer shares it.
int StableHash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  // The hash uses all 32 bits, so the ID may be negative.
  return static_cast<int>(h);
}
}  // namespace

const int BaseTimer::objectID = StableHash(BaseTimer::poolName);

void BaseTimer::StartTimer(double duration, std::function<void()> onEndCallback, TimerUpdate onUpdateCallback) {
  _isTickUpdateMode = false;
  _duration = duration;
  _elapsedTime = 0;
  onEnd = std::move(onEndCallback);
  onUpdate = std::move(onUpdateCallback);
}

void BaseTimer::StartTickUpdater(float tick, std::function<void()> onTickCallback, TimerUpdate onUpdateCallback) {
  _isTickUpdateMode = true;
  _elapsedTime = 0;
  _duration = tick;
  onEnd = std::move(onTickCallback);
  onUpdate = std::move(onUpdateCallback);
}

bool BaseTimer::OnUpdate(float deltaTime) {
  if (_paused) return false;
  _elapsedTime += deltaTime;
  // At 2.0 elapsed, PlayCountDown(1) sets the mark to 3.0; an update reaching 3.1 is pulled back
  // to 3.0 and pauses. A mark of -1 means none is pending.
  if (_countDown >= 0 && _countDown <= _elapsedTime) {
    _elapsedTime = _countDown;
    _countDown = -1;
    _paused = true;
  }
  return Check();
}

// Works on a paused timer too: with duration 5 and 3 elapsed, adding -2 ends a one-shot timer at
// once.
bool BaseTimer::AddTime(float addTime) {
  _duration += addTime;
  return Check();
}

// The progress callback may change the times, so they are read after it.
bool BaseTimer::Check() {
  if (onUpdate) onUpdate(this);
  if (!_isTickUpdateMode) {
    if (_duration <= _elapsedTime) {
      _duration = -1;
      if (onEnd) onEnd();
      return true;
    }
    return false;
  }
  if (_duration <= _elapsedTime) {
    // A tick of 1.0 noticed at 1.3 restarts from 0, so the next one needs another full 1.0.
    _elapsedTime = 0;  // the overshoot is dropped
    if (onEnd) onEnd();
  }
  return false;
}

void BaseTimer::PlayCountDown(float countDownTime) {
  _paused = false;
  _countDown = _elapsedTime + countDownTime;
}

void BaseTimer::Clear() {
  _isActivated = false;
  _duration = -1;
  _elapsedTime = 0;
  onEnd = nullptr;
  onUpdate = nullptr;
  _paused = true;
}

void BaseTimer::Despawn() {
  if (TimerManager::IsAssigned()) TimerManager::Instance()->Despawn(this);
}

IPoolObject* BaseTimer::Allocate(BasePool* pool) { return pool->Adopt(std::make_unique<BaseTimer>()); }

void BaseTimer::OnSpawn(BasePool*) {
  _isActivated = true;
  _paused = false;
}

// A count-down left pending by the last user would pause the next one.
void BaseTimer::OnDespawn(BasePool*) {
  _isActivated = false;
  _duration = -1;
  _elapsedTime = 0;
  onEnd = nullptr;
  onUpdate = nullptr;
  _countDown = -1;
}

}  // namespace Drovane
