#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Vector3.h"
#include "ranch/building/BuildingUIDefine.h"

namespace VantrelPuzzle::Ranch::Building::UI {

class IRanchBuildingUI;

// A building's screen descriptor: which functions its HUD offers and where
// the HUD sits over the model. One subclass per building type with a screen.
class BuildingUI {
 public:
  using EBuildingFunc = BuildingUIDefine::EBuildingFunc;
  virtual ~BuildingUI() = default;

  // Throws std::out_of_range for a type without a screen (0, 4 to 8, above
  // 17) and for an id the ranch table does not hold.
  static std::unique_ptr<BuildingUI> CreateFromBuildingId(int32_t buildingTableId);

  void Prepare(IRanchBuildingUI* handler);

  uint32_t EnableFuncs = 0;
  virtual Engine::Vector3 HudRootWorldPositionAdditive() const { return _hudRootWorldPositionAdditive; }
  virtual void HudRootWorldPositionAdditive(Engine::Vector3 value) { _hudRootWorldPositionAdditive = value; }
  IRanchBuildingUI* _handler = nullptr;

 protected:
  BuildingUI() = default;
  explicit BuildingUI(Engine::Vector3 hudOffset) : _hudRootWorldPositionAdditive(hudOffset) {}
  virtual void _PrepareEnableFunctions() { EnableFuncs |= EBuildingFunc::LevelUp | EBuildingFunc::Unlock; }

 private:
  Engine::Vector3 _hudRootWorldPositionAdditive = Engine::Vector3::zero();
};

// The descriptors whose only functions are levelling up and being unlocked.
#define VANTREL_PLAIN_BUILDING_UI(Name)                           \
  class Name : public BuildingUI {                                \
   public:                                                        \
    explicit Name(Engine::Vector3 offset) : BuildingUI(offset) {} \
  };
VANTREL_PLAIN_BUILDING_UI(BuildingUITownHall)
VANTREL_PLAIN_BUILDING_UI(BuildingUIWarehouse)
VANTREL_PLAIN_BUILDING_UI(BuildingUIMine)
VANTREL_PLAIN_BUILDING_UI(BuildingUIFarmland)
VANTREL_PLAIN_BUILDING_UI(BuildingUIGrassland)
#undef VANTREL_PLAIN_BUILDING_UI

// The windmill's HUD stays where the HUD root put it.
class BuildingUIWindmill : public BuildingUI {};

// The descriptors that add functions of their own.
#define VANTREL_FUNC_BUILDING_UI(Name, Funcs)                           \
  class Name : public BuildingUI {                                      \
   public:                                                              \
    explicit Name(Engine::Vector3 offset) : BuildingUI(offset) {}       \
                                                                        \
   protected:                                                           \
    void _PrepareEnableFunctions() override { EnableFuncs |= (Funcs); } \
  };
VANTREL_FUNC_BUILDING_UI(BuildingUIGym, EBuildingFunc::LevelUp | EBuildingFunc::Tame | EBuildingFunc::Unlock)
VANTREL_FUNC_BUILDING_UI(BuildingUIStation, EBuildingFunc::LevelUp | EBuildingFunc::Dispatch |
                                                EBuildingFunc::Challenge | EBuildingFunc::Unlock)
VANTREL_FUNC_BUILDING_UI(BuildingUIBank, EBuildingFunc::LevelUp | EBuildingFunc::Deposit | EBuildingFunc::Withdraw |
                                             EBuildingFunc::Unlock)
VANTREL_FUNC_BUILDING_UI(BuildingUIPub, EBuildingFunc::LevelUp | EBuildingFunc::Unlock | EBuildingFunc::야바위)
VANTREL_FUNC_BUILDING_UI(BuildingUIFountain, EBuildingFunc::LevelUp | EBuildingFunc::Unlock | EBuildingFunc::Roulette)
VANTREL_FUNC_BUILDING_UI(BuildingUIForge, EBuildingFunc::LevelUp | EBuildingFunc::Unlock | EBuildingFunc::Craft)
#undef VANTREL_FUNC_BUILDING_UI

}  // namespace VantrelPuzzle::Ranch::Building::UI
