#pragma once
#include <functional>
#include <string>

#include "framework/core/IPoolObject.h"
#include "framework/core/PoolHandle.h"

namespace Drovane {

class BaseTimer;
using TimerUpdate = std::function<void(BaseTimer* timer)>;
// What callers keep: empty once the timer went back to the pool, so a late
// Despawn or Pause through it never touches the timer's next user.
using TimerHandle = PoolHandle<BaseTimer>;

// A pooled timer: one-shot (ends once) or tick (repeats until despawned).
// Times are seconds of scaled game time.
class BaseTimer final : public IPoolObject {
 public:
  static constexpr const char* poolName = "TimerPool";
  static const int objectID;

  BaseTimer() = default;

  void StartTimer(double duration, std::function<void()> onEndCallback, TimerUpdate onUpdateCallback);
  void StartTickUpdater(float tick, std::function<void()> onTickCallback, TimerUpdate onUpdateCallback);
  // True when a one-shot timer finished in this call.
  bool OnUpdate(float deltaTime);
  // Lengthens (or shortens) the timer, then checks it without advancing.
  bool AddTime(float addTime);
  void Pause(bool pause) { _paused = pause; }
  // Runs `countDownTime` more, then pauses itself exactly there.
  void PlayCountDown(float countDownTime);
  void Clear();
  // Hands the timer back through the manager; nothing during shutdown.
  void Despawn();

  double Duration() const { return _duration; }
  double ElapsedTime() const { return _elapsedTime; }
  bool IsActivated() const { return _isActivated; }
  bool Paused() const { return _paused; }
  double RemainTime() const { return _duration - _elapsedTime; }
  bool IsDone() const { return _duration <= _elapsedTime; }
  bool IsTickUpdateMode() const { return _isTickUpdateMode; }

  int GetObjectID() const override { return objectID; }
  std::string GetPoolName() const override { return poolName; }
  void OnRegist(BasePool*) override {}
  IPoolObject* Allocate(BasePool* pool) override;
  void OnRemove() override {}
  void OnSpawn(BasePool* pool) override;
  void OnDespawn(BasePool* pool) override;

 private:
  bool Check();

  bool _isTickUpdateMode = false;
  std::function<void()> onEnd;
  TimerUpdate onUpdate;
  double _duration = -1;
  double _elapsedTime = 0;
  bool _isActivated = false;
  bool _paused = false;
  double _countDown = -1;
};

}  // namespace Drovane
