/*
 * Keeps track of which contents are still locked and opens them when their conditions come to
 * hold. PrepareLockedContents fills two shared containers from the table: the set that IsUnlock
 * reads and a map holding the row behind each locked type. Locked buttons wait in a third
 * container through RegistContents. UpdateUnlockCondition then re-tests the rows that list a
 * changed condition, removes those that hold from every container, calls the waiting buttons and
 * queues the banner. All state is static and shared by all callers, and no lock guards it.
 */
#include "lobby/ContentsUnlockManager.h"

#include <algorithm>

#include "data/DataTable.h"
#include "engine/core/Log.h"
#include "gameui/common/UIMessageBox.h"
#include "lobby/UIContentsUnlock.h"

namespace VantrelPuzzle::Lobby {

namespace {

// Null when either the root or its unlock table is missing, so callers need a single check.
const Data::ContentsUnlockTable* Table() {
  Data::DataTable* root = Data::DataTable::Instance();
  return root ? root->contentsUnlockTable.get() : nullptr;
}

std::string TypeText(Data::ContentsType t) { return std::to_string(static_cast<int>(t)); }

}  // namespace

// A function-local static is built on first use, so callers do not depend on the order in which
// source files initialise their globals.
std::map<Data::ContentsType, ContentsUnlockManager::LockedEntry>& ContentsUnlockManager::_lockedContents() {
  static std::map<Data::ContentsType, LockedEntry> locked;
  return locked;
}

std::map<Data::ContentsType, std::vector<IContent*>>& ContentsUnlockManager::_registedContents() {
  static std::map<Data::ContentsType, std::vector<IContent*>> registered;
  return registered;
}

std::vector<std::vector<Data::ContentsType>>& ContentsUnlockManager::_listPool() {
  static std::vector<std::vector<Data::ContentsType>> pool;
  return pool;
}

void ContentsUnlockManager::PrepareLockedContents() {
  // Both containers are emptied before the table is looked up; otherwise a rebuild without a table
  // would keep the old locks.
  LockedContents().clear();
  _lockedContents().clear();
  const Data::ContentsUnlockTable* table = Table();
  if (!table) {
    Engine::Log::Error("contents unlock: no ContentsUnlockTable; every content counts as open");
    return;
  }
  for (size_t i = 0; i < table->data.size(); ++i) {
    const Data::ContentsUnlockData& row = table->data[i];
    if (row.IsUnlock()) continue;
    // try_emplace leaves an existing entry alone, which is how the first row wins. The entry holds
    // a copy of the row, and the index i is kept because the map itself sorts by type, not by
    // table position.
    auto [it, added] = _lockedContents().try_emplace(row.ContentsType, LockedEntry{i, row});
    if (!added) {
      Engine::Log::Error("contents unlock: ContentsUnlockTable rows " + std::to_string(it->second.row.id) + " and " +
                         std::to_string(row.id) + " both lock contents type " + TypeText(row.ContentsType) + "; row " +
                         std::to_string(row.id) + " is ignored");
      continue;
    }
    LockedContents().insert(row.ContentsType);
  }
}

bool ContentsUnlockManager::IsUnlock(Data::ContentsType contentsType) {
  return !LockedContents().contains(contentsType);
}

const Data::ContentsUnlockData* ContentsUnlockManager::LockedRow(Data::ContentsType contentsType) {
  auto it = _lockedContents().find(contentsType);
  return it == _lockedContents().end() ? nullptr : &it->second.row;
}

// Works in three passes: collect the rows that list the condition, test them in table order, then
// open those that hold. Opening waits until the scan is over because it erases map entries that
// the candidate pointers refer to.
void ContentsUnlockManager::UpdateUnlockCondition(Data::UnlockConditionType unlockConditionType) {
  std::vector<std::vector<Data::ContentsType>>& pool = _listPool();
  std::vector<Data::ContentsType> opened;
  // The list is taken out of the pool while in use, so a nested call made from a button's OnUnlock
  // gets a different one.
  if (!pool.empty()) {
    opened = std::move(pool.back());
    pool.pop_back();
  }
  opened.clear();

  std::vector<const LockedEntry*> candidates;
  for (const auto& [type, entry] : _lockedContents()) {
    // Skips a type that was taken out of the public set directly while its row stayed in the map.
    if (!LockedContents().contains(type)) continue;
    const auto& conditions = entry.row.UnlockConditionType_Array;
    if (std::find(conditions.begin(), conditions.end(), unlockConditionType) == conditions.end()) continue;
    candidates.push_back(&entry);
  }
  // The map yields types in enum order. If type 1 comes from row 5 and type 3 from row 2, the sort
  // puts type 3 first.
  std::sort(candidates.begin(), candidates.end(),
            [](const LockedEntry* a, const LockedEntry* b) { return a->tableOrder < b->tableOrder; });
  for (const LockedEntry* entry : candidates)
    if (entry->row.IsUnlock()) opened.push_back(entry->row.ContentsType);

  for (Data::ContentsType type : opened) {
    // Both erasures come before the callbacks, so a button that asks IsUnlock inside OnUnlock
    // already gets true.
    LockedContents().erase(type);
    _lockedContents().erase(type);
    auto reg = _registedContents().find(type);
    if (reg != _registedContents().end()) {
      // The list is moved out and its map entry dropped first, so registering or unregistering
      // from OnUnlock does not change the vector being walked. It also means a button is told once
      // and is no longer registered afterwards.
      std::vector<IContent*> buttons = std::move(reg->second);
      _registedContents().erase(reg);
      for (IContent* button : buttons)
        if (button) button->OnUnlock();
    }
    Engine::Log::Info("contents unlock: contents type " + TypeText(type) + " is open");
    UIContentsUnlock::ShowContentsUnlock(type);
  }
  opened.clear();
  pool.push_back(std::move(opened));
}

void ContentsUnlockManager::RegistContents(Data::ContentsType contentsType, IContent* content) {
  if (!content) return;
  std::vector<IContent*>& list = _registedContents()[contentsType];
  if (std::find(list.begin(), list.end(), content) == list.end()) list.push_back(content);
}

void ContentsUnlockManager::UnRegistContents(Data::ContentsType contentsType, IContent* content) {
  auto it = _registedContents().find(contentsType);
  if (it == _registedContents().end()) return;
  // An emptied list stays in the map; RegisteredCount reports 0 for it just as for a type that was
  // never registered.
  std::erase(it->second, content);
}

size_t ContentsUnlockManager::RegisteredCount(Data::ContentsType contentsType) {
  auto it = _registedContents().find(contentsType);
  return it == _registedContents().end() ? 0 : it->second.size();
}

// Reads the table rather than the locked map, so a type that is already open can still be
// described.
void ContentsUnlockManager::ShowContentsUnlockInfo(Data::ContentsType contentsType) {
  const Data::ContentsUnlockTable* table = Table();
  const Data::ContentsUnlockData* row = table ? table->GetData(contentsType) : nullptr;
  if (!row) {
    Engine::Log::Error("contents unlock: no ContentsUnlockTable row for contents type " + TypeText(contentsType) +
                       "; no unlock description to show");
    return;
  }
  std::string desc;
  try {
    desc = row->GetUnlockDesc();
  } catch (const std::exception& e) {
    Engine::Log::Error("contents unlock: row " + std::to_string(row->id) + " has no description: " + e.what());
    return;
  }
  UIMessageBox::ShowOK(desc);
}

void ContentsUnlockManager::ResetForTests() {
  LockedContents().clear();
  _lockedContents().clear();
  _registedContents().clear();
}

}  // namespace VantrelPuzzle::Lobby
