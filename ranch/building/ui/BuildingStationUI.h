#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PellowRecords.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Sprite.h"
#include "framework/core/Utils.h"
#include "gameui/common/VantrelBehaviour.h"
#include "ranch/building/ui/RanchUI.h"
#include "ranch/building/ui/SimpleAnimatorPlayer.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class LoopGridView;
class LoopGridViewItem;
class Text;
}  // namespace Engine
namespace Drovane {
class DisableStateButton;
}
namespace VantrelPuzzle {
class AssetPanelUI;
class StationMissionGradeVisualizer2;
class UITimeCounterAutoFillComponent;
}  // namespace VantrelPuzzle
namespace VantrelPuzzle::Data {
class BuildingMissionData;
}
namespace VantrelPuzzle::GameItem {
class RewardViewer;
}
namespace PellowShare::Packet::CGPacket {
class GCMissionReduceEndTimeAnsPacket;
}

namespace VantrelPuzzle::Trigger {
class TriggerTouchButton;
}
namespace VantrelPuzzle::Ranch::Building::UI {

enum class ERefreshAnimate : int32_t { Idle = 0, Appear = 1 };
Drovane::EnumText Describe(ERefreshAnimate value);

// One slot of the station: its mission idle, running, finished or closed, and
// the slot's refresh, trade and reward actions.
class BuildingStationMissionItem : public VantrelBehaviour {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingStationMissionItem)
  ENGINE_COMPONENT(BuildingStationMissionItem)
  enum class EUIState : int32_t {
    None = 0,
    IdleDispatch = 1,
    RunningDispatch = 2,
    FinishedDispatch = 3,
    IdleItemMerchant = 4,
    RunningItemMerchant = 5,
    FinishedItemMerchant = 6,
    IdleCharacterMerchant = 7,
    RunningCharacterMerchant = 8,
    FinishedCharacterMerchant = 9,
    ClosedMission = 10,
  };
  // The refresh is paid in the item of this table id.
  static constexpr int32_t RefreshCostItemId = 3;
  static constexpr const char* DispatchLogLine =
      "캐릭터 선택 팝업 삭제 됨. BuildingStationCharacterSelectPopup - 새로 만들어야 함";

  Engine::Ref<Engine::GameObject> idlePanel;
  Engine::Ref<Engine::GameObject> triedPanel;
  Engine::Ref<Engine::GameObject> dispatchRunningPanel;
  Engine::Ref<Engine::GameObject> dispatchFinishedPanel;
  Engine::Ref<Engine::GameObject> merchantRunningPanel;
  Engine::Ref<Engine::GameObject> merchantFinishedPanel;
  Engine::Ref<Engine::GameObject> closedPanel;
  Engine::Ref<Engine::GameObject> missionNamePanel;
  Engine::Ref<Engine::Text> missionNameText;
  // The mission icon and the pictures a dispatch and a merchant start it with.
  Engine::Ref<Engine::Image> missionIcon;
  Engine::SpritePtr dispatchIcon;
  Engine::SpritePtr merchantIcon;
  Engine::Ref<Engine::GameObject> rewardPanel;
  Engine::Ref<GameItem::RewardViewer> rewardViewer;
  Engine::Ref<Engine::GameObject> dispatchRequirePanel;
  Engine::Ref<Engine::LoopGridView> dispatchCharRequireList;
  Engine::Ref<Engine::GameObject> merchantCharRequirePanel;
  Engine::Ref<Engine::LoopGridView> merchantCharRequireList;
  Engine::Ref<Engine::GameObject> merchantItemRequirePanel;
  Engine::Ref<GameItem::RewardViewer> merchantItemRequireViewer;
  Engine::Ref<UITimeCounterAutoFillComponent> dispatchRequireTime;
  Engine::Ref<UITimeCounterAutoFillComponent> tryingTimeCounter;
  Engine::Ref<Engine::GameObject> refreshPanel;
  Engine::Ref<AssetPanelUI> refreshCost;
  Engine::Ref<StationMissionGradeVisualizer2> gradeStars;
  Engine::Ref<Engine::Button> dispatchButton;
  Engine::Ref<Engine::Button> tradeButton;
  Engine::Ref<Engine::Button> rewardButton;
  Engine::Ref<Engine::Button> timeReduceButton;
  Engine::Ref<Trigger::TriggerTouchButton> triggerBtn_1Slot1;
  Engine::Ref<Trigger::TriggerTouchButton> triggerBtn_1Slot2;
  Engine::Ref<Engine::Animator> refreshAnimator;

  static BuildingStationMissionItem* Build(Engine::GameObject* go);
  void BindButtons();
  void SetData(uint8_t slotIndex0to);
  void PlayAnim(ERefreshAnimate animate);
  void OnClickMissionRefresh();
  void OnClickDispatchMissionView();
  void OnClickMerchantTradeView();
  void OnClickGetReward();
  void OnClickDispatchTimeReduce();
  // The reduction answer names its slot; one outside the slots or empty is ignored, having no times to write.
  static void AnsMissionReduce(const PellowShare::Packet::CGPacket::GCMissionReduceEndTimeAnsPacket& ans);
  EUIState State() const { return _eUIState; }
  uint8_t Slot() const { return _slotIndex0to; }
  // Rider (true) or mount, and how many, as the requirement lists hold them.
  const std::vector<std::pair<bool, uint8_t>>& DispatchRequirements() const { return _dispatchCharRequireData; }
  const std::vector<std::pair<bool, uint8_t>>& MerchantRequirements() const { return _merchantCharRequireData; }
  // Rows each requirement list is set up with on the first SetData.
  static constexpr int RequireListRows = 10;
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  const PellowBase::MissionData* _Mission() const;
  void _Draw();
  void _DrawRunning(bool dispatch);
  void _DrawFinished(bool dispatch);
  void _DrawMerchantCharRequire();
  void _DrawIcon(bool dispatch);
  static Engine::Task<> _LoadMerchantIcon(Engine::Ref<BuildingStationMissionItem> self, std::string address,
                                          uint64_t generation);
  Engine::LoopGridViewItem* _OnRequireRow(Engine::LoopGridView* list, const std::vector<std::pair<bool, uint8_t>>& data,
                                          int32_t count, int index);

  uint8_t _slotIndex0to = 0;
  const Data::BuildingMissionData* _tableData = nullptr;
  EUIState _eUIState = EUIState::None;
  std::vector<std::pair<bool, uint8_t>> _dispatchCharRequireData;
  std::vector<std::pair<bool, uint8_t>> _merchantCharRequireData;
  bool _isListViewInit = false;
  // Bumped by every drawing: a merchant icon load finishing after a later drawing would show an old mission's icon.
  uint64_t _iconGeneration = 0;
  int32_t _dispatchCharRequireCount = 0;
  int32_t _merchantCharRequireCount = 0;
  // Made anew on every copy (Awake), over the copy's own animator.
  std::shared_ptr<SimpleAnimatorPlayer<ERefreshAnimate>> refreshAnimatorPlayer;
};

// A required item of a merchant trade: the player's count against the need.
class BuildingStationMaterialListItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingStationMaterialListItem)
  ENGINE_COMPONENT(BuildingStationMaterialListItem)

  Engine::Ref<AssetPanelUI> assetPanel;
  Engine::Ref<Engine::GameObject> enoughObject;

  static BuildingStationMaterialListItem* Build(Engine::GameObject* go);
  void SetMaterial(int32_t itemId, int64_t count);
  int32_t ItemId() const { return _itemId; }
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  int32_t _itemId = 0;
};

// The merchant's trade: the reward, the items asked for, and the start.
class BuildingStationItemSelectPopup : public RanchUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingStationItemSelectPopup)
  ENGINE_COMPONENT(BuildingStationItemSelectPopup)
  static constexpr const char* MaterialTemplate = "BuildingStationMaterialListItem";

  Engine::Ref<GameItem::RewardViewer> rewardViewer;
  Engine::Ref<Engine::LoopGridView> requireItemListView;
  Engine::Ref<AssetPanelUI> requireGold;
  Engine::Ref<Drovane::DisableStateButton> confirmButton;

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);
  void SetData(const PellowBase::MissionData& serverData, const Data::BuildingMissionData* tableData);
  void OnClickConfirm();
  void OnClickConfirmDisable();
  bool HasNotEnoughMaterial() const { return _hasNotEnoughMaterial; }

 private:
  Engine::LoopGridViewItem* OnGetItemByIndex(Engine::LoopGridView* list, int index);
  PellowBase::MissionData _serverData;
  const Data::BuildingMissionData* _tableData = nullptr;
  bool _hasNotEnoughMaterial = false;
  bool _listInit = false;
  size_t _itemCount = 0;
};

// The station: one row per mission slot, the day's remaining starts and the
// time until the count resets.
class BuildingStationUI : public RanchUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingStationUI)
  ENGINE_COMPONENT(BuildingStationUI)
  static inline const std::string InputLockKey = "VantrelPuzzle.Ranch.Building.UI.BuildingStationUI.InputLockKey.24";
  static constexpr const char* RowTemplate = "BuildingStationMissionItem";
  // A reset answer not after now waits this long (real time) before asking again.
  static constexpr float RepeatResetSeconds = 30.0f;

  static inline int32_t StationMissionRefreshCost = 0;
  static inline int32_t StationMaxMissionDailyCount = 0;
  static inline int32_t StationMaxSlotCount = 0;

  Engine::Ref<Engine::Text> remainTryCountText;
  Engine::Ref<UITimeCounterAutoFillComponent> resetRemainTimer;
  Engine::Ref<Engine::LoopGridView> missionList;
  Engine::Ref<Engine::Animator> completeModal;
  std::string playCompleteModalInputLock = "VantrelPuzzle.Ranch.Building.UI.BuildingStationUI.playCompleteModal.187";

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);
  void OnOpen() override;
  void OnUpdateUI() override;
  void Close() override;
  virtual void PlayCompleteModal_Dispatch();
  virtual void PlayCompleteModal_Merchant();
  virtual void PlayRefreshAni(int slotIndex0to);
  // The reset timer's end: asks for the next day's list unless every slot runs.
  void OnResetTimeEnd();
  // List refreshes asked for since the window was made.
  int32_t ResetRequests() const { return _resetRequests; }

 private:
  void _Prepare();
  void _PlayModal(const char* state, bool sound);
  Engine::LoopGridViewItem* _OnMissionListItem(Engine::LoopGridView* list, int index);
  bool _listInit = false;
  int32_t _resetRequests = 0;
  Engine::DateTime _askedResetTime = Engine::DateTime::MinValue();
  double _askedAtRealtime = -1.0;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
