/*
 * Compares the taming slots already used plus the new mounts with the configured slot count.
 */
#include "item/UIMaxStack.h"

#include "data/BuildingTables.h"
#include "data/DataTable.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::GameItem {

bool UIMaxStack::IsCharacterMaxStack(MaxStackType type, int64_t count) {
  if (type != MaxStackType::MountReady) return false;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const int64_t limit =
      tables && tables->buildingConfigTable
          ? tables->buildingConfigTable->GetConfigData(Data::C_BuildingConfigType::GymBaseTameWaitSlotCount)
          : -1;
  const auto* mirror = Network::ServerDataContainer::TryInstance();
  const int64_t used = mirror ? static_cast<int64_t>(mirror->MountReadySlotDatas.size()) : 0;
  // Filling the last slot is still allowed: with limit 5 and 4 used, count 1 gives 5 < 5, false,
  // while count 2 gives 5 < 6, true. Without a mirror, used is 0.
  return limit < count + used;
}

}  // namespace VantrelPuzzle::GameItem
