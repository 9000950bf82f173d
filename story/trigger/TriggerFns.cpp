/*
 * Translates between building types and trigger ids through one constant table. Three look-ups go
 * from a type to an id, and one goes back from a focus id to the type.
 */
#include "story/trigger/TriggerFns.h"

#include "PellowEnums.h"

namespace VantrelPuzzle::Trigger {

namespace {

// One building per row, keyed by type; a 0 in an id column means the building has no such id.
struct Row {
  int type, touch, lock, produce, focus;
};

// Ids do not follow the order of types (type 9 has touch id 115, type 10 has 108), so they are
// looked up, not calculated.
constexpr Row kRows[] = {
    {1, 100, 0, 169, 40000},    {2, 101, 130, 0, 40001},    {3, 102, 131, 0, 40002},    {9, 115, 144, 0, 40015},
    {10, 108, 137, 0, 40008},   {11, 109, 138, 165, 40009}, {12, 110, 139, 166, 40010}, {13, 111, 140, 0, 40011},
    {14, 112, 141, 167, 40012}, {15, 113, 142, 0, 40013},   {16, 114, 143, 0, 40014},   {17, 103, 132, 168, 40003},
};

const Row* ByType(int type) {
  for (const auto& r : kRows)
    if (r.type == type) return &r;
  return nullptr;
}

}  // namespace

// Type 9 gives 115; a type without a row, such as 4, gives 0.
TriggerEventId TriggerFns::GetEventId(PellowBase::BuildingType buildingType) {
  const Row* r = ByType(static_cast<int>(buildingType));
  return static_cast<TriggerEventId>(r ? r->touch : 0);
}

TriggerEventId TriggerFns::GetEventId_LockBtn(PellowBase::BuildingType buildingType) {
  const Row* r = ByType(static_cast<int>(buildingType));
  return static_cast<TriggerEventId>(r ? r->lock : 0);
}

// The table id is matched against the type column: 11 gives 165, while 2 has a row but gives 0.
TriggerEventId TriggerFns::GetBuildingProduceType(int BuildingTableId) {
  const Row* r = ByType(BuildingTableId);
  return static_cast<TriggerEventId>(r ? r->produce : 0);
}

// Searches the focus column only: 40015 gives type 9, but that building's touch id 115 gives None.
PellowBase::BuildingType TriggerFns::GetBuildingType(TriggerEventId buildingType) {
  for (const auto& r : kRows)
    if (r.focus == static_cast<int>(buildingType)) return static_cast<PellowBase::BuildingType>(r.type);
  return PellowBase::BuildingType::None;
}

}  // namespace VantrelPuzzle::Trigger
