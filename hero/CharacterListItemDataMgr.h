#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "PellowEnums.h"
#include "gameui/common/CharacterListItemData.h"
#include "network/state/MirrorCallbacks.h"

namespace PellowBase {
struct DeckInfo;
}

namespace VantrelPuzzle::Hero {

// The list model of a pick-one grid of owned mounts: the items by unique id,
// the visible list for a kind and element, its sorts and material filters,
// and placeholder cells after the real ones.
class CharacterListItemDataMgr {
 public:
  CharacterListItemDataMgr() = default;
  CharacterListItemDataMgr(const CharacterListItemDataMgr&) = delete;
  CharacterListItemDataMgr& operator=(const CharacterListItemDataMgr&) = delete;
  ~CharacterListItemDataMgr();

  std::map<int64_t, MountListItemData*> DicMountItems;
  std::vector<CharacterListItemData*> ViewItems;
  bool isAscending = true;
  int lastVirtualDataCount = 0;
  // The selected deck's slots, a view of the caller's list, or null.
  const std::vector<PellowBase::DeckInfo>* selectedDeckInfos = nullptr;

  // The records stay the caller's and must outlive the model (or its Dispose).
  void Init(std::vector<PellowBase::MountData>* mounts, int virtualCount);
  void SetFilterInfo(Network::C_CharacterType characterType, PellowBase::CharacterElementType elementType);
  void SortViewItems(bool isLevel, bool isGrade, bool ascending);
  void SortSaleItems();
  // Kept by reference as a view; Dispose forgets it and leaves the caller's list as it was.
  void SetSelectedDeckInfos(const std::vector<PellowBase::DeckInfo>* deckInfos) { selectedDeckInfos = deckInfos; }
  void SetUpgradeFilter(const CharacterListItemData& target);
  void SetSkillUpFilter(const CharacterListItemData& target);
  void DeleteItem(int64_t uid);
  CharacterListItemData* GetViewItem(int index) const;
  int GetViewItemIndex(const CharacterListItemData* item) const;
  MountListItemData* GetItemDataById(int64_t uid) const;
  int ViewItemCount() const { return static_cast<int>(ViewItems.size()) + lastVirtualDataCount; }
  int ViewCharaterItemCount() const { return static_cast<int>(ViewItems.size()); }
  int MountItemCount() const { return static_cast<int>(DicMountItems.size()); }
  bool IsEquipedCharacter(const CharacterListItemData& item) const;
  void Dispose();

  // Items made by the shared pool so far, and those waiting in it.
  static size_t PoolCreated();
  static size_t PoolFree();

 private:
  int CompareEquip(const CharacterListItemData& a, const CharacterListItemData& b) const;
  int SortLevel(const CharacterListItemData& a, const CharacterListItemData& b) const;
  int SortGrade(const CharacterListItemData& a, const CharacterListItemData& b) const;
  int SortSale(const CharacterListItemData& a, const CharacterListItemData& b) const;
  void ChageCharcterDatas();

  Network::CallbackId _changeId = Network::CallbackId::Make();
  bool _subscribed = false;
};

}  // namespace VantrelPuzzle::Hero
