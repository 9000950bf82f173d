#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "engine/CancellationToken.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Sprite.h"
#include "framework/core/BaseTimer.h"
#include "framework/ui/BaseUI.h"
#include "network/state/MirrorCallbacks.h"

namespace Engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine
namespace Drovane {
class ButtonEx;
class DisableStateButton;
}  // namespace Drovane
namespace VantrelPuzzle {
class CostIndicator;
}
class SearchAreaTargetMountSlot;
namespace VantrelPuzzle::Data {
class SearchGroupData;
class SearchLevelData;
class SearchMapData;
class SearchCaptureMissionTableData;
}  // namespace VantrelPuzzle::Data
namespace VantrelPuzzle::Stage {
class CaptureMissionRewardBox;
}

namespace VantrelPuzzle::Search {

class SearchPointItem;
class SearchPointLocator;

// One capture-mission slot: a target mount and how many were caught.
struct TargetMountSlot {
  int32_t mountId = 0;
  int32_t captured = 0;
  int32_t max = 0;
  bool Complete() const { return captured >= max; }
  // "SystemInfo/Button_Complet" when complete, else "captured/max".
  std::string GoalText() const;
  float Fill() const;
};

// The screen of one search area: the search level and its arrows, the time
// left, the cost of a new search, the capture mission, the reward box and the
// ten points with their appear sequence.
class SearchAreaUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Search, SearchAreaUI)
  ENGINE_COMPONENT(SearchAreaUI)

  enum class SearchPointAnimationSpot : int32_t {
    Spot1 = 0,
    Spot2,
    Spot3,
    Spot4,
    Spot5,
    Spot6,
    Spot7,
    Spot8,
    Spot9,
    Spot10
  };

  static constexpr const char* AutoCollectKey = "SearchAutoCollect";
  static constexpr const char* ScreenStateType1 = "SearchArea_Type1";
  static constexpr const char* ScreenStateType2 = "SearchArea_Type2";
  static const int _AnimationStateType1;
  static const int _AnimationStateType2;
  // The sliding box's hidden x is this much past its width.
  static constexpr float TargetMountBoxPeek = 90.0f;
  static constexpr float TargetMountBoxSlideSeconds = 0.3f;

  // The layout: texts, buttons, the points' root and template.
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Engine::Text> stageName, stageSearchLevel, remainTime;
  Engine::Ref<Engine::GameObject> remainTimeHud, stageSearchLevelFxObj, bottomMenus, skipAppear;
  Engine::Ref<CostIndicator> costIndicatorOneShot;
  Engine::Ref<Drovane::DisableStateButton> searchButton;
  Engine::Ref<Engine::GameObject> searchNotEnough;
  Engine::Ref<Engine::GameObject> levelArrowBtns[2];
  // [0] unreachable look, [1] reachable look.
  Engine::Ref<Engine::GameObject> leftArrowImgs[2], rightArrowImgs[2];
  Engine::Ref<Engine::Text> toggleAutoCollectMark;
  Engine::Ref<Engine::GameObject> locatorRoot;
  Engine::Ref<Engine::RectTransform> targetMountSlotGridRectTr;
  // The hidden slot every mission slot is copied from (outside the grid).
  Engine::Ref<SearchAreaTargetMountSlot> originTargetMountSlot;
  // The picture of the level-unlock notice.
  Engine::SpritePtr serachInfoIconSprite;
  Engine::Ref<SearchPointItem> spotPrefab;
  Engine::Ref<Stage::CaptureMissionRewardBox> rewardBox;
  // The sliding box of target mounts and its show and hide buttons.
  Engine::Ref<Engine::RectTransform> targetMountBox;
  Engine::Ref<Engine::GameObject> showTargetBoxBtnObj, hideTargetBoxBtnObj;

  void SetData(int areaId, std::function<void()> onLoadComplete);
  void UpdateTargetMountInfo(bool isInit);
  void UpdateAfterLevelChange();
  bool CheckRemainSearchReward() const;

  void OnSearchOne();
  void ClickSearchStaminaNotEnough();
  void OnClickLeftLevelChange();
  void OnClickRightLevelChange();
  void OnClick_PointPopup(SearchPointItem* point);
  void OnClickRequestSearchAreaReward();
  void OnClickSearchInfo();
  void OnClickToggleAutoCollect(bool value);
  void OnClickShowOrHideTargetMountBox(bool isShow);
  void OnClickBack() { Close(); }
  void Close() override;
  void ClickSkipSearchAppear();
  void OnAnimationEventSpot(int spot) { _Flash(spot, 0.1f); }
  void OnAnimationEventSpotSlow(int spot) { _Flash(spot, 0.2f); }
  void OnAnimationEventSpotVerySlow(int spot) { _Flash(spot, 0.3f); }

  int areaId() const { return _searchMapId; }
  int searchLevel() const { return _searchLevel; }
  Engine::DateTime endUtcTime() const { return _endUtcTime; }
  const std::vector<SearchPointItem*>& spotInstances() const { return _spotInstance; }
  const std::vector<SearchPointItem*>& sortedSpots() const { return _sortedSpotPointList; }
  const std::vector<TargetMountSlot>& targetMountSlots() const { return _targetMountSlots; }
  bool autoCollect() const { return _autoCollectToggleCache; }
  bool appearRunning() const { return _cancellationTokenSource != nullptr; }
  int32_t searchCost() const { return _cost; }
  // Clip lengths in ms by state hash; the built-in ones without clips of its own.
  const std::map<int, int>& animClipLength() const { return _animClipLength; }
  // The slots of a mission row against the progress and reward records (pairs to the shorter array).
  static std::vector<TargetMountSlot> MissionSlots(const Data::SearchCaptureMissionTableData* mission,
                                                   const PellowBase::SearchCaptureMissionData* progress,
                                                   const PellowBase::SearchCaptureMissionRewardTimeData* reward,
                                                   int32_t level);
  // Whether level row L can be switched to.
  bool _CheckCanLevelChangeCondition(const Data::SearchLevelData* row) const;
  // The records the screen shows, from the mirror.
  const PellowBase::SearchCaptureMissionData* _searchCaptureMissionServerData = nullptr;
  const PellowBase::SearchCaptureMissionRewardTimeData* _searchCaptureMissionRewardServerData = nullptr;

  // Runs the appear sequence as a refresh answer for the area would.
  void TestPlayAppear(int searchMapId) {
    _PlaySearchPointAppear(Engine::Ref<SearchAreaUI>(this), searchMapId).Forget();
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void _UpdateMapInfo();
  void _CheckIsSearchAreaLevelUp();
  void _InitTargetMountReward();
  void _DrawCost();
  Engine::Task<> _InitInstance();
  void _InitSearchPoint();
  void _ShowRemainTimeHud();
  void _OnSearchTimeUpdate();
  void _OnSearchTimeEnd();
  void _EraseRemainTimeHud();
  void _SetSearchLevelChangeArrowBtn();
  void _DoLevelChangeCondition(const Data::SearchLevelData* target);
  void _SendLevelChange(int32_t level);
  void _SendRefresh();
  void _SetStageSpot();
  void _SearchPointUpdateImmediately();
  static Engine::Task<> _PlaySearchPointAppear(Engine::Ref<SearchAreaUI> self, int searchMapId);
  void _ForceEndSearchPointAppear();
  void _OnAppearEnd();
  void _AutoCollectAll();
  void _Flash(int spot, float seconds);
  void _CancelAppear();
  // One frame after the slots are made.
  static Engine::Task<> _SlideInTargetMountBox(Engine::Ref<SearchAreaUI> self);
  static Engine::Task<> _OpenSearchInfo(Engine::Ref<SearchAreaUI> self);
  static Engine::Task<> _OpenPointPopup(Engine::Ref<SearchAreaUI> self, uint8_t spotIndex);
  static Engine::Task<> _CloseAsync(Engine::Ref<SearchAreaUI> self);
  static Engine::Task<> _SetDataAsync(Engine::Ref<SearchAreaUI> self, int areaId, std::function<void()> onLoadComplete);

  int32_t _searchMapId = 0;
  int32_t _searchLevel = 1;
  int32_t _cost = 0;
  Engine::DateTime _endUtcTime;
  Drovane::TimerHandle _searchRemainTimer;
  const PellowBase::SearchData* _searchData = nullptr;
  const Data::SearchMapData* _searchMapData = nullptr;
  const Data::SearchLevelData* _currentSearchLevelData = nullptr;
  std::vector<const Data::SearchLevelData*> _searchLevelDataList;
  const Data::SearchCaptureMissionTableData* _searchCaptureMissionTableData = nullptr;
  std::vector<const Data::SearchGroupData*> _searchDataForFakeRewards;
  std::vector<PellowBase::SearchSpotData> _spotPointData;
  std::vector<SearchPointItem*> _spotInstance;
  std::vector<SearchPointItem*> _sortedSpotPointList;
  std::vector<TargetMountSlot> _targetMountSlots;
  Engine::Ref<SearchPointLocator> _locator;
  std::vector<Engine::Ref<SearchAreaTargetMountSlot>> _currentTargetMountSlotList;
  Engine::Vector3 _contentScale{1, 1, 1};
  // The running appear sequence's source; null when none runs.
  std::shared_ptr<Engine::CancellationTokenSource> _cancellationTokenSource;
  bool _autoCollectToggleCache = false;
  // The pending collect-all's points and rewards, made on first use.
  std::vector<SearchPointItem*> _autoCollectSpots;
  std::vector<PellowBase::SimpleRewardItem> _autoCollectReward;
  std::map<int, int> _animClipLength;
  std::string _uiClosingKey;
  Network::CallbackId _ticketCallback = Network::CallbackId::Make();
  bool _ticketRegistered = false;
};

}  // namespace VantrelPuzzle::Search

namespace VantrelPuzzle::Stage {
using Search::SearchAreaUI;
}
