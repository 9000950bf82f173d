#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "data/ItemTable.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/ui/RanchUI.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine
namespace Drovane {
class DisableStateButton;
}  // namespace Drovane
namespace VantrelPuzzle {
class UITimeCounterComponent;
}
namespace VantrelPuzzle::Data {
class BuildingTrickeryTableData;
}
namespace PellowShare::Packet::CGPacket {
struct GCBuildingPubTrickeryAnsPacket;
}

namespace VantrelPuzzle::Ranch::Building::UI {

class CupAndBallGame;

// The pub's cup-and-ball window: one game per period. The server grants the
// reward when the game starts; the pick only reveals it.
class BuildingPubUI : public RanchUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingPubUI)
  ENGINE_COMPONENT(BuildingPubUI)
  static inline const std::string InputLockKey = "VantrelPuzzle.Ranch.Building.UI.BuildingPubUI.InputLockKey";
  using RevealCallback = std::function<void(int32_t, int64_t)>;

  Engine::Ref<CupAndBallGame> cupGame;
  Engine::Ref<Engine::Button> closeBtn;
  Engine::Ref<Drovane::DisableStateButton> startBtn;
  Engine::Ref<Engine::Text> titleInfo;
  Engine::Ref<UITimeCounterComponent> timeComponent;
  Engine::Ref<Engine::GameObject> inputReadyComponents;
  Engine::Ref<Engine::GameObject> coolBoxComponent;
  // Child 0 the ready text, child 1 the wait text.
  std::vector<Engine::Ref<Engine::GameObject>> gameInfoText;
  int _buildingTableId = 17;

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);
  void RemapReferences(const Engine::CloneMap& map) override;

  void Start() override;
  void OnOpen() override;
  void OnClose() override;
  void Init();
  void SetData(int buildingTableId);
  void UpdateData();
  void UpdateUI();
  void Start야바위();
  void Open연출(RevealCallback completeCallback);
  // Kept empty as the window has them: the game is set up by the window's
  // start and begins from the start answer, and the pub record is the mirror's.
  void InitGame() {}
  void StartGame() {}
  void GetPubDataServer() {}
  void ShowRewardAnimation(const std::vector<PellowBase::SimpleRewardItem>& rewardItems);
  void OnAnswer(const PellowShare::Packet::CGPacket::GCBuildingPubTrickeryAnsPacket& ans);

  // Off in play: a test switch that sends nothing and reveals a made-up reward.
  bool TestMode() const { return _testMode; }
  void SetTestModeForTests(bool on) { _testMode = on; }
  bool running() const { return _running; }
  const Data::BuildingTrickeryTableData* trickeryData() const { return _trickeryData; }

 private:
  std::vector<Data::RewardPackageInfoData> _BoxPackages() const;
  void _Send();

  bool _testMode = false;
  Network::ServerDataContainer::BuildingPubData _buildingData;
  const Data::BuildingTrickeryTableData* _trickeryData = nullptr;
  bool _running = false;
  std::vector<PellowBase::SimpleRewardItem> _recvRewardItems;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
