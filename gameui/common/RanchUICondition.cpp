/*
 * Answers ranch conditions from the server data mirror and the data tables: an item amount owned,
 * a building's level, a main quest cleared. The cost and level conditions read the mirror again on
 * each call, so their answers follow it, while the quest condition settles its answer in the
 * constructor. A missing mirror, table or row makes a condition unmet or leaves a name empty in
 * its text. IsCompleteAll joins a list of conditions into one answer.
 */
#include "gameui/common/RanchUICondition.h"

#include "data/BuildingTables.h"
#include "data/DataTable.h"
#include "data/IItem.h"
#include "data/ItemTable.h"
#include "data/QuestTable.h"
#include "data/localization/Localization.h"
#include "engine/core/Log.h"
#include "framework/core/Utils.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Lobby {

using Drovane::CompareType;
using Network::ServerDataContainer;

namespace {

std::string BuildingName(PellowBase::BuildingType type) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::RanchBuildingTable* table = tables ? tables->ranchBuildingTable.get() : nullptr;
  // Each step of the chain tolerates null, so the worst outcome is an empty name inside the
  // description.
  const Data::RanchBuildingTableData* row = table ? table->GetDataFromBUildingType(type) : nullptr;
  return row ? row->LocalizedName() : std::string();
}

}  // namespace

BuildingCostCondition::BuildingCostCondition(int32_t compareItemId, int64_t compareAmount, CompareType compareRule)
    : _compareItemId(compareItemId), _compareAmount(compareAmount), _compareRule(compareRule) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  // The row is looked up only here and kept as a raw pointer: tables that appear later do not help
  // this condition, and the row has to outlive it.
  _compareItem = tables && tables->itemTable ? tables->itemTable->TryGetItem(compareItemId) : nullptr;
  // Without the row there is no item type to count: the condition is never met.
  if (!_compareItem) Engine::Log::Errorf("ranch: cost condition item {} has no item row; never met", compareItemId);
}

int64_t BuildingCostCondition::_Owned() const {
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // The count is asked for by the row's item type, not by the item id. No mirror or no row counts
  // as 0.
  return mirror && _compareItem ? mirror->GetItemCountForDiamond(_compareItem->ItemType()) : 0;
}

bool BuildingCostCondition::IsComplete() const {
  // The row is tested first because a rule that accepts small amounts would otherwise be met by
  // the 0 that _Owned gives without a row.
  return _compareItem && Drovane::Utils::Compare(_Owned(), _compareRule, _compareAmount);
}

std::string BuildingCostCondition::GetDescString() const {
  return Localization::GetLocalString("Item/Count", _compareItem ? _compareItem->LocalizedName() : std::string(),
                                      _compareAmount);
}

std::string BuildingCostCondition::GetProgressString() const {
  // The owned amount is not capped: 150 owned against 100 reads 150/100.
  return std::to_string(_Owned()) + "/" + std::to_string(_compareAmount);
}

BuildingLevelCondition::BuildingLevelCondition(PellowBase::BuildingType compareBuildingType, int32_t compareLevel,
                                               CompareType compareType)
    : _compareBuildingType(compareBuildingType), _compareLevel(compareLevel), _compareType(compareType) {}

std::optional<int32_t> BuildingLevelCondition::_BuiltLevel() const {
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  if (!mirror || !mirror->BuildingMap) return std::nullopt;
  const Network::BuildingDataContainer* building =
      mirror->BuildingMap->Find(static_cast<int32_t>(_compareBuildingType));
  // An entry that exists but is not marked as created gives no level, whatever its Level field
  // holds.
  if (!building || !building->BuildingCreated) return std::nullopt;
  return building->Level;
}

bool BuildingLevelCondition::IsComplete() const {
  const std::optional<int32_t> level = _BuiltLevel();
  // No level fails before the comparison, so even a rule that 0 would satisfy is not met by an
  // unbuilt building.
  return level && Drovane::Utils::Compare(*level, _compareType, _compareLevel);
}

std::string BuildingLevelCondition::GetDescString() const {
  return Localization::GetLocalString("Ranch/BuildingCondition_BuildingType_Lv", BuildingName(_compareBuildingType),
                                      _compareLevel);
}

std::string BuildingLevelCondition::GetProgressString() const {
  // An unbuilt building against level 3 reads 0/3, the same text as one built at level 0.
  return std::to_string(_BuiltLevel().value_or(0)) + "/" + std::to_string(_compareLevel);
}

QuestCompleteCondition::QuestCompleteCondition(int32_t questTableId) : _questTableId(questTableId) {
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // Without a mirror at this moment the answer stays false for the life of the object; later quest
  // progress shows only in a newly made condition.
  _isComplete = mirror && mirror->CheckMainQuestClearID(questTableId, Data::QuestProgressState::COMPLET);
}

std::string QuestCompleteCondition::GetDescString() const {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::QuestTable* table = tables ? tables->questTable.get() : nullptr;
  const Data::QuestTableData* row = table ? table->FindTableData(_questTableId) : nullptr;
  // A missing row costs only the quest name in the text; IsComplete does not depend on it.
  if (!row) Engine::Log::Warningf("ranch: quest condition {} has no quest row", _questTableId);
  return Localization::GetLocalString("Ranch/BuildingCondition_QuestId",
                                      row ? row->QuestMissionNameLocal() : std::string());
}

bool VantrelUIConditionUtil::IsCompleteAll(const RanchUIConditionList* conditions) {
  if (!conditions) return true;
  for (const auto& condition : *conditions)
    if (!condition || !condition->IsComplete()) return false;
  return true;
}

}  // namespace VantrelPuzzle::Lobby
