#pragma once
#include <string>

#include "engine/core/Log.h"
#include "network/CommonPacketTable.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network::StageShopBinding {

// Binds one common-packet row to a mirror operation; the mirror is looked up
// when the packet arrives, so a row never outlives the mirror it calls.
template <class T, class F>
void Row(int id, F apply) {
  bool bound = CommonPacketTable::Instance().Bind(id, [apply](PellowBase::PacketBase& packet) {
    auto* typed = dynamic_cast<T*>(&packet);
    if (!typed || !ServerDataContainer::IsAssigned()) return;
    apply(*ServerDataContainer::Instance(), *typed);
  });
  if (!bound) Engine::Log::Errorf("mirror: the common packet table has no row {}", id);
}

}  // namespace VantrelPuzzle::Network::StageShopBinding
