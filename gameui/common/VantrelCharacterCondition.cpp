/*
 * Decides whether one character record meets a list of assignment limits, where a kind and its
 * value share an index. The list form checks the lengths, then hands the pairs one by one to the
 * single form, which compares level and grade itself and leaves type and element to the two
 * Compare methods. No state is kept between calls; the element check reads the mount's row from
 * the shared design tables.
 */
#include "gameui/common/VantrelCharacterCondition.h"

#include <string>

#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/MountTable.h"
#include "data/TableErrors.h"
#include "engine/core/Error.h"
#include "network/state/CharacterUtils.h"

namespace VantrelPuzzle {

using PellowBase::BuildingAssignLimitCondition;

bool VantrelCharacterCondition::Condition(const PellowBase::NewBaseClassData* character,
                                          std::span<const BuildingAssignLimitCondition> kinds,
                                          std::span<const int32_t> values) {
  if (kinds.size() != values.size())
    throw Engine::Error("character condition: " + std::to_string(kinds.size()) + " kinds against " +
                        std::to_string(values.size()) + " values");
  for (size_t i = 0; i < kinds.size(); ++i)
    if (!Condition(character, kinds[i], values[i])) return false;
  return true;
}

// A null record passes None and fails the type, level and grade kinds, but the element kind throws
// for it, because CompareElementType's cast gives null.
bool VantrelCharacterCondition::Condition(const PellowBase::NewBaseClassData* character,
                                          BuildingAssignLimitCondition kind, int32_t value) {
  switch (kind) {
    case BuildingAssignLimitCondition::None:
      return true;
    case BuildingAssignLimitCondition::CharacterType:
      return CompareCharacterType(character, value);
    case BuildingAssignLimitCondition::CharacterElementType:
      return CompareElementType(character, value);
    case BuildingAssignLimitCondition::CharacterLevel:
      return character && character->Level >= value;
    case BuildingAssignLimitCondition::CharacterGrade:
      return character && character->Grade >= value;
  }
  // Reached when the number matches no case above; throwing keeps an unknown limit from passing as
  // met or unmet.
  throw Data::OutOfRangeError("condition: " + std::to_string(static_cast<int32_t>(kind)) +
                              " is not an assignment limit kind");
}

bool VantrelCharacterCondition::CompareCharacterType(const PellowBase::NewBaseClassData* character,
                                                     int32_t characterType) {
  return dynamic_cast<const PellowBase::MountData*>(character) != nullptr &&
         characterType == static_cast<int32_t>(Network::C_CharacterType::Mount);
}

bool VantrelCharacterCondition::CompareElementType(const PellowBase::NewBaseClassData* character, int32_t elementType) {
  const auto* mount = dynamic_cast<const PellowBase::MountData*>(character);
  if (!mount) throw Engine::Error("character condition: an element limit asked of a record that is not a mount");
  const Data::DataTable* tables = Data::DataTable::Instance();
  // Without loaded tables or a row for TableId the limit fails quietly; the throw above is kept
  // for the wrong kind of record.
  const Data::MountTableData* row =
      tables && tables->mountTable ? tables->mountTable->FindMountData(mount->TableId) : nullptr;
  return row && static_cast<int32_t>(row->ElementType) == elementType;
}

int32_t VantrelCharacterCondition::CheckCharacterTypeOpen(std::span<const BuildingAssignLimitCondition> kinds,
                                                          std::span<const int32_t> values) {
  // Stops at the end of the shorter list, so unlike Condition it accepts lists of different
  // lengths: kinds {CharacterLevel, CharacterType} give 2 with values {10, 2}, and 0 with values
  // {10}.
  for (size_t i = 0; i < kinds.size() && i < values.size(); ++i)
    if (kinds[i] == BuildingAssignLimitCondition::CharacterType) return values[i];
  return 0;
}

}  // namespace VantrelPuzzle
