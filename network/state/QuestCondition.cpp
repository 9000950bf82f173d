/*
 * Writes the objective text of quests and decides whether they are met. For text, the objective
 * type picks a builder, the condition picks its argument kinds, and ids become names before the
 * localized sentence is filled. For checks, objectives about what the player has are measured live
 * in ServerDataContainer, while the others compare the caller's count with CompleteCount. The
 * subscription methods listen to the mirror under one shared id and pass each change on to
 * OnHaveCondition, until UnActionEvent removes them.
 */
#include "network/state/QuestCondition.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "PellowEnums.h"
#include "data/DataTable.h"
#include "data/localization/Localization.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::QuestConditionCheck {

namespace {

using OT = PellowBase::QuestObjectType;
using OC = PellowBase::QuestObjectCondition;
using Network::ServerDataContainer;

// May be null, so the helpers below test both the root and the table they need before a lookup.
const Data::DataTable* Root() { return Data::DataTable::Instance(); }

const Data::QuestTableData* QuestRow(int32_t id) {
  const Data::DataTable* root = Root();
  return root && root->questTable ? root->questTable->FindTableData(id) : nullptr;
}

std::string Local(std::string_view key) { return Localization::GetLocalString(key); }

// ---- name helpers: an enumeration value through its key, an id through its design row ----

enum class Name : uint8_t {
  // The raw value goes into the sentence as a number; the other kinds go in as text.
  Number,
  CharType,
  Element,
  MountType,
  Rank,
  Mission,
  Difficulty,
  Battle,
  QuestKind,
  Quest,
  Map,
  Mount,
  Character,
  Item,
  Building,
  Recipe,
  Stage,
  Boss,
  Deposit,
  Rarity,
  Slot,
  SkillElement,
  BabyMount,
};

// Pairs an enumeration value, held as a plain number, with the localization key of its name.
struct Key {
  int32_t value;
  const char* key;
};

// A value without a key shows as the enumerator's own text. E serves that fallback alone and
// cannot be deduced from the arguments, so callers must spell it out.
template <class E>
std::string KeyOr(std::span<const Key> keys, int32_t v) {
  for (const Key& k : keys)
    if (k.value == v) return Local(k.key);
  return PellowBase::ToString(static_cast<E>(v));
}

// Used for rarity, slot and skill element, where a value without a key shows as a dash.
std::string KeyOrDash(std::span<const Key> keys, int32_t v) {
  for (const Key& k : keys)
    if (k.value == v) return Local(k.key);
  return "-";
}

constexpr Key kCharType[] = {{1, "Character/UI_Character_002"}};
// The values are single bits but are matched whole: 2 gives the ice key, while a combination such
// as 3 matches nothing and takes the fallback.
constexpr Key kElement[] = {{1, "Character/ElementType_Fire"},
                            {2, "Character/ElementType_Ice"},
                            {4, "Character/ElementType_Wind"},
                            {8, "Character/ElementType_Light"},
                            {16, "Character/ElementType_Dark"}};
constexpr Key kMountType[] = {{1, "Character/MountType_Bull"},
                              {2, "Character/MountType_Horse"},
                              {3, "Character/MountType_Sheep"},
                              {4, "Character/MountType_Boar"}};
constexpr Key kMission[] = {{1, "Ranch/StationMissionType_Dispatch"},
                            {2, "Ranch/StationMissionType_ItemMerchant"},
                            {3, "Ranch/StationMissionType_CharacterMerchant"}};
constexpr Key kDifficulty[] = {
    {1, "TotalWar/Difficult_Normal"}, {2, "TotalWar/Difficult_Hard"}, {3, "TotalWar/Difficult_VeryHard"}};
constexpr Key kBattle[] = {{1, "World/UI_World_003"}, {2, "World/UI_World_002"}, {3, "TotalWar/Title"}};
// Starts at 2, so a value of 1 takes the KeyOr fallback.
constexpr Key kQuestKind[] = {{2, "Quest/Day_Quest_Title"},
                              {3, "Quest/Week_Quest_Title"},
                              {4, "Quest/Achievement_Title"},
                              {5, "Quest/Event_Quest_Title"}};
constexpr Key kRarity[] = {
    {1, "Common/Rarity_Normal"}, {2, "Common/Rarity_Rare"}, {3, "Common/Rarity_Epic"}, {4, "Common/Rarity_Legend"}};
constexpr Key kSlot[] = {{1, "Common/EquipmentSlotType_Hair"},  {2, "Common/EquipmentSlotType_Acc"},
                         {3, "Common/EquipmentSlotType_Body"},  {4, "Common/EquipmentSlotType_Pants"},
                         {5, "Common/EquipmentSlotType_Shoes"}, {6, "Common/EquipmentSlotType_Gloves"}};
// 31 is 1 + 2 + 4 + 8 + 16, all five elements at once, and has a key of its own. Other
// combinations show as a dash.
constexpr Key kSkillElement[] = {{1, "SkillDesc/Element_Fire"},  {2, "SkillDesc/Element_Ice"},
                                 {4, "SkillDesc/Element_Wind"},  {8, "SkillDesc/Element_Light"},
                                 {16, "SkillDesc/Element_Dark"}, {31, "SkillDesc/Element_All"}};

// Scans from the front and returns the first row with the id. The pointer leads into the given
// vector, so it is valid only while that vector stays unchanged.
template <class Row>
const Row* ById(const std::vector<Row>& rows, int32_t id) {
  for (const Row& r : rows)
    if (r.Id == id) return &r;
  return nullptr;
}

// An id that names no design row shows as the number itself.
std::string NameOrNumber(const std::optional<std::string>& name, int32_t v) { return name.value_or(std::to_string(v)); }

// Nullopt when the tables are not loaded or the id has no row; NameOf then shows the id.
std::optional<std::string> BabyMountName(int32_t v) {
  const Data::DataTable* t = Root();
  const auto* row = t && t->mountBabyTable ? t->mountBabyTable->FindMountBabyData(v) : nullptr;
  return row ? std::optional(row->LocalizedName()) : std::nullopt;
}

}  // namespace

// The builders' table names its arguments by kind; this maps a kind to the
// class's own name helper.
struct QuestConditionText {
  static std::string NameOf(Name n, int32_t v) {
    // There is no default case: a kind added to Name without a case here drops through to the
    // plain number at the end.
    switch (n) {
      case Name::CharType:
        return QuestCondition::_CharacterTypeString(v);
      case Name::Element:
        return QuestCondition::_CharacterElementString(v);
      case Name::MountType:
        return QuestCondition::_MountTypeString(v);
      case Name::Rank:
        return QuestCondition::_TameRankString(v);
      case Name::Mission:
        return QuestCondition::_StationMissionTypeString(v);
      case Name::Difficulty:
        return QuestCondition::_DifficultyString(v);
      case Name::Battle:
        return QuestCondition::_BattleTypeString(v);
      case Name::QuestKind:
        return QuestCondition::_QuestTypeString(v);
      case Name::Quest:
        return QuestCondition::_QuestIDString(v);
      case Name::Map:
        return QuestCondition::_MapIDString(v);
      case Name::Mount:
        return QuestCondition::_MountIDString(v);
      case Name::Character:
        return QuestCondition::_CharacterIDString(v);
      case Name::Item:
        return QuestCondition::_ItemIDString(v);
      case Name::Building:
        return QuestCondition::_BuildingIDString(v);
      case Name::Recipe:
        return QuestCondition::_CraftRecipeIDString(v);
      case Name::Stage:
        return QuestCondition::_StageIDString(v);
      case Name::Boss:
        return QuestCondition::_TotalWarIDString(v);
      case Name::Deposit:
        return QuestCondition::_BankDepositIDString(v);
      case Name::Rarity:
        // This and the next two kinds read their key tables directly instead of going through a
        // QuestCondition helper.
        return KeyOrDash(kRarity, v);
      case Name::Slot:
        return KeyOrDash(kSlot, v);
      case Name::SkillElement:
        return KeyOrDash(kSkillElement, v);
      case Name::BabyMount:
        return NameOrNumber(BabyMountName(v), v);
      case Name::Number:
        break;
    }
    return std::to_string(v);
  }
};

std::string QuestCondition::_CharacterTypeString(int32_t v) { return KeyOr<PellowBase::CharacterType>(kCharType, v); }
std::string QuestCondition::_CharacterElementString(int32_t v) {
  return KeyOr<PellowBase::CharacterElementType>(kElement, v);
}
std::string QuestCondition::_MountTypeString(int32_t v) { return KeyOr<PellowBase::MountType>(kMountType, v); }
// Ranks have no key table, so the enumerator's text is shown without a localization lookup.
std::string QuestCondition::_TameRankString(int32_t v) {
  return PellowBase::ToString(static_cast<PellowBase::RankType>(v));
}
std::string QuestCondition::_StationMissionTypeString(int32_t v) {
  return KeyOr<PellowBase::TrainMissionType>(kMission, v);
}
std::string QuestCondition::_DifficultyString(int32_t v) {
  return KeyOr<PellowBase::TotalWarDifficult>(kDifficulty, v);
}
std::string QuestCondition::_BattleTypeString(int32_t v) { return KeyOr<PellowBase::BattleType>(kBattle, v); }
std::string QuestCondition::_QuestTypeString(int32_t v) { return KeyOr<PellowBase::QuestType>(kQuestKind, v); }

// The pattern shared by most id helpers: find the design row, take its localized name, and show
// the id when the tables or the row are absent.
std::string QuestCondition::_QuestIDString(int32_t v) {
  const auto* row = QuestRow(v);
  return NameOrNumber(row ? std::optional(row->QuestMissionNameLocal()) : std::nullopt, v);
}

std::string QuestCondition::_MapIDString(int32_t v) {
  const Data::DataTable* t = Root();
  const auto* row = t && t->searchMapTable ? t->searchMapTable->GetData(v) : nullptr;
  return NameOrNumber(row ? std::optional(row->LocalizedName()) : std::nullopt, v);
}

std::string QuestCondition::_MountIDString(int32_t v) {
  const Data::DataTable* t = Root();
  const auto* row = t && t->mountTable ? t->mountTable->FindMountData(v) : nullptr;
  return NameOrNumber(row ? std::optional(row->LocalizedName()) : std::nullopt, v);
}

std::string QuestCondition::_RiderIDString(int32_t v) {
  const Data::DataTable* t = Root();
  // The id is checked first because GetRiderData gives back a row directly, with no null to test
  // for a missing one.
  if (!t || !t->riderTable || !t->riderTable->CheckRiderTableID(v)) return std::to_string(v);
  return t->riderTable->GetRiderData(v).LocalizedName();
}

std::string QuestCondition::_CharacterIDString(int32_t v) {
  const Data::DataTable* t = Root();
  // Riders are tried first, so an id present in both tables shows the rider's name. An id in
  // neither ends up as a number through _MountIDString.
  if (t && t->riderTable && t->riderTable->CheckRiderTableID(v)) return _RiderIDString(v);
  return _MountIDString(v);
}

std::string QuestCondition::_ItemIDString(int32_t v) {
  const Data::DataTable* t = Root();
  const auto* item = t && t->itemTable ? t->itemTable->TryGetItem(v) : nullptr;
  return NameOrNumber(item ? std::optional(item->LocalizedName()) : std::nullopt, v);
}

std::string QuestCondition::_BuildingIDString(int32_t v) {
  const Data::DataTable* t = Root();
  const auto* row = t && t->ranchBuildingTable ? t->ranchBuildingTable->GetDataFromBuildingId(v) : nullptr;
  return NameOrNumber(row ? std::optional(row->LocalizedName()) : std::nullopt, v);
}

std::string QuestCondition::_CraftRecipeIDString(int32_t v) {
  const Data::DataTable* t = Root();
  const auto* row = t && t->buildingCraftRecipeTable ? t->buildingCraftRecipeTable->GetCraftRecipeData(v) : nullptr;
  return NameOrNumber(row ? std::optional(row->LocalizedName()) : std::nullopt, v);
}

std::string QuestCondition::_StageIDString(int32_t v) {
  const Data::DataTable* t = Root();
  const auto* row = t && t->stage ? t->stage->FindStageData(v) : nullptr;
  return NameOrNumber(row ? std::optional(row->LocalizedName()) : std::nullopt, v);
}

std::string QuestCondition::_TotalWarIDString(int32_t v) { return _BossIDString(v); }

// Takes the id of a total war battle row, not of a monster, and needs two lookups. If battle 12
// has BossId 300, the name comes from monster row 300; if either row is missing, the text is 12,
// not 300.
std::string QuestCondition::_BossIDString(int32_t v) {
  const Data::DataTable* t = Root();
  const auto* battle = t && t->totalWarBattleTable ? ById(t->totalWarBattleTable->datas, v) : nullptr;
  const auto* boss = battle && t->monster ? ById(t->monster->datas, battle->BossId) : nullptr;
  return NameOrNumber(boss ? std::optional(boss->LocalizedName()) : std::nullopt, v);
}

std::string QuestCondition::_BankDepositIDString(int32_t v) {
  const Data::DataTable* t = Root();
  const auto* row = t && t->buildingBankTable ? t->buildingBankTable->GetData(v) : nullptr;
  // Shows the amount to deposit rather than a name; the id appears only when no row is found.
  return row ? std::to_string(row->DepositAmount) : std::to_string(v);
}

namespace {

// ---- builders: objective type -> builder, condition -> argument kinds ----

struct Arg {
  uint8_t value;  // 1..3: Value1..Value3
  // How the value is shown: as a number or through one of the name lookups.
  Name name;
};

// What one condition feeds into the sentence. The order of args is the order in which the
// arguments reach the localized text, so changing it changes which placeholder gets which value.
struct CondArgs {
  OC cond;
  // Build reads at most three entries.
  std::vector<Arg> args;
  bool count = true;  // CompleteCount as the last argument
};

// The set of conditions that one family of objective types can describe.
struct Builder {
  // Only a label: builders are chosen by their position in the list.
  const char* name;
  // Ignores the condition: the count alone.
  bool countOnly = false;
  // Left empty when countOnly is set, since Build does not look at it then.
  std::vector<CondArgs> conds;
};

// Shorthand for a table entry that shows the value at position i, counted from 1, as a number.
constexpr Arg V(uint8_t i) { return {i, Name::Number}; }
// The same for a value that is shown through a name lookup.
constexpr Arg N(uint8_t i, Name n) { return {i, n}; }

// Positions in this list are the builder indexes in kDispatch, from 0 for _CharacterObject to 20
// for _RiderGachaCountHave. Add new builders at the end; inserting or reordering entries shifts
// the later ones and gives objective types the wrong sentences unless kDispatch changes too.
const std::vector<Builder>& Builders() {
  using enum Name;
  // Reading an entry: CharacterType_ElementType_Grade takes Value1 as a character type, Value2 as
  // an element and Value3 as a plain grade, followed by CompleteCount. TeamCharacterCount turns
  // the count off, so its sentence receives Value1 alone. AchievementHaveId has no arguments of
  // its own, so its sentence receives just the count. The same condition may be read differently
  // by two builders: CharacterID is a character in _CharacterObject but a baby mount in
  // _GymCheckComplete.
  static const std::vector<Builder> b = {
      {"_CharacterObject",
       false,
       {{OC::None, {}},
        {OC::CharacterType, {N(1, CharType)}},
        {OC::CharacterElementType, {N(1, Element)}},
        {OC::CharacterGrade, {V(1)}},
        {OC::CharacterID, {N(1, Character)}},
        {OC::CharacterType_ElementType, {N(1, CharType), N(2, Element)}},
        {OC::CharacterElementType_Grade, {N(1, Element), V(2)}},
        {OC::CharacterType_ElementType_Grade, {N(1, CharType), N(2, Element), V(3)}},
        {OC::CharacterType_Grade, {N(1, CharType), V(2)}},
        {OC::MountType, {N(1, MountType)}},
        {OC::MountType_ElementType, {N(1, MountType), N(2, Element)}},
        {OC::MountType_ElementType_Grade, {N(1, MountType), N(2, Element), V(3)}},
        {OC::MountType_Grade, {N(1, MountType), V(2)}}}},
      {"_ItemObject", false, {{OC::None, {}}, {OC::ItemID, {N(1, Item)}}}},
      {"_QuestClearObject", false, {{OC::None, {}}, {OC::QuestID, {N(1, Quest)}}, {OC::QuestType, {N(1, QuestKind)}}}},
      {"_DefultObject", true, {}},
      {"_BattleReviveObject", false, {{OC::None, {}}, {OC::BattleType, {N(1, Battle)}}}},
      {"_SearchObject",
       false,
       {{OC::None, {}},
        {OC::MapID, {N(1, Map)}},
        {OC::MapID_SearchLevel, {N(1, Map), V(2)}},
        {OC::SearchLevel, {V(1)}}}},
      {"_MountCatchObject",
       false,
       {{OC::None, {}},
        {OC::CharacterElementType, {N(1, Element)}},
        {OC::CharacterGrade, {V(1)}},
        {OC::CharacterElementType_Grade, {N(1, Element), V(2)}},
        {OC::MapID, {N(1, Map)}},
        {OC::MapID_ElementType, {N(1, Map), N(2, Element)}},
        {OC::MapID_ElementType_Grade, {N(1, Map), N(2, Element), V(3)}},
        {OC::MapID_Grade, {N(1, Map), V(2)}},
        {OC::MapID_MountID, {N(1, Map), N(2, Mount)}},
        {OC::MountID, {N(1, Mount)}}}},
      {"_BuildingObject",
       false,
       {{OC::None, {}},
        {OC::ItemID, {N(1, Item)}},
        {OC::BuildingID, {N(1, Building)}},
        {OC::BuildingID_CharacterAssignAmount, {N(1, Building), V(2)}},
        {OC::BuildingID_Level, {N(1, Building), V(2)}},
        {OC::BuildingID_ItemID, {N(1, Building), N(2, Item)}},
        {OC::CharacterAssignAmount, {V(1)}}}},
      {"_StationMissionClearObject",
       false,
       {{OC::None, {}},
        {OC::StationMissionGrade, {V(1)}},
        {OC::StationMissionType, {N(1, Mission)}},
        {OC::StationMissionType_Grade, {N(1, Mission), V(2)}}}},
      {"_BankObject", false, {{OC::None, {}}, {OC::BankDepositID, {N(1, Deposit)}}}},
      {"_GymTameCompleteObject",
       false,
       {{OC::None, {}},
        {OC::CharacterElementType, {N(1, Element)}},
        {OC::CharacterGrade, {V(1)}},
        {OC::CharacterID, {N(1, Character)}},
        {OC::CharacterElementType_Grade, {N(1, Element), V(2)}},
        {OC::CharacterElementType_Grade_TameRank, {N(1, Element), V(2), N(3, Rank)}},
        {OC::CharacterElementType_TameRank, {N(1, Element), N(2, Rank)}},
        {OC::CharacterGrade_TameRank, {V(1), N(2, Rank)}},
        {OC::MountType, {N(1, MountType)}},
        {OC::MountType_ElementType, {N(1, MountType), N(2, Element)}},
        {OC::MountType_ElementType_Grade, {N(1, MountType), N(2, Element), V(3)}},
        {OC::MountType_ElementType_TameRank, {N(1, MountType), N(2, Element), N(3, Rank)}},
        {OC::MountType_Grade, {N(1, MountType), V(2)}},
        {OC::MountType_Grade_TameRank, {N(1, MountType), V(2), N(3, Rank)}},
        {OC::MountType_TameRank, {N(1, MountType), N(2, Rank)}},
        {OC::TameRank, {N(1, Rank)}}}},
      {"_ForgeCraftObject", false, {{OC::None, {}}, {OC::CraftRecipeID, {N(1, Recipe)}}}},
      {"_VantrelStageObject", false, {{OC::StageID, {N(1, Stage)}}}},
      {"_TotalWarBattleObject",
       false,
       {{OC::None, {}},
        {OC::TotalWarID, {N(1, Boss)}},
        {OC::TotalWarSeasonID, {V(1)}},
        {OC::TotalWarRankTier, {V(1)}},
        {OC::TotalWarRankNumber, {V(1)}},
        {OC::TotalWarScoreValue, {V(1)}},
        {OC::TotalWarSeasonID_ScoreValue, {V(1), V(2)}},
        {OC::TotalWarSeasonID_RankTier, {V(1), V(2)}},
        {OC::TotalWarSeasonID_RankNumber, {V(1), V(2)}},
        {OC::TotalWarSeasonID_BossID, {V(1), N(2, Boss)}},
        {OC::TotalWarSeasonID_Difficulty, {V(1), N(2, Difficulty)}},
        {OC::TotalWarSeasonID_BossID_Difficulty, {V(1), N(2, Boss), N(3, Difficulty)}},
        {OC::TotalWarBossID, {N(1, Boss)}},
        {OC::TotalWarBossID_Difficulty, {N(1, Boss), N(2, Difficulty)}},
        {OC::TotalWarDifficulty, {N(1, Difficulty)}}}},
      {"_StageClearObject", false, {{OC::StageID, {N(1, Stage)}}}},
      {"_TeamOrganizeComplete", false, {{OC::None, {}}, {OC::TeamCharacterCount, {V(1)}, false}}},
      {"_AchievementHave", false, {{OC::AchievementHaveId, {}}}},
      {"_RarityAndPartsCheckObject",
       false,
       {{OC::None, {}},
        {OC::Rarity, {N(1, Rarity)}},
        {OC::Rarity_Parts, {N(1, Rarity), N(2, Slot)}},
        {OC::CollectionGrade, {V(1)}},
        {OC::TotalCollectionLevel, {V(1)}},
        {OC::Rarity_CollectionGrade, {N(1, Rarity), V(2)}},
        {OC::Parts_TotalCollectionLevel, {N(1, Slot), V(2)}},
        {OC::Rarity_ElementType, {N(1, Rarity), N(2, SkillElement)}},
        {OC::ElementType, {N(1, SkillElement)}},
        {OC::ElementType_TotalCollectionLevel, {N(1, SkillElement), V(2)}},
        {OC::Parts, {N(1, Slot)}}}},
      {"_GymCheckComplete", false, {{OC::None, {}}, {OC::CharacterID, {N(1, BabyMount)}}}},
      {"_HeroLevelObject", false, {{OC::None, {}}, {OC::HeroLevel, {V(1)}}}},
      {"_RiderGachaCountHave", true, {}},
  };
  return b;
}

// Objective types from..to -> builder index in Builders().
struct Dispatch {
  // Both ends are inclusive; a single type has the same number twice.
  int32_t from, to;
  uint8_t builder;
};
// Type 13 lies in 12 to 14 and so gets builder 5, _SearchObject. The ranges do not overlap, so
// their order is free, and together they cover 1 to 58. Types 10, 30, 36 and 37 share builder 3,
// which shows the count alone.
constexpr Dispatch kDispatch[] = {
    {1, 5, 0},    {6, 8, 1},    {9, 9, 2},    {10, 10, 3},  {30, 30, 3},  {36, 37, 3},  {11, 11, 4},  {12, 14, 5},
    {15, 17, 6},  {18, 22, 7},  {23, 23, 8},  {24, 27, 9},  {28, 28, 10}, {29, 29, 11}, {31, 31, 12}, {32, 35, 13},
    {38, 40, 14}, {41, 41, 15}, {42, 42, 16}, {43, 53, 17}, {54, 55, 18}, {56, 57, 19}, {58, 58, 20},
};

// Null for a type outside every range. Otherwise the pointer leads into the static list and stays
// valid for the life of the program.
const Builder* BuilderFor(OT type) {
  auto v = static_cast<int32_t>(type);
  for (const Dispatch& d : kDispatch)
    if (v >= d.from && v <= d.to) return &Builders()[d.builder];
  return nullptr;
}

int32_t ValueOf(const Data::QuestTableData& row, uint8_t i) {
  // Any index other than 1 or 2 reads Value3, so the builder table must keep to 1, 2 and 3.
  return i == 1 ? row.Value1 : i == 2 ? row.Value2 : row.Value3;
}

// Fills the row's sentence in two passes over the same argument list: one makes the names, the
// other lines up names and numbers in order.
std::string Build(const Builder& b, const Data::QuestTableData& row) {
  const CondArgs* spec = nullptr;
  // Its count flag is true by default, so the sentence gets CompleteCount as its sole argument.
  static const CondArgs kCountAlone{OC::None, {}};
  if (b.countOnly) {
    spec = &kCountAlone;
  } else {
    // Without a break the last match would win, so a condition should be listed once per builder,
    // as it is now.
    for (const CondArgs& c : b.conds)
      if (c.cond == row.QuestObjectCondition) spec = &c;
  }
  // A condition the builder does not list gives empty text, unlike an objective type without a
  // builder, for which MakeQuestString returns a readable marker.
  if (!spec) return {};
  // Names first, so the arguments can point at them.
  std::array<std::string, 3> names;
  // A name is stored at its argument's own position, and number positions stay empty, so the
  // second pass can use the same index.
  for (size_t i = 0; i < spec->args.size() && i < names.size(); ++i) {
    const Arg& a = spec->args[i];
    if (a.name != Name::Number) names[i] = QuestConditionText::NameOf(a.name, ValueOf(row, a.value));
  }
  std::vector<Engine::FormatArg> args;
  for (size_t i = 0; i < spec->args.size() && i < names.size(); ++i) {
    const Arg& a = spec->args[i];
    if (a.name == Name::Number)
      args.emplace_back(ValueOf(row, a.value));
    else
      args.emplace_back(names[i]);
  }
  // Example: CharacterElementType_Grade with Value1 2, Value2 5 and CompleteCount 10 passes the
  // ice name, 5 and 10, in that order.
  if (spec->count) args.emplace_back(row.CompleteCount);
  // QuestMissionExplain holds the localization key of the sentence, not the sentence itself.
  return Localization::GetLocalStringArgs(row.QuestMissionExplain, args);
}

// Objective types measured from the player's present state instead of a running count. Keep this
// in step with LiveCheck: a type listed here without a case there can never be met, and one
// handled only there is never measured live.
bool IsHaveType(OT t) {
  switch (t) {
    case OT::CharacterHave:
    case OT::ItemHave:
    case OT::BuildingHave:
    case OT::VantrelStageClearHave:
    case OT::VantrelStageGeneralClearHave:
    case OT::AchievementHaveProgress:
    case OT::AllEquipWearHave:
    case OT::EquipGrowthCollectionGradeHave:
    case OT::EquipGrowthTotalCollectionLevelHave:
    case OT::AllMountWearHave:
    case OT::MountGrowthCollectionGradeHave:
    case OT::MountGrowthTotalCollectionLevelHave:
    case OT::HeroLevelHave:
    case OT::RiderGachaCountHave:
      return true;
    default:
      return false;
  }
}

// Mounts of the collection matching the filters (nullopt: any).
int64_t CountMounts(const ServerDataContainer& m, std::optional<int32_t> element, std::optional<int32_t> grade,
                    std::optional<int32_t> mountType = std::nullopt, std::optional<int32_t> id = std::nullopt) {
  // A collection that has not been loaded counts as empty.
  if (!m.MountDataDictionary) return 0;
  const Data::DataTable* root = Root();
  int64_t n = 0;
  for (const auto& [mountId, entry] : *m.MountDataDictionary) {
    if (id && entry.TableId != *id) continue;
    if (grade && entry.Grade != *grade) continue;
    // The owned entry carries id and grade, but element and mount type stand only in the design
    // table, so the row is looked up only when one of those filters is set.
    if (element || mountType) {
      const auto* row = root && root->mountTable ? root->mountTable->FindMountData(entry.TableId) : nullptr;
      // An owned mount without a design row cannot match an element or type filter, so it is left
      // out.
      if (!row) continue;
      if (element && static_cast<int32_t>(row->ElementType) != *element) continue;
      if (mountType && static_cast<int32_t>(row->MountType) != *mountType) continue;
    }
    // Counts entries, not copies: a mount with Amount 5 adds 1.
    ++n;
  }
  return n;
}

// Counts owned mounts under the row's condition and compares the result with CompleteCount. A
// condition not handled here returns false and leaves value untouched.
bool CharacterHave(const ServerDataContainer& m, const Data::QuestTableData& d, int64_t& value) {
  // Means something only for conditions whose Value1 is a character type; in the others Value1 is
  // an element, a grade, a mount type or an id, and this flag is not read.
  const bool mount = d.Value1 == static_cast<int32_t>(PellowBase::CharacterType::Mount);
  switch (d.QuestObjectCondition) {
    case OC::None:
      value = CountMounts(m, {}, {});
      break;
    case OC::CharacterID:
      value = CountMounts(m, {}, {}, {}, d.Value1);
      break;
    case OC::CharacterType:
      // Only mounts are counted here, so any other character type yields 0.
      value = mount ? CountMounts(m, {}, {}) : 0;
      break;
    case OC::CharacterElementType:
      value = CountMounts(m, d.Value1, {});
      break;
    case OC::CharacterGrade:
      value = CountMounts(m, {}, d.Value1);
      break;
    case OC::CharacterType_ElementType:
      value = mount ? CountMounts(m, d.Value2, {}) : 0;
      break;
    case OC::CharacterElementType_Grade:
      value = CountMounts(m, d.Value1, d.Value2);
      break;
    case OC::CharacterType_ElementType_Grade:
      value = mount ? CountMounts(m, d.Value2, d.Value3) : 0;
      break;
    case OC::CharacterType_Grade:
      value = mount ? CountMounts(m, {}, d.Value2) : 0;
      break;
    case OC::MountType:
      value = CountMounts(m, {}, {}, d.Value1);
      break;
    case OC::MountType_ElementType:
      value = CountMounts(m, d.Value2, {}, d.Value1);
      break;
    case OC::MountType_ElementType_Grade:
      // The row orders its values as type, element, grade, but CountMounts takes element, grade,
      // type. Value1 2, Value2 4 and Value3 3 therefore count horses of the wind element at grade
      // 3.
      value = CountMounts(m, d.Value2, d.Value3, d.Value1);
      break;
    case OC::MountType_Grade:
      value = CountMounts(m, {}, d.Value2, d.Value1);
      break;
    default:
      return false;
  }
  return value >= d.CompleteCount;
}

// The target is in Value1 or Value2 here, not in CompleteCount, which is why QuestDecString shows
// these objectives as 0/1 or 1/1.
bool BuildingHave(const ServerDataContainer& m, const Data::QuestTableData& d, int64_t& value) {
  switch (d.QuestObjectCondition) {
    case OC::BuildingID_CharacterAssignAmount: {
      const auto* b = m.FindBuilding(d.Value1);
      // An unknown or not yet created building is not met, and value is left as the caller set it.
      if (!b || !b->BuildingCreated) return false;
      value = b->GetAssignAmount();
      return value >= d.Value2;
    }
    case OC::CharacterAssignAmount: {
      if (!m.BuildingMap) return false;
      int64_t sum = 0;
      for (const auto& b : *m.BuildingMap) {
        if (!b->BuildingCreated) continue;
        sum += b->GetAssignAmount();
        // Stops as soon as the target is reached, so value can be below the true total: with 3, 4
        // and 6 assigned and a target of 5, the sum ends at 7.
        if (sum >= d.Value1) break;
      }
      value = sum;
      return sum >= d.Value1;
    }
    case OC::BuildingID_Level: {
      const auto* b = m.FindBuilding(d.Value1);
      if (!b || !b->BuildingCreated) return false;
      value = b->Level;
      return value >= d.Value2;
    }
    default:
      return false;
  }
}

// Limits the reported progress but judges by the raw figure. With CompleteCount 10, a raw 12
// reports 10 and is met, while a raw 7 reports 7 and is not.
bool Capped(int64_t raw, const Data::QuestTableData& d, int64_t& value) {
  value = std::min(raw, d.CompleteCount);
  return raw >= d.CompleteCount;
}

// Turns a yes or no into progress: all of CompleteCount or 0, so the bracket reads either full or
// empty.
bool Flag(bool on, const Data::QuestTableData& d, int64_t& value) {
  value = on ? d.CompleteCount : 0;
  return on;
}

// Returns whether the objective is met and writes the progress into value. Some paths, such as an
// unsupported condition, return false without writing, so callers must set value to 0 beforehand.
bool LiveCheck(const ServerDataContainer& m, const Data::QuestTableData& d, int64_t& value) {
  using PellowBase::EquipmentRarityType;
  const auto rarity = static_cast<EquipmentRarityType>(d.Value1);
  switch (d.QuestObjectType) {
    case OT::CharacterHave:
      return CharacterHave(m, d, value);
    case OT::ItemHave:
      if (d.QuestObjectCondition == OC::None)
        value = m.GetAllItemCount();
      else if (d.QuestObjectCondition == OC::ItemID)
        value = m.GetItemCount(d.Value1);
      else
        return false;
      // Value is left uncapped here; QuestDecString limits it for display.
      return value >= d.CompleteCount;
    case OT::BuildingHave:
      return BuildingHave(m, d, value);
    case OT::VantrelStageClearHave:
    case OT::VantrelStageGeneralClearHave: {
      if (d.QuestObjectCondition != OC::StageID) return false;
      const auto* clear = m.GetClearData(d.Value1);
      // A stage without a clear record counts as 0 clears and fails on the next line.
      value = clear ? clear->StageClearCount : 0;
      if (value <= 0) return false;
      // This type asks for at least three stars and ignores CompleteCount; the general type below
      // compares the number of clears instead.
      if (d.QuestObjectType == OT::VantrelStageClearHave) return m.GetClearedStarCount(d.Value1) >= 3;
      return value >= d.CompleteCount;
    }
    case OT::AchievementHaveProgress: {
      if (d.QuestObjectCondition != OC::AchievementHaveId || !m.AchievementList) return false;
      // The first achievement with the wanted table id decides; if none has it, the objective is
      // not met and value stays as it was.
      for (const auto& a : *m.AchievementList)
        if (a.AcivementTableId == d.Value1) return Capped(a.Value, d, value);
      return false;
    }
    case OT::AllEquipWearHave:
      if (d.QuestObjectCondition == OC::None) return Flag(m.IsFullSetEquipItem(), d, value);
      if (d.QuestObjectCondition == OC::Rarity) return Flag(m.IsFullSetEquipItem(rarity), d, value);
      return false;
    case OT::AllMountWearHave:
      if (d.QuestObjectCondition == OC::None) return Flag(m.IsFullSetMount(), d, value);
      if (d.QuestObjectCondition == OC::Rarity) return Flag(m.IsFullSetMount(rarity), d, value);
      return false;
    case OT::EquipGrowthCollectionGradeHave:
      if (d.QuestObjectCondition == OC::CollectionGrade)
        return Capped(m.GetCheckEquipGrowthCollectionGradeHaveCount(d.Value1), d, value);
      if (d.QuestObjectCondition == OC::Rarity_CollectionGrade)
        return Capped(m.GetCheckEquipGrowthCollectionGradeHaveCount(rarity, d.Value2), d, value);
      return false;
    case OT::EquipGrowthTotalCollectionLevelHave:
      if (d.QuestObjectCondition == OC::TotalCollectionLevel)
        return Capped(m.GetCheckEquipGrowthTotalCollectionLevelHaveCount(d.Value1), d, value);
      // Value1 is the equipment slot and Value2 the level, whereas the condition above has the
      // level in Value1.
      if (d.QuestObjectCondition == OC::Parts_TotalCollectionLevel)
        return Capped(m.GetCheckEquipGrowthTotalCollectionLevelHaveCount(
                          static_cast<PellowBase::EquipmentSlotType>(d.Value1), d.Value2),
                      d, value);
      return false;
    case OT::MountGrowthCollectionGradeHave:
      if (d.QuestObjectCondition == OC::CollectionGrade)
        return Capped(m.GetCheckMountGrowthCollectionGradeHaveCount(d.Value1), d, value);
      if (d.QuestObjectCondition == OC::Rarity_CollectionGrade)
        return Capped(m.GetCheckMountGrowthCollectionGradeHaveCount(rarity, d.Value2), d, value);
      return false;
    case OT::MountGrowthTotalCollectionLevelHave:
      if (d.QuestObjectCondition == OC::TotalCollectionLevel)
        return Capped(m.GetCheckMountGrowthTotalCollectionLevelHaveCount(d.Value1), d, value);
      // Same layout as the equipment case, with an element in place of the slot.
      if (d.QuestObjectCondition == OC::ElementType_TotalCollectionLevel)
        return Capped(m.GetCheckMountGrowthTotalCollectionLevelHaveCount(
                          static_cast<PellowBase::CharacterElementType>(d.Value1), d.Value2),
                      d, value);
      return false;
    case OT::HeroLevelHave:
      // The required level is Value1; CompleteCount only sets the progress shown. Level 12 against
      // a Value1 of 10 reports the full count.
      return Flag(m.HeroLevel >= d.Value1, d, value);
    case OT::RiderGachaCountHave:
      if (d.QuestObjectCondition != OC::None) return false;
      return Capped(m.GetTotalGachaPoint(), d, value);
    default:
      return false;
  }
}

}  // namespace

std::string QuestCondition::MakeQuestString(const Data::QuestTableData& qData) {
  const Builder* b = BuilderFor(qData.QuestObjectType);
  if (!b) {
    // The marker names the type and condition, so a quest row that needs a new kDispatch range can
    // be recognised on screen.
    return "No Make Quest Staring : [" + PellowBase::ToString(qData.QuestObjectType) + "], [" +
           PellowBase::ToString(qData.QuestObjectCondition) + "]";
  }
  return Build(*b, qData);
}

// Joins the sentence with a progress bracket. The caller's count is used only for objectives that
// are not measured live; a missing row gives empty text and a warning.
std::string QuestCondition::QuestDecString(int32_t tableID, int64_t succesingCount) {
  const Data::QuestTableData* row = QuestRow(tableID);
  if (!row) {
    Engine::Log::Warning("quest: no quest row " + std::to_string(tableID) + "; no objective text");
    return {};
  }
  int64_t progress = succesingCount;
  if (_CheckQuestObjectTypeToHaveState(*row)) {
    // Cleared first because the check can return without writing, and the caller's count must not
    // show up as live progress. The returned verdict is not needed, as the bracket uses the
    // number.
    progress = 0;
    _CheckQuestObjectTypeToHave(*row, progress);
  }
  std::string bracket;
  if (row->QuestObjectType == OT::BuildingHave) {
    // The counts have no common target here, so the verdict is shown: a building at level 3 of a
    // required 5 gives (0/1).
    bracket = CheckSubQuestSucces(tableID, succesingCount) ? "(1/1)" : "(0/1)";
  } else {
    // Progress beyond the goal is capped: 14 with a CompleteCount of 10 shows (10/10).
    bracket =
        "(" + std::to_string(std::min(progress, row->CompleteCount)) + "/" + std::to_string(row->CompleteCount) + ")";
  }
  return MakeQuestString(*row) + " " + bracket;
}

std::string QuestCondition::MakeStringDecColor(Data::QuestProgressState state, const std::string& str,
                                               bool colorLight) {
  // Text in any other state comes back unchanged, without tags.
  if (state != Data::QuestProgressState::GETITEMREADY) return str;
  // The closing tag ends the colour here, so text appended by the caller keeps its own.
  return (colorLight ? "<color=#B2F34B>" : "<color=#799D07>") + str + "</color>";
}

// For objectives measured live the passed count is ignored and the mirror decides; for the rest,
// reaching CompleteCount is enough. An unknown id is never met.
bool QuestCondition::CheckSubQuestSucces(int32_t id, int64_t succesCount) {
  const Data::QuestTableData* row = QuestRow(id);
  if (!row) {
    Engine::Log::Warning("quest: no quest row " + std::to_string(id) + "; objective not met");
    return false;
  }
  if (_CheckQuestObjectTypeToHaveState(*row)) {
    int64_t ignored = 0;
    return _CheckQuestObjectTypeToHave(*row, ignored);
  }
  return succesCount >= row->CompleteCount;
}

bool QuestCondition::_CheckQuestObjectTypeToHaveState(const Data::QuestTableData& data) {
  return IsHaveType(data.QuestObjectType);
}

bool QuestCondition::_CheckQuestObjectTypeToHave(const Data::QuestTableData& data, int64_t& haveValue) {
  const ServerDataContainer* m = ServerDataContainer::Instance();
  // Without a mirror nothing is met, and haveValue keeps the value the caller gave it.
  if (!m) return false;
  return LiveCheck(*m, data, haveValue);
}

Network::CallbackId QuestCondition::_CallbackToken() {
  // Made on the first call and kept for the whole run. Every subscription below uses this one id,
  // so a later call can remove what an earlier one added.
  static const Network::CallbackId token = Network::CallbackId::Make();
  return token;
}

// Subscribes to the mirror's character, building and quest notices. If no mirror exists yet,
// nothing is registered and the call has to be repeated later.
void QuestCondition::ActionQuestMainLobby() {
  ServerDataContainer* m = ServerDataContainer::Instance();
  if (!m) return;
  const Network::CallbackId id = _CallbackToken();
  // One registration per notice, however often the lobby sets up its events.
  m->CharacterDataChageAction.Remove(id);
  m->BuildingMapChageAction.Remove(id);
  m->CallQuestAction.Remove(id);
  m->CharacterDataChageAction.Add(id, [] { CallHaveConditionEvent(); });
  m->BuildingMapChageAction.Add(id, [] { CallHaveConditionEvent(); });
  m->CallQuestAction.Add(id, [] { CallHaveConditionEvent(); });
}

void QuestCondition::ActionQuestEvent(const Data::QuestTableData& qData) {
  // Only a row that asks for one particular item needs a callback on that item; all other rows are
  // left to the general notices.
  if (qData.QuestObjectType != OT::ItemHave || qData.QuestObjectCondition != OC::ItemID) return;
  ServerDataContainer* m = ServerDataContainer::Instance();
  if (!m) return;
  // Two quests for the same item leave one entry, so UnActionEvent unregisters it once.
  if (std::find(_ActionAddItemId.begin(), _ActionAddItemId.end(), qData.Value1) == _ActionAddItemId.end())
    _ActionAddItemId.push_back(qData.Value1);
  m->RegistItemUpdateCallback(qData.Value1, _CallbackToken(), [] { CallHaveConditionEvent(); });
}

// Undoes both subscription methods. Without a mirror it returns early and keeps the remembered
// item ids.
void QuestCondition::UnActionEvent() {
  ServerDataContainer* m = ServerDataContainer::Instance();
  if (!m) return;
  const Network::CallbackId id = _CallbackToken();
  m->CharacterDataChageAction.Remove(id);
  m->BuildingMapChageAction.Remove(id);
  m->CallQuestAction.Remove(id);
  for (int32_t item : _ActionAddItemId) m->UnRegistItemUpdateCallback(item, id);
  // Emptied only after the loop, which needs the list to know which items to release.
  _ActionAddItemId.clear();
}

// Carries no detail about what changed, so listeners have to check their own quests again.
void QuestCondition::CallHaveConditionEvent() { OnHaveCondition.Fire(); }

}  // namespace VantrelPuzzle::QuestConditionCheck
