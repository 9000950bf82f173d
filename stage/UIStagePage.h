/*
 * Declares the page component whose public Ref members are its widgets and whose private members
 * hold the running state. The getters hand that state out without letting a caller replace it,
 * though several return raw pointers or references into the page itself. Work that finishes later
 * is tied to a generation number, so a new set-up or a close can make it stale. Data objects are
 * reached through a shared manager and a table pointer, both null at construction.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Sprite.h"
#include "framework/core/SerializedDictionary.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class Animator;
class GameObject;
class Image;
class LoopGridView;
class LoopGridViewItem;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace Engine

namespace VantrelPuzzle::Data {
class StageMapTable;
}
namespace VantrelPuzzle::GameItem {
class StageStarRewardItemComponent;
}

namespace VantrelPuzzle::Stage {

// Declared but not defined here, which is enough for pointers and for the shared_ptr to
// StageListDataMgr: a shared_ptr fixes its deleter where the object is made. A unique_ptr in its
// place would need the full type wherever the page is destroyed.
class StageListDataMgr;
class StageMap;
class StageMiniPathSlot;
class StageSlot;

// The story-stage page: the stage maps stacked bottom to top, the piece on
// the next stage (walking there after a first clear), the star gauge of the
// map in view and the arrows to maps with rewards waiting.
class UIStagePage : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Stage, UIStagePage)
  ENGINE_COMPONENT(UIStagePage)

  static constexpr const char* PREV_CLEAR_STAGE_KEY = "prevClearStageIdKey";
  static constexpr const char* _poolTag = "StageAreaPool";
  static constexpr const char* MapTemplate = "StageMap";
  // A static constexpr member is implicitly inline, so these constants need no definition in a
  // source file even when something takes their address.
  static constexpr int StarRewardItemCount = 3;
  static constexpr float BaseWidth = 872.0f;
  static constexpr float BaseHeight = 2048.0f;

  // The layout: list, slot templates (1 normal maps, 2 boss maps), path dot, piece, gauge, arrows, cloud.
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Engine::Text> stageModeTitleTxt;
  Engine::Ref<Engine::LoopGridView> stageMapListScroll;
  Engine::Ref<Engine::ScrollRect> stageMapScrollRect;
  // Slot type -> slot template; path-dot type -> dot sprite.
  using StageSlotDictionary = Drovane::SerializedDictionary<int32_t, Engine::Ref<StageSlot>>;
  using StageMiniSlotDictionary = Drovane::SerializedDictionary<int32_t, Engine::SpritePtr>;
  // Both dictionaries are keyed by a plain int32_t, so the compiler won't catch a slot type passed
  // where a path-dot type is meant.
  StageSlotDictionary stageSlotDic;
  StageMiniSlotDictionary stageMiniSlotDic;
  Engine::Ref<StageMiniPathSlot> stageMiniPathSlot;
  Engine::Ref<Engine::RectTransform> playerPiecePan;
  Engine::Ref<Engine::Animator> playerPieceAnimator;
  float moveSpeed = 1.0f;
  Engine::Ref<Engine::GameObject> stageMapMoveCloudPanel;
  Engine::Ref<Engine::Animator> stageMapMoveCloudAnimator;
  Engine::Ref<Engine::Animator> stageRewardBoxAnimator;
  Engine::Ref<Engine::Image> starRewardGaugeSliderImg;
  Engine::Ref<Engine::Text> starRewardInfoTxt;
  std::vector<Engine::Ref<GameItem::StageStarRewardItemComponent>> starRewardItems;
  Engine::Ref<Engine::GameObject> upStageArrowObj, downStageArrowObj;
  Engine::Ref<Engine::Animator> upStageArrowAnimator, downStageArrowAnimator;
  Engine::Ref<Engine::Image> upStageAlarmImg, downStageAlarmImg;
  std::vector<Engine::SpritePtr> stageAlarmSprites;

  void InitPage();
  Engine::LoopGridViewItem* OnSetStageItemByIndex(Engine::LoopGridView* list, int index);
  void OnClickMoveToUpMap();
  void OnClickMoveToDownMap();
  void Close() override;
  void ExitStage();

  void OnEnable() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  int32_t currentStageId() const { return _currentStageId; }
  int32_t nextStageId() const { return _nextStageId; }
  bool isMoveCharacterOn() const { return _isMoveCharacterOn; }
  // The slot and map getters return what the Ref yields, which is null before one is set, so
  // callers have to check the pointer before using it.
  StageSlot* currentSlot() const { return _currentSlot.Get(); }
  StageSlot* nextSlot() const { return _nextSlot.Get(); }
  StageMap* currentShowingStageMap() const { return _currentShowingStageMap.Get(); }
  // Returns the starting value -1 here, and 9999 from the getter below, until something assigns
  // them. Neither result alone shows that a map is waiting.
  int32_t upRewardStageMapId() const { return _upRewardStageMapId; }
  int32_t downRewardStageMapId() const { return _downRewardStageMapId; }
  const std::string& prevUpAniState() const { return _prevUpAniState; }
  const std::string& prevDownAniState() const { return _prevDownAniState; }
  Engine::Vector2 contentSize() const { return _contentSize; }
  // A reference to the live map, not a copy: it follows later changes and must not be kept longer
  // than the page.
  const std::map<int32_t, int32_t>& obtainedStars() const { return _stageMapObtainedStarCountDic; }
  // Borrowed pointer; the page's shared_ptr keeps the object alive. It is null until the first
  // InitPage has made the manager.
  StageListDataMgr* stageDataMgr() const { return _stageDataMgr.get(); }

  void _SetStageStarCount();
  void _SetStarRewards(int32_t showMapId);
  void _AutoMoveStageMap(int32_t endMapId);

 private:
  void _MoveCharacter();
  void _PlacePieceOnNextSlot(bool shiftContent);
  void _SortShownItems();
  // Smaller anchored y first.
  static bool _CompareByAnchoredPositionY(const Engine::LoopGridViewItem* a, const Engine::LoopGridViewItem* b);
  // Declared without a value, so each needs one definition in a source file; the value is then
  // shared by all pages.
  static const int _trigger_PlayerIdle;
  static const int _trigger_PlayerMove;
  void _AttachPiece(StageSlot* slot, StageSlot* underParentOf);
  Engine::RectTransform* _Content() const;
  void _SetVertical(bool on);
  // `prev` is a non-const reference, so the call can update the caller's stored state, such as
  // _prevUpAniState, as well as read it.
  void _SetArrow(Engine::Animator* animator, std::string& prev, const std::string& trigger);
  // Takes the _generation value a delayed step was started with, so the step can tell whether it
  // still belongs to the current set-up.
  bool _Alive(uint64_t generation) const;

  // Made on the first InitPage; a template copy has none yet.
  std::shared_ptr<StageListDataMgr> _stageDataMgr;
  // Not owned by the page, and null until assigned.
  const Data::StageMapTable* _stageMapTable = nullptr;
  int32_t _currentStageId = 0;
  int32_t _nextStageId = 0;
  Engine::Ref<StageSlot> _currentSlot, _nextSlot;
  std::map<int32_t, int32_t> _stageMapObtainedStarCountDic;
  std::map<int32_t, bool> _stageMapStarRewardDic;
  Engine::Ref<StageMap> _currentShowingStageMap;
  int32_t _upRewardStageMapId = -1;
  int32_t _downRewardStageMapId = 9999;
  std::string _prevUpAniState, _prevDownAniState;
  std::map<int32_t, Engine::Ref<StageSlot>> _currentSlotDic;
  bool _isMoveCharacterOn = false;
  bool _steppedBack = false;
  // The starting scale of 1 on each axis leaves sizes and positions unchanged.
  Engine::Vector3 _contentScale{1.0f, 1.0f, 1.0f};
  Engine::Vector2 _contentSize;
  // InitPage calls so far (and the close): delayed steps of an earlier one do nothing.
  uint64_t _generation = 0;
};

}  // namespace VantrelPuzzle::Stage
