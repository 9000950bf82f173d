/*
 * Builds and drives a vertical list of stage maps on which a piece marks the player's next stage.
 * Opening the page settles which stage was cleared last and which comes next, lets the list build
 * its maps, and then either walks the piece to the next slot or places it there. While the page is
 * up, each fixed step looks for a newly shown map and refreshes its star rewards, gauge and the
 * two arrows, whose stored targets the arrow clicks then jump to. Delayed work carries the
 * generation it was queued under and does nothing once a reopen, close or destroy has raised it.
 */
#include "stage/UIStagePage.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "battle/modes/StageConditions.h"
#include "data/DataTable.h"
#include "data/StageMapTable.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/core/PoolManager.h"
#include "framework/core/Utils.h"
#include "framework/core/UtilsScreen.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/ButtonEx.h"
#include "gameui/item/StageStarRewardItemComponent.h"
#include "network/state/ServerDataContainer.h"
#include "scenenav/GameSceneShotCut.h"
#include "stage/StageListDataMgr.h"
#include "stage/StageMap.h"
#include "stage/StageSlot.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Stage {

namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Null when no container is assigned. The callers then count no stage as cleared, zero stars and
// no star reward as taken, so the page still works without server data.
Network::ServerDataContainer* Mirror() {
  return Network::ServerDataContainer::IsAssigned() ? Network::ServerDataContainer::Instance() : nullptr;
}

const Data::DataTable* Tables() { return Data::DataTable::Instance(); }

// 0 stands for a missing or empty stage table; InitPage stops on it before any stage or map is
// worked out.
int32_t LastStageId() {
  const Data::DataTable* t = Tables();
  return t && t->stage && !t->stage->datas.empty() ? t->stage->GetLastStageId() : 0;
}

// Ten stages to a map, both numbered from 1: stages 1 to 10 give map 1, stage 11 gives map 2. List
// indexes start at 0, so a map's index is this value minus 1.
int32_t MapOf(int32_t stageId) { return (stageId - 1) / 10 + 1; }

// A missing animator is skipped, so callers can fire triggers without checking the reference
// first.
void SetTrigger(const Engine::Ref<Engine::Animator>& animator, const std::string& trigger) {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

void SetTrigger(const Engine::Ref<Engine::Animator>& animator, int trigger) {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

}  // namespace

// Creates the page's object tree in code and wires it to the component. The click handlers hold a
// Ref, not the raw pointer, so a click that outlives the page finds null and does nothing.
Drovane::BaseUI* UIStagePage::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIStagePage>();
  Engine::Ref<UIStagePage> self(ui);
  ui->moveSpeed = 300.0f;
  ui->stageModeTitleTxt = Child(go, "stageModeTitleTxt")->AddComponent<Engine::Text>();
  Engine::GameObject* list = Child(go, "stageMapListScroll");
  auto* scroll = list->AddComponent<Engine::ScrollRect>();
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  // Index 0 lies at the bottom and later maps stack upwards. Showing a higher map therefore means
  // moving the content down, which is why its y runs from minus the content height to 0 in
  // _AutoMoveStageMap.
  grid->arrangeType = Engine::LoopGridView::ArrangeType::BottomToTop;
  grid->scrollRect = scroll;
  Engine::GameObject* content = Child(list, "content");
  grid->content = content->rectTransform();
  scroll->content = content->rectTransform();
  scroll->horizontal = false;
  // The hidden template for the maps. OnSetStageItemByIndex asks the list for items by this same
  // name, so the two must stay in step.
  Engine::GameObject* mapItem = Child(list, MapTemplate);
  StageMap::Build(mapItem);
  mapItem->SetActive(false);
  grid->ItemPrefabList.emplace_back(mapItem);
  ui->stageMapListScroll = grid;
  ui->stageMapScrollRect = scroll;
  Engine::GameObject* templates = Child(go, "templates");
  // One hidden slot template per type, keyed by its number. InitPage registers a pool for each,
  // and OnDestroy removes those pools through the same references.
  for (int type : {1, 2}) {
    Engine::GameObject* slot = Child(templates, "StageSlot_" + std::to_string(type));
    ui->stageSlotDic[type] = StageSlot::Build(slot);
    slot->SetActive(false);
  }
  Engine::GameObject* dot = Child(templates, "StageMiniPathSlot");
  ui->stageMiniPathSlot = StageMiniPathSlot::Build(dot);
  dot->SetActive(false);
  // Starts under the content, but _AttachPiece later moves it under the parent of a slot.
  Engine::GameObject* piece = Child(content, "playerPiecePan");
  ui->playerPiecePan = piece->rectTransform();
  ui->playerPieceAnimator = piece->AddComponent<Engine::Animator>();
  Engine::GameObject* cloud = Child(go, "stageMapMoveCloudPanel");
  ui->stageMapMoveCloudPanel = cloud;
  ui->stageMapMoveCloudAnimator = cloud->AddComponent<Engine::Animator>();
  Engine::GameObject* gauge = Child(go, "starReward");
  ui->stageRewardBoxAnimator = Child(gauge, "stageRewardBox")->AddComponent<Engine::Animator>();
  ui->starRewardGaugeSliderImg = Child(gauge, "starRewardGaugeSliderImg")->AddComponent<Engine::Image>();
  ui->starRewardInfoTxt = Child(gauge, "starRewardInfoTxt")->AddComponent<Engine::Text>();
  for (int i = 0; i < StarRewardItemCount; ++i) {
    Engine::GameObject* box = Child(gauge, "starRewardItem" + std::to_string(i + 1));
    auto* item = box->AddComponent<GameItem::StageStarRewardItemComponent>();
    // Its looks (not reached, ready, taken), the reward and the stars it needs.
    item->itemIcon = Child(box, "itemIcon")->AddComponent<Engine::Image>();
    item->count = Child(box, "count")->AddComponent<Engine::Text>();
    item->idleState = Child(box, "idleState");
    item->canGetState = Child(box, "canGetState");
    item->endGetState = Child(box, "endGetState");
    item->needStarTxt = Child(box, "needStarTxt")->AddComponent<Engine::Text>();
    ui->starRewardItems.emplace_back(item);
    // The box is its own button: its reward, once reached, is claimed by a touch.
    const Engine::Ref<GameItem::StageStarRewardItemComponent> reward(item);
    Drovane::ButtonBinding::Bind(box->AddComponent<Drovane::ButtonEx>(), "OnClickGetReward", [reward] {
      if (GameItem::StageStarRewardItemComponent* view = reward.Get()) view->OnClickGetReward();
    });
  }
  struct Arrow {
    const char* name;
    const char* handler;
    bool up;
  };
  for (const Arrow& a : {Arrow{"upStageArrowObj", "OnClickMoveToUpMap", true},
                         Arrow{"downStageArrowObj", "OnClickMoveToDownMap", false}}) {
    Engine::GameObject* arrow = Child(go, a.name);
    auto* button = arrow->AddComponent<Engine::Button>();
    // Copied out of the loop entry because the handler runs long after the array behind `a` is
    // gone.
    const bool up = a.up;
    Drovane::ButtonBinding::Bind(button, a.handler, [self, up] {
      if (UIStagePage* page = self.Get()) up ? page->OnClickMoveToUpMap() : page->OnClickMoveToDownMap();
    });
    (up ? ui->upStageArrowObj : ui->downStageArrowObj) = arrow;
    (up ? ui->upStageArrowAnimator : ui->downStageArrowAnimator) = arrow->AddComponent<Engine::Animator>();
    (up ? ui->upStageAlarmImg : ui->downStageAlarmImg) = Child(arrow, "alarm")->AddComponent<Engine::Image>();
  }
  // The index is the alarm kind chosen in _SetStarRewards: 0 shows no sprite, 1 marks a reward
  // waiting to be collected, 2 marks a map with some stars but nothing to collect.
  ui->stageAlarmSprites = {nullptr, std::make_shared<Engine::Sprite>(), std::make_shared<Engine::Sprite>()};
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (UIStagePage* page = self.Get()) page->Close();
  });
  Drovane::ButtonBinding::Bind(Child(go, "exitButton")->AddComponent<Engine::Button>(), "ExitStage", [self] {
    if (UIStagePage* page = self.Get()) page->ExitStage();
  });
  return ui;
}

// The page size is worked out once and kept, as a positive height skips the block on later
// enables. It is the default size divided by the screen scale: at a scale of 0.5 the factor is 2
// and the page is twice the default size. A scale of 0 or less falls back to a factor of 1.
// InitPage uses this size for the list items, so it has to be known before the list is built.
void UIStagePage::OnEnable() {
  if (_contentSize.y <= 0.0f) {
    const float s = Drovane::UtilsScreen::GetScreenScale(BaseWidth, BaseHeight);
    const float inv = s > 0.0f ? 1.0f / s : 1.0f;
    _contentScale = {inv, inv, 1.0f};
    _contentSize = {Drovane::UtilsScreen::DEFAULT_WIDTH * inv, Drovane::UtilsScreen::DEFAULT_HEIGHT * inv};
    // The list's viewport is one page high.
    if (Engine::ScrollRect* scroll = stageMapScrollRect.Get())
      if (Engine::RectTransform* view = scroll->gameObject()->rectTransform()) view->SetSizeDelta(_contentSize);
  }
  if (auto* dialogue = Story::DialogueManager::TryInstance()) dialogue->Trigger("열림_스토리");
  if (auto* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(200, Drovane::AssetCacheType::OutGame, 0.0f, 1.0f, false);
}

Engine::RectTransform* UIStagePage::_Content() const {
  Engine::LoopGridView* list = stageMapListScroll.Get();
  return list ? list->content.Get() : nullptr;
}

void UIStagePage::_SetVertical(bool on) {
  if (Engine::ScrollRect* scroll = stageMapScrollRect.Get()) scroll->vertical = on;
}

// Callbacks capture _generation when they are queued and compare it here when they run. InitPage,
// Close and OnDestroy each raise it, which turns everything queued earlier into a no-op even if
// the page object still exists.
bool UIStagePage::_Alive(uint64_t generation) const { return generation == _generation; }

// Sets the page up from scratch and can run again on the same page. The order matters: the
// generation goes up first to drop old callbacks, the stage ids are settled before the list is
// built because the item callback looks up slots by them, and the choice between walking and
// placing comes after, as it needs the slot found by that callback.
void UIStagePage::InitPage() {
  ++_generation;
  // A template that already has a pool is left alone, so running InitPage again does not register
  // it twice.
  if (Drovane::PoolManager* pools = Drovane::PoolManager::Instance()) {
    for (auto& [type, slot] : stageSlotDic)
      if (StageSlot* t = slot.Get(); t && !pools->IsRegisted(t)) t->RegistPool(_poolTag, 10, 5);
    if (StageMiniPathSlot* t = stageMiniPathSlot.Get(); t && !pools->IsRegisted(t)) t->RegistPool(_poolTag, 10, 5);
  }
  if (!_stageDataMgr) _stageDataMgr = std::make_shared<StageListDataMgr>();
  _stageDataMgr->_MakeStageChapterDatas();
  _stageDataMgr->CheckOpenChapter();
  const Data::DataTable* tables = Tables();
  if (!_stageMapTable && tables) _stageMapTable = tables->stageMap.get();
  if (LastStageId() < 1) {
    Engine::Log::Warning("stage: no stages in the stage table; the stage page stays empty");
    return;
  }

  // Read before the key is overwritten below: the walk plays if this older value is smaller than
  // the current stage. With 4 stored and stage 5 now cleared, the piece walks from 5 to 6; on the
  // next visit 5 is stored and it is simply placed. With no stored value, -1 is below every stage
  // id.
  const int32_t prev = Engine::PlayerPrefs::GetInt(PREV_CLEAR_STAGE_KEY, -1);
  _currentStageId = _stageDataMgr->LastClearStageId();
  Engine::PlayerPrefs::SetInt(PREV_CLEAR_STAGE_KEY, _currentStageId);
  if (_currentStageId < 1) _currentStageId = 1;
  Network::ServerDataContainer* mirror = Mirror();
  _nextStageId = _currentStageId + (mirror && mirror->CheckStageClear(_currentStageId) ? 1 : 0);
  // Keeps the next stage inside the table. With 30 stages and stage 30 cleared, 31 becomes 30,
  // which equals the current stage, so no walk is planned.
  _nextStageId = std::min(_nextStageId, std::max(1, LastStageId()));
  _steppedBack = false;
  if (!Battle::StageConditionCheck::CheckStageOpenCondition(_nextStageId)) {
    // The piece waits on the last cleared stage; the walk plays on the first visit after it opens.
    --_currentStageId;
    --_nextStageId;
    // Storing the lowered id keeps the walk pending. With 5 cleared and 6 shut, the ids become 4
    // and 5 and 4 is stored. On a later visit the last clear is 5 again, which is above 4, so once
    // 6 is open the piece walks from 5 to 6. While 6 stays shut, _steppedBack prevents the walk.
    Engine::PlayerPrefs::SetInt(PREV_CLEAR_STAGE_KEY, _currentStageId);
    _steppedBack = true;
  }

  // Emptied before the list is built, because building it calls OnSetStageItemByIndex, which fills
  // these again. Clearing them afterwards would lose the slots the walk depends on.
  _currentSlotDic.clear();
  _currentSlot = {};
  _nextSlot = {};
  _currentShowingStageMap = {};
  const int mapCount = _stageMapTable ? static_cast<int>(_stageMapTable->datas.size()) : 0;
  // The opening index is the current stage id divided by 10, not its own map: after stage 10 the
  // list opens at index 1, the second map, where stage 11 lies, while stage 9 opens index 0. The
  // content is as tall as all the maps together, one page each.
  if (Engine::LoopGridView* list = stageMapListScroll.Get()) {
    list->ItemSize = _contentSize;
    if (Engine::RectTransform* content = _Content()) content->SetSizeDelta({_contentSize.x, _contentSize.y * mapCount});
    Engine::Ref<UIStagePage> self(this);
    list->InitGridView(mapCount, [self](Engine::LoopGridView* grid, int index, int, int) -> Engine::LoopGridViewItem* {
      UIStagePage* page = self.Get();
      return page ? page->OnSetStageItemByIndex(grid, index) : nullptr;
    });
    // The last map holds every stage past it.
    if (_currentStageId > 0)
      list->MovePanelToItemIndex(std::min(_currentStageId / 10, std::max(0, mapCount - 1)), 0.0f);
  }
  if (Engine::RectTransform* piece = playerPiecePan.Get()) piece->gameObject()->SetActive(true);

  Engine::Ref<UIStagePage> self(this);
  const uint64_t generation = _generation;
  // After the last stage the next is the current one: there is nowhere to walk.
  if (_nextSlot && _nextStageId >= 2 && prev < _currentStageId && !_steppedBack && _nextStageId != _currentStageId) {
    _isMoveCharacterOn = true;
    Drovane::Utils::CallAfterFrame([self, generation] {
      if (UIStagePage* page = self.Get(); page && page->_Alive(generation)) page->_MoveCharacter();
    });
  } else {
    _isMoveCharacterOn = false;
    Drovane::Utils::CallAfterFrame([self, generation] {
      if (UIStagePage* page = self.Get(); page && page->_Alive(generation)) page->_PlacePieceOnNextSlot(true);
    });
  }
  // Also fills the star dictionary, without which FixedUpdate returns at once and never picks a
  // shown map.
  _SetStageStarCount();
  if (Engine::GameObject* cloud = stageMapMoveCloudPanel.Get()) cloud->SetActive(false);
  if (Engine::Animator* a = stageMapMoveCloudAnimator.Get()) a->SetEnabled(false);
}

// Puts the piece on `slot`, then, if asked, moves it under the parent of another slot. The walk
// passes the current slot first and the next slot second, so that the piece's start and its goal
// are anchored positions under the same parent.
void UIStagePage::_AttachPiece(StageSlot* slot, StageSlot* underParentOf) {
  Engine::RectTransform* piece = playerPiecePan.Get();
  if (!piece || !slot) return;
  Drovane::Utils::AttachRectTransform(piece, slot->RectTr());
  if (underParentOf)
    if (Engine::RectTransform* parent = underParentOf->ParentRectTr()) piece->SetParent(parent, true);
}

// Puts the piece on the next slot without a walk. With no next slot it returns before touching the
// scrolling; otherwise vertical scrolling is off while the content is moved and comes back on at
// the end.
void UIStagePage::_PlacePieceOnNextSlot(bool shiftContent) {
  StageSlot* next = _nextSlot.Get();
  if (!next) return;
  _SetVertical(false);
  _AttachPiece(next, next);
  SetTrigger(playerPieceAnimator, _trigger_PlayerIdle);
  if (shiftContent)
    if (Engine::RectTransform* content = _Content()) {
      Engine::Vector2 pos = content->anchoredPosition();
      // Half the slot's height is taken off the content: a slot at y 200 lowers it by 100.
      // _MoveCharacter applies the same rule to the slot it starts from.
      pos.y -= 0.5f * next->transform()->position().y;
      content->SetAnchoredPosition(pos);
    }
  _SetVertical(true);
}

// Called by the list whenever it needs the map at `index`, so it can run many times in one visit.
// Indexes start at 0 and table rows at 1, so index 0 reads row 1. A bad index, a missing row or a
// list that yields no item returns null.
Engine::LoopGridViewItem* UIStagePage::OnSetStageItemByIndex(Engine::LoopGridView* list, int index) {
  if (index < 0 || !list) return nullptr;
  const Data::StageMapData* row = _stageMapTable ? _stageMapTable->GetStageMapData(index + 1) : nullptr;
  if (!row) {
    Engine::Log::Error("stage: no stage map row " + std::to_string(index + 1));
    return nullptr;
  }
  Engine::LoopGridViewItem* item = list->NewListViewItem(MapTemplate);
  if (!item) return nullptr;
  StageMap* map = item->gameObject()->GetComponent<StageMap>();
  if (!map) return item;
  map->SetPage(this);
  map->Init(false, _isMoveCharacterOn ? _currentStageId : -1, _nextStageId, row, _stageDataMgr.get());
  if (Engine::RectTransform* rt = item->gameObject()->rectTransform()) rt->SetSizeDelta(_contentSize);
  if (Engine::RectTransform* panel = map->stagePosPanelRectTr.Get()) panel->SetLocalScale(_contentScale);
  // Slots from every map built so far are gathered by stage id, and a rebuilt map overwrites its
  // own entries. This lets a walk from stage 10 to 11 find both slots although they lie on two
  // different maps.
  for (auto& [stageId, slot] : map->stageSlotDic) _currentSlotDic[stageId] = slot;
  auto find = [this](int32_t id) -> Engine::Ref<StageSlot> {
    auto it = _currentSlotDic.find(id);
    return it == _currentSlotDic.end() ? Engine::Ref<StageSlot>() : it->second;
  };
  // Looked up again after each build, since the two slots may arrive with different maps. A stage
  // whose map has not been built gives an empty reference.
  _currentSlot = find(_currentStageId);
  _nextSlot = find(_nextStageId);
  // The title follows the chapter of the next stage, not of the map being scrolled to, and changes
  // when the next slot is known.
  if (_nextSlot) {
    const Data::DataTable* tables = Tables();
    const Data::StageData* next = tables && tables->stage ? tables->stage->FindStageData(_nextStageId) : nullptr;
    if (Engine::Text* title = stageModeTitleTxt.Get(); title && next)
      title->SetText(Localization::GetLocalString("Stage/Stage_Chapter", next->ChapterId));
  }
  Engine::Ref<UIStagePage> self(this);
  const uint64_t generation = _generation;
  // Runs after the frame and reads the page's state at that moment, so a slot found by a later
  // build in the same frame counts too. Without a next slot the piece is hidden.
  Drovane::Utils::CallAfterFrame([self, generation] {
    UIStagePage* page = self.Get();
    if (!page || !page->_Alive(generation)) return;
    page->_SortShownItems();
    const bool shown = page->_nextSlot.Get() != nullptr;
    if (Engine::RectTransform* piece = page->playerPiecePan.Get()) piece->gameObject()->SetActive(shown);
    // During a walk the piece is left alone: the tween is moving it, and attaching it here would
    // make it jump to the goal.
    if (shown && !page->_isMoveCharacterOn) page->_AttachPiece(page->_nextSlot.Get(), page->_nextSlot.Get());
  });
  item->IsInitHandlerCalled = true;
  return item;
}

const int UIStagePage::_trigger_PlayerIdle = Engine::Animator::StringToHash("trigger_PlayerIdle");
const int UIStagePage::_trigger_PlayerMove = Engine::Animator::StringToHash("trigger_PlayerMove");

// Both items need a RectTransform; neither is checked for null.
bool UIStagePage::_CompareByAnchoredPositionY(const Engine::LoopGridViewItem* a, const Engine::LoopGridViewItem* b) {
  return a->gameObject()->rectTransform()->anchoredPosition().y <
         b->gameObject()->rectTransform()->anchoredPosition().y;
}

// Gives the shown maps sibling indexes from the lowest to the highest on screen. The sort is
// stable, so maps at equal height keep the list's order.
void UIStagePage::_SortShownItems() {
  Engine::LoopGridView* list = stageMapListScroll.Get();
  if (!list) return;
  std::vector<Engine::LoopGridViewItem*> items = list->ShownItems();
  std::stable_sort(items.begin(), items.end(), &UIStagePage::_CompareByAnchoredPositionY);
  for (size_t i = 0; i < items.size(); ++i) items[i]->transform()->SetSiblingIndex(static_cast<int>(i));
}

// Plays the walk from the current slot to the next: the star and unlock animations start, then
// after one second the content scrolls and, once that is done, the piece moves. If a slot, the
// content or the piece is missing, the walk is called off and the piece is placed directly.
void UIStagePage::_MoveCharacter() {
  StageSlot* current = _currentSlot.Get();
  StageSlot* next = _nextSlot.Get();
  Engine::RectTransform* content = _Content();
  Engine::RectTransform* piece = playerPiecePan.Get();
  if (!current || !next || !content || !piece) {
    _isMoveCharacterOn = false;
    _PlacePieceOnNextSlot(false);
    return;
  }
  // Scrolling stays off until the last step of the sequence, so that a drag cannot fight the
  // content tween.
  _SetVertical(false);
  Engine::Vector2 pos = content->anchoredPosition();
  pos.y -= 0.5f * current->transform()->position().y;
  content->SetAnchoredPosition(pos);
  Network::ServerDataContainer* mirror = Mirror();
  const int32_t stars = mirror ? mirror->GetClearedStarCount(_currentStageId) : 0;
  // ShowStageStarAni comes first in the condition, so it runs for every star count, including 0.
  // The reward box reacts only if that call returns true and the count is 1 to 3; two stars fire
  // trigger_StageUnlockStar2.
  if (current->ShowStageStarAni(stars) && stars >= 1 && stars <= 3)
    SetTrigger(stageRewardBoxAnimator, "trigger_StageUnlockStar" + std::to_string(stars));
  next->ShowStageUnlockAni();
  _AttachPiece(current, next);
  SetTrigger(playerPieceAnimator, _trigger_PlayerMove);
  // Read after _AttachPiece, which has put the piece on the current slot and under the next slot's
  // parent. Read earlier, it would be a position under another parent and the distance would be
  // wrong.
  const Engine::Vector2 from = piece->anchoredPosition();
  const Engine::Vector2 to = next->RectTr()->anchoredPosition();
  const float distance = (to - from).magnitude();
  // Used for the scroll and again for the piece, one after the other. A distance of 150 at speed
  // 300 gives 0.5 seconds each, so the walk lasts 2 seconds with the opening pause. A speed of 0
  // makes both moves instant.
  const float t = moveSpeed > 0.0f ? distance / moveSpeed : 0.0f;
  const float dy = next->transform()->position().y - current->transform()->position().y;
  // The content follows half the climb: a next slot 200 higher ends with the content 100 lower.
  const Engine::Vector2 contentTo{pos.x, pos.y - 0.5f * dy};
  Engine::Ref<UIStagePage> self(this);
  const uint64_t generation = _generation;
  Engine::Ref<Engine::RectTransform> pieceRef(piece);
  Engine::Ref<StageSlot> nextRef(next);
  Engine::Sequence seq = Engine::Tweens::NewSequence();
  seq.AppendInterval(1.0f);
  seq.Append(Engine::Tweens::AnchorPos(content, contentTo, t));
  seq.AppendCallback([self, generation] {
    if (UIStagePage* page = self.Get(); page && page->_Alive(generation)) page->_currentSlot = page->_nextSlot;
  });
  seq.Append(Engine::Tweens::AnchorPos(piece, to, t));
  // Ends the walk. Clearing _isMoveCharacterOn lets maps built from now on attach the piece to the
  // next slot again.
  seq.AppendCallback([self, generation, nextRef] {
    UIStagePage* page = self.Get();
    if (!page || !page->_Alive(generation)) return;
    page->_SetVertical(true);
    SetTrigger(page->playerPieceAnimator, _trigger_PlayerIdle);
    if (StageSlot* slot = nextRef.Get()) slot->ShowStageArriveAni();
    page->_isMoveCharacterOn = false;
  });
  seq.SetTarget(this);
}

// Looks for the first shown map, other than the current one, whose probe slot overlaps the
// viewport, and makes it the current map. The rewards are thus refreshed on a change of map, not
// at every step. Emptying _currentShowingStageMap makes the next match count as new, even for the
// same map.
void UIStagePage::FixedUpdate() {
  if (_stageMapObtainedStarCountDic.empty()) return;
  Engine::LoopGridView* list = stageMapListScroll.Get();
  if (!list) return;
  Engine::RectTransform* root = nullptr;
  if (Engine::ScrollRect* scroll = stageMapScrollRect.Get()) root = scroll->gameObject()->rectTransform();
  // Runs every fixed step: only the shown window is scanned, in index order, without a copy.
  // The viewport's world rectangle walks the hierarchy: measured once a step, when needed.
  StageMap* current = _currentShowingStageMap.Get();
  StageMap* found = nullptr;
  std::optional<Engine::Rect> view;
  list->FindShownItem([&](Engine::LoopGridViewItem* item) {
    StageMap* map = item->gameObject()->GetComponent<StageMap>();
    if (!map || map->currentSlotList.empty() || map == current) return false;
    // A map of fewer than five slots is judged by its last.
    const size_t probe = std::min<size_t>(4, map->currentSlotList.size() - 1);
    StageSlot* slot = map->currentSlotList[probe].Get();
    if (!slot) return false;
    // Without a viewport to measure against, the first candidate is accepted untested.
    if (root) {
      if (!view) view = Drovane::UtilsScreen::GetWorldRect(root);
      if (!Drovane::UtilsScreen::GetWorldRect(slot->RectTr()).Overlaps(*view)) return false;
    }
    found = map;
    return true;
  });
  if (!found) return;
  _currentShowingStageMap = found;
  _SetStarRewards(found->StageMapDataId());
}

// Recounts the stars per map and notes which maps have a reward to collect. Each map with a stage
// gets an entry, even at 0 stars. Stage ids are taken to run from 1 to the last without relying on
// the table's rows.
void UIStagePage::_SetStageStarCount() {
  _stageMapObtainedStarCountDic.clear();
  _stageMapStarRewardDic.clear();
  Network::ServerDataContainer* mirror = Mirror();
  const int32_t last = LastStageId();
  for (int32_t s = 1; s <= last; ++s)
    _stageMapObtainedStarCountDic[MapOf(s)] += mirror ? mirror->GetClearedStarCount(s) : 0;
  const Data::DataTable* tables = Tables();
  for (auto& [map, obtained] : _stageMapObtainedStarCountDic) {
    // A reward counts as collectable when its star count is reached and it is not marked as taken.
    // With rewards at 10 and 20 stars, 20 earned and the first taken, the second still makes the
    // map collectable.
    bool collectable = false;
    if (tables && tables->stageStarRewardTable)
      for (const Data::StageStarRewardData* row : tables->stageStarRewardTable->GetStageStarRewardDatas(map))
        if (row->StarCountValue <= obtained && !(mirror && mirror->CheckStarAreaRewardInfo(row->Id)))
          collectable = true;
    _stageMapStarRewardDic[map] = collectable;
  }
}

// Shows one map's star rewards and works out both arrows from it. The counts are refreshed first,
// so a reward claimed or a star earned since the last call is included.
void UIStagePage::_SetStarRewards(int32_t showMapId) {
  _SetStageStarCount();
  Network::ServerDataContainer* mirror = Mirror();
  const Data::DataTable* tables = Tables();
  std::vector<const Data::StageStarRewardData*> rows;
  if (tables && tables->stageStarRewardTable) rows = tables->stageStarRewardTable->GetStageStarRewardDatas(showMapId);
  const int32_t obtained = _stageMapObtainedStarCountDic[showMapId];
  int32_t max = 0;
  // The highest star count among the rows is the full length of the gauge, for the fill as well as
  // for the places of the boxes.
  for (const auto* row : rows) max = std::max(max, row->StarCountValue);
  if (rows.size() > starRewardItems.size())
    Engine::Log::Error("stage: map " + std::to_string(showMapId) + " has " + std::to_string(rows.size()) +
                       " star rewards for " + std::to_string(starRewardItems.size()) + " items; the rest are skipped");
  for (size_t i = 0; i < starRewardItems.size(); ++i) {
    GameItem::StageStarRewardItemComponent* item = starRewardItems[i].Get();
    if (!item) continue;
    // An item without a row keeps no other map's reward.
    item->gameObject()->SetActive(i < rows.size());
    if (i >= rows.size()) continue;
    const Data::StageStarRewardData& row = *rows[i];
    // Taken is tested first, because a taken reward normally has its star count reached as well
    // and would otherwise show as ready.
    const int32_t state = mirror && mirror->CheckStarAreaRewardInfo(row.Id) ? 2
                          : obtained >= row.StarCountValue                  ? 1
                                                                            : 0;
    item->Init(row, state);
    // Places the box along the gauge in proportion to its star count: with a highest count of 30,
    // the reward at 15 stars sits at y 279 and the one at 30 at 558.
    const float y = max > 0 ? static_cast<float>(row.StarCountValue) / static_cast<float>(max) * 558.0f : 0.0f;
    if (Engine::RectTransform* rt = item->gameObject()->rectTransform()) rt->SetAnchoredPosition({-80.0f, y});
  }
  if (Engine::Image* gauge = starRewardGaugeSliderImg.Get())
    gauge->SetFillAmount(max > 0 ? static_cast<float>(obtained) / static_cast<float>(max) : 0.0f);
  if (Engine::Text* info = starRewardInfoTxt.Get()) info->SetText(std::to_string(obtained) + "/" + std::to_string(max));

  // -1 and 9999 mean that no map was found. The search keeps the farthest map each way: with map 3
  // shown and rewards waiting on 1, 2, 5 and 6, up becomes 6 and down becomes 1.
  int32_t up = -1;
  int32_t down = 9999;
  // Counted from 0 while showMapId counts from 1, so "less than" means the shown map has reached
  // the next stage's map. For stage 25 this is 2: the up arrow is hidden on map 3 and shown on map
  // 2.
  const int32_t nextMap0 = (_nextStageId - 1) / 10;
  const bool isLastMap = (LastStageId() - 1) / 10 < showMapId;
  for (const auto& [m, collectable] : _stageMapStarRewardDic) {
    if (!collectable) continue;
    if (!isLastMap && m > showMapId) up = std::max(up, m);
    if (showMapId > 1 && m < showMapId) down = std::min(down, m);
  }
  int upKind = 1;
  // Fixed before the second search below can change `down`, so a map found there keeps kind 2.
  const int downKind = down != 9999 ? 1 : 2;
  // With no reward to collect above, the search settles for a map with at least one star whose
  // count differs from `max`, and marks it as kind 2. The downward search below does the same.
  if (up == -1) {
    for (const auto& [m, stars] : _stageMapObtainedStarCountDic)
      if (stars >= 1 && stars != max && !isLastMap && m > showMapId) up = std::max(up, m);
    upKind = 2;
  }
  if (down == 9999)
    for (const auto& [m, stars] : _stageMapObtainedStarCountDic)
      if (stars >= 1 && stars != max && showMapId > 1 && m < showMapId) down = std::min(down, m);
  _upRewardStageMapId = up;
  _downRewardStageMapId = down;
  auto sprite = [this](int kind) {
    return kind >= 0 && kind < static_cast<int>(stageAlarmSprites.size()) ? stageAlarmSprites[static_cast<size_t>(kind)]
                                                                          : nullptr;
  };
  if (Engine::Image* img = upStageAlarmImg.Get()) img->sprite = sprite(up == -1 ? 0 : upKind);
  if (Engine::Image* img = downStageAlarmImg.Get()) img->sprite = sprite(down == 9999 ? 0 : downKind);
  _SetArrow(upStageArrowAnimator.Get(), _prevUpAniState,
            nextMap0 < showMapId ? "trigger_Btn_Disappear" : "trigger_Btn_Appear");
  _SetArrow(downStageArrowAnimator.Get(), _prevDownAniState,
            showMapId < 2 ? "trigger_Btn_Disappear" : "trigger_Btn_Appear");
}

// Fires a trigger only when it differs from the last one, so repeated refreshes do not restart the
// animation. The state is recorded even without an animator, because the click handlers read it to
// ignore a hidden arrow.
void UIStagePage::_SetArrow(Engine::Animator* animator, std::string& prev, const std::string& trigger) {
  if (prev == trigger) return;
  prev = trigger;
  if (animator) animator->SetTrigger(trigger);
}

// Goes to the reward map found by _SetStarRewards, or to the map of the next stage if there is
// none. The down arrow falls back to map 1 instead.
void UIStagePage::OnClickMoveToUpMap() {
  if (_prevUpAniState == "trigger_Btn_Disappear") return;
  _AutoMoveStageMap(_upRewardStageMapId != -1 ? _upRewardStageMapId : MapOf(_nextStageId));
}

void UIStagePage::OnClickMoveToDownMap() {
  if (_prevDownAniState == "trigger_Btn_Disappear") return;
  _AutoMoveStageMap(_downRewardStageMapId != 9999 ? _downRewardStageMapId : 1);
}

// Moves to map `end`, numbered from 1. A neighbouring map is reached by sliding the content;
// anything farther is a jump hidden behind the cloud. Nothing happens until FixedUpdate has picked
// a shown map to start from.
void UIStagePage::_AutoMoveStageMap(int32_t end) {
  StageMap* shown = _currentShowingStageMap.Get();
  Engine::RectTransform* content = _Content();
  if (!shown || !content) return;
  const int32_t cur = shown->StageMapDataId();
  Engine::Ref<UIStagePage> self(this);
  const uint64_t generation = _generation;
  // Shared by both ways of moving. Forgetting the shown map makes FixedUpdate choose again and
  // refresh the rewards and arrows for the place reached.
  auto settle = [self, generation] {
    UIStagePage* page = self.Get();
    if (!page || !page->_Alive(generation)) return;
    page->_currentShowingStageMap = {};
    if (StageSlot* next = page->_nextSlot.Get()) page->_AttachPiece(next, next);
  };
  if (std::abs(end - cur) < 2) {
    if (Engine::GameObject* cloud = stageMapMoveCloudPanel.Get()) cloud->SetActive(false);
    _SetVertical(false);
    // Going up moves the content down: from map 3 to map 4 with a page height of 1000, dy is
    // -1000. The clamp below keeps the content between minus its own height and 0.
    const float dy = _contentSize.y * static_cast<float>(cur - end);
    const float height = content->sizeDelta().y;
    const float y = std::clamp(content->anchoredPosition().y + dy, -height, 0.0f);
    // A tenth of the time the walking speed would need: 1000 at speed 300 takes about 0.33
    // seconds. The delayed call uses the same duration, so scrolling returns as the slide ends.
    const float d = std::abs(dy) / (moveSpeed > 0.0f ? moveSpeed : 1.0f) * 0.1f;
    Engine::Tweens::AnchorPos(content, {content->anchoredPosition().x, y}, d).SetTarget(this);
    Drovane::Utils::CallAfterDelay(d, [self, generation, settle] {
      UIStagePage* page = self.Get();
      if (!page || !page->_Alive(generation)) return;
      page->_SetVertical(true);
      settle();
      page->_SortShownItems();
    });
    return;
  }
  if (Engine::GameObject* cloud = stageMapMoveCloudPanel.Get()) cloud->SetActive(true);
  if (Engine::Animator* a = stageMapMoveCloudAnimator.Get()) {
    a->SetEnabled(true);
    a->SetTrigger("trigger_unlock");
  }
  // The jump happens half a second in, with the cloud panel active. The list index is the map
  // number minus 1.
  Drovane::Utils::CallAfterDelay(0.5f, [self, generation, end, settle] {
    UIStagePage* page = self.Get();
    if (!page || !page->_Alive(generation)) return;
    if (Engine::LoopGridView* list = page->stageMapListScroll.Get()) list->MovePanelToItemIndex(end - 1, 0.0f);
    settle();
  });
  // Also counted from the click, so it comes 0.6 seconds after the jump. The maps are sorted here
  // because the jump can bring other items into view.
  Drovane::Utils::CallAfterDelay(1.1f, [self, generation] {
    UIStagePage* page = self.Get();
    if (!page || !page->_Alive(generation)) return;
    page->_SortShownItems();
    if (Engine::GameObject* cloud = page->stageMapMoveCloudPanel.Get()) cloud->SetActive(false);
    if (Engine::Animator* a = page->stageMapMoveCloudAnimator.Get()) a->SetEnabled(false);
  });
}

// The generation goes up before the teardown, so walks, placements and map jumps still waiting
// find themselves out of date and leave the page alone.
void UIStagePage::Close() {
  ++_generation;
  BaseUI::Close();
  if (Drovane::PoolManager::IsAssigned()) Drovane::PoolManager::Instance()->RemoveAll(_poolTag);
  Drovane::GameSceneShotCut::EnterMapSelectWindow();
}

void UIStagePage::ExitStage() { Drovane::GameSceneShotCut::EnterRanch(Drovane::SceneLoadingUIType::None); }

void UIStagePage::OnDestroy() {
  ++_generation;
  // A battle started from the page leaves the scene without a close: the
  // page's pools (its templates under them) go with the page, or each return
  // to the page would build another set beside them.
  if (!Drovane::PoolManager::IsAssigned()) return;
  Drovane::PoolManager* pools = Drovane::PoolManager::Instance();
  // Removes the pools one template at a time, through the references Make stored; a template that
  // is already gone is skipped.
  for (auto& [type, slot] : stageSlotDic)
    if (StageSlot* t = slot.Get()) pools->RemovePool(t);
  if (StageMiniPathSlot* t = stageMiniPathSlot.Get()) pools->RemovePool(t);
}

}  // namespace VantrelPuzzle::Stage
