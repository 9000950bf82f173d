#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/core/MonoBehaviourPoolObject.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace VantrelPuzzle::Data {
class StageData;
}
namespace VantrelPuzzle::Trigger {
class TriggerBinder;
}

namespace VantrelPuzzle::Stage {

class StageChapterSubData;

// One stage on a stage map: its look (normal or boss), stars, lock, clear
// mark and current-position panel, the animations the page asks for, and the
// tap that opens the entry popup.
class StageSlot : public Drovane::MonoBehaviourPoolObject {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, StageSlot)
  ENGINE_COMPONENT(StageSlot)

  StageSlot() = default;
  StageSlot(const StageSlot&) = default;

  static constexpr const char* StarSavedKey = "StageStarSaved_";
  static constexpr int StarObjectCount = 3;

  // The layout of a slot template under go: both looks, three stars each, the button.
  static StageSlot* Build(Engine::GameObject* go);

  Engine::Ref<Engine::GameObject> normalSlotObj, normalLockObj, normalPassedPanelObj, normalCurrentPanelObj,
      normalReadyToStartFxObj, normalClearMarkObj;
  std::vector<Engine::Ref<Engine::GameObject>> normalStarObjs;
  Engine::Ref<Engine::Text> normalStageInfoTxt;
  Engine::Ref<Engine::Animator> normalUnlockAnimator, normalStarAnimator;
  Engine::Ref<Engine::GameObject> bossSlotObj, bossLockObj, bossReadyToStartFxObj, bossClearMarkObj;
  std::vector<Engine::Ref<Engine::GameObject>> bossStarObjs;
  Engine::Ref<Engine::Text> bossStageInfoTxt;
  Engine::Ref<Engine::Animator> bossUnlockAnimator, bossStarAnimator;
  Engine::Ref<Trigger::TriggerBinder> trigger_터치_스테이지버튼;
  Engine::Ref<Engine::Button> startButton;

  Engine::RectTransform* RectTr();
  Engine::RectTransform* ParentRectTr();
  int32_t StageId() const;
  const std::shared_ptr<StageChapterSubData>& SubData() const { return _stageChapterSubData; }
  bool IsBoss() const;

  void Init(bool isCurrentSlot, bool isUnlockSlot, std::shared_ptr<const Data::StageData> stageData,
            std::shared_ptr<StageChapterSubData> subStageData);
  // True when the stars went up since the count stored before this set-up.
  bool ShowStageStarAni(int32_t currentStarCount);
  void ShowStageUnlockAni();
  void ShowStageArriveAni();
  void OnClickStartStage();
  void ShowPos();

  void OnSpawn(Drovane::BasePool* pool) override;
  void OnDespawn(Drovane::BasePool* pool) override;
  void RemapReferences(const Engine::CloneMap& map) override;

  int32_t prevStarCount() const { return _prevStarCount; }
  bool isPerfectClearedStage() const { return _isPerfectClearedStage; }

 private:
  void _SetStageStar(int32_t count);
  Engine::Animator* _UnlockAnimator() const;
  Engine::Animator* _StarAnimator() const;
  Engine::GameObject* _LockObj() const;

  Engine::Ref<Engine::RectTransform> _rectTransform;
  Engine::Ref<Engine::RectTransform> _parentRectTransform;
  std::shared_ptr<const Data::StageData> _stageData;
  std::shared_ptr<StageChapterSubData> _stageChapterSubData;
  int32_t _prevStarCount = -1;
  bool _blockClick = false;
  bool _isPerfectClearedStage = false;
  bool _bound = false;
  // Set-ups so far: a delayed step started for an earlier one does nothing.
  uint64_t _generation = 0;
};

// One dot of the path between two slots.
class StageMiniPathSlot : public Drovane::MonoBehaviourPoolObject {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, StageMiniPathSlot)
  ENGINE_COMPONENT(StageMiniPathSlot)
  StageMiniPathSlot() = default;
  StageMiniPathSlot(const StageMiniPathSlot&) = default;

  static StageMiniPathSlot* Build(Engine::GameObject* go);
  Engine::Ref<Engine::Image> pathImg;
  Engine::RectTransform* RectTr();
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  Engine::Ref<Engine::RectTransform> _rectTr;
};

}  // namespace VantrelPuzzle::Stage
