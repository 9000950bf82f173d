#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PellowFwd.h"
#include "data/TableEnums.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "puzzle/StatOwnerStatType.h"

namespace VantrelPuzzle {

namespace Data {
class MountTableData;
}
namespace Battle::Skill {
class StatData;
}

class HeroBattleInfo;

enum class C_RelativeDifficulty : int32_t { Easy = 0, Normal = 1, Hard = 2 };

// Which of a mount's skills is active.
enum class MountSkillSlot : int32_t { Main = 0, Grade1 = 1, Grade2 = 2 };

struct ActiveMountSkillInfo {
  int32_t skillId = 0;
  MountSkillSlot slot = MountSkillSlot::Main;
};

// Hero helpers the screens and the battle share: the stat sheet, combat power,
// stage difficulty and model parts. A missing hero, stat, equipment, set,
// costume or mount row is a data error: one error line naming table and id;
// that piece, group or mount adds nothing.
// A hero model's part in one slot: the default part (None), an equipped
// piece's model or the costume's part.
enum class ModelPartsType : int32_t { None = 0, Equipment = 1, Costume = 2 };
struct CharacterModelPartsInfo {
  ModelPartsType partsType = ModelPartsType::None;
  int32_t tableId = 0;
};
// Part slots per hero, indexed by equipment slot type minus 1.
inline constexpr int MaxModelSlotCount = 6;

class VantrelUtils {
 public:
  // Nearest whole number, halves to the even neighbour, saturated to int32.
  static int32_t RoundHalfToEven(float value);

  // Level stats, then equipment, then mounts; percentages not yet applied.
  // Null, with an error line, for a hero or level without a row.
  static std::shared_ptr<HeroBattleInfo> GetHeroTotalStat(const PellowBase::HeroData& heroData, int32_t heroLevel);
  // False, with an error line, for a hero or level without a row.
  static bool GetHeroBasicStat(HeroBattleInfo& info, int32_t heroTableId, int32_t heroLevel);
  static HeroBattleInfo& GetHeroEquipStat(HeroBattleInfo& info, const PellowBase::HeroData& heroData);
  static HeroBattleInfo& GetHeroMountStat(HeroBattleInfo& info, const PellowBase::HeroData& heroData);

  // 0 for a hero or level without a row.
  static float GetTotalHeroPower(const PellowBase::HeroData& heroData, int32_t heroLevel);
  static float GetTotalHeroPower(const HeroBattleInfo& info);
  static float UserStatToPower(const std::map<Battle::Skill::StatOwnerStatType, Battle::Skill::StatData>& stats);

  static C_RelativeDifficulty GetRelativeDifficulty(int32_t deckCp, int32_t recommendCp);
  static std::string GetRelativeDifficultyColor(int32_t deckCp, int32_t recommendCp);

  // All ten elemental stats, summed over the hero's mounts.
  static std::map<Data::ElementalStatType, float> GetMountElementalStat(const PellowBase::HeroData& heroData);
  static float GetMountMainOptionStatSum(PellowBase::StatType statType, float value, float levelstat, int32_t level);

  // The skill a mount of that grade grants; none for a mount not owned or
  // without a skill. A grade skill counts only when its unlock grade and
  // skill id are both set.
  static std::optional<ActiveMountSkillInfo> ActiveMountSkill(const Data::MountTableData& row, int32_t grade,
                                                              bool owned);

  // The six part names of the hero's model, Hair to Gloves: a costume's part
  // where the costume covers the slot, else the equipped piece's model, else
  // the hero row's default part. Empty, with an error line, for an unknown hero.
  static std::vector<std::string> GetHeroModelInfo(const PellowBase::HeroData& heroData);
  // The costume's six part names; empty for 0 or an unknown costume.
  static std::vector<std::string> GetFakeHeroModelInfo(int32_t costumeTableId);

  // The object's component of type T, added when missing; null for a missing object.
  template <typename T>
  static T* GetOrAddComponent(Engine::GameObject* go) {
    if (!go) return nullptr;
    if (T* existing = go->GetComponent<T>()) return existing;
    return go->AddComponent<T>();
  }
  template <typename T>
  static T* GetOrAddComponent(Engine::Transform* transform) {
    return transform ? GetOrAddComponent<T>(transform->gameObject()) : nullptr;
  }
};

}  // namespace VantrelPuzzle
