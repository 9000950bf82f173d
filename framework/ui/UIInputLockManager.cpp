/*
 * Holds input locks by key and shows a blocking panel while any remain. StartLock takes a record
 * from the finite or infinite pool and stores a handle to it in the dictionary. A lock leaves
 * through _CancelLock or, when its timer ends, through _EndFinite; both erase the entry, return
 * the record to its pool and then let _UpdateLockImage hide the panel if nothing is left. The
 * pools are registered in Awake, so a lock cannot be recorded before that.
 */
#include "framework/ui/UIInputLockManager.h"

#include <memory>

#include "framework/core/PoolManager.h"
#include "framework/core/Utils.h"

namespace Drovane {

UIInputLockManager* UIInputLockManager::Existing() { return TryInstance(); }

void UIInputLockManager::Awake() {
  Singleton::Awake();
  // A duplicate must not register pools or touch the panel.
  if (IsDestroyRequested()) return;  // a duplicate
  if (PoolManager* pools = PoolManager::Instance()) {
    if (!_basePoolFiniteLock.IsAssigned()) {
      _basePoolFiniteLock =
          pools->RegistPool(std::make_unique<InputLockFinite>(), _InputLockTag, DefaultPoolSize, PoolIncrease);
    }
    if (!_basePoolInfiniteLock.IsAssigned()) {
      _basePoolInfiniteLock =
          pools->RegistPool(std::make_unique<InputLockInfinite>(), _InputLockTag, DefaultPoolSize, PoolIncrease);
    }
  }
  Utils::SetObjectActive(inputLockPanel, false);
}

void UIInputLockManager::StartLock(const std::string& key, float duration, bool showDimmed,
                                   std::function<void()> onEndCallback, TimerUpdate onUpdateCallback) {
  if (UIInputLockManager* m = Existing()) {
    m->_StartLock(key, duration, showDimmed, std::move(onEndCallback), std::move(onUpdateCallback));
  }
}

bool UIInputLockManager::IsLock() {
  UIInputLockManager* m = Existing();
  // This asks whether the panel is active, while the overload with a key looks in the dictionary.
  return m && m->inputLockPanel.IsAssigned() && m->inputLockPanel->activeSelf();
}

bool UIInputLockManager::IsLock(const std::string& key) {
  UIInputLockManager* m = Existing();
  return m && m->_lockInfoDictionary.count(key) > 0;
}

void UIInputLockManager::CancelLock(const std::string& key) {
  if (UIInputLockManager* m = Existing()) m->_CancelLock(key);
}

void UIInputLockManager::CancelLockAll() {
  // The keys are copied first because each cancel erases from the dictionary that would otherwise
  // be under iteration.
  std::vector<std::string> keys;
  if (!TryGetLockInfos(keys)) return;
  for (const std::string& key : keys) CancelLock(key);
}

bool UIInputLockManager::TryGetLockInfos(std::vector<std::string>& lockInfo) {
  lockInfo.clear();
  UIInputLockManager* m = Existing();
  if (!m || m->_lockInfoDictionary.empty()) return false;
  for (const auto& [key, record] : m->_lockInfoDictionary) lockInfo.push_back(key);
  return true;
}

void UIInputLockManager::DebugLockInfosKey() {
  std::vector<std::string> keys;
  if (!IsLock() || !TryGetLockInfos(keys)) return;
  std::string text;
  for (const std::string& key : keys) text += key + "\n";
  (void)text;  // assembled for a debugger; nothing shows it
}

void UIInputLockManager::_StartLock(const std::string& key, float duration, bool showDimmed,
                                    std::function<void()> onEndCallback, TimerUpdate onUpdateCallback) {
  // A held key leaves everything as it was: the duration, callbacks and dimming of the new call
  // are dropped.
  if (_lockInfoDictionary.count(key)) return;
  Utils::SetObjectActive(inputLockPanel, true);
  // The dimming is set only here, so it stays as the latest started lock chose until another
  // starts, even if that lock ends while others are held.
  Utils::SetObjectActive(dimmedPanel, showDimmed);

  IInputLock* record = nullptr;
  // A duration of 2 takes a finite record; 0 and the default -1 both take an infinite one.
  if (duration > 0.0f) {
    BasePool* pool = _basePoolFiniteLock.Get();
    InputLockFinite* finite = pool ? pool->Spawn<InputLockFinite>() : nullptr;
    if (finite) {
      PoolHandle<IInputLock> handle(static_cast<IInputLock*>(finite));
      Engine::Ref<UIInputLockManager> self(this);
      finite->SetData(
          duration,
          [self, key, handle, onEnd = std::move(onEndCallback)] {
            // The timer is running this very callback: a cancel from inside
            // onEnd must not stop it (and with it this callback) through the record.
            if (auto* record = dynamic_cast<InputLockFinite*>(handle.Get())) record->ClearTimer();
            // The key is still held while onEnd runs, so a StartLock with the same key inside it
            // is ignored unless the key is cancelled first.
            if (onEnd) onEnd();
            if (UIInputLockManager* m = self.Get()) m->_EndFinite(key, handle);
          },
          std::move(onUpdateCallback));
    }
    record = finite;
  } else {
    BasePool* pool = _basePoolInfiniteLock.Get();
    record = pool ? pool->Spawn<InputLockInfinite>() : nullptr;
  }
  if (!record) {
    Engine::Log::Error("ui: no input lock record for \"" + key + "\"; the pools are gone");
    // The panel was shown before the spawn failed; this hides it again unless other locks are
    // held.
    _UpdateLockImage();
    return;
  }
  record->Key = key;
  _lockInfoDictionary.emplace(key, PoolHandle<IInputLock>(record));
}

void UIInputLockManager::_EndFinite(const std::string& key, PoolHandle<IInputLock> record) {
  IInputLock* lock = record.Get();
  if (auto* finite = dynamic_cast<InputLockFinite*>(lock)) finite->ClearTimer();
  // An end callback that restarted the key holds a new record: that one stays.
  auto it = _lockInfoDictionary.find(key);
  if (it != _lockInfoDictionary.end() && it->second == record) _lockInfoDictionary.erase(it);
  // The record may already be gone if the end callback cancelled the lock, so it is returned only
  // if the handle still resolves.
  if (lock) _Despawn(lock);
  _UpdateLockImage();
}

void UIInputLockManager::_CancelLock(const std::string& key) {
  auto it = _lockInfoDictionary.find(key);
  if (it == _lockInfoDictionary.end()) return;
  IInputLock* record = it->second.Get();
  // The entry goes before the record is despawned, so the dictionary never points at a record
  // already returned to its pool.
  _lockInfoDictionary.erase(it);
  if (record) _Despawn(record);
  _UpdateLockImage();
}

void UIInputLockManager::_Despawn(IInputLock* record) {
  // The record's object ID picks the pool it came from; anything not finite goes to the infinite
  // one.
  Engine::Ref<BasePool> pool =
      record->GetObjectID() == InputLockFinite::objectID ? _basePoolFiniteLock : _basePoolInfiniteLock;
  if (BasePool* p = pool.Get()) p->Despawn(record);
}

void UIInputLockManager::_UpdateLockImage() {
  if (_lockInfoDictionary.empty()) Utils::SetObjectActive(inputLockPanel, false);
}

}  // namespace Drovane
