#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "PellowEnums.h"
#include "PellowFwd.h"

namespace VantrelPuzzle {

// Whether a rider or mount record meets a ranch building's assignment
// limits: pairs of (kind, value), all of which must hold.
class VantrelCharacterCondition {
 public:
  // True for empty lists; stops at the first pair that fails. Lists of
  // different lengths are a design-data error (Engine::Error).
  static bool Condition(const PellowBase::NewBaseClassData* character,
                        std::span<const PellowBase::BuildingAssignLimitCondition> kinds,
                        std::span<const int32_t> values);
  // An unknown kind is a Data::OutOfRangeError naming "condition".
  static bool Condition(const PellowBase::NewBaseClassData* character, PellowBase::BuildingAssignLimitCondition kind,
                        int32_t value);
  // Only a mount record asked for Mount.
  static bool CompareCharacterType(const PellowBase::NewBaseClassData* character, int32_t characterType);
  // Mount records only: anything else is a caller error (Engine::Error).
  static bool CompareElementType(const PellowBase::NewBaseClassData* character, int32_t elementType);
  // The value of the first CharacterType limit, or 0.
  static int32_t CheckCharacterTypeOpen(std::span<const PellowBase::BuildingAssignLimitCondition> kinds,
                                        std::span<const int32_t> values);
  // Kept for the callers' shape; it compares nothing.
  static std::vector<const PellowBase::NewBaseClassData*> ToConditionComparedList(
      std::span<const PellowBase::NewBaseClassData* const>) {
    return {};
  }
};

}  // namespace VantrelPuzzle
