#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "gameui/common/RanchUICondition.h"

namespace VantrelPuzzle::Data {
class BuildingAssignEffectData;
}

namespace VantrelPuzzle::Ranch::Building::UI {

// The assign effect that fills one slot of a building's information screen;
// null for a slot no effect uses.
struct BuildingAssignEffectDataBySlot {
  int32_t slotIndex1to5 = 0;
  const Data::BuildingAssignEffectData* assignEffectData = nullptr;
};

// What the building screens read of a building level's design data.
class BuildingUIDefine {
 public:
  // A flag set; there is no 8, and None is 1.
  enum class EBuildingFunc : uint32_t {
    None = 1,
    LevelUp = 2,
    Assign = 4,
    Tame = 16,
    Dispatch = 32,
    Challenge = 64,
    Deposit = 128,
    Withdraw = 256,
    Unlock = 512,
    Roulette = 1024,
    Craft = 2048,
    야바위 = 4096,
  };

  // The HUD's buttons, by their index in its button array.
  enum class EBuildingHudButton : int32_t {
    Btn_Produce = 0,
    Btn_Tame,
    Btn_Dispatch,
    Btn_Deposit,
    Btn_Withdraw,
    Btn_LevelUp,
    Btn_TimeReduce,
    Btn_AssignCharacter,
    Btn_AssignMount,
    Btn_AssignAll,
    Btn_Information,
    Btn_Roulette,
    Btn_Craft,
    Btn_야바위,
    Btn_ShowHud,
    Btn_HideHud,
  };
  static constexpr int HudButtonCount = 16;
  static std::string_view HudButtonName(EBuildingHudButton button);
  // False for a name that is no HUD button.
  static bool TryParseHudButton(std::string_view name, EBuildingHudButton& out);

  // Level row `level` of the building (row 0: what creating it needs). Null
  // when the row has none; a building the mirror does not hold raises
  // KeyNotFoundError, a level outside its rows or a count or level array
  // shorter than the one it pairs with OutOfRangeError.
  static std::unique_ptr<Lobby::RanchUIConditionList> GetBuildingLevelUpRequireCosts(int32_t buildingId, int32_t level);
  static std::unique_ptr<Lobby::RanchUIConditionList> GetBuildingLevelUpConditions(int32_t buildingId, int32_t level);
  // Every slot 1 to 5 at least once, by slot then effect type; false (and
  // an empty list) for a building without assign effects.
  static bool TryGetAssignEffectData(int32_t buildingId, std::vector<BuildingAssignEffectDataBySlot>& out);
};

constexpr uint32_t operator|(BuildingUIDefine::EBuildingFunc a, BuildingUIDefine::EBuildingFunc b) {
  return static_cast<uint32_t>(a) | static_cast<uint32_t>(b);
}
constexpr uint32_t operator|(uint32_t a, BuildingUIDefine::EBuildingFunc b) { return a | static_cast<uint32_t>(b); }
constexpr bool HasFunc(uint32_t set, BuildingUIDefine::EBuildingFunc f) {
  return (set & static_cast<uint32_t>(f)) != 0;
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
