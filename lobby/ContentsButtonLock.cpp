/*
 * Switches a button between its locked and unlocked objects and keeps it registered with
 * ContentsUnlockManager while it waits for the unlock. Enabling checks the state and registers
 * only a locked button; the manager's OnUnlock or a disable ends the registration. _registered
 * records whether there is one to remove.
 */
#include "lobby/ContentsButtonLock.h"

#include "data/DataTable.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "lobby/ContentsUnlockManager.h"

namespace VantrelPuzzle::Lobby {

void ContentsButtonLock::OnEnable() {
  _CheckUnlock();
  if (_isLocked) {
    ContentsUnlockManager::RegistContents(contentsType, this);
    _registered = true;
  }
}

void ContentsButtonLock::OnDisable() {
  if (_registered) {
    ContentsUnlockManager::UnRegistContents(contentsType, this);
    _registered = false;
  }
}

// Covers destruction while still registered, so the manager keeps no pointer to a dead button;
// after an earlier OnDisable the flag is false and this does nothing.
void ContentsButtonLock::OnDestroy() { OnDisable(); }

void ContentsButtonLock::_CheckUnlock() {
  if (ContentsUnlockManager::IsUnlock(contentsType))
    _SetUnlock();
  else
    _SetLock();
}

void ContentsButtonLock::_SetLock() {
  _isLocked = true;
  _UpdateObjects();
}

void ContentsButtonLock::_SetUnlock() {
  _isLocked = false;
  _UpdateObjects();
}

void ContentsButtonLock::_UpdateObjects() {
  Drovane::Utils::SetObjectActive(contentsUnlock, !_isLocked);
  Drovane::Utils::SetObjectActive(contentsLock, _isLocked);
}

void ContentsButtonLock::OnUnlock() {
  // The manager drops its list after telling every button.
  _registered = false;
  // Comes after the flag is cleared: if switching the objects disables this button, OnDisable then
  // won't unregister while the manager is still going through its list.
  _SetUnlock();
}

void ContentsButtonLock::OnClickLockButton() {
  if (ContentsUnlockManager::IsUnlock(contentsType)) {
    // Catches a button whose look is out of date. The registration stays until OnUnlock or
    // OnDisable.
    _SetUnlock();
    return;
  }
  ContentsUnlockManager::ShowContentsUnlockInfo(contentsType);
}

void ContentsButtonLock::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(contentsUnlock);
  map.Remap(contentsLock);
}

void ContentsButtonLockWithCondition::_SetLock() {
  // Runs first so the lock objects are switched even when there is no text or row.
  ContentsButtonLock::_SetLock();
  if (!conditionText) return;
  Data::DataTable* root = Data::DataTable::Instance();
  const Data::ContentsUnlockData* row =
      root && root->contentsUnlockTable ? root->contentsUnlockTable->GetData(contentsType) : nullptr;
  if (!row) {
    conditionText->SetText({});
    return;
  }
  try {
    conditionText->SetText(row->GetUnlockDesc());
  } catch (const std::exception& e) {
    Engine::Log::Error("contents unlock: row " + std::to_string(row->id) + " has no description: " + e.what());
    conditionText->SetText({});
  }
}

void ContentsButtonLockWithCondition::RemapReferences(const Engine::CloneMap& map) {
  ContentsButtonLock::RemapReferences(map);
  map.Remap(conditionText);
}

}  // namespace VantrelPuzzle::Lobby
