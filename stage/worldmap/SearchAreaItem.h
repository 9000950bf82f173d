#pragma once
#include <cstdint>
#include <optional>

#include "PellowRecords.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "framework/core/BaseTimer.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine

namespace VantrelPuzzle::Data {
class SearchMapData;
}

namespace VantrelPuzzle::Stage {

class CaptureMissionRewardBox;

// One area icon of the world map: its name, search level and time, lock
// cover and capture-mission reward box.
class SearchAreaItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, SearchAreaItem)
  ENGINE_COMPONENT(SearchAreaItem)

  // Below 1 hides the icon.
  int32_t SearchAreaId = 0;

  Engine::Ref<Engine::Text> chapterName;
  Engine::Ref<Engine::Text> chapterSearchLevel;
  Engine::Ref<Engine::Text> timeRemain;
  Engine::Ref<Engine::GameObject> chapterTimeRemain;
  Engine::Ref<Engine::GameObject> chapterLocked;
  Engine::Ref<Engine::Text> searchAreaLevelTxt;
  Engine::Ref<CaptureMissionRewardBox> rewardBox;

  // Builds the icon's children under go (buttons bound "OnClick_AreaItem"
  // and "OnClickRequestSearchAreaReward").
  static SearchAreaItem* Make(Engine::GameObject* go, int32_t areaId);

  void UpdateWorldMapState();
  void ChageLockMode(bool isOn);
  void OnClickRequestSearchAreaReward();

  bool IsRewardReady() const;
  bool IsLocked() const;
  const Data::SearchMapData* searchMapData() const { return _searchMapData; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void _UpdateUI();
  void _StopTimer();
  void _TakeRewardRecord();

  const Data::SearchMapData* _searchMapData = nullptr;
  bool _rowLooked = false;
  Engine::DateTime _endUtcTime;
  Drovane::TimerHandle _timer;
  int32_t _level = 1;
  // The area's reward record, copied from the mirror (absent without one).
  std::optional<PellowBase::SearchCaptureMissionRewardTimeData> _searchCaptureMissionRewardServerData;
};

}  // namespace VantrelPuzzle::Stage
