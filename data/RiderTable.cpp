/*
 * Loads the rider, rider grade and rider level sheets and looks rows up by id, by grade with
 * element, and by level group. Each Load reads the rows and then indexes their positions, and the
 * getters that return rows throw KeyNotFoundError when nothing matches. The RiderTableUtils
 * functions use no table: they translate between elements, block colours, trails and prefab names,
 * and work out how much a bonus adds to a stat.
 */
#include "data/RiderTable.h"

#include "PellowEnums.h"
#include "data/VantrelAtlasPathMaker.h"
#include "data/localization/Localization.h"
#include "engine/core/Format.h"

namespace VantrelPuzzle::Data {

using PellowBase::CharacterElementType;
using Puzzle::PuzzleBlockType;

namespace {
// Packs two ints into one key, a in the upper half and b in the lower: (5, 2) gives 5 * 4294967296
// + 2 = 21474836482. Widening a first keeps the shift within the type. The cast of b to uint32_t
// stops a negative value from filling the upper half with ones and wiping out a.
int64_t PairKey(int32_t a, int32_t b) { return (static_cast<int64_t>(a) << 32) | static_cast<uint32_t>(b); }
}  // namespace

std::string RiderTableData::LocalizedName() const { return Localization::GetLocalString(Name); }
const std::string& RiderTableData::IconPath() const {
  // The path is made once and kept in the row. An empty result would not count as kept and would
  // be made again on the next call.
  if (_icon.empty()) _icon = VantrelAtlasPathMaker::GetCharacterIconPath(GameIcon);
  return _icon;
}

void RiderTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<RiderTableData>(root, file, "datas");
  IndexFirst(datas, _byId, [](const RiderTableData& r) { return r.Id; });
}

bool RiderTable::CheckRiderTableID(int32_t riderId) const { return _byId.count(riderId) != 0; }

const RiderTableData& RiderTable::GetRiderData(int32_t riderId) const {
  auto it = _byId.find(riderId);
  if (it == _byId.end()) throw KeyNotFoundError("RiderTable - 잘못된 라이더 ID : " + std::to_string(riderId));
  return datas[it->second];
}

void RiderGradeTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<RiderGradeData>(root, file, "datas");
  // Must build the key just as GetRiderGradeData does, with grade first and element second;
  // swapped halves would no longer match.
  IndexFirst(datas, _byGradeElement,
             [](const RiderGradeData& r) { return PairKey(r.Grade, static_cast<int32_t>(r.ElementType)); });
}

const RiderGradeData& RiderGradeTable::GetRiderGradeData(int32_t gradeNum, CharacterElementType elementType) const {
  auto it = _byGradeElement.find(PairKey(gradeNum, static_cast<int32_t>(elementType)));
  if (it == _byGradeElement.end())
    throw KeyNotFoundError("RiderGradeTable - 잘못된 RiderGradeData 정보 : " + std::to_string(gradeNum) + " : " +
                           EnumName(elementType));
  return datas[it->second];
}

void RiderLevelTable::Load(const nlohmann::json& root, std::string_view file) {
  datas = ReadRowList<RiderLevelData>(root, file, "datas");
  IndexGroups(datas, _byGroup, [](const RiderLevelData& r) { return r.GroupId; });
}

const RiderLevelData& RiderLevelTable::GetRiderLevelData(int32_t levelGroupId, int32_t level) const {
  auto it = _byGroup.find(levelGroupId);
  if (it != _byGroup.end()) {
    // The map leads to the group, and the level is then found by its Level value, not by its place
    // in the list, so gaps or unsorted rows do no harm.
    for (uint32_t i : it->second) {
      if (datas[i].Level == level) return datas[i];
    }
  }
  // Reached both when the group is unknown and when the group exists without that level.
  throw KeyNotFoundError("RiderLevelTable - 잘못된 RilderLevelData GroupId : " + std::to_string(levelGroupId));
}

std::vector<const RiderLevelData*> RiderLevelTable::GetRiderLevelDatas(int32_t levelGroupId) const {
  std::vector<const RiderLevelData*> out;
  auto it = _byGroup.find(levelGroupId);
  if (it != _byGroup.end()) {
    for (uint32_t i : it->second) out.push_back(&datas[i]);
  }
  // The result is never empty: an unknown group throws, so callers may read the first row without
  // a test.
  if (out.empty())
    throw KeyNotFoundError("RiderLevelTable - 잘못된 RilderLevelData GroupId : " + std::to_string(levelGroupId));
  return out;
}

std::string RiderTableUtils::GetRiderPrefabName(C_RiderType riderType) {
  switch (riderType) {
    case C_RiderType::MuscleMan:
      return "rider_muscleman";
    case C_RiderType::Lady:
      return "rider_lady";
    default:
      // A new rider type needs a case above, or asking for its prefab throws.
      throw NotImplementedError(
          Engine::Format::CompositeInvariant("구현 안된 라이더 타입({0}) 입니다.", EnumName(riderType)));
  }
}

PuzzleBlockType RiderTableUtils::ToPuzzleBlockType(CharacterElementType element) {
  switch (element) {
    case CharacterElementType::Fire:
      return PuzzleBlockType::Red;
    case CharacterElementType::Ice:
      return PuzzleBlockType::Blue;
    case CharacterElementType::Wind:
      return PuzzleBlockType::Green;
    case CharacterElementType::Light:
      return PuzzleBlockType::Yellow;
    case CharacterElementType::Dark:
      return PuzzleBlockType::Purple;
    default:
      // An element without a colour of its own, such as ALL, becomes None.
      return PuzzleBlockType::None;
  }
}

Battle::TrailType RiderTableUtils::ToTrailType(CharacterElementType element) {
  switch (element) {
    case CharacterElementType::Fire:
      return Battle::TrailType::Fire;
    case CharacterElementType::Ice:
      return Battle::TrailType::Ice;
    case CharacterElementType::Wind:
      return Battle::TrailType::Wind;
    case CharacterElementType::Light:
      return Battle::TrailType::Light;
    case CharacterElementType::Dark:
      return Battle::TrailType::Dark;
    default:
      // Elements outside the five share the special block trail.
      return Battle::TrailType::SpecialBlock;
  }
}

CharacterElementType RiderTableUtils::ToCharacterElementType(PuzzleBlockType blockType) {
  switch (blockType) {
    case PuzzleBlockType::Red:
      return CharacterElementType::Fire;
    case PuzzleBlockType::Blue:
      return CharacterElementType::Ice;
    case PuzzleBlockType::Yellow:
      return CharacterElementType::Light;
    case PuzzleBlockType::Purple:
      return CharacterElementType::Dark;
    case PuzzleBlockType::Green:
      return CharacterElementType::Wind;
    default:
      // Reverses ToPuzzleBlockType: Fire -> Red -> Fire, and ALL -> None -> ALL. Change both
      // switches together.
      return CharacterElementType::ALL;
  }
}

// Fixes the order 0 to 4 as Fire, Ice, Wind, Light, Dark without relying on the enum's numeric
// values. A negative or larger index gives ALL.
CharacterElementType RiderTableUtils::GetCharacterElementTypeFromIndex(int32_t index) {
  switch (index) {
    case 0:
      return CharacterElementType::Fire;
    case 1:
      return CharacterElementType::Ice;
    case 2:
      return CharacterElementType::Wind;
    case 3:
      return CharacterElementType::Light;
    case 4:
      return CharacterElementType::Dark;
    default:
      return CharacterElementType::ALL;
  }
}

float RiderTableUtils::AddStat(PellowBase::StatType statType, float originValue, int32_t addValue) {
  using PellowBase::StatType;
  switch (statType) {
    case StatType::Attack:
    case StatType::Defense:
    case StatType::Hp:
    case StatType::CriticalRate:
    case StatType::CriticalDamage:
      // Flat bonuses ignore originValue, and this includes the critical stats. A float holds whole
      // numbers exactly up to 16777216, beyond which some are rounded.
      return static_cast<float>(addValue);
    case StatType::AttackPercent:
    case StatType::DefensePercent:
    case StatType::HpPercent: {
      // Percent bonuses come in ten-thousandths, so 10000 is the whole stat: 1500 on an
      // originValue of 200 gives 0.15 * 200 = 30. The caller still has to add the 30.
      float ratio = static_cast<float>(addValue) / 10000.0f;
      return ratio * originValue;
    }
    default:
      return 0.0f;
  }
}

}  // namespace VantrelPuzzle::Data
