#pragma once
#include <functional>
#include <vector>

#include "ranch/building/ui/BuildingCharacterSelectorComponent.h"

namespace VantrelPuzzle::Ranch::Building::UI {

// The station's mount grid: the mounts it is given, in at least 25 cells and
// otherwise whole grid lines, each bound cell handed to the caller.
class BuildingStationCharacterSelectorComponent final : public BuildingCharacterSelectorComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingStationCharacterSelectorComponent)
  ENGINE_COMPONENT(BuildingStationCharacterSelectorComponent)

  using OnGetItemCallback = std::function<void(Engine::LoopGridViewItem*, Hero::CharacterListItemData*)>;

  // Cells shown at least, whatever the filter.
  static constexpr int32_t MinimumCellCount = 25;

  // The list is copied: the grid's model points into the copy.
  void Init(Network::C_CharacterType characterType, std::vector<PellowBase::MountData> mounts,
            OnGetItemCallback onGetItem);
  Hero::CharacterListItemData* GetItemData(int64_t uid) const;
  void ChangeFilter(Network::C_CharacterType characterType);
  void UpdateUI();

  // Throws Engine::Error (out of range) for a filter other than None or Mount.
  int32_t GetCurrentListItemCount() override;

 protected:
  std::vector<PellowBase::MountData>* GetMountIds() override { return &_mountIds; }
  void OnGetItem(Engine::LoopGridViewItem* item, int itemIndex, int row, int column,
                 Hero::CharacterListItemData* data) override;

 private:
  std::vector<PellowBase::MountData> _mountIds;
  OnGetItemCallback _onGetItem;
};

// A row of the dispatch condition list; it holds nothing of its own.
class BuildingStationDispatchConditionListItem final : public VantrelBehaviour {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingStationDispatchConditionListItem)
  ENGINE_COMPONENT(BuildingStationDispatchConditionListItem)
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
