#pragma once
#include <cstdint>

#include "data/EnumNames.h"

// The shared-model enumerations the design tables store, by the numbers the
// protocol and the table files use. The packet model's copy replaces this
// header once it exists; the numbers must stay as they are.
namespace PellowBase {

enum class ItemType : int32_t {
  None = 0,
  Gold = 1,
  CashDiamond = 2,
  FreeDiamond = 3,
  Iron = 4,
  Food = 5,
  Crop = 6,
  ExpBook = 7,
  RevivePotion = 9,
  WorldBossTicket = 11,
  Mount = 13,
  Box = 14,
  UnpackBox = 15,
  TimeReduce = 16,
  Cage = 17,
  ExploreTicketChargeItem = 18,
  FireElementStone = 19,
  IceElementStone = 20,
  WindElementStone = 21,
  LightElementStone = 22,
  DarkElementStone = 23,
  ChangeNickNameItem = 24,
  Material = 25,
  GachaTicket = 26,
  Equipment = 27,
  StageTicketChargeItem = 28,
  Costume = 29,
  HeroExp = 30,
  PassEventExp = 31,
  MountBaby = 32,
  MountBabyTicket = 33,
};
VANTREL_ENUM_MEMBERS(ItemType, {0, "None"}, {1, "Gold"}, {2, "CashDiamond"}, {3, "FreeDiamond"}, {4, "Iron"},
                     {5, "Food"}, {6, "Crop"}, {7, "ExpBook"}, {9, "RevivePotion"}, {11, "WorldBossTicket"},
                     {13, "Mount"}, {14, "Box"}, {15, "UnpackBox"}, {16, "TimeReduce"}, {17, "Cage"},
                     {18, "ExploreTicketChargeItem"}, {19, "FireElementStone"}, {20, "IceElementStone"},
                     {21, "WindElementStone"}, {22, "LightElementStone"}, {23, "DarkElementStone"},
                     {24, "ChangeNickNameItem"}, {25, "Material"}, {26, "GachaTicket"}, {27, "Equipment"},
                     {28, "StageTicketChargeItem"}, {29, "Costume"}, {30, "HeroExp"}, {31, "PassEventExp"},
                     {32, "MountBaby"}, {33, "MountBabyTicket"})

enum class EquipmentRarityType : int32_t { None = 0, Normal = 1, Rare = 2, Epic = 3, Legend = 4, All = 5 };
VANTREL_ENUM_MEMBERS(EquipmentRarityType, {0, "None"}, {1, "Normal"}, {2, "Rare"}, {3, "Epic"}, {4, "Legend"},
                     {5, "All"})

enum class EquipmentSlotType : int32_t { None = 0, Hair = 1, Acc = 2, Body = 3, Pants = 4, Shoes = 5, Gloves = 6 };
VANTREL_ENUM_MEMBERS(EquipmentSlotType, {0, "None"}, {1, "Hair"}, {2, "Acc"}, {3, "Body"}, {4, "Pants"}, {5, "Shoes"},
                     {6, "Gloves"})

enum class StatType : int32_t {
  None = 0,
  Attack = 1,
  AttackPercent = 2,
  Defense = 3,
  DefensePercent = 4,
  Hp = 5,
  HpPercent = 6,
  CriticalRate = 7,
  CriticalDamage = 8,
};
VANTREL_ENUM_MEMBERS(StatType, {0, "None"}, {1, "Attack"}, {2, "AttackPercent"}, {3, "Defense"}, {4, "DefensePercent"},
                     {5, "Hp"}, {6, "HpPercent"}, {7, "CriticalRate"}, {8, "CriticalDamage"})

enum class MountType : int32_t { None = 0, Bull = 1, Horse = 2, Sheep = 3, Boar = 4 };
VANTREL_ENUM_MEMBERS(MountType, {0, "None"}, {1, "Bull"}, {2, "Horse"}, {3, "Sheep"}, {4, "Boar"})

// Single bits; sets of elements combine by or.
enum class CharacterElementType : int32_t { Fire = 1, Ice = 2, Wind = 4, Light = 8, Dark = 16, ALL = 31 };
VANTREL_ENUM_MEMBERS(CharacterElementType, {1, "Fire"}, {2, "Ice"}, {4, "Wind"}, {8, "Light"}, {16, "Dark"},
                     {31, "ALL"})

enum class RankType : int32_t { None = 0, C = 1, B = 2, A = 3, S = 4 };
VANTREL_ENUM_MEMBERS(RankType, {0, "None"}, {1, "C"}, {2, "B"}, {3, "A"}, {4, "S"})

enum class CommonConfigType : int32_t {
  None = 0,
  DefaultMountSlotCount = 1,
  ExpandMountSlotMaxCount = 2,
  IncreaseMountSlotCount = 3,
  ExpandMountSlotRequireItem = 4,
  ExpandMountSlotRequireItemCount1 = 5,
  ExpandMountSlotRequireItemCount2 = 6,
  ExpandMountSlotRequireItemCount3 = 7,
  MaxDeckCount = 8,
  ImmediatelyCompleteConstant = 9,
  AccountLinkRewardDia = 10,
  SellCharacterSelectMaxCount = 11,
  MaxStageTicketDefault = 12,
  StageTicketConsume = 13,
  RechargeStageTicket = 14,
  StageTicketChargeMinute = 15,
  RechargeDiamondStageTicketCountPerDay = 16,
  RechargeDiamondStageTicketAmount = 17,
  RechargeAdStageTicketCountPerDay = 18,
  RechargeAdStageTicketAmount = 19,
  RechargeDiamondStageTicketConsume = 20,
  PassEventEndBuyMinute = 21,
  IncreaseBuildingGainBonusRateThroughAd = 22,
};
VANTREL_ENUM_MEMBERS(CommonConfigType, {0, "None"}, {1, "DefaultMountSlotCount"}, {2, "ExpandMountSlotMaxCount"},
                     {3, "IncreaseMountSlotCount"}, {4, "ExpandMountSlotRequireItem"},
                     {5, "ExpandMountSlotRequireItemCount1"}, {6, "ExpandMountSlotRequireItemCount2"},
                     {7, "ExpandMountSlotRequireItemCount3"}, {8, "MaxDeckCount"}, {9, "ImmediatelyCompleteConstant"},
                     {10, "AccountLinkRewardDia"}, {11, "SellCharacterSelectMaxCount"}, {12, "MaxStageTicketDefault"},
                     {13, "StageTicketConsume"}, {14, "RechargeStageTicket"}, {15, "StageTicketChargeMinute"},
                     {16, "RechargeDiamondStageTicketCountPerDay"}, {17, "RechargeDiamondStageTicketAmount"},
                     {18, "RechargeAdStageTicketCountPerDay"}, {19, "RechargeAdStageTicketAmount"},
                     {20, "RechargeDiamondStageTicketConsume"}, {21, "PassEventEndBuyMinute"},
                     {22, "IncreaseBuildingGainBonusRateThroughAd"})

// Stages, quests, shop, ranch, mail and total war.
enum class StageType : int32_t {
  None = 0,
  Normal = 1,
  Boss = 2,
};
VANTREL_ENUM_MEMBERS(StageType, {0, "None"}, {1, "Normal"}, {2, "Boss"})

enum class StageUnlockConditionType : int32_t {
  None = 0,
  TownHallLv = 1,
  StageClear = 2,
  QuestClear = 3,
};
VANTREL_ENUM_MEMBERS(StageUnlockConditionType, {0, "None"}, {1, "TownHallLv"}, {2, "StageClear"}, {3, "QuestClear"})

enum class StageClearConditionType : int32_t {
  None = 0,
  StageClearCount = 1,
  HpOver = 2,
  OnlyMountType = 3,
  OnlyElementType = 4,
  ExceptElementType = 5,
  MatchSpecialBlock = 6,
  MatchNum4 = 7,
  MatchNum5 = 8,
};
VANTREL_ENUM_MEMBERS(StageClearConditionType, {0, "None"}, {1, "StageClearCount"}, {2, "HpOver"}, {3, "OnlyMountType"},
                     {4, "OnlyElementType"}, {5, "ExceptElementType"}, {6, "MatchSpecialBlock"}, {7, "MatchNum4"},
                     {8, "MatchNum5"})

enum class StageLimitConditionType : int32_t {
  None = 0,
  OnlyCharType = 1,
  OnlyElementType = 2,
  ExceptElementType = 3,
  OnlyCharGrade = 4,
  ExceptCharGrade = 5,
};
VANTREL_ENUM_MEMBERS(StageLimitConditionType, {0, "None"}, {1, "OnlyCharType"}, {2, "OnlyElementType"},
                     {3, "ExceptElementType"}, {4, "OnlyCharGrade"}, {5, "ExceptCharGrade"})

enum class QuestType : int32_t {
  None = 0,
  Main = 1,
  Day = 2,
  Week = 3,
  Achievement = 4,
  Event = 5,
  Pass = 6,
  MAX = 7,
};
VANTREL_ENUM_MEMBERS(QuestType, {0, "None"}, {1, "Main"}, {2, "Day"}, {3, "Week"}, {4, "Achievement"}, {5, "Event"},
                     {6, "Pass"}, {7, "MAX"})

enum class ResetType : int32_t {
  None = 0,
  Month = 1,
  Week = 2,
  Day = 3,
  Once = 4,
};
VANTREL_ENUM_MEMBERS(ResetType, {0, "None"}, {1, "Month"}, {2, "Week"}, {3, "Day"}, {4, "Once"})

enum class QuestObjectType : int32_t {
  None = 0,
  CharacterHave = 1,
  CharacterLevelUp = 2,
  CharacterUpgrade = 3,
  CharacterSkillLevelUp = 4,
  CharacterGet = 5,
  ItemUse = 6,
  ItemGet = 7,
  ItemHave = 8,
  QuestClear = 9,
  QuestRewardGet = 10,
  BattleRevive = 11,
  Search = 12,
  SearchBattleTry = 13,
  SearchBattleWin = 14,
  MountCatchTry = 15,
  MountCatchSuccess = 16,
  MountCatchFail = 17,
  BuildingLevelUp = 18,
  BuildingHave = 19,
  CharacterAssign = 20,
  HarvestAmount = 21,
  HarvestCount = 22,
  StationMissionClear = 23,
  BankDepositAmount = 24,
  BankWithdrawAmount = 25,
  BankDepositCount = 26,
  BankWithdrawCount = 27,
  GymTameCompleteCount = 28,
  ForgeCraftCount = 29,
  FountainDailyRouletteCount = 30,
  VantrelStageClear = 31,
  TotalWarBattleTry = 32,
  TotalWarBattleWin = 33,
  TotalWarRank = 34,
  TotalWarScore = 35,
  ExploreTicketGet = 36,
  ExploreTicketUse = 37,
  VantrelStageClearHave = 38,
  VantrelStageGeneralClear = 39,
  VantrelStageGeneralClearHave = 40,
  TeamOrganizeComplete = 41,
  AchievementHaveProgress = 42,
  EquipGetCount = 43,
  AllEquipWearHave = 44,
  EquipGrowthCollectionRegisterCount = 45,
  EquipGrowthCollectionUpgradeCount = 46,
  EquipGrowthCollectionGradeHave = 47,
  EquipGrowthTotalCollectionLevelHave = 48,
  AllMountWearHave = 49,
  MountGrowthCollectionRegisterCount = 50,
  MountGrowthCollectionUpgradeCount = 51,
  MountGrowthCollectionGradeHave = 52,
  MountGrowthTotalCollectionLevelHave = 53,
  GymTameTryCount = 54,
  GymTameSuccessCount = 55,
  HeroLevelUp = 56,
  HeroLevelHave = 57,
  RiderGachaCountHave = 58,
};
VANTREL_ENUM_MEMBERS(QuestObjectType, {0, "None"}, {1, "CharacterHave"}, {2, "CharacterLevelUp"},
                     {3, "CharacterUpgrade"}, {4, "CharacterSkillLevelUp"}, {5, "CharacterGet"}, {6, "ItemUse"},
                     {7, "ItemGet"}, {8, "ItemHave"}, {9, "QuestClear"}, {10, "QuestRewardGet"}, {11, "BattleRevive"},
                     {12, "Search"}, {13, "SearchBattleTry"}, {14, "SearchBattleWin"}, {15, "MountCatchTry"},
                     {16, "MountCatchSuccess"}, {17, "MountCatchFail"}, {18, "BuildingLevelUp"}, {19, "BuildingHave"},
                     {20, "CharacterAssign"}, {21, "HarvestAmount"}, {22, "HarvestCount"}, {23, "StationMissionClear"},
                     {24, "BankDepositAmount"}, {25, "BankWithdrawAmount"}, {26, "BankDepositCount"},
                     {27, "BankWithdrawCount"}, {28, "GymTameCompleteCount"}, {29, "ForgeCraftCount"},
                     {30, "FountainDailyRouletteCount"}, {31, "VantrelStageClear"}, {32, "TotalWarBattleTry"},
                     {33, "TotalWarBattleWin"}, {34, "TotalWarRank"}, {35, "TotalWarScore"}, {36, "ExploreTicketGet"},
                     {37, "ExploreTicketUse"}, {38, "VantrelStageClearHave"}, {39, "VantrelStageGeneralClear"},
                     {40, "VantrelStageGeneralClearHave"}, {41, "TeamOrganizeComplete"},
                     {42, "AchievementHaveProgress"}, {43, "EquipGetCount"}, {44, "AllEquipWearHave"},
                     {45, "EquipGrowthCollectionRegisterCount"}, {46, "EquipGrowthCollectionUpgradeCount"},
                     {47, "EquipGrowthCollectionGradeHave"}, {48, "EquipGrowthTotalCollectionLevelHave"},
                     {49, "AllMountWearHave"}, {50, "MountGrowthCollectionRegisterCount"},
                     {51, "MountGrowthCollectionUpgradeCount"}, {52, "MountGrowthCollectionGradeHave"},
                     {53, "MountGrowthTotalCollectionLevelHave"}, {54, "GymTameTryCount"}, {55, "GymTameSuccessCount"},
                     {56, "HeroLevelUp"}, {57, "HeroLevelHave"}, {58, "RiderGachaCountHave"})

enum class QuestObjectCondition : int32_t {
  None = 0,
  Character_Level_Up = 1,
  CharacterType = 2,
  CharacterElementType = 3,
  CharacterGrade = 4,
  CharacterID = 5,
  CharacterType_ElementType = 6,
  CharacterElementType_Grade = 7,
  CharacterType_ElementType_Grade = 8,
  ItemID = 9,
  BankDepositID = 10,
  BattleType = 11,
  BuildingID = 12,
  BuildingID_CharacterAssignAmount = 13,
  BuildingID_ItemID = 14,
  BuildingID_Level = 15,
  CharacterAssignAmount = 16,
  CharacterElementType_Grade_TameRank = 17,
  CharacterElementType_TameRank = 18,
  CharacterGrade_TameRank = 19,
  CharacterType_Grade = 20,
  CraftRecipeID = 21,
  DailyQuestCompleteRewardOrder = 22,
  MapID = 23,
  MapID_ElementType = 24,
  MapID_ElementType_Grade = 25,
  MapID_Grade = 26,
  MapID_MountID = 27,
  MapID_SearchLevel = 28,
  MountID = 29,
  MountType = 30,
  MountType_ElementType = 31,
  MountType_ElementType_Grade = 32,
  MountType_ElementType_TameRank = 33,
  MountType_Grade = 34,
  MountType_Grade_TameRank = 35,
  MountType_TameRank = 36,
  QuestID = 37,
  QuestType = 38,
  SearchLevel = 39,
  StageID = 40,
  StationMissionGrade = 41,
  StationMissionType = 42,
  StationMissionType_Grade = 43,
  TameRank = 44,
  WeeklyQuestCompleteRewardOrder = 45,
  TotalWarID = 46,
  TotalWarSeasonID = 47,
  TotalWarSeasonID_ScoreValue = 48,
  TotalWarSeasonID_BossID = 49,
  TotalWarSeasonID_Difficulty = 50,
  TotalWarSeasonID_BossID_Difficulty = 51,
  TotalWarBossID = 52,
  TotalWarBossID_Difficulty = 53,
  TotalWarDifficulty = 54,
  TotalWarRankTier = 55,
  TotalWarRankNumber = 56,
  TotalWarSeasonID_RankTier = 57,
  TotalWarSeasonID_RankNumber = 58,
  TotalWarScoreValue = 59,
  TeamCharacterCount = 60,
  AchievementHaveId = 61,
  Rarity = 62,
  Rarity_Parts = 63,
  CollectionGrade = 64,
  Rarity_CollectionGrade = 65,
  TotalCollectionLevel = 66,
  Parts_TotalCollectionLevel = 67,
  Rarity_ElementType = 68,
  ElementType = 69,
  ElementType_TotalCollectionLevel = 70,
  Parts = 71,
  EquipLevel = 72,
  MountLevel = 73,
  HeroLevel = 74,
};
VANTREL_ENUM_MEMBERS(
    QuestObjectCondition, {0, "None"}, {1, "Character_Level_Up"}, {2, "CharacterType"}, {3, "CharacterElementType"},
    {4, "CharacterGrade"}, {5, "CharacterID"}, {6, "CharacterType_ElementType"}, {7, "CharacterElementType_Grade"},
    {8, "CharacterType_ElementType_Grade"}, {9, "ItemID"}, {10, "BankDepositID"}, {11, "BattleType"},
    {12, "BuildingID"}, {13, "BuildingID_CharacterAssignAmount"}, {14, "BuildingID_ItemID"}, {15, "BuildingID_Level"},
    {16, "CharacterAssignAmount"}, {17, "CharacterElementType_Grade_TameRank"}, {18, "CharacterElementType_TameRank"},
    {19, "CharacterGrade_TameRank"}, {20, "CharacterType_Grade"}, {21, "CraftRecipeID"},
    {22, "DailyQuestCompleteRewardOrder"}, {23, "MapID"}, {24, "MapID_ElementType"}, {25, "MapID_ElementType_Grade"},
    {26, "MapID_Grade"}, {27, "MapID_MountID"}, {28, "MapID_SearchLevel"}, {29, "MountID"}, {30, "MountType"},
    {31, "MountType_ElementType"}, {32, "MountType_ElementType_Grade"}, {33, "MountType_ElementType_TameRank"},
    {34, "MountType_Grade"}, {35, "MountType_Grade_TameRank"}, {36, "MountType_TameRank"}, {37, "QuestID"},
    {38, "QuestType"}, {39, "SearchLevel"}, {40, "StageID"}, {41, "StationMissionGrade"}, {42, "StationMissionType"},
    {43, "StationMissionType_Grade"}, {44, "TameRank"}, {45, "WeeklyQuestCompleteRewardOrder"}, {46, "TotalWarID"},
    {47, "TotalWarSeasonID"}, {48, "TotalWarSeasonID_ScoreValue"}, {49, "TotalWarSeasonID_BossID"},
    {50, "TotalWarSeasonID_Difficulty"}, {51, "TotalWarSeasonID_BossID_Difficulty"}, {52, "TotalWarBossID"},
    {53, "TotalWarBossID_Difficulty"}, {54, "TotalWarDifficulty"}, {55, "TotalWarRankTier"}, {56, "TotalWarRankNumber"},
    {57, "TotalWarSeasonID_RankTier"}, {58, "TotalWarSeasonID_RankNumber"}, {59, "TotalWarScoreValue"},
    {60, "TeamCharacterCount"}, {61, "AchievementHaveId"}, {62, "Rarity"}, {63, "Rarity_Parts"},
    {64, "CollectionGrade"}, {65, "Rarity_CollectionGrade"}, {66, "TotalCollectionLevel"},
    {67, "Parts_TotalCollectionLevel"}, {68, "Rarity_ElementType"}, {69, "ElementType"},
    {70, "ElementType_TotalCollectionLevel"}, {71, "Parts"}, {72, "EquipLevel"}, {73, "MountLevel"}, {74, "HeroLevel"})

enum class ShopMerchandiseType : int32_t {
  None = 0,
  Main = 1,
  Gacha = 2,
  PopUpStore = 3,
  PassEvent = 4,
};
VANTREL_ENUM_MEMBERS(ShopMerchandiseType, {0, "None"}, {1, "Main"}, {2, "Gacha"}, {3, "PopUpStore"}, {4, "PassEvent"})

enum class ShopLimitUserType : int32_t {
  None = 0,
  All = 1,
  Return = 2,
};
VANTREL_ENUM_MEMBERS(ShopLimitUserType, {0, "None"}, {1, "All"}, {2, "Return"})

enum class ShopLimitQuestType : int32_t {
  None = 0,
  QuestBefore = 1,
  QuestAfter = 2,
};
VANTREL_ENUM_MEMBERS(ShopLimitQuestType, {0, "None"}, {1, "QuestBefore"}, {2, "QuestAfter"})

enum class ShopResetType : int32_t {
  None = 0,
  Month = 1,
  Week = 2,
  Day = 3,
};
VANTREL_ENUM_MEMBERS(ShopResetType, {0, "None"}, {1, "Month"}, {2, "Week"}, {3, "Day"})

enum class ShopCostType : int32_t {
  None = 0,
  CostFree = 1,
  CostGold = 2,
  CostDia = 3,
  CostCash = 4,
  CostGachaTicket = 5,
};
VANTREL_ENUM_MEMBERS(ShopCostType, {0, "None"}, {1, "CostFree"}, {2, "CostGold"}, {3, "CostDia"}, {4, "CostCash"},
                     {5, "CostGachaTicket"})

enum class ShopPopUpRectrictType : int32_t {
  None = 0,
  BuildingType = 1,
  BuildingLevel = 2,
  MainQuestId = 3,
  StageId = 4,
  End = 5,
};
VANTREL_ENUM_MEMBERS(ShopPopUpRectrictType, {0, "None"}, {1, "BuildingType"}, {2, "BuildingLevel"}, {3, "MainQuestId"},
                     {4, "StageId"}, {5, "End"})

enum class BuildingType : int32_t {
  None = 0,
  TownHall = 1,
  Gym = 2,
  Station = 3,
  FireGrassland = 4,
  IceGrassland = 5,
  WindGrassland = 6,
  LightGrassland = 7,
  DarkGrassland = 8,
  Windmill = 9,
  Warehouse = 10,
  Mine = 11,
  Farmland = 12,
  Bank = 13,
  Pub = 14,
  Fountain = 15,
  Forge = 16,
  Grassland = 17,
};
VANTREL_ENUM_MEMBERS(BuildingType, {0, "None"}, {1, "TownHall"}, {2, "Gym"}, {3, "Station"}, {4, "FireGrassland"},
                     {5, "IceGrassland"}, {6, "WindGrassland"}, {7, "LightGrassland"}, {8, "DarkGrassland"},
                     {9, "Windmill"}, {10, "Warehouse"}, {11, "Mine"}, {12, "Farmland"}, {13, "Bank"}, {14, "Pub"},
                     {15, "Fountain"}, {16, "Forge"}, {17, "Grassland"})

enum class BuildingEffectType : int32_t {
  None = 0,
  ReduceTameRequireTime = 1,
  IncreaseMissionLevelGroupIndex = 2,
  ReduceDispatchRequireTime = 3,
  IncreaseProduceAmount = 4,
  ReduceProduceUnitTime = 5,
  IncreaseWarehouseStorage1 = 6,
  IncreaseWarehouseStorage2 = 7,
  IncreaseDailyRouletteBonusInvokeRate = 8,
  IncreaseDailyRouletteRewardGroupIndex = 9,
  ReduceCraftRequireTime = 10,
  IncreaseCraftLevelGroupIndex = 11,
  IncreaseProduceStorage = 12,
  FreeTame = 13,
  IncreaseTrickeryRewardGroupIndex = 14,
};
VANTREL_ENUM_MEMBERS(BuildingEffectType, {0, "None"}, {1, "ReduceTameRequireTime"},
                     {2, "IncreaseMissionLevelGroupIndex"}, {3, "ReduceDispatchRequireTime"},
                     {4, "IncreaseProduceAmount"}, {5, "ReduceProduceUnitTime"}, {6, "IncreaseWarehouseStorage1"},
                     {7, "IncreaseWarehouseStorage2"}, {8, "IncreaseDailyRouletteBonusInvokeRate"},
                     {9, "IncreaseDailyRouletteRewardGroupIndex"}, {10, "ReduceCraftRequireTime"},
                     {11, "IncreaseCraftLevelGroupIndex"}, {12, "IncreaseProduceStorage"}, {13, "FreeTame"},
                     {14, "IncreaseTrickeryRewardGroupIndex"})

enum class BuildingAssignLimitCondition : int32_t {
  None = 0,
  CharacterType = 1,
  CharacterElementType = 2,
  CharacterLevel = 3,
  CharacterGrade = 4,
};
VANTREL_ENUM_MEMBERS(BuildingAssignLimitCondition, {0, "None"}, {1, "CharacterType"}, {2, "CharacterElementType"},
                     {3, "CharacterLevel"}, {4, "CharacterGrade"})

enum class TrainMissionType : int32_t {
  None = 0,
  Dispatch = 1,
  ItemMerchant = 2,
  CharacterMerchant = 3,
};
VANTREL_ENUM_MEMBERS(TrainMissionType, {0, "None"}, {1, "Dispatch"}, {2, "ItemMerchant"}, {3, "CharacterMerchant"})

enum class DispatchSubConditionType : int32_t {
  None = 0,
  CharacterElementType = 1,
  CharacterGrade = 2,
  CharacterLevel = 3,
};
VANTREL_ENUM_MEMBERS(DispatchSubConditionType, {0, "None"}, {1, "CharacterElementType"}, {2, "CharacterGrade"},
                     {3, "CharacterLevel"})

enum class MerchantSubConditionType : int32_t {
  None = 0,
  CharacterType = 1,
  CharacterElementType = 2,
  CharacterGrade = 3,
};
VANTREL_ENUM_MEMBERS(MerchantSubConditionType, {0, "None"}, {1, "CharacterType"}, {2, "CharacterElementType"},
                     {3, "CharacterGrade"})

enum class DailyRouletteBoardType : int32_t {
  None = 0,
  DailyRoulette8 = 8,
  DailyRoulette12 = 12,
  DailyRoulette16 = 16,
};
VANTREL_ENUM_MEMBERS(DailyRouletteBoardType, {0, "None"}, {8, "DailyRoulette8"}, {12, "DailyRoulette12"},
                     {16, "DailyRoulette16"})

enum class MailSendConditionType : int32_t {
  None = 0,
  TotalWarRankingReward = 1,
  BuyGoods = 2,
  Notification = 3,
  AdminCommand = 4,
  ItemOver = 5,
  SystemMail = 6,
  ManagerMail = 7,
  PreRegisterReward = 8,
  SurpriseReward = 9,
  EventReward = 10,
  ThanksReward = 11,
  TemporaryCheckReward = 12,
  GameErrorReward = 13,
};
VANTREL_ENUM_MEMBERS(MailSendConditionType, {0, "None"}, {1, "TotalWarRankingReward"}, {2, "BuyGoods"},
                     {3, "Notification"}, {4, "AdminCommand"}, {5, "ItemOver"}, {6, "SystemMail"}, {7, "ManagerMail"},
                     {8, "PreRegisterReward"}, {9, "SurpriseReward"}, {10, "EventReward"}, {11, "ThanksReward"},
                     {12, "TemporaryCheckReward"}, {13, "GameErrorReward"})

enum class TotalWarDifficult : int32_t {
  None = 0,
  Normal = 1,
  Hard = 2,
  VeryHard = 3,
};
VANTREL_ENUM_MEMBERS(TotalWarDifficult, {0, "None"}, {1, "Normal"}, {2, "Hard"}, {3, "VeryHard"})

enum class MountSlotType : int32_t {
  None = 0,
  Slot1 = 1,
  Slot2 = 2,
  Slot3 = 3,
  Slot4 = 4,
  Slot5 = 5,
};
VANTREL_ENUM_MEMBERS(MountSlotType, {0, "None"}, {1, "Slot1"}, {2, "Slot2"}, {3, "Slot3"}, {4, "Slot4"}, {5, "Slot5"})

}  // namespace PellowBase
