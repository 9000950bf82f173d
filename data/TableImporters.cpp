/*
 * Keeps the fixed register that links each table class to its sheet name and row type, for lookup
 * by class name. Each TABLE line goes through Entry, which checks the pairing at compile time and
 * builds the record from the types and their spelled names. All holds the finished array, and Find
 * searches what All returns, so one new TABLE line serves both.
 */
#include "data/TableImporters.h"

#include <type_traits>

#include "data/DataTable.h"

namespace VantrelPuzzle::Data {

namespace {

// A table whose rows are a list must name that list's element as its row type;
// the map tables name the sheet row their map is filled from.
template <class Table, class Row>
constexpr bool RowTypeFits() {
  // The first member name that exists decides, so the order of the branches matters for a table
  // that has more than one of them. A table with none of the four names is only checked for Row
  // being a class, so there the right row type is up to whoever writes the entry.
  if constexpr (requires { Table::datas; })
    return std::is_same_v<typename decltype(Table::datas)::value_type, Row>;
  else if constexpr (requires { Table::data; })
    return std::is_same_v<typename decltype(Table::data)::value_type, Row>;
  else if constexpr (requires { Table::mainQuestDatas; })
    return std::is_same_v<typename decltype(Table::mainQuestDatas)::value_type, Row>;
  else if constexpr (requires { Table::chapters; })
    return std::is_same_v<typename decltype(Table::chapters)::value_type, Row>;
  else
    return std::is_class_v<Row>;
}

// The types serve the compile-time check and ExcelName; the two texts supply the class names,
// since a template can't spell out its own arguments.
template <class Table, class Row>
Drovane::ExcelImporterAssetInfo Entry(const char* table, const char* row) {
  // A mismatched pair stops the build here, before a wrong row name can reach the register.
  static_assert(RowTypeFits<Table, Row>(), "the table names another row type");
  return {std::string("VantrelPuzzle::Data::") + table,
          Drovane::ExcelImporterAssetAttribute(std::string(Table::ExcelName),
                                               std::string("VantrelPuzzle::Data::") + row, false)};
}

// Writes each name once and uses it both as type and as text, so the two can't drift apart. Pass
// bare class names: the text is taken exactly as written and Entry puts the namespace in front.
#define TABLE(Table, Row) Entry<Table, Row>(#Table, #Row)

}  // namespace

// The span points into a function-local static, so it stays valid after the return. The array is
// built once, on the first call, and that initialisation is thread-safe.
std::span<const Drovane::ExcelImporterAssetInfo> TableImporters::All() {
  static const Drovane::ExcelImporterAssetInfo all[] = {
      TABLE(AttackAnimationTable, AttackAnimationData),
      TABLE(BattleFxTable, BattleFxData),
      TABLE(RanchBuildingTable, RanchBuildingTableData),
      TABLE(BuildingConfigTable, BuildingConfigData),
      TABLE(BuildingBankTable, BuildingBankData),
      TABLE(BuildingCraftRecipeTable, BuildingCraftRecipeData),
      TABLE(BuildingCraftTable, BuildingCraftData),
      TABLE(BuildingDailyRouletteTable, BuildingDailyRouletteData),
      TABLE(BuildingTrickeryTable, BuildingTrickeryTableData),
      TABLE(BuildingProduceTable, BuildingProduceTableData),
      TABLE(BuildingTimeReduceTable, BuildingTimeReduceTableData),
      TABLE(BuildingTownHallTable, BuildingTownHallTableData),
      TABLE(BuildingLevelTable, BuildingLevelData),
      TABLE(BuildingLevelEffectTable, BuildingLevelEffectData),
      TABLE(BuildingAssignEffectTable, BuildingAssignEffectData),
      TABLE(BuildingAssignLimitTable, BuildingAssignLimitData),
      TABLE(BuildingMissionTable, BuildingMissionData),
      TABLE(BuildingWarehouseTable, BuildingWarehouseTableData),
      TABLE(BattleConfigTable, BattleConfigData),
      TABLE(CommonConfigTable, CommonConfigData),
      TABLE(SearchConfigTable, SearchConfigData),
      TABLE(TotalWarConfigTable, TotalWarConfigData),
      TABLE(TypeTable, TypeTableData),
      TABLE(EquipmentTable, EquipmentTableData),
      TABLE(EquipmentLevelTable, EquipmentLevelTableData),
      TABLE(EquipmentSetTable, EquipmentSetTableData),
      TABLE(EquipCostumeTable, EquipCostumeTableData),
      TABLE(HeroTable, HeroTableData),
      TABLE(HeroLevelTable, HeroLevelTableData),
      TABLE(HeroStatTable, HeroStatTableData),
      TABLE(ItemTable, ItemTableData),
      TABLE(RewardInfoTable, RewardInfoTableData),
      TABLE(RewardPackageInfoTable, RewardPackageInfoData),
      TABLE(MonsterTable, MonsterData),
      TABLE(MonsterAttackPatternTable, MonsterAttackPatternData),
      TABLE(MonsterSkillTable, MonsterSkillData),
      TABLE(MonsterStatSearchLevelRevisionTable, MonsterStatSearchLevelRevisionData),
      TABLE(MountTable, MountTableData),
      TABLE(MountBabyTable, MountBabyTableData),
      TABLE(MountTameTable, MountTameData),
      TABLE(MountLevelGroupTable, MountLevelGroupTableData),
      TABLE(MountGradeTable, MountGradeData),
      TABLE(MountLevelTable, MountLevelData),
      TABLE(MountMainOptionTable, MountMainOptionTableData),
      TABLE(AdTable, AdTableData),
      TABLE(EventAttendanceScheduleTable, EventAttendanceScheduleData),
      TABLE(EventAttendanceTable, EventAttendanceTableData),
      TABLE(GrowthCollectionLevelTable, GrowthCollectionLevelTableData),
      TABLE(MailTable, MailTableData),
      TABLE(PushNotificationTable, PushNotificationData),
      TABLE(ProloguePuzzleTable, ProloguePuzzleTableData),
      TABLE(PassTable, PassTableData),
      TABLE(PassLevelTable, PassLevelTableData),
      TABLE(QuestTable, QuestTableData),
      TABLE(AchievementTable, AchievementTableData),
      TABLE(MainQuestTable, MainQuestTableData),
      TABLE(QuestCompleteRewardTable, QuestCompleteRewardTableData),
      TABLE(RiderTable, RiderTableData),
      TABLE(RiderGradeTable, RiderGradeData),
      TABLE(RiderLevelTable, RiderLevelData),
      TABLE(SearchMapTable, SearchMapData),
      TABLE(SearchLevelTable, SearchLevelData),
      TABLE(SearchGroupTable, SearchGroupData),
      TABLE(SearchCaptureMissionTable, SearchCaptureMissionTableData),
      TABLE(ShopTable, ShopData),
      TABLE(ShopGachaTable, ShopGachaData),
      TABLE(ShopPopUpStoreTable, ShopPopUpStoreData),
      TABLE(ShopPopUpStoreRestrictTable, ShopPopUpStoreRestrictData),
      TABLE(SkillTable, SkillTableData),
      TABLE(SkillLevelTable, SkillLevelTableData),
      TABLE(StageMapTable, StageMapData),
      TABLE(ChapterTable, ChapterData),
      TABLE(AreaRewardTable, StageStarRewardData),
      TABLE(StageTable, StageData),
      TABLE(ContentsUnlockTable, ContentsUnlockData),
      TABLE(TotalWarSeasonTable, TotalWarSeasonData),
      TABLE(TotalWarBattleTable, TotalWarBattleData),
      TABLE(TotalWarScoreRewardTable, TotalWarScoreRewardData),
      TABLE(TotalWarRankingRewardTable, TotalWarRankingRewardData),
  };
  return all;
}

#undef TABLE

// Takes the bare, case-sensitive class name, such as "ItemTable"; a name with its namespace finds
// nothing. The result points into the static array, so the caller must not delete it.
const Drovane::ExcelImporterAssetInfo* TableImporters::Find(std::string_view tableClass) {
  for (const Drovane::ExcelImporterAssetInfo& info : All()) {
    std::string_view name = info.AssetType;
    // Compares only what follows the last colon: in "VantrelPuzzle::Data::ItemTable" that colon is
    // at 20, so the name starts at 21. Without a colon, npos + 1 wraps to 0 and the whole text is
    // compared.
    if (name.substr(name.rfind(':') + 1) == tableClass) return &info;
  }
  // An unknown class is no error here, so callers have to test for null.
  return nullptr;
}

}  // namespace VantrelPuzzle::Data
