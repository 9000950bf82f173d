#pragma once
#include "PellowFwd.h"
#include "data/SharedTableEnums.h"
#include "data/TableEnums.h"

namespace VantrelPuzzle::Data {

// Conversions between the rider, mount and total character types. Values
// outside a conversion's domain raise NotImplementedError where the
// conversion says so; the others answer None or false.
class DataTableEnum {
 public:
  static bool IsMount(TotalCharacterType totalCharacterType);
  static bool IsRider(TotalCharacterType totalCharacterType);
  static bool IsEqual(C_MountType mountType, TotalCharacterType totalCharacterType);
  static bool IsEqual(TotalCharacterType totalCharacterType, C_MountType mountType);
  static bool IsEqual(C_RiderType riderType, TotalCharacterType totalCharacterType);
  static bool IsEqual(TotalCharacterType totalCharacterType, C_RiderType riderType);
  static TotalCharacterType ToTotalCharacterType(C_MountType mountType);
  static TotalCharacterType ToTotalCharacterType(C_RiderType riderType);
  // Only Bull and Horse map; the server type's other values give None.
  static TotalCharacterType ToTotalCharacterType(PellowBase::MountType mountType);
  static C_MountType ToMountType(TotalCharacterType totalCharacterType);
  static C_RiderType ToRiderType(TotalCharacterType totalCharacterType);
  static PellowBase::MountType ToServerMountType(C_MountType mountType);
};

}  // namespace VantrelPuzzle::Data
