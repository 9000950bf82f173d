#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/core/BasePool.h"
#include "framework/core/BaseTimer.h"
#include "framework/core/PoolHandle.h"
#include "framework/core/Singleton.h"
#include "framework/ui/IInputLock.h"

namespace Drovane {

// Blocks touches while work is pending. Locks are keyed by caller-chosen
// strings; the lock panel shows while at least one is held, and the most
// recent lock started decides the dimmed panel. Finite locks end by timer.
// The statics act on an existing manager and never create one (a manager
// made on demand would have no panels): with none, they do nothing and report
// nothing locked.
class UIInputLockManager : public Singleton<UIInputLockManager> {
 public:
  ENGINE_TYPE_NAME(Drovane, UIInputLockManager)

  static constexpr const char* _InputLockTag = "InputLock";
  static constexpr int DefaultPoolSize = 10;
  static constexpr int PoolIncrease = 5;

  Engine::Ref<Engine::GameObject> inputLockPanel;
  Engine::Ref<Engine::GameObject> dimmedPanel;

  // duration > 0: finite, ending by itself (the callbacks serve finite locks
  // only); otherwise infinite. A held key ignores the call.
  static void StartLock(const std::string& key, float duration = -1.0f, bool showDimmed = false,
                        std::function<void()> onEndCallback = {}, TimerUpdate onUpdateCallback = {});
  // The panel is showing.
  static bool IsLock();
  static bool IsLock(const std::string& key);
  static void CancelLock(const std::string& key);
  static void CancelLockAll();
  // False, and lockInfo left empty, when nothing is held.
  static bool TryGetLockInfos(std::vector<std::string>& lockInfo);
  static void DebugLockInfosKey();

  BasePool* FinitePool() const { return _basePoolFiniteLock.Get(); }
  BasePool* InfinitePool() const { return _basePoolInfiniteLock.Get(); }
  size_t HeldCount() const { return _lockInfoDictionary.size(); }

 protected:
  void Awake() override;

 private:
  static UIInputLockManager* Existing();
  void _StartLock(const std::string& key, float duration, bool showDimmed, std::function<void()> onEndCallback,
                  TimerUpdate onUpdateCallback);
  void _EndFinite(const std::string& key, PoolHandle<IInputLock> record);
  void _CancelLock(const std::string& key);
  void _Despawn(IInputLock* record);
  void _UpdateLockImage();

  Engine::Ref<BasePool> _basePoolFiniteLock;
  Engine::Ref<BasePool> _basePoolInfiniteLock;
  std::map<std::string, PoolHandle<IInputLock>> _lockInfoDictionary;
};

}  // namespace Drovane
