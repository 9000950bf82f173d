/*
 * Gives the table code its own int32_t enums, each followed directly by a list that pairs every
 * enumerator's number with its text. The enum and its list state the same facts twice, so a member
 * added, renamed or renumbered in one has to change in the other as well. All values are written
 * out, so moving a line changes nothing, while changing a number changes what an existing number
 * means. A cast between two of these types carries the number and not the name, even where both
 * have a member of the same name.
 */
#pragma once
#include <cstdint>

#include "PellowRecords.h"
#include "data/EnumNames.h"

// Enumerations the design tables define for themselves. Several share names
// with shared-model enums of other numbers (ItemGrade, SkillType, the config
// keys); they are distinct types and convert only explicitly.
namespace VantrelPuzzle::Data {

// There is no None: 0 is already Common, so a value-initialised grade can't be told from one that
// was set to Common.
enum class ItemGrade : int32_t { Common = 0, Magic = 1, Rare = 2, Epic = 3, Legend = 4 };
VANTREL_ENUM_MEMBERS(ItemGrade, {0, "Common"}, {1, "Magic"}, {2, "Rare"}, {3, "Epic"}, {4, "Legend"})

enum class ItemShowType : int32_t { Normal = 0, HideBoxReward = 1, ShowUnpackBoxReward = 2 };
// A value-initialised show type is Normal, so a special display has to be asked for explicitly.
VANTREL_ENUM_MEMBERS(ItemShowType, {0, "Normal"}, {1, "HideBoxReward"}, {2, "ShowUnpackBoxReward"})

// The grant kind of a reward group row; not the shared GetRewardType.
enum class RewardType : int32_t { All = 0, Random = 1, Select = 2 };
// Value-initialised, this is All, so a kind that was never set looks the same as a deliberate All.
VANTREL_ENUM_MEMBERS(RewardType, {0, "All"}, {1, "Random"}, {2, "Select"})

enum class MountClass : int32_t { Attack = 0, Defense = 1, Balance = 2 };
VANTREL_ENUM_MEMBERS(MountClass, {0, "Attack"}, {1, "Defense"}, {2, "Balance"})

enum class ElementalStatType : int32_t {
  // Attacks take 0 to 4 and resistances 5 to 9 in the same element order, so a resistance is its
  // attack plus 5: WindAttack 2 pairs with WindResistance 7. An element inserted in the middle
  // would break that step.
  FireAttack = 0,
  IceAttack = 1,
  WindAttack = 2,
  LightAttack = 3,
  DarkAttack = 4,
  FireResistance = 5,
  IceResistance = 6,
  WindResistance = 7,
  LightResistance = 8,
  DarkResistance = 9,
};
VANTREL_ENUM_MEMBERS(ElementalStatType, {0, "FireAttack"}, {1, "IceAttack"}, {2, "WindAttack"}, {3, "LightAttack"},
                     {4, "DarkAttack"}, {5, "FireResistance"}, {6, "IceResistance"}, {7, "WindResistance"},
                     {8, "LightResistance"}, {9, "DarkResistance"})

enum class HeroStatType : int32_t { None = 0, Attack = 1, Defense = 2, HP = 3, CriticalRate = 4, CriticalDamage = 5 };
// Zero is kept for None here, so an unset stat differs from Attack; in ElementalStatType 0 is
// already FireAttack.
VANTREL_ENUM_MEMBERS(HeroStatType, {0, "None"}, {1, "Attack"}, {2, "Defense"}, {3, "HP"}, {4, "CriticalRate"},
                     {5, "CriticalDamage"})

enum class C_RiderType : int32_t { None = 0, MuscleMan = 1, Lady = 2, DandyMan = 3, Girl = 4 };
// Riders have the same numbers 1 to 4 in TotalCharacterType, but None is 0 here and -1 there, so
// None needs its own case when converting.
VANTREL_ENUM_MEMBERS(C_RiderType, {0, "None"}, {1, "MuscleMan"}, {2, "Lady"}, {3, "DandyMan"}, {4, "Girl"})

enum class C_MountType : int32_t { None = 0, Bull = 1, Horse = 2, Sheep = 3, Boar = 4 };
// A mount's number plus 100 gives its TotalCharacterType: Sheep 3 becomes 103. None doesn't follow
// this, as 0 plus 100 is no member there.
VANTREL_ENUM_MEMBERS(C_MountType, {0, "None"}, {1, "Bull"}, {2, "Horse"}, {3, "Sheep"}, {4, "Boar"})

// Riders 1-4 and mounts 101-104 in one number space.
enum class TotalCharacterType : int32_t {
  // A value-initialised variable holds 0, which is no member of this enum, so "no character" has
  // to be set to None explicitly.
  None = -1,
  MuscleMan = 1,
  Lady = 2,
  DandyMan = 3,
  Girl = 4,
  // The offset of 100 keeps mounts apart from riders: without it Bull and MuscleMan would both be
  // 1.
  Bull = 101,
  Horse = 102,
  Sheep = 103,
  Boar = 104,
};
// Numbers here are neither dense nor all positive, so an entry's place in the list says nothing
// about its value: Bull is the sixth entry but has number 101.
VANTREL_ENUM_MEMBERS(TotalCharacterType, {-1, "None"}, {1, "MuscleMan"}, {2, "Lady"}, {3, "DandyMan"}, {4, "Girl"},
                     {101, "Bull"}, {102, "Horse"}, {103, "Sheep"}, {104, "Boar"})

// Not the shared NewSkillType (None 0, Normal 1, Leader 2).
enum class SkillType : int32_t { Normal = 0, Leader = 1 };
// Casting from NewSkillType by number picks the wrong member: its Normal is 1, which is Leader
// here, and its Leader 2 is no member at all. Map the two by name.
VANTREL_ENUM_MEMBERS(SkillType, {0, "Normal"}, {1, "Leader"})

enum class BattleConfigKey : int32_t {
  // Key 0 is a real setting, so a value-initialised key silently means DefenseFactor and not "no
  // key".
  DefenseFactor = 0,
  DefenseThreshold = 1,
  DamageTotalRevision = 2,
  HeroTotalPowerRevision = 3,
  MonsterTotalPowerRevision = 4,
  StackBlockDamageRevision = 5,
  StackBlockHealRevision = 6,
  HeroTotalAttributeRevision = 7,
  HpBattleRevision = 8,
  GuidedMissileRevision = 9,
  ColorBombRevision = 10,
  BombLinkRevision = 11,
  // Keys run from 0 to 12 without a gap, so one added after this as 13 leaves the earlier numbers
  // alone.
  StackBlockElementalShieldRevision = 12,
};
VANTREL_ENUM_MEMBERS(BattleConfigKey, {0, "DefenseFactor"}, {1, "DefenseThreshold"}, {2, "DamageTotalRevision"},
                     {3, "HeroTotalPowerRevision"}, {4, "MonsterTotalPowerRevision"}, {5, "StackBlockDamageRevision"},
                     {6, "StackBlockHealRevision"}, {7, "HeroTotalAttributeRevision"}, {8, "HpBattleRevision"},
                     {9, "GuidedMissileRevision"}, {10, "ColorBombRevision"}, {11, "BombLinkRevision"},
                     {12, "StackBlockElementalShieldRevision"})

// Not the shared SearchConfigType, which starts at None 0.
enum class SearchConfigKey : int32_t {
  // Number 0 is this key here but None in SearchConfigType, so a plain cast between the two
  // doesn't keep the meaning.
  SearchMaintainMinute = 0,
  MaxSearchTicketDefault = 1,
  MaxSearchTicket = 2,
  RechargeDiamondSearchTicketCountPerDay = 3,
  RechargeDiamondSearchTicketAmount = 4,
  RechargeDiamondSearchTicketConsume = 5,
  // The two consume keys are consecutive, so key n is 5 + n, for n of 1 or 2 only; n = 3 would
  // give 8, which is SearchTicketCount.
  SearchTicketConsume1 = 6,
  SearchTicketConsume2 = 7,
  SearchTicketCount = 8,
  SearchTicketChargeMinute = 9,
  MaxCaptureTicketDefault = 10,
  CaptureTicketConsume = 11,
  CaptureDiamondConsume = 12,
  RevivalItemId = 13,
  // Item costs take 14 to 16 and diamond costs 17 to 19, so the diamond key for the same step is 3
  // higher: ConsumeRevivalItem2 is 15 and ConsumeRevivalDiamond2 is 18.
  ConsumeRevivalItem1 = 14,
  ConsumeRevivalItem2 = 15,
  ConsumeRevivalItem3 = 16,
  ConsumeRevivalDiamond1 = 17,
  ConsumeRevivalDiamond2 = 18,
  ConsumeRevivalDiamond3 = 19,
  RevivalHPRate = 20,
  RevivalPlayintTime = 21,
  // The same layout as the revival costs: diamond costs take 22 to 24 and rates 25 to 27, so step
  // 3 is the pair 24 and 27.
  RetryCaptureDiamondConsume1 = 22,
  RetryCaptureDiamondConsume2 = 23,
  RetryCaptureDiamondConsume3 = 24,
  RetryCaptureIncreaseRate1 = 25,
  RetryCaptureIncreaseRate2 = 26,
  RetryCaptureIncreaseRate3 = 27,
  RetryCaptureCount = 28,
  // The ad recharge keys sit here at 29 and 30, apart from their diamond counterparts at 3 and 4,
  // so no fixed step within one block links them.
  RechargeAdSearchTicketCountPerDay = 29,
  RechargeAdSearchTicketAmount = 30,
  RetrySearchAdCountPerDay = 31,
};
VANTREL_ENUM_MEMBERS(SearchConfigKey, {0, "SearchMaintainMinute"}, {1, "MaxSearchTicketDefault"},
                     {2, "MaxSearchTicket"}, {3, "RechargeDiamondSearchTicketCountPerDay"},
                     {4, "RechargeDiamondSearchTicketAmount"}, {5, "RechargeDiamondSearchTicketConsume"},
                     {6, "SearchTicketConsume1"}, {7, "SearchTicketConsume2"}, {8, "SearchTicketCount"},
                     {9, "SearchTicketChargeMinute"}, {10, "MaxCaptureTicketDefault"}, {11, "CaptureTicketConsume"},
                     {12, "CaptureDiamondConsume"}, {13, "RevivalItemId"}, {14, "ConsumeRevivalItem1"},
                     {15, "ConsumeRevivalItem2"}, {16, "ConsumeRevivalItem3"}, {17, "ConsumeRevivalDiamond1"},
                     {18, "ConsumeRevivalDiamond2"}, {19, "ConsumeRevivalDiamond3"}, {20, "RevivalHPRate"},
                     {21, "RevivalPlayintTime"}, {22, "RetryCaptureDiamondConsume1"},
                     {23, "RetryCaptureDiamondConsume2"}, {24, "RetryCaptureDiamondConsume3"},
                     {25, "RetryCaptureIncreaseRate1"}, {26, "RetryCaptureIncreaseRate2"},
                     {27, "RetryCaptureIncreaseRate3"}, {28, "RetryCaptureCount"},
                     {29, "RechargeAdSearchTicketCountPerDay"}, {30, "RechargeAdSearchTicketAmount"},
                     {31, "RetrySearchAdCountPerDay"})

// Not the shared TotalWarConfigType, which starts at None 0.
enum class TotalWarConfigKey : int32_t {
  // The numbered costs start at 0, so cost n is key n - 1. A step of 4 would give 3, which is
  // MaxTotalWarTicket and no cost, so n has to stay within 1 to 3.
  ConsumeStartToralWarDiamond1 = 0,
  ConsumeStartToralWarDiamond2 = 1,
  ConsumeStartToralWarDiamond3 = 2,
  MaxTotalWarTicket = 3,
};
VANTREL_ENUM_MEMBERS(TotalWarConfigKey, {0, "ConsumeStartToralWarDiamond1"}, {1, "ConsumeStartToralWarDiamond2"},
                     {2, "ConsumeStartToralWarDiamond3"}, {3, "MaxTotalWarTicket"})

enum class ContentsType : int32_t {
  // Shop is 0 and there is no None, so code that needs "no content" has to carry that separately,
  // for example in an optional.
  Shop = 0,
  Battle = 1,
  Character = 2,
  Team = 3,
  Stage = 4,
  SearchMap = 5,
  TotalWar = 6,
  Gacha = 7,
  Achieve = 8,
  Mail = 9,
  Inventory = 10,
  Collection = 11,
  Sell = 12,
  Attendance = 13,
};
VANTREL_ENUM_MEMBERS(ContentsType, {0, "Shop"}, {1, "Battle"}, {2, "Character"}, {3, "Team"}, {4, "Stage"},
                     {5, "SearchMap"}, {6, "TotalWar"}, {7, "Gacha"}, {8, "Achieve"}, {9, "Mail"}, {10, "Inventory"},
                     {11, "Collection"}, {12, "Sell"}, {13, "Attendance"})

enum class UnlockConditionType : int32_t { QuestID = 0, StageClear = 1, TownHallLv = 2, SearchAreaLevel = 3 };
// Without a None, a value-initialised condition reads as QuestID.
VANTREL_ENUM_MEMBERS(UnlockConditionType, {0, "QuestID"}, {1, "StageClear"}, {2, "TownHallLv"}, {3, "SearchAreaLevel"})

enum class QuestProgressState : int32_t { LOCK = 0, ONGOING = 1, GETITEMREADY = 2, COMPLET = 3 };
// LOCK is 0, so a value-initialised state starts out locked.
VANTREL_ENUM_MEMBERS(QuestProgressState, {0, "LOCK"}, {1, "ONGOING"}, {2, "GETITEMREADY"}, {3, "COMPLET"})

enum class AchievementTabType : int32_t { None = 0, Character = 1, Battle = 2, Item = 3, Ranch = 4, Common = 5 };
VANTREL_ENUM_MEMBERS(AchievementTabType, {0, "None"}, {1, "Character"}, {2, "Battle"}, {3, "Item"}, {4, "Ranch"},
                     {5, "Common"})

enum class MainShopTabType : int32_t { Common = 0, Package = 1 };
// Common is 0 here but 5 in AchievementTabType, so the two tab numbers are not interchangeable.
VANTREL_ENUM_MEMBERS(MainShopTabType, {0, "Common"}, {1, "Package"})

enum class MainShopSlotType : int32_t { None = 0, Slot1 = 1, Slot2 = 2, Slot3 = 3 };
// Slots count from 1 because 0 is None; a zero-based array index is the value minus 1, after None
// has been ruled out.
VANTREL_ENUM_MEMBERS(MainShopSlotType, {0, "None"}, {1, "Slot1"}, {2, "Slot2"}, {3, "Slot3"})

// The ribbon shown on a product.
enum class BandType : int32_t { None = 0, Special = 1, Hot = 2, New = 3, Event = 4, Limit = 5, Bonus = 6 };
VANTREL_ENUM_MEMBERS(BandType, {0, "None"}, {1, "Special"}, {2, "Hot"}, {3, "New"}, {4, "Event"}, {5, "Limit"},
                     {6, "Bonus"})

enum class SeasonPassType : int32_t { None = 0, SeasonPass = 1 };
VANTREL_ENUM_MEMBERS(SeasonPassType, {0, "None"}, {1, "SeasonPass"})

// Keys of the building configuration map; not the shared BuildingConfigType.
enum class C_BuildingConfigType : int32_t {
  GymBaseTameSlotCount = 0,
  GymBaseTameWaitSlotCount = 1,
  ForgeBaseCraftSlotCount = 2,
  StationBaseMissionSlotCount = 3,
  StationMaxMissionDailyCount = 4,
  StationMissionRefreshCost = 5,
  // Resource and base storage alternate, so for resource n the keys are 4 + 2n and 5 + 2n: n = 2
  // gives 8 and 9.
  WarehouseResource1 = 6,
  WarehouseResourceBaseStorage1 = 7,
  WarehouseResource2 = 8,
  WarehouseResourceBaseStorage2 = 9,
  DailyRouletteBaseUseCount = 10,
  AssignCoolTime = 11,
};
VANTREL_ENUM_MEMBERS(C_BuildingConfigType, {0, "GymBaseTameSlotCount"}, {1, "GymBaseTameWaitSlotCount"},
                     {2, "ForgeBaseCraftSlotCount"}, {3, "StationBaseMissionSlotCount"},
                     {4, "StationMaxMissionDailyCount"}, {5, "StationMissionRefreshCost"}, {6, "WarehouseResource1"},
                     {7, "WarehouseResourceBaseStorage1"}, {8, "WarehouseResource2"},
                     {9, "WarehouseResourceBaseStorage2"}, {10, "DailyRouletteBaseUseCount"}, {11, "AssignCoolTime"})

enum class AdPlacementType : int32_t {
  // 0 is a real placement, so a value-initialised one means MainShopDoubleReward.
  MainShopDoubleReward = 0,
  SearchTicket = 1,
  BattleRetry = 2,
  CharacterGacha = 3
};
VANTREL_ENUM_MEMBERS(AdPlacementType, {0, "MainShopDoubleReward"}, {1, "SearchTicket"}, {2, "BattleRetry"},
                     {3, "CharacterGacha"})

enum class LocalPushType : int32_t {
  // Kinds are spaced by thousands with no 2000, and 0 is no member, so neither a loop over
  // consecutive numbers nor a value-initialised variable gives a valid kind.
  BuildingLevelUp = 1000,
  StationMissionComplete = 3000,
  ForgeCraftComplete = 4000,
  ProduceStorageMax = 5000,
  BankDepositMature = 6000,
  SearchTicketMax = 7000,
  // This and ComebackPush are direct neighbours: adding even 1 to this number gives the other
  // kind, unlike the thousands above.
  NightTimeAllow = 999999,
  ComebackPush = 1000000,
};
VANTREL_ENUM_MEMBERS(LocalPushType, {1000, "BuildingLevelUp"}, {3000, "StationMissionComplete"},
                     {4000, "ForgeCraftComplete"}, {5000, "ProduceStorageMax"}, {6000, "BankDepositMature"},
                     {7000, "SearchTicketMax"}, {999999, "NightTimeAllow"}, {1000000, "ComebackPush"})

// Body parts of character models that effects attach to.
enum class CHARACTER_TRANSFORM_TYPE : int32_t {
  // The hundreds digit gives the group: 1 for names without a prefix, 2 for RIDER_ and 3 for
  // MOUNT_. So value / 100 sorts a part, as MOUNT_TAIL 304 gives 3, and a new part belongs in its
  // own hundred.
  NONE = 0,
  MODEL = 100,
  PELVIS = 101,
  HEAD = 102,
  CHEST = 103,
  HIPS_GROUND = 104,
  RIDER_HAND_GRAB = 200,
  RIDER_LEG_LEFT = 201,
  RIDER_LEG_RIGHT = 202,
  RIDER_HAND_LEFT = 203,
  RIDER_HAND_RIGHT = 204,
  RIDER_FOOT_LEFT = 205,
  RIDER_FOOT_RIGHT = 206,
  MOUNT_HAND_GRAB_SOCKET = 300,
  MOUNT_LEG_LEFT_SOCKET = 301,
  MOUNT_LEG_RIGHT_SOCKET = 302,
  MOUNT_SEAT_SOCKET = 303,
  MOUNT_TAIL = 304,
  MOUNT_DECAL = 305,
  MOUNT_FOOT_FRONT_LEFT = 306,
  MOUNT_FOOT_FRONT_RIGHT = 307,
  MOUNT_FOOT_REAR_LEFT = 308,
  MOUNT_FOOT_REAR_RIGHT = 309,
};
// The list follows the gaps of the enum, so texts have to be found by number and not by position.
VANTREL_ENUM_MEMBERS(CHARACTER_TRANSFORM_TYPE, {0, "NONE"}, {100, "MODEL"}, {101, "PELVIS"}, {102, "HEAD"},
                     {103, "CHEST"}, {104, "HIPS_GROUND"}, {200, "RIDER_HAND_GRAB"}, {201, "RIDER_LEG_LEFT"},
                     {202, "RIDER_LEG_RIGHT"}, {203, "RIDER_HAND_LEFT"}, {204, "RIDER_HAND_RIGHT"},
                     {205, "RIDER_FOOT_LEFT"}, {206, "RIDER_FOOT_RIGHT"}, {300, "MOUNT_HAND_GRAB_SOCKET"},
                     {301, "MOUNT_LEG_LEFT_SOCKET"}, {302, "MOUNT_LEG_RIGHT_SOCKET"}, {303, "MOUNT_SEAT_SOCKET"},
                     {304, "MOUNT_TAIL"}, {305, "MOUNT_DECAL"}, {306, "MOUNT_FOOT_FRONT_LEFT"},
                     {307, "MOUNT_FOOT_FRONT_RIGHT"}, {308, "MOUNT_FOOT_REAR_LEFT"}, {309, "MOUNT_FOOT_REAR_RIGHT"})

}  // namespace VantrelPuzzle::Data

// The day/week tab of the quest screens (global, as the screens name it).
enum class QuestTabDW : int32_t { None = 0, Day = 1, Week = 2 };
// Stands at global scope like its enum; throughout these enums the list is in the same namespace
// as the type it describes.
VANTREL_ENUM_MEMBERS(QuestTabDW, {0, "None"}, {1, "Day"}, {2, "Week"})

namespace VantrelPuzzle::Defs {

enum class CostumeBuyCatergory : int32_t { None = 0, Shop = 1, SeasonPass = 2 };
// CostumeBuyCatergory reserves 0 for None, while CharEffectType below starts with a real value,
// Normal.
VANTREL_ENUM_MEMBERS(CostumeBuyCatergory, {0, "None"}, {1, "Shop"}, {2, "SeasonPass"})

enum class CharEffectType : int32_t { Normal = 0, Special = 1 };
VANTREL_ENUM_MEMBERS(CharEffectType, {0, "Normal"}, {1, "Special"})

}  // namespace VantrelPuzzle::Defs
