#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/anim/Ease.h"
#include "engine/core/TypeName.h"
#include "framework/core/BaseTimer.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace VantrelPuzzle::Data {
class SearchLevelData;
}

namespace VantrelPuzzle::Stage {

class SearchAreaItem;

enum class WorldMapStateType : int32_t { Stage = 0, Search = 1 };

// The world map: one icon per search area with its level, search time, lock
// and capture-mission box; an icon opens the area's search screen behind a
// cloud and a zoom, or in stage mode the stage page.
class UIWorldMap : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UIWorldMap)
  ENGINE_COMPONENT(UIWorldMap)

  static constexpr const char* InputLockKey = "UIWorldMapInputLockKey";
  static constexpr int UpdateSound = 4;
  static constexpr float OpenWaitSeconds = 0.6f;

  // The layout: one icon per search map row (icon i shows area i + 1), the
  // buttons "OnClickGetAllCaptureReward", "OnClickAreaRewardInfoPop",
  // "OnClickSearchTab", "OnClickStageTab" and "Close".
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  std::vector<Engine::Ref<SearchAreaItem>> _AreaItem;
  Engine::Ref<Engine::GameObject> getAllSearchRewardBtnObj;
  Engine::Ref<Engine::RectTransform> trViewCenterTarger;
  float fTime = 0.3f;
  static inline int32_t _AreaIndex = 0;
  Engine::Ref<Engine::GameObject> tabButtonFuncs[2];
  Engine::Ref<Engine::Text> timeRemain;
  Engine::Ref<Engine::GameObject> chapterTimeRemain;
  Engine::Ease SearchAreaZoomEase = Engine::Ease::InOutSine;
  float SearchAreaZoomFactor = 2.0f;
  float SearchAreaScaleDurationZoomOut = 0.4f;
  float SearchAreaScaleDurationZoomIn = 0.4f;

  void OnClickSearchTab();
  // Back to stage mode: an icon then opens its area's stage page.
  void OnClickStageTab();
  // Every road calls openComplete exactly once: the area's screen loaded, its
  // unlock condition shown, or the id refused (logged).
  void OpenSearchArea(int areaId, bool isShotCut, std::function<void()> openComplete);
  // The stage page for the stage that opens the area, or its condition popup.
  void OpenStagePage(int areaId);
  void UpdateUI();
  void OnClick_AreaItem(SearchAreaItem* chapterItem);
  void OnClickGetAllCaptureReward();
  void OnClickAreaRewardInfoPop();
  // Back to the mode choice.
  void Close() override;

  WorldMapStateType mapStateType() const { return _mapStateType; }
  bool canGetSearchMissionReward() const { return _isCanGetSearchMissonReward; }
  // An area's level-1 row: its first row of level 1, else its first row; null for none.
  static const Data::SearchLevelData* LevelOneRow(int areaId);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void _ChageMapStateTab();
  void _InitAreaIcon();
  void _MapMovePos(int index, bool immediately);
  void _StopTimer();
  Engine::Task<> _DelayedAreaOpen(int areaId, bool isShotCut, std::function<void()> openComplete);
  void _ShowSearchAreaUI(int areaId, bool isShotCut, std::function<void()> openComplete);
  // Hides the map, awaits the cloud's removal, then gives input and sound back and tells the caller.
  static Engine::Task<> _CompleteAreaOpen(Engine::Ref<UIWorldMap> self, bool isShotCut,
                                          std::function<void()> openComplete);
  void _OnSearchAreaClosed();

  WorldMapStateType _mapStateType = WorldMapStateType::Stage;
  Drovane::TimerHandle _timer;
  bool _isCanGetSearchMissonReward = false;
  bool _isInit = false;
};

}  // namespace VantrelPuzzle::Stage
