#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "ranch/building/ui/RanchUI.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace Engine
namespace Drovane {
class DisableStateButton;
}
namespace VantrelPuzzle {
class UITimeCounterComponent;
}
namespace VantrelPuzzle::Data {
class BuildingDailyRouletteData;
}
namespace PellowShare::Packet::CGPacket {
struct GCBuildingFountainRouletteAnsPacket;
}

namespace VantrelPuzzle::Ranch::Building::UI {

class BuildingFountainUI;
class SpinWheelBoard;

// A board of the fountain window: a wheel with its title, sliding in and out
// by the four page-turn triggers.
class BuildingFountainBoardBase : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingFountainBoardBase)
  enum class BoardType : int32_t { NONE = 0, CONTROL = 1, INFO = 2 };

  Engine::Ref<BuildingFountainUI> ownerUI;
  Engine::Ref<Engine::Text> titleInfo;
  Engine::Ref<SpinWheelBoard> spinWheel;
  Engine::Ref<Engine::Animator> anim;
  Engine::Ref<UITimeCounterComponent> timeComponent;
  Engine::Ref<Drovane::DisableStateButton> spinStartBtn;
  Engine::Ref<Engine::Text> remainInfo;
  Engine::Ref<Engine::GameObject> coolComponents;

  virtual BoardType GetBoardType() const { return BoardType::NONE; }
  virtual void UpdateUI(int value) { (void)value; }
  void RemapReferences(const Engine::CloneMap& map) override;

  void ShowSpinBoard(bool show);
  void SetTableId(int buildingTableId) { _buildingTableId = buildingTableId; }
  static constexpr const char* moveToRight = "move_to_right";
  static constexpr const char* moveToLeft = "move_to_left";
  static constexpr const char* showFromRight = "show_from_right";
  static constexpr const char* showFromLeft = "show_from_left";
  void ShowFromLeft() { _Play(showFromLeft, true); }
  void ShowFromRight() { _Play(showFromRight, true); }
  void MoveToLeft() { _Play(moveToLeft, false); }
  void MoveToRight() { _Play(moveToRight, false); }
  bool enableSpin() const { return _enable; }
  const Data::BuildingDailyRouletteData* rouletteData() const { return _rouletteData; }

 protected:
  void _Play(const char* trigger, bool enable);
  const Data::BuildingDailyRouletteData* _rouletteData = nullptr;
  std::optional<PellowBase::BuildingFountainData> _buildingData;
  int _buildingTableId = 0;
  bool _enable = true;
};

// The player's own wheel: spins left, the time to renewal and the spin button.
class BuildingFountainControlBoard : public BuildingFountainBoardBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingFountainControlBoard)
  ENGINE_COMPONENT(BuildingFountainControlBoard)

  BoardType GetBoardType() const override { return BoardType::CONTROL; }
  void UpdateUI(int) override { _Draw(); }
  void Start() override { _isRouletteSpinOn = false; }

  void OnClickRouletteStart();
  void SendStart() { OnClickRouletteStart(); }
  void OnClickDisable();
  void RcvData();
  // The fountain's record and roulette row; false (the window closes) without either.
  bool Prepare();
  void OnSpinAnswer(const PellowShare::Packet::CGPacket::GCBuildingFountainRouletteAnsPacket& ans);
  bool IsRouletteSpinOn() const { return _isRouletteSpinOn; }
  bool IsWheelTurning() const { return _wait; }
  // Developer hooks: a record and a spin made without the server.
  void TestSampleRecord(int16_t spinsLeft);
  void TestSampleSpin();

 private:
  void _Draw();
  void _Send();
  bool _wait = false;
  bool _isRouletteSpinOn = false;
};

// A preview of a higher fountain level's wheel.
class BuildingFountainInfoBoard : public BuildingFountainBoardBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingFountainInfoBoard)
  ENGINE_COMPONENT(BuildingFountainInfoBoard)

  Engine::Ref<Engine::GameObject> itemDesc;

  BoardType GetBoardType() const override { return BoardType::INFO; }
  void UpdateUI(int buidingLevel) override;
  void RemapReferences(const Engine::CloneMap& map) override;
  int level() const { return _buildingLevel; }

 private:
  int _buildingLevel = 0;
};

// The fountain's roulette window: the own wheel and previews of higher levels.
class BuildingFountainUI : public RanchUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingFountainUI)
  ENGINE_COMPONENT(BuildingFountainUI)
  static inline const std::string InputLockKey = "VantrelPuzzle.Ranch.Building.UI.BuildingFountainUI.InputLockKey";
  // Page turns closer together than this are dropped, seconds.
  static constexpr float PageTurnDebounce = 0.5f;

  Engine::Ref<Engine::Button> leftBtn;
  Engine::Ref<Engine::Button> rightBtn;
  Engine::Ref<BuildingFountainControlBoard> controlBoard;
  std::vector<Engine::Ref<BuildingFountainInfoBoard>> infoBoards;

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);
  void RemapReferences(const Engine::CloneMap& map) override;

  void SetData(int buildingTableId);
  void OnOpen() override;
  void OnClickRightButton();
  void OnClickLeftButton();
  void EnablePrevNextBtn(bool enable);
  void ShowRewardAnimation(const std::vector<PellowBase::SimpleRewardItem>& rewardItems);
  // The info request; the answer shows the window and draws the control board.
  void SendInfo();
  // The editor's switch; the game never runs in it, so the answer is always no.
  bool editorTestMode = false;
  bool IsTestMode() const { return false; }

  int buildingTableId() const { return _buildingTableId; }
  int selectedRouletteLevel() const { return _selectedRouletteLevel; }
  BuildingFountainBoardBase* selectedBoard() const { return _selectedBoard.Get(); }
  const Data::BuildingDailyRouletteData* rouletteTableData() const { return _rouletteTableData; }

 private:
  bool _TurnAllowed();
  BuildingFountainInfoBoard* _FreeInfoBoard() const;
  void _Select(BuildingFountainBoardBase* board, int level);

  int _buildingTableId = 0;
  Engine::Ref<BuildingFountainBoardBase> _selectedBoard;
  int _selectedRouletteLevel = 1;
  const Data::BuildingDailyRouletteData* _rouletteTableData = nullptr;
  int _lastRouletteGroupLevel = 1;
  float _lastClickedTime = 0.0f;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
