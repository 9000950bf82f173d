#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/AttackAnimationTable.h"
#include "data/BattleFxTable.h"
#include "data/BuildingTables.h"
#include "data/ConfigTables.h"
#include "data/EquipmentTable.h"
#include "data/HeroTable.h"
#include "data/ItemTable.h"
#include "data/MonsterTable.h"
#include "data/MountTable.h"
#include "data/OtherTables.h"
#include "data/PassTable.h"
#include "data/QuestTable.h"
#include "data/RiderTable.h"
#include "data/SearchTables.h"
#include "data/ShopTable.h"
#include "data/SkillTable.h"
#include "data/StageMapTable.h"
#include "data/StageTable.h"
#include "data/TotalWarTables.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"

namespace VantrelPuzzle::Data {

// The tables of the root, in declaration order.
struct DataTableSet {
  std::shared_ptr<ItemTable> itemTable;
  std::shared_ptr<RewardInfoTable> rewardInfoTable;
  std::shared_ptr<RewardPackageInfoTable> rewardPackageInfoTable;
  std::shared_ptr<StageTable> stage;
  std::shared_ptr<StageMapTable> stageMap;
  std::shared_ptr<AreaRewardTable> stageStarRewardTable;
  std::shared_ptr<MonsterTable> monster;
  std::shared_ptr<MonsterAttackPatternTable> monsterPatternTable;
  std::shared_ptr<MonsterSkillTable> monsterSkillTable;
  std::shared_ptr<MonsterStatSearchLevelRevisionTable> monsterSearchLevelRevisionTable;
  std::shared_ptr<AttackAnimationTable> attackAnimatinon;
  std::shared_ptr<BattleFxTable> battleFx;
  std::shared_ptr<SkillTable> skillTable;
  std::shared_ptr<SkillLevelTable> skillLevelTable;
  std::shared_ptr<TypeTable> typeTable;
  std::shared_ptr<RiderTable> riderTable;
  std::shared_ptr<RiderGradeTable> riderGradeTable;
  std::shared_ptr<RiderLevelTable> riderLevelTable;
  std::shared_ptr<MountTable> mountTable;
  std::shared_ptr<MountLevelGroupTable> mountLevelGroupTable;
  std::shared_ptr<MountTameTable> mountTameTable;
  std::shared_ptr<MountBabyTable> mountBabyTable;
  std::shared_ptr<SearchConfigTable> searchConfigTable;
  std::shared_ptr<SearchMapTable> searchMapTable;
  std::shared_ptr<SearchGroupTable> searchGroupTable;
  std::shared_ptr<SearchLevelTable> searchLevelTable;
  std::shared_ptr<SearchCaptureMissionTable> searchCaptureMissionTable;
  std::shared_ptr<BuildingConfigTable> buildingConfigTable;
  std::shared_ptr<BuildingLevelTable> buildingLevelTable;
  std::shared_ptr<BuildingLevelEffectTable> buildingLevelEffectTable;
  std::shared_ptr<RanchBuildingTable> ranchBuildingTable;
  std::shared_ptr<BuildingAssignLimitTable> buildingAssignLimitTable;
  std::shared_ptr<BuildingAssignEffectTable> buildingAssignEffectTable;
  std::shared_ptr<BuildingTimeReduceTable> buildingTimeReduceTable;
  std::shared_ptr<BuildingProduceTable> buildingProduceTable;
  std::shared_ptr<BuildingBankTable> buildingBankTable;
  std::shared_ptr<BuildingDailyRouletteTable> buildingDailyRouletteTable;
  std::shared_ptr<BuildingTrickeryTable> buildingTrickeryTable;
  std::shared_ptr<BuildingCraftTable> buildingCraftTable;
  std::shared_ptr<BuildingCraftRecipeTable> buildingCraftRecipeTable;
  std::shared_ptr<BuildingMissionTable> buildingMissionTable;
  std::shared_ptr<BuildingWarehouseTable> buildingWarehouseTable;
  std::shared_ptr<BuildingTownHallTable> buildingTownHallTable;
  std::shared_ptr<TotalWarBattleTable> totalWarBattleTable;
  std::shared_ptr<TotalWarConfigTable> totalWarConfigTable;
  std::shared_ptr<TotalWarRankingRewardTable> totalWarRankingRewardTable;
  std::shared_ptr<TotalWarScoreRewardTable> totalWarScoreRewardTable;
  std::shared_ptr<TotalWarSeasonTable> totalWarSeasonTable;
  std::shared_ptr<CommonConfigTable> commonConfigTable;
  std::shared_ptr<AchievementTable> achievementTable;
  std::shared_ptr<MainQuestTable> mainQuestTable;
  std::shared_ptr<QuestCompleteRewardTable> questCompleteRewardTable;
  std::shared_ptr<QuestTable> questTable;
  std::shared_ptr<MailTable> mailTable;
  std::shared_ptr<ContentsUnlockTable> contentsUnlockTable;
  std::shared_ptr<ShopTable> shopTable;
  std::shared_ptr<ShopGachaTable> shopGachaTable;
  std::shared_ptr<PushNotificationTable> pushNotificationTable;
  std::shared_ptr<AdTable> adTable;
  std::shared_ptr<ProloguePuzzleTable> prologuePuzzleTable;
  std::shared_ptr<EventAttendanceTable> eventAttendanceTable;
  std::shared_ptr<EventAttendanceScheduleTable> eventAttendanceScheduleTable;
  std::shared_ptr<BattleConfigTable> battleConfigTable;
  std::shared_ptr<ShopPopUpStoreTable> popUpStoreTable;
  std::shared_ptr<ShopPopUpStoreRestrictTable> popUpStoreRestrictTable;
  std::shared_ptr<HeroTable> heroTable;
  std::shared_ptr<HeroLevelTable> heroLevelTable;
  std::shared_ptr<HeroStatTable> heroStatTable;
  std::shared_ptr<EquipmentTable> equipmentTable;
  std::shared_ptr<EquipmentSetTable> equipmentSetTable;
  std::shared_ptr<EquipmentLevelTable> equipmentLevelTable;
  std::shared_ptr<EquipCostumeTable> costumeTable;
  std::shared_ptr<GrowthCollectionLevelTable> growthCollecionLevelTable;
  std::shared_ptr<PassTable> seasonPassTable;
  std::shared_ptr<PassLevelTable> seasonPassLevelTable;

  // One field: its table class and the one member its file holds.
  struct TableEntry {
    std::string_view field;
    std::string_view tableClass;
    std::string_view member;
    void (*load)(DataTableSet& set, const nlohmann::json& json, std::string_view file);
  };
  static std::span<const TableEntry> Tables();

  // The text of a catalog address and the file name that messages use.
  struct TableText {
    std::string fileName;
    std::string text;
  };
  // Throws TableLoadError naming the address when it has no text.
  using TextReader = std::function<TableText(const std::string& address)>;

  // Fills every field from the saved data (field -> catalog address): each
  // table in declaration order, then the load-time checks. Throws
  // TableLoadError whose message starts with the failing file's name.
  void LoadTables(std::string_view rootText, std::string_view rootFile, const TextReader& readTable);
  // Directly indexed config keys present, hero levels and stages present.
  void ValidateTables(const std::function<std::string(std::string_view field)>& fileOf) const;
  // The catalog address of each field, from the saved data.
  static std::vector<std::pair<std::string, std::string>> ReadRootData(std::string_view rootText,
                                                                       std::string_view rootFile);
};

// The root of the design tables, reached as DataTable::Instance()-><field>.
// Building the root reads and checks every table, so a root that exists holds
// complete tables. Catalog address "DataTable" is a template of kind
// "DataTable" whose params name the saved data file (tables/DataTable.json).
class DataTable : public Engine::Component, public DataTableSet {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Data, DataTable)
  ENGINE_COMPONENT(DataTable)

  static constexpr std::string_view Address = "DataTable";

  // The live root, or null before it is created and after it is destroyed.
  static DataTable* Instance() { return _instance.Get(); }

  // Instantiates the root through the catalog; the tables' texts are loaded
  // through the asset system first, so any failing address (or a bad file)
  // fails the task with a message naming the file, and Instance stays as it was.
  static Engine::Task<DataTable*> LoadInstanceAsync(std::string address = std::string(Address));
  // Registers the template kind "DataTable" (done once automatically).
  static void RegisterTemplateKind();

  // Reads a text entry of the catalog now (path kept inside the assets folder).
  static TableText ReadCatalogText(const std::string& address);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Engine::Ref<DataTable> _instance;
};

}  // namespace VantrelPuzzle::Data
