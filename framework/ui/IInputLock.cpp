#include "framework/ui/IInputLock.h"

#include <memory>
#include <string_view>

#include "framework/core/BasePool.h"
#include "framework/core/TimerManager.h"

namespace Drovane {
namespace {
// FNV-1a of the pool name: distinct names give the two pools distinct keys.
constexpr int NameHash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}
}  // namespace

const int InputLockFinite::objectID = NameHash(InputLockFinite::poolName);
const int InputLockInfinite::objectID = NameHash(InputLockInfinite::poolName);

IPoolObject* InputLockFinite::Allocate(BasePool* pool) { return pool->Adopt(std::make_unique<InputLockFinite>()); }
IPoolObject* InputLockInfinite::Allocate(BasePool* pool) { return pool->Adopt(std::make_unique<InputLockInfinite>()); }

void InputLockFinite::SetData(float duration, std::function<void()> onEndCallback, TimerUpdate onUpdateCallback) {
  TimerManager* timers = TimerManager::Instance();
  _finiteTimer =
      timers ? timers->Spawn(duration, std::move(onEndCallback), std::move(onUpdateCallback)) : TimerHandle{};
}

void InputLockFinite::OnDespawn(BasePool* pool) {
  IInputLock::OnDespawn(pool);
  // The handle is generation-checked: a timer already handed back is not touched.
  if (_finiteTimer.IsAssigned() && TimerManager::IsAssigned()) TimerManager::Instance()->Despawn(_finiteTimer);
  _finiteTimer.Reset();
}

}  // namespace Drovane
