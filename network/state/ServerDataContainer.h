#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/core/TypeName.h"
#include "framework/core/Singleton.h"
#include "network/state/ClientCollectionData.h"

namespace VantrelPuzzle::Network {

// The mirror of the player's state as the servers last reported it. Only the
// parts the design tables ask about are here yet; the mirror issues add the rest.
class ServerDataContainer : public Drovane::Singleton<ServerDataContainer> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Network, ServerDataContainer)

  // Collected equipment by equipment id; absent until the first equipment page.
  std::optional<std::unordered_map<int32_t, ClientEquipData>> EquipmentDictionary;

  // Null when the piece is not collected (or nothing is mirrored yet).
  const ClientEquipData* GetEquipmentData(int32_t equipmentId) const {
    if (!EquipmentDictionary) return nullptr;
    auto it = EquipmentDictionary->find(equipmentId);
    return it == EquipmentDictionary->end() ? nullptr : &it->second;
  }
};

}  // namespace VantrelPuzzle::Network
