#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "framework/core/SerializedDictionary.h"

namespace Engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
}  // namespace Engine

namespace VantrelPuzzle::Data {
class StageMapData;
}

namespace VantrelPuzzle::Stage {

class StageListDataMgr;
class StageMiniPathSlot;
class StageSlot;
class UIStagePage;

// One page-high map of the stage list: background, pooled slots and path
// dots placed from the map's row, and the cover of a map still locked.
class StageMap : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, StageMap)
  ENGINE_COMPONENT(StageMap)

  StageMap() = default;
  StageMap(const StageMap&) = default;

  static constexpr const char* MapOpenSavedKey = "StageMapOpenSaved_";
  static constexpr const char* BgFolder = "Assets/Project/BundleResources/ArtResources/Stages/StoryStageMapBg/";
  static constexpr float PathOffset = 80.0f;

  // The layout of a map item under go.
  static StageMap* Build(Engine::GameObject* go);

  Engine::Ref<Engine::RectTransform> stagePosPanelRectTr, stageSlotPanelRectTr, miniSlotPanelRectTr;
  Engine::Ref<Engine::Image> stageBgImg;
  Engine::Ref<Engine::GameObject> unlockStagePanelObj;
  Engine::Ref<Engine::Animator> unlockAnimator;
  std::vector<Engine::Ref<StageSlot>> currentSlotList;
  // Stage id -> slot.
  using StageSlotDic = Drovane::SerializedDictionary<int32_t, Engine::Ref<StageSlot>>;
  StageSlotDic stageSlotDic;

  int32_t StageMapDataId() const { return _stageMapDataId; }
  const std::string& prevAssetPath() const { return _prevAssetPath; }
  const std::vector<Engine::Ref<StageMiniPathSlot>>& miniPathSlots() const { return _currentMiniPathSlotList; }
  void SetPage(UIStagePage* page);

  void Init(bool isEnd, int32_t unlockStageId, int32_t nextStageId, const Data::StageMapData* stageMapData,
            StageListDataMgr* stageDataMgr);
  void SetStageSlot();
  void SetMiniSlots(Engine::Vector2 slot1Pos, Engine::Vector2 slot2Pos, int32_t count, float offSet);
  void DoStartUnlockAni();
  void _UnloadAssets();

  // The address of a background name, or "" (logged) for a name that could
  // leave the background folder.
  static std::string BgAddress(const std::string& mapBg);

  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _LoadAssets(const Data::StageMapData& row);
  void _PreLoadAssets(const std::string& path);

  Engine::Ref<UIStagePage> _uiStagePage;
  Engine::Ref<StageSlot> _stageSlot;
  Engine::Ref<StageMiniPathSlot> _stageMiniPathSlot;
  std::vector<Engine::Ref<StageMiniPathSlot>> _currentMiniPathSlotList;
  int32_t _stageMapDataId = 0;
  int32_t _miniSlotType = 0;
  std::string _prevAssetPath;
  // Set-ups so far: delayed work started for an earlier map does nothing.
  uint64_t _generation = 0;
};

}  // namespace VantrelPuzzle::Stage
