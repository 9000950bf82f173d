/*
 * Turns a building level's design data into the lists that the building screens show, and maps HUD
 * buttons to names and back. The two condition getters share LevelRow, which finds the row or
 * throws, and Paired, which guards reads from parallel arrays. They hand the caller an owned list,
 * or null when nothing is required. TryGetAssignEffectData works apart from them: it reads the
 * assign effect table directly and pads the result so that each slot has an entry.
 */
#include "ranch/building/BuildingUIDefine.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/BuildingTables.h"
#include "data/DataTable.h"
#include "data/TableErrors.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace {

// The order must follow EBuildingHudButton, since the enum value is the index in both directions.
// A name left out would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, BuildingUIDefine::HudButtonCount> kHudButtonNames = {
    "Btn_Produce",     "Btn_Tame",      "Btn_Dispatch",    "Btn_Deposit",
    "Btn_Withdraw",    "Btn_LevelUp",   "Btn_TimeReduce",  "Btn_AssignCharacter",
    "Btn_AssignMount", "Btn_AssignAll", "Btn_Information", "Btn_Roulette",
    "Btn_Craft",       "Btn_야바위",    "Btn_ShowHud",     "Btn_HideHud"};

// The building's level row from the mirror's container: a building the mirror
// does not hold raises the map's error, a level outside its rows an index error.
const Data::BuildingLevelData& LevelRow(int32_t buildingId, int32_t level) {
  // No mirror at all is reported in the same way as a building that the mirror does not hold.
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const Network::BuildingDataContainer* building = mirror ? mirror->FindBuilding(buildingId) : nullptr;
  if (!building)
    throw Data::KeyNotFoundError("The given key '" + std::to_string(buildingId) +
                                 "' was not present in the dictionary.");
  const Data::BuildingLevelData* row = building->GetLevelData(level);
  if (!row)
    throw Data::OutOfRangeError("building " + std::to_string(buildingId) + ": level " + std::to_string(level) +
                                " outside its " + std::to_string(building->LevelDataTables.size()) + " level rows");
  return *row;
}

// Entry `i` of a parallel array: one shorter than the array it pairs with raises an index error.
template <class T>
T Paired(const std::vector<T>& values, size_t i, int32_t buildingId, int32_t level, const char* what) {
  if (i >= values.size())
    throw Data::OutOfRangeError("building " + std::to_string(buildingId) + " level " + std::to_string(level) + ": " +
                                what + " " + std::to_string(i) + " outside its " + std::to_string(values.size()) +
                                " entries");
  return values[i];
}

// Callers can therefore test the pointer alone: a list that is returned has at least one
// condition.
std::unique_ptr<Lobby::RanchUIConditionList> NullIfEmpty(std::unique_ptr<Lobby::RanchUIConditionList> list) {
  if (list->empty()) return nullptr;
  return list;
}

}  // namespace

std::string_view BuildingUIDefine::HudButtonName(EBuildingHudButton button) {
  // A negative value becomes a huge size_t in this cast, so the single upper bound check covers
  // both ends and yields "?".
  const auto i = static_cast<size_t>(button);
  return i < kHudButtonNames.size() ? kHudButtonNames[i] : std::string_view("?");
}

bool BuildingUIDefine::TryParseHudButton(std::string_view name, EBuildingHudButton& out) {
  for (size_t i = 0; i < kHudButtonNames.size(); ++i)
    if (kHudButtonNames[i] == name) {
      // `out` is written only on a match; after a false return it still holds what the caller put
      // there.
      out = static_cast<EBuildingHudButton>(i);
      return true;
    }
  return false;
}

std::unique_ptr<Lobby::RanchUIConditionList> BuildingUIDefine::GetBuildingLevelUpRequireCosts(int32_t buildingId,
                                                                                              int32_t level) {
  const Data::BuildingLevelData& row = LevelRow(buildingId, level);
  auto list = std::make_unique<Lobby::RanchUIConditionList>();
  const auto& ids = row.RequireCostItemId_array;
  const auto& counts = row.RequireCostItemCount_array;
  for (size_t i = 0; i < ids.size(); ++i) {
    // Empty ids are skipped before the count is read, so a count array may be shorter as long as
    // the ids beyond its end are 0. With ids {101, 0, 103} and counts {50, 0, 0}, only item 101
    // with 50 gets a condition.
    if (ids[i] == 0) continue;
    const int64_t count = Paired(counts, i, buildingId, level, "cost count");
    if (count == 0) continue;
    list->push_back(std::make_shared<Lobby::BuildingCostCondition>(ids[i], count, Drovane::CompareType::이상));
  }
  return NullIfEmpty(std::move(list));
}

std::unique_ptr<Lobby::RanchUIConditionList> BuildingUIDefine::GetBuildingLevelUpConditions(int32_t buildingId,
                                                                                            int32_t level) {
  const Data::BuildingLevelData& row = LevelRow(buildingId, level);
  auto list = std::make_unique<Lobby::RanchUIConditionList>();
  const auto& types = row.RequireBuildingType_array;
  // Building requirements go in first and quests after them, so the list keeps that order. As with
  // the costs, an unused type is skipped before its paired level is read.
  for (size_t i = 0; i < types.size(); ++i) {
    if (types[i] == PellowBase::BuildingType::None) continue;
    const int32_t required = Paired(row.RequireBuildingLevel_array, i, buildingId, level, "required level");
    list->push_back(std::make_shared<Lobby::BuildingLevelCondition>(types[i], required, Drovane::CompareType::이상));
  }
  for (int32_t quest : row.RequireQuest_array)
    if (quest != 0) list->push_back(std::make_shared<Lobby::QuestCompleteCondition>(quest));
  return NullIfEmpty(std::move(list));
}

bool BuildingUIDefine::TryGetAssignEffectData(int32_t buildingId, std::vector<BuildingAssignEffectDataBySlot>& out) {
  out.clear();
  const Data::DataTable* tables = Data::DataTable::Instance();
  const auto* rows =
      tables && tables->buildingAssignEffectTable ? tables->buildingAssignEffectTable->GetData(buildingId) : nullptr;
  // Only a failed lookup returns false. A building whose rows fill no slot still returns true,
  // with five null entries.
  if (!rows) return false;
  std::array<bool, 5> used{};
  for (const Data::BuildingAssignEffectData* row : *rows) {
    if (!row) continue;
    // One table row carries the values of all five slots, so it can add up to five entries, and
    // several rows can add entries for the same slot. The entries point into the table and own
    // nothing.
    const std::array<const std::vector<int32_t>*, 5> slots = {
        &row->AssignEffectValue1_array, &row->AssignEffectValue2_array, &row->AssignEffectValue3_array,
        &row->AssignEffectValue4_array, &row->AssignEffectValue5_array};
    // A slot counts as filled by this row only when its array has at least five values; shorter
    // arrays are passed over.
    for (int slot = 0; slot < 5; ++slot)
      if (slots[static_cast<size_t>(slot)]->size() >= 5) {
        used[static_cast<size_t>(slot)] = true;
        out.push_back({slot + 1, row});
      }
  }
  // Example: row A fills slots 1 and 3, row B fills slot 1. The list is then 1A, 3A, 1B, followed
  // by null entries for 2, 4 and 5, and the sort below brings it into slot order.
  for (int slot = 0; slot < 5; ++slot)
    if (!used[static_cast<size_t>(slot)]) out.push_back({slot + 1, nullptr});
  auto effect = [](const BuildingAssignEffectDataBySlot& e) {
    return e.assignEffectData ? static_cast<int>(e.assignEffectData->BuildingEffectType) : 0;
  };
  // The sort is stable, so two effects of the same type in one slot keep their table order.
  std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) {
    if (a.slotIndex1to5 != b.slotIndex1to5) return a.slotIndex1to5 < b.slotIndex1to5;
    return effect(a) < effect(b);
  });
  return true;
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
