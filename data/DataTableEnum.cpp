/*
 * Converts between rider, mount and total character types by arithmetic on their enum numbers,
 * without any state. Riders 1 to 4 keep their number in the total type, while mounts 1 to 4 are
 * shifted by 100 to 101 to 104. The range tests guard the casts, so renumbering any of these enums
 * means changing this code too.
 */
#include "data/DataTableEnum.h"

#include "PellowEnums.h"
#include "data/TableErrors.h"
#include "engine/core/Format.h"

namespace VantrelPuzzle::Data {

namespace {
int32_t N(TotalCharacterType t) { return static_cast<int32_t>(t); }
int32_t N(C_MountType t) { return static_cast<int32_t>(t); }
int32_t N(C_RiderType t) { return static_cast<int32_t>(t); }
}  // namespace

bool DataTableEnum::IsMount(TotalCharacterType t) { return N(t) >= 101 && N(t) <= 104; }
bool DataTableEnum::IsRider(TotalCharacterType t) { return N(t) >= 1 && N(t) <= 4; }

// The range test comes first: mount 5 does not equal total 105, although the offset fits.
bool DataTableEnum::IsEqual(C_MountType mountType, TotalCharacterType t) {
  return N(mountType) >= 1 && N(mountType) <= 4 && N(t) == N(mountType) + 100;
}
bool DataTableEnum::IsEqual(TotalCharacterType t, C_MountType mountType) { return IsEqual(mountType, t); }
bool DataTableEnum::IsEqual(C_RiderType riderType, TotalCharacterType t) {
  return N(riderType) >= 1 && N(riderType) <= 4 && N(t) == N(riderType);
}
bool DataTableEnum::IsEqual(TotalCharacterType t, C_RiderType riderType) { return IsEqual(riderType, t); }

// Mount 3 becomes total 103; a number outside 1 to 4 throws.
TotalCharacterType DataTableEnum::ToTotalCharacterType(C_MountType mountType) {
  if (N(mountType) >= 1 && N(mountType) <= 4) return static_cast<TotalCharacterType>(N(mountType) + 100);
  throw NotImplementedError(Engine::Format::CompositeInvariant("잘못 된 Mount 타입({0}) 입니다.", EnumName(mountType)));
}

TotalCharacterType DataTableEnum::ToTotalCharacterType(C_RiderType riderType) {
  if (N(riderType) >= 1 && N(riderType) <= 4) return static_cast<TotalCharacterType>(N(riderType));
  throw NotImplementedError(Engine::Format::CompositeInvariant("잘못 된 Rider 타입({0}) 입니다.", EnumName(riderType)));
}

// Matches by enumerator instead of by offset, and answers None where the overloads above throw.
TotalCharacterType DataTableEnum::ToTotalCharacterType(PellowBase::MountType mountType) {
  switch (mountType) {
    case PellowBase::MountType::Bull:
      return TotalCharacterType::Bull;
    case PellowBase::MountType::Horse:
      return TotalCharacterType::Horse;
    default:
      return TotalCharacterType::None;
  }
}

// Inverse of the C_MountType conversion: 102 gives 2, while riders and other values throw.
C_MountType DataTableEnum::ToMountType(TotalCharacterType t) {
  if (IsMount(t)) return static_cast<C_MountType>(N(t) - 100);
  throw NotImplementedError(
      Engine::Format::CompositeInvariant("MountType으로 변경 못하는 타입({0}) 입니다.", EnumName(t)));
}

// Unlike ToMountType this does not throw, so callers must be ready for None.
C_RiderType DataTableEnum::ToRiderType(TotalCharacterType t) {
  return IsRider(t) ? static_cast<C_RiderType>(N(t)) : C_RiderType::None;
}

// The number passes over unchanged, without the offset of 100.
PellowBase::MountType DataTableEnum::ToServerMountType(C_MountType mountType) {
  return N(mountType) >= 1 && N(mountType) <= 4 ? static_cast<PellowBase::MountType>(N(mountType))
                                                : PellowBase::MountType::None;
}

}  // namespace VantrelPuzzle::Data
