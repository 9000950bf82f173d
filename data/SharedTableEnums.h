/*
 * Pairs the numeric values of the shared enumerations with the names that the sheets use for them.
 * The numbers are written out instead of being counted from position, so a list may have gaps, and
 * reordering its entries does not change a value. CharacterElementType is the one list without a 0
 * entry; its values are bits, so Fire with Light is 1 + 8 = 9, and ALL is 1 + 2 + 4 + 8 + 16 = 31.
 * Names are data and keep their spelling, including odd ones such as ShopPopUpRectrictType, and
 * both name and number must agree with the enumeration and the stored rows.
 */
#pragma once
#include <cstdint>

#include "PellowFwd.h"
#include "data/EnumNames.h"

// The sheet names of the shared-model enumerations the design tables store;
// the enumerations themselves are the packet model's.
namespace PellowBase {

// The numbers 8, 10 and 12 have no entry, so code must not treat 0 to 33 as an unbroken range. The
// element stones 19 to 23 follow the order of the CharacterElementType bits: Light is 8, which is
// bit 3, and 19 + 3 = 22 is LightElementStone. Inserting a new entry among them would break that
// correspondence.
VANTREL_ENUM_MEMBERS(ItemType, {0, "None"}, {1, "Gold"}, {2, "CashDiamond"}, {3, "FreeDiamond"}, {4, "Iron"},
                     {5, "Food"}, {6, "Crop"}, {7, "ExpBook"}, {9, "RevivePotion"}, {11, "WorldBossTicket"},
                     {13, "Mount"}, {14, "Box"}, {15, "UnpackBox"}, {16, "TimeReduce"}, {17, "Cage"},
                     {18, "ExploreTicketChargeItem"}, {19, "FireElementStone"}, {20, "IceElementStone"},
                     {21, "WindElementStone"}, {22, "LightElementStone"}, {23, "DarkElementStone"},
                     {24, "ChangeNickNameItem"}, {25, "Material"}, {26, "GachaTicket"}, {27, "Equipment"},
                     {28, "StageTicketChargeItem"}, {29, "Costume"}, {30, "HeroExp"}, {31, "PassEventExp"},
                     {32, "MountBaby"}, {33, "MountBabyTicket"})

VANTREL_ENUM_MEMBERS(EquipmentRarityType, {0, "None"}, {1, "Normal"}, {2, "Rare"}, {3, "Epic"}, {4, "Legend"},
                     {5, "All"})

VANTREL_ENUM_MEMBERS(EquipmentSlotType, {0, "None"}, {1, "Hair"}, {2, "Acc"}, {3, "Body"}, {4, "Pants"}, {5, "Shoes"},
                     {6, "Gloves"})

VANTREL_ENUM_MEMBERS(StatType, {0, "None"}, {1, "Attack"}, {2, "AttackPercent"}, {3, "Defense"}, {4, "DefensePercent"},
                     {5, "Hp"}, {6, "HpPercent"}, {7, "CriticalRate"}, {8, "CriticalDamage"})

VANTREL_ENUM_MEMBERS(MountType, {0, "None"}, {1, "Bull"}, {2, "Horse"}, {3, "Sheep"}, {4, "Boar"})

// Single bits; sets of elements combine by or.
VANTREL_ENUM_MEMBERS(CharacterElementType, {1, "Fire"}, {2, "Ice"}, {4, "Wind"}, {8, "Light"}, {16, "Dark"},
                     {31, "ALL"})

VANTREL_ENUM_MEMBERS(RankType, {0, "None"}, {1, "C"}, {2, "B"}, {3, "A"}, {4, "S"})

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
VANTREL_ENUM_MEMBERS(StageType, {0, "None"}, {1, "Normal"}, {2, "Boss"})

VANTREL_ENUM_MEMBERS(StageUnlockConditionType, {0, "None"}, {1, "TownHallLv"}, {2, "StageClear"}, {3, "QuestClear"})

VANTREL_ENUM_MEMBERS(StageClearConditionType, {0, "None"}, {1, "StageClearCount"}, {2, "HpOver"}, {3, "OnlyMountType"},
                     {4, "OnlyElementType"}, {5, "ExceptElementType"}, {6, "MatchSpecialBlock"}, {7, "MatchNum4"},
                     {8, "MatchNum5"})

VANTREL_ENUM_MEMBERS(StageLimitConditionType, {0, "None"}, {1, "OnlyCharType"}, {2, "OnlyElementType"},
                     {3, "ExceptElementType"}, {4, "OnlyCharGrade"}, {5, "ExceptCharGrade"})

VANTREL_ENUM_MEMBERS(QuestType, {0, "None"}, {1, "Main"}, {2, "Day"}, {3, "Week"}, {4, "Achievement"}, {5, "Event"},
                     {6, "Pass"}, {7, "MAX"})

VANTREL_ENUM_MEMBERS(ResetType, {0, "None"}, {1, "Month"}, {2, "Week"}, {3, "Day"}, {4, "Once"})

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

VANTREL_ENUM_MEMBERS(ShopMerchandiseType, {0, "None"}, {1, "Main"}, {2, "Gacha"}, {3, "PopUpStore"}, {4, "PassEvent"})

VANTREL_ENUM_MEMBERS(ShopLimitUserType, {0, "None"}, {1, "All"}, {2, "Return"})

VANTREL_ENUM_MEMBERS(ShopLimitQuestType, {0, "None"}, {1, "QuestBefore"}, {2, "QuestAfter"})

VANTREL_ENUM_MEMBERS(ShopResetType, {0, "None"}, {1, "Month"}, {2, "Week"}, {3, "Day"})

VANTREL_ENUM_MEMBERS(ShopCostType, {0, "None"}, {1, "CostFree"}, {2, "CostGold"}, {3, "CostDia"}, {4, "CostCash"},
                     {5, "CostGachaTicket"})

VANTREL_ENUM_MEMBERS(ShopPopUpRectrictType, {0, "None"}, {1, "BuildingType"}, {2, "BuildingLevel"}, {3, "MainQuestId"},
                     {4, "StageId"}, {5, "End"})

VANTREL_ENUM_MEMBERS(BuildingType, {0, "None"}, {1, "TownHall"}, {2, "Gym"}, {3, "Station"}, {4, "FireGrassland"},
                     {5, "IceGrassland"}, {6, "WindGrassland"}, {7, "LightGrassland"}, {8, "DarkGrassland"},
                     {9, "Windmill"}, {10, "Warehouse"}, {11, "Mine"}, {12, "Farmland"}, {13, "Bank"}, {14, "Pub"},
                     {15, "Fountain"}, {16, "Forge"}, {17, "Grassland"})

VANTREL_ENUM_MEMBERS(BuildingEffectType, {0, "None"}, {1, "ReduceTameRequireTime"},
                     {2, "IncreaseMissionLevelGroupIndex"}, {3, "ReduceDispatchRequireTime"},
                     {4, "IncreaseProduceAmount"}, {5, "ReduceProduceUnitTime"}, {6, "IncreaseWarehouseStorage1"},
                     {7, "IncreaseWarehouseStorage2"}, {8, "IncreaseDailyRouletteBonusInvokeRate"},
                     {9, "IncreaseDailyRouletteRewardGroupIndex"}, {10, "ReduceCraftRequireTime"},
                     {11, "IncreaseCraftLevelGroupIndex"}, {12, "IncreaseProduceStorage"}, {13, "FreeTame"},
                     {14, "IncreaseTrickeryRewardGroupIndex"})

VANTREL_ENUM_MEMBERS(BuildingAssignLimitCondition, {0, "None"}, {1, "CharacterType"}, {2, "CharacterElementType"},
                     {3, "CharacterLevel"}, {4, "CharacterGrade"})

VANTREL_ENUM_MEMBERS(TrainMissionType, {0, "None"}, {1, "Dispatch"}, {2, "ItemMerchant"}, {3, "CharacterMerchant"})

VANTREL_ENUM_MEMBERS(DispatchSubConditionType, {0, "None"}, {1, "CharacterElementType"}, {2, "CharacterGrade"},
                     {3, "CharacterLevel"})

VANTREL_ENUM_MEMBERS(MerchantSubConditionType, {0, "None"}, {1, "CharacterType"}, {2, "CharacterElementType"},
                     {3, "CharacterGrade"})

VANTREL_ENUM_MEMBERS(DailyRouletteBoardType, {0, "None"}, {8, "DailyRoulette8"}, {12, "DailyRoulette12"},
                     {16, "DailyRoulette16"})

VANTREL_ENUM_MEMBERS(MailSendConditionType, {0, "None"}, {1, "TotalWarRankingReward"}, {2, "BuyGoods"},
                     {3, "Notification"}, {4, "AdminCommand"}, {5, "ItemOver"}, {6, "SystemMail"}, {7, "ManagerMail"},
                     {8, "PreRegisterReward"}, {9, "SurpriseReward"}, {10, "EventReward"}, {11, "ThanksReward"},
                     {12, "TemporaryCheckReward"}, {13, "GameErrorReward"})

VANTREL_ENUM_MEMBERS(TotalWarDifficult, {0, "None"}, {1, "Normal"}, {2, "Hard"}, {3, "VeryHard"})

VANTREL_ENUM_MEMBERS(MountSlotType, {0, "None"}, {1, "Slot1"}, {2, "Slot2"}, {3, "Slot3"}, {4, "Slot4"}, {5, "Slot5"})

}  // namespace PellowBase
