#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "data/BuildingTables.h"

namespace VantrelPuzzle::Network {

// One ranch building: the server's record joined with its design rows. Made
// for every ranch table row before the server says anything about it.
class BuildingDataContainer : public PellowBase::BuildingData {
 public:
  enum class BuildingLevelUpState : int32_t { None = 0, Idle = 1, LevelUpProgress = 2, CanFinishLevelUp = 3 };
  enum class BuildingHarvestState : int32_t { None = 0, IsHarvesting = 1, CanFinishHarvest = 2 };
  static constexpr int32_t kAssignSlotCount = 5;

  explicit BuildingDataContainer(int32_t buildingId);
  BuildingDataContainer(const BuildingDataContainer&) = delete;
  BuildingDataContainer& operator=(const BuildingDataContainer&) = delete;

  bool BuildingCreated = false;
  // Rows of the table root; null / empty when the root or the row is missing.
  const Data::RanchBuildingTableData* BuildingTableData = nullptr;
  std::vector<const Data::BuildingLevelData*> LevelDataTables;
  int32_t MaxTableLevel = 0;
  int32_t MaxExposeCount = 0;
  bool HasProduceData = false;
  std::vector<PellowBase::AssignData> AssignCharacterDatas;
  std::vector<int64_t> ExposeCharacterIds;

  // The id the container was made for (TableId stays 0 until the first server record).
  int32_t BuildingId() const { return _buildingId; }
  void PrepareTableData(int32_t buildingId);
  void OverwriteServerData(const PellowBase::BuildingData& serverData);

  BuildingLevelUpState GetBuildingLevelUpState() const;
  BuildingHarvestState GetBuildingHarvestState() const { return BuildingHarvestState::None; }
  bool CanLevelUp() const { return _CanLevelUp(); }
  // Null for a level outside the rows.
  const Data::BuildingLevelData* CurrentLevelData() const { return GetLevelData(Level); }
  const Data::BuildingLevelData* NextLevelData() const { return GetLevelData(Level + 1); }
  const Data::BuildingLevelData* GetLevelData(int32_t level) const;
  bool IsEnoughLevelUpRequireAssets() const;
  std::string LocalizedName() const;
  std::string NameKey() const;

  // Whole array: fewer than five records empties every slot without an event.
  void SetBuildingAssignData(const std::vector<std::optional<PellowBase::AssignData>>* buildingAssignDatas);
  // One slot (1 to 5); null empties it. Another index is logged and ignored.
  void SetBuildingAssignData(int32_t index1to5, const PellowBase::AssignData* assigneeData);
  int32_t GetAssignAmount() const;
  bool _IsAssignedCharacter(int64_t assignCharacterId) const;

  void SetBuildingMarkCharacterData(const PellowBase::BuildingMarkCharacterData* buildingMarkCharacterData);
  bool IsExposingCharacter(int64_t targetId) const;
  void AddAndSaveExposeCharacter(int64_t characterId);
  void RemoveAndSaveExposeCharacter(int64_t characterId);
  void _CheckExposeCharacterValidate();
  // `before` is the list as it stood before the local change; a refused save restores it.
  void _SaveExposeCharacterToServer(std::vector<int64_t> before);

 private:
  bool _CanLevelUp() const { return Level < MaxTableLevel; }
  static std::vector<PellowBase::AssignData> _EmptySlots();

  int32_t _buildingId = 0;
};

// Building id -> container, kept in ranch table order (the order the
// first-match look-ups walk). Containers never move once added.
class BuildingContainerMap {
 public:
  using List = std::vector<std::unique_ptr<BuildingDataContainer>>;

  BuildingDataContainer* Find(int32_t buildingId);
  const BuildingDataContainer* Find(int32_t buildingId) const;
  bool Contains(int32_t buildingId) const { return Find(buildingId) != nullptr; }
  // False (nothing added) for an id already held.
  bool Add(std::unique_ptr<BuildingDataContainer> container);
  size_t size() const { return _list.size(); }
  bool empty() const { return _list.empty(); }
  List::const_iterator begin() const { return _list.begin(); }
  List::const_iterator end() const { return _list.end(); }

 private:
  List _list;
};

}  // namespace VantrelPuzzle::Network
