#pragma once
#include <cstdint>

#include "PellowFwd.h"
#include "data/ClientMountData.h"
#include "network/state/ClientMountSlotData.h"

namespace VantrelPuzzle::Network {

// The client's kind of a character.
enum class C_CharacterType : int32_t { None = 0, Rider = 1, Mount = 2 };

// Copies between the server's mount records and the mirror's, and the kind mapping.
class CharacterUtils {
 public:
  static ClientMountData CloneMountData(const PellowBase::MountData2& data);
  // All five values, TableId included.
  static void Set(ClientMountData& target, const PellowBase::MountData2& data);
  static ClientMountSlotData CloneMountSlotData(const PellowBase::MountSlotData& data);
  // Level and Exp only; SlotType stays.
  static void Replace(ClientMountSlotData& target, const PellowBase::MountSlotData& data);
  static void Replace(ClientMountSlotData& target, int32_t level, int64_t exp);

  static PellowBase::CharacterType ToServerCharacterType(C_CharacterType type);
  static C_CharacterType ToClientCharacterType(PellowBase::CharacterType type);
};

}  // namespace VantrelPuzzle::Network
