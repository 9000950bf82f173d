#pragma once
#include <functional>
#include <string>

#include "framework/core/BaseTimer.h"
#include "framework/core/IPoolObject.h"

namespace Drovane {

// A held input lock, as the lock manager keeps it. Records are pooled.
class IInputLock : public IPoolObject {
 public:
  std::string Key;

  void OnRegist(BasePool*) override {}
  void OnRemove() override {}
  void OnSpawn(BasePool*) override {}
  void OnDespawn(BasePool*) override { Key.clear(); }
};

// Ends by itself through a timer of scaled game time.
class InputLockFinite final : public IInputLock {
 public:
  static constexpr const char* poolName = "InputLock(Finite)";
  static const int objectID;

  int GetObjectID() const override { return objectID; }
  std::string GetPoolName() const override { return poolName; }
  IPoolObject* Allocate(BasePool* pool) override;
  // Stops the timer so its end callback never runs.
  void OnDespawn(BasePool* pool) override;

  void SetData(float duration, std::function<void()> onEndCallback, TimerUpdate onUpdateCallback);
  // The timer is ending on its own; forget it so no later despawn stops a
  // timer that has gone to someone else.
  void ClearTimer() { _finiteTimer.Reset(); }
  const TimerHandle& Timer() const { return _finiteTimer; }

 private:
  TimerHandle _finiteTimer;
};

// Lasts until cancelled.
class InputLockInfinite final : public IInputLock {
 public:
  static constexpr const char* poolName = "InputLock(Infinite)";
  static const int objectID;

  int GetObjectID() const override { return objectID; }
  std::string GetPoolName() const override { return poolName; }
  IPoolObject* Allocate(BasePool* pool) override;
};

}  // namespace Drovane
