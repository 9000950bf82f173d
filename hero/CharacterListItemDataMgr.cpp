/*
 * Wraps the caller's mount records in pooled list items and keeps a filtered, sorted view of them
 * for a list to show. Init fills DicMountItems, keyed by uid; SetFilterInfo then rebuilds
 * ViewItems from it, and the sorts, the two material filters and DeleteItem work on that view
 * alone, so they belong after SetFilterInfo. Both containers hold bare pointers to items that the
 * shared pool owns. Dispose, which the destructor also runs, hands the items back and ends the
 * subscription to the mirror's change event.
 */
#include "hero/CharacterListItemDataMgr.h"

#include <algorithm>
#include <deque>
#include <memory>

#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/MountTable.h"
#include "engine/core/Log.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Hero {

namespace {

using PellowBase::CharacterElementType;

// The one pool of mount items of every model: a new item is empty, a released
// one is cleared; at most 10,000 wait in it.
class MountItemPool {
 public:
  static constexpr size_t kInitial = 10;
  static constexpr size_t kMaxKept = 10000;

  // Built on first use and shared by every model in the process. Nothing here locks, so calls must
  // not overlap between threads.
  static MountItemPool& Instance() {
    static MountItemPool pool;
    return pool;
  }
  MountListItemData* Get() {
    if (_free.empty()) return _Make();
    // The item released last goes out first. It needs no reset here, because Release has already
    // cleared it.
    MountListItemData* item = _free.back();
    _free.pop_back();
    return item;
  }
  void Release(MountListItemData* item) {
    if (!item) return;
    // A second entry in the free list would let two later Get calls hand the same item to two
    // owners. The search is linear in the number of waiting items.
    if (std::find(_free.begin(), _free.end(), item) != _free.end()) {
      Engine::Log::Error("hero: a mount list item released twice to its pool; refused");
      return;
    }
    item->Clear();
    if (_free.size() >= kMaxKept) {
      // With the free list full, dropping the owning pointer destroys the item, so the caller's
      // pointer is dead after Release returns.
      std::erase_if(_all, [item](const std::unique_ptr<MountListItemData>& p) { return p.get() == item; });
      return;
    }
    _free.push_back(item);
  }
  // Counts items ever made, the initial ten included; it does not go down when a surplus item is
  // destroyed.
  size_t Created() const { return _created; }
  size_t Free() const { return _free.size(); }

 private:
  MountItemPool() {
    for (size_t i = 0; i < kInitial; ++i) _free.push_back(_Make());
  }
  MountListItemData* _Make() {
    ++_created;
    _all.push_back(std::make_unique<MountListItemData>());
    return _all.back().get();
  }
  // Owns every living item, whether lent out or waiting, while _free only points into it. Erasing
  // an entry moves the owning pointers and not the items, so lent addresses stay valid.
  std::deque<std::unique_ptr<MountListItemData>> _all;
  std::vector<MountListItemData*> _free;
  size_t _created = 0;
};

template <class T>
int Cmp(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Descending order swaps the arguments. For levels 5 and 9 with ascending false, Cmp(9, 5) gives
// 1, so the 9 is placed first.
template <class T>
int CmpIn(T a, T b, bool ascending) {
  return ascending ? Cmp(a, b) : Cmp(b, a);
}

}  // namespace

// ---- items ----

void MountListItemData::Init(PellowBase::MountData& data) {
  // The record is referenced, not copied: it must outlive the item and stay at its address, so the
  // vector given to the model must not reallocate while its items are in use.
  mountData = &data;
  const Data::DataTable* tables = Data::DataTable::Instance();
  mountTableData = tables && tables->mountTable ? tables->mountTable->FindMountData(data.TableId) : nullptr;
  if (!mountTableData) Engine::Log::Errorf("hero: mount {} has no design row; listed without one", data.TableId);
}

void MountListItemData::Clear() {
  CharacterListItemData::Clear();
  mountData = nullptr;
  mountTableData = nullptr;
}

int64_t MountListItemData::uid() const { return mountData ? mountData->Id : 0; }
int32_t MountListItemData::tabelId() const { return mountData ? mountData->TableId : 0; }
int32_t MountListItemData::level() const { return mountData ? mountData->Level : 0; }
// Writes through to the caller's record, so everything else that reads that record sees the new
// value; an empty item ignores the call.
void MountListItemData::setLevel(int32_t value) {
  if (mountData) mountData->Level = value;
}
int32_t MountListItemData::skillLevel() const { return mountData ? mountData->PassiveSkillLevel : 0; }
void MountListItemData::setSkillLevel(int32_t value) {
  if (mountData) mountData->PassiveSkillLevel = value;
}
int32_t MountListItemData::nowGrad() const { return mountData ? mountData->Grade : 0; }
void MountListItemData::setNowGrad(int32_t value) {
  if (mountData) mountData->Grade = value;
}
// A mount without a design row counts as Fire, so it is listed under the Fire filter as well as
// under ALL.
CharacterElementType MountListItemData::elementType() const {
  return mountTableData ? mountTableData->ElementType : CharacterElementType::Fire;
}
PellowBase::RankType MountListItemData::rankType() const {
  return mountData ? mountData->RankType : PellowBase::RankType::None;
}
int32_t MountListItemData::mainOptionTableId() const { return mountData ? mountData->MainOptionTableId : 0; }
int32_t MountListItemData::MainOrder() const { return mountTableData ? mountTableData->MainOrder() : 0; }
int32_t MountListItemData::SubOrder() const { return mountTableData ? mountTableData->SubOrder() : 0; }

VirtualItemData& VirtualItemData::Shared() {
  static VirtualItemData shared;
  return shared;
}

// ---- the model ----

CharacterListItemDataMgr::~CharacterListItemDataMgr() { Dispose(); }

size_t CharacterListItemDataMgr::PoolCreated() { return MountItemPool::Instance().Created(); }
size_t CharacterListItemDataMgr::PoolFree() { return MountItemPool::Instance().Free(); }

void CharacterListItemDataMgr::Init(std::vector<PellowBase::MountData>* mounts, int virtualCount) {
  if (mounts)
    for (PellowBase::MountData& record : *mounts) {
      MountListItemData* item = MountItemPool::Instance().Get();
      item->Init(record);
      // The item must be initialised before this, since its uid comes from the record. On a
      // duplicate uid, emplace leaves the first entry in place, and the spare item returns to the
      // pool after the log line has read its uid.
      if (auto [it, added] = DicMountItems.emplace(item->uid(), item); !added) {
        Engine::Log::Errorf("hero: mount uid {} listed twice; the first kept", item->uid());
        MountItemPool::Instance().Release(item);
      }
    }
  lastVirtualDataCount = std::max(virtualCount, 0);
  // Subscribes once however often Init runs. If there is no mirror yet, the flag stays false and a
  // later Init can still subscribe.
  if (Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance(); mirror && !_subscribed) {
    mirror->CharacterDataChageAction.Add(_changeId, [this] { ChageCharcterDatas(); });
    _subscribed = true;
  }
}

// Rebuilds the view from scratch, which undoes earlier sorting, deletions and material filters. A
// type other than None or Mount leaves the view empty.
void CharacterListItemDataMgr::SetFilterInfo(Network::C_CharacterType characterType, CharacterElementType elementType) {
  ViewItems.clear();
  if (characterType != Network::C_CharacterType::None && characterType != Network::C_CharacterType::Mount) return;
  for (auto& [uid, item] : DicMountItems)
    if (elementType == CharacterElementType::ALL || item->elementType() == elementType) ViewItems.push_back(item);
}

// Negative puts a first. Equipped mounts lead whatever the sort direction, because isAscending is
// not consulted; two equipped or two unequipped mounts tie and fall through to the next key.
int CharacterListItemDataMgr::CompareEquip(const CharacterListItemData& a, const CharacterListItemData& b) const {
  const bool ea = IsEquipedCharacter(a), eb = IsEquipedCharacter(b);
  if (ea == eb) return 0;
  return ea ? -1 : 1;
}

int CharacterListItemDataMgr::SortLevel(const CharacterListItemData& a, const CharacterListItemData& b) const {
  if (int c = CompareEquip(a, b)) return c;
  if (int c = CmpIn(a.level(), b.level(), isAscending)) return c;
  if (int c = CmpIn(static_cast<int>(a.elementType()), static_cast<int>(b.elementType()), isAscending)) return c;
  if (int c = CmpIn(a.nowGrad(), b.nowGrad(), isAscending)) return c;
  if (int c = CmpIn(a.MainOrder(), b.MainOrder(), isAscending)) return c;
  return CmpIn(a.SubOrder(), b.SubOrder(), isAscending);
}

int CharacterListItemDataMgr::SortGrade(const CharacterListItemData& a, const CharacterListItemData& b) const {
  if (int c = CompareEquip(a, b)) return c;
  if (int c = CmpIn(a.nowGrad(), b.nowGrad(), isAscending)) return c;
  if (int c = CmpIn(a.level(), b.level(), isAscending)) return c;
  if (int c = CmpIn(static_cast<int>(a.elementType()), static_cast<int>(b.elementType()), isAscending)) return c;
  if (int c = CmpIn(a.MainOrder(), b.MainOrder(), isAscending)) return c;
  return CmpIn(a.SubOrder(), b.SubOrder(), isAscending);
}

// Runs from low to high on every key regardless of isAscending, so low-grade, low-level mounts
// come right after the equipped ones.
int CharacterListItemDataMgr::SortSale(const CharacterListItemData& a, const CharacterListItemData& b) const {
  if (int c = CompareEquip(a, b)) return c;
  if (int c = Cmp(a.nowGrad(), b.nowGrad())) return c;
  if (int c = Cmp(a.level(), b.level())) return c;
  if (int c = Cmp(static_cast<int>(a.elementType()), static_cast<int>(b.elementType()))) return c;
  return Cmp(a.tabelId(), b.tabelId());
}

// Level wins when both flags are set. With neither, the order stays as it is, but the direction is
// still stored. Items equal on every key may land in either order, since std::sort is not stable.
void CharacterListItemDataMgr::SortViewItems(bool isLevel, bool isGrade, bool ascending) {
  isAscending = ascending;
  if (isLevel)
    std::sort(ViewItems.begin(), ViewItems.end(),
              [this](const CharacterListItemData* a, const CharacterListItemData* b) { return SortLevel(*a, *b) < 0; });
  else if (isGrade)
    std::sort(ViewItems.begin(), ViewItems.end(),
              [this](const CharacterListItemData* a, const CharacterListItemData* b) { return SortGrade(*a, *b) < 0; });
}

void CharacterListItemDataMgr::SortSaleItems() {
  std::sort(ViewItems.begin(), ViewItems.end(),
            [this](const CharacterListItemData* a, const CharacterListItemData* b) { return SortSale(*a, *b) < 0; });
}

// Narrows the current view to possible materials: the target's own grade, without the target
// itself or any locked mount. Without a mirror nothing counts as locked.
void CharacterListItemDataMgr::SetUpgradeFilter(const CharacterListItemData& target) {
  const Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
  const std::set<int64_t> locked = mirror ? mirror->GetLockedCharacterIds() : std::set<int64_t>{};
  std::erase_if(ViewItems, [&](const CharacterListItemData* item) {
    return item == &target || item->nowGrad() != target.nowGrad() || locked.count(item->uid()) != 0;
  });
}

// Works like SetUpgradeFilter, but a material must share the target's table id instead of its
// grade.
void CharacterListItemDataMgr::SetSkillUpFilter(const CharacterListItemData& target) {
  const Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
  const std::set<int64_t> locked = mirror ? mirror->GetLockedCharacterIds() : std::set<int64_t>{};
  std::erase_if(ViewItems, [&](const CharacterListItemData* item) {
    return item == &target || item->tabelId() != target.tabelId() || locked.count(item->uid()) != 0;
  });
}

void CharacterListItemDataMgr::DeleteItem(int64_t uid) {
  std::erase_if(ViewItems, [uid](const CharacterListItemData* item) { return item->uid() == uid; });
}

// Positions past the real items but below ViewItemCount() share one placeholder. With 3 items and
// a count of 5, indices 0 to 2 give mounts, 3 and 4 the placeholder, and 5 null.
CharacterListItemData* CharacterListItemDataMgr::GetViewItem(int index) const {
  if (index < 0) return nullptr;
  if (index < static_cast<int>(ViewItems.size())) return ViewItems[static_cast<size_t>(index)];
  if (index < ViewItemCount()) return &VirtualItemData::Shared();
  return nullptr;
}

int CharacterListItemDataMgr::GetViewItemIndex(const CharacterListItemData* item) const {
  auto it = std::find(ViewItems.begin(), ViewItems.end(), item);
  return it == ViewItems.end() ? -1 : static_cast<int>(it - ViewItems.begin());
}

MountListItemData* CharacterListItemDataMgr::GetItemDataById(int64_t uid) const {
  auto it = DicMountItems.find(uid);
  return it == DicMountItems.end() ? nullptr : it->second;
}

// The deck is matched by uid, not table id, so a second mount of the same design is not marked as
// equipped.
bool CharacterListItemDataMgr::IsEquipedCharacter(const CharacterListItemData& item) const {
  if (!selectedDeckInfos || selectedDeckInfos->empty()) return false;
  if (dynamic_cast<const VirtualItemData*>(&item) || item.CharacterType() != Network::C_CharacterType::Mount)
    return false;
  const int64_t uid = item.uid();
  return std::any_of(selectedDeckInfos->begin(), selectedDeckInfos->end(),
                     [uid](const PellowBase::DeckInfo& slot) { return slot.MountId == uid; });
}

// The mounts whose design id the mirror's collection no longer holds leave the shown list.
void CharacterListItemDataMgr::ChageCharcterDatas() {
  const Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance();
  if (!mirror || !mirror->MountDataDictionary) return;
  // Only the view shrinks: the items stay in DicMountItems, where GetItemDataById still finds them
  // until Dispose. The check goes by table id, so all mounts of a missing design leave together.
  std::vector<int64_t> gone;
  for (auto& [uid, item] : DicMountItems)
    if (!mirror->MountDataDictionary->count(item->tabelId())) gone.push_back(uid);
  for (int64_t uid : gone) DeleteItem(uid);
}

void CharacterListItemDataMgr::Dispose() {
  // Both containers are emptied right after this, because a released item may be lent to another
  // model or destroyed. A second Dispose finds the map empty and releases nothing twice.
  for (auto& [uid, item] : DicMountItems) MountItemPool::Instance().Release(item);
  DicMountItems.clear();
  ViewItems.clear();
  // The caller's deck list is its own: only the view of it goes.
  selectedDeckInfos = nullptr;
  // The callback captures this, so it has to be removed before the model is destroyed.
  if (_subscribed)
    if (Network::ServerDataContainer* mirror = Network::ServerDataContainer::TryInstance())
      mirror->CharacterDataChageAction.Remove(_changeId);
  _subscribed = false;
}

}  // namespace VantrelPuzzle::Hero
