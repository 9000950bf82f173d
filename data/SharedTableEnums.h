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

}  // namespace PellowBase
