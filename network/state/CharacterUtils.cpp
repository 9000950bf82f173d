/*
 * Copies server mount records field by field into the client's own types, and maps the character
 * kind in both directions. The clone functions fill a fresh object through the same setters that
 * update an existing one, so a new copied field belongs in the setter.
 */
#include "network/state/CharacterUtils.h"

#include "PellowEnums.h"
#include "PellowRecords.h"

namespace VantrelPuzzle::Network {

ClientMountData CharacterUtils::CloneMountData(const PellowBase::MountData2& data) {
  ClientMountData out;
  Set(out, data);
  return out;
}

void CharacterUtils::Set(ClientMountData& target, const PellowBase::MountData2& data) {
  target.TableId = data.TableId;
  target.Amount = data.Amount;
  target.Grade = data.Grade;
  target.RegisteredCount = data.RegisteredCount;
  target.ReceivedReward = data.ReceivedReward;
}

ClientMountSlotData CharacterUtils::CloneMountSlotData(const PellowBase::MountSlotData& data) {
  ClientMountSlotData out;
  // Copied here because Replace leaves SlotType alone; without this line each clone would keep the
  // default, Fire.
  out.SlotType = data.SlotType;
  Replace(out, data);
  return out;
}

void CharacterUtils::Replace(ClientMountSlotData& target, const PellowBase::MountSlotData& data) {
  Replace(target, data.Level, data.Exp);
}

void CharacterUtils::Replace(ClientMountSlotData& target, int32_t level, int64_t exp) {
  target.Level = level;
  target.Exp = exp;
}

// Mount is the one kind that crosses; Rider becomes None.
PellowBase::CharacterType CharacterUtils::ToServerCharacterType(C_CharacterType type) {
  return type == C_CharacterType::Mount ? PellowBase::CharacterType::Mount : PellowBase::CharacterType::None;
}

C_CharacterType CharacterUtils::ToClientCharacterType(PellowBase::CharacterType type) {
  return type == PellowBase::CharacterType::Mount ? C_CharacterType::Mount : C_CharacterType::None;
}

}  // namespace VantrelPuzzle::Network
