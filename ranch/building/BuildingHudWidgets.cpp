/*
 * Draws the parts of a building's floating HUD: the button row, name plate, level-up bar, lock
 * badge and production bubble. The lock badge must be prepared before it reacts to show or hide,
 * and the bubble must be given its building before updates take effect. The bubble works out its
 * state from the mirrored server record and the produce table, then passes it to its animation
 * component. When the level-up or production countdown ends, the building manager is asked to
 * refresh that building's HUD, which closes the loop from time back to display. Widgets tolerate
 * unset scene references, and their state flags change even when an animator has no controller.
 */
#include "ranch/building/BuildingHudWidgets.h"

#include <stdexcept>

#include "PellowEnums.h"
#include "data/BuildingTables.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/IItem.h"
#include "data/ItemTable.h"
#include "data/localization/Localization.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameui/item/ItemComponent.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/BuildingUIDefine.h"
#include "ranch/building/ui/SimpleAnimatorPlayer.h"
#include "ranch/world/BuildingManager.h"
#include "story/trigger/TriggerBinder.h"
#include "story/trigger/TriggerFns.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace {
void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active) {
  if (Engine::GameObject* g = go.Get()) g->SetActive(active);
}
// The widget layouts carry their animations as scene data; one without a
// controller draws its states only through the flags the widgets keep.
Engine::Animator* Playable(const Engine::Ref<Engine::Animator>& ref) {
  Engine::Animator* a = ref.Get();
  return a && a->runtimeAnimatorController() ? a : nullptr;
}
// Does nothing when no manager exists, so a countdown may end while the ranch is not up.
void RefreshHud(int id) {
  if (BuildingManager* manager = BuildingManager::TryInstance()) manager->RefreshBuidingHud(id);
}
}  // namespace

// ---- button row ----

void BuildingHudAni::Awake() {
  SetActive(btnShowFloatingButtons, true);
  _isHudVisible = true;
}

// Both animations are refused while this is false, and _isHudVisible then keeps its old value.
// IsBaseEnable starts false, so the row ignores show and hide until something sets it.
bool BuildingHudAni::_Playable() const {
  return IsBaseEnable && gameObject() && gameObject()->activeInHierarchy() && !gameObject()->IsDestroyRequested();
}

void BuildingHudAni::PlayAnim_Appear(bool skip) {
  if (!_Playable()) return;
  _isHudVisible = true;
  // The last argument is the normalized start time: 0 plays the clip from its beginning, 1 jumps
  // straight to its final pose.
  if (Engine::Animator* a = Playable(_mainAnimator)) a->Play(AppearState, -1, skip ? 1.0f : 0.0f);
}

void BuildingHudAni::PlayAnim_Disappear(bool skip) {
  if (!_Playable()) return;
  const bool wasVisible = _isHudVisible;
  _isHudVisible = false;
  // A row that is already hidden jumps to the end pose, so hiding twice does not replay the clip.
  // The first unskipped hide starts at 0, the second finds wasVisible false and starts at 1.
  if (Engine::Animator* a = Playable(_mainAnimator)) a->Play(DisappearState, -1, skip || !wasVisible ? 1.0f : 0.0f);
}

// ---- name plate ----

void BuildingHudName::UpdateLevelText(int level) {
  // The name key is localized first and its result becomes the second argument of the plate's
  // format, after the level. SetNameKey must therefore run before this for the name to appear.
  if (Engine::Text* text = buildingName.Get())
    text->SetText(
        Localization::GetLocalString("Ranch/UI_BuildingName_Base", level, Localization::GetLocalString(_nameKey)));
}

void BuildingHudName::OnDestroy() {
  buildingName = nullptr;
  _nameKey.clear();
}

// ---- level-up bar ----

void BuildingHudLevelUp::ShowProgressUI(int tableId, Engine::DateTime startTime, Engine::DateTime endTime) {
  // Stored before the counter starts, because the end callback reads the id from the widget when
  // it fires, not when it was set up.
  _buildingTableId = tableId;
  SetActive(levelUpProgressRoot, true);
  UITimeCounterAutoFillComponent* counter = timeCounter.Get();
  if (!counter) return;
  counter->gameObject()->SetActive(true);
  // The counter's callbacks hold a handle instead of `this`, so one that fires after the widget is
  // destroyed finds nothing and returns.
  Engine::Ref<BuildingHudLevelUp> self(this);
  counter->SetData(
      startTime, endTime,
      [self](float progress) {
        if (BuildingHudLevelUp* me = self.Get())
          if (Engine::Image* image = me->progressImage.Get()) image->SetFillAmount(progress);
      },
      [self](bool) {
        if (BuildingHudLevelUp* me = self.Get()) RefreshHud(me->_buildingTableId);
      });
}

void BuildingHudLevelUp::HideProgressUI() { SetActive(levelUpProgressRoot, false); }
void BuildingHudLevelUp::ShowCompleteButton() { SetActive(levelupFinishIcon, true); }
void BuildingHudLevelUp::HideCompleteButton() { SetActive(levelupFinishIcon, false); }

// ---- lock badge ----

const char* BuildingHudLocked::LockStateName(LockAnimState state) {
  switch (state) {
    case LockAnimState::Idle:
      return "Idle";
    case LockAnimState::Ready:
      return "Ready";
    case LockAnimState::Start:
      return "Start";
  }
  // Reached only by a value cast from outside the enum.
  return "?";
}

// Must run before Show and Hide, which ignore calls until _prepareCalled is set. The conditions
// are those of level 0, the step that builds a building not yet there.
void BuildingHudLocked::Prepare(int buildingId) {
  _prepareCalled = true;
  BuildingId = buildingId;
  _conditions = BuildingUIDefine::GetBuildingLevelUpConditions(buildingId, 0);
  _WrapPlayers();
  if (Trigger::TriggerBinder* binder = triggerBinder.Get()) {
    const Trigger::TriggerEventId id =
        Trigger::TriggerFns::GetEventId_LockBtn(static_cast<PellowBase::BuildingType>(buildingId));
    // An id of zero means this building has no lock trigger, so the binder is left as it was.
    if (static_cast<int>(id) != 0) {
      binder->SetEventId(id);
      binder->EnableTriggerObject();
    }
  }
  // The badge stays inactive after preparation until Show decides which state to play.
  SetAnimActive(false);
}

void BuildingHudLocked::Show() {
  if (!_prepareCalled) return;
  if (BuildingId < 1) {
    SetAnimActive(false);
    return;
  }
  SetAnimActive(true);
  // The conditions are judged on each Show, so the badge changes from Idle to Ready only when Show
  // runs again after they are met.
  PlayAnim(IsCompleteAll() ? LockAnimState::Ready : LockAnimState::Idle);
}

void BuildingHudLocked::Hide() {
  if (_prepareCalled) SetAnimActive(false);
}

// The background follows the lock: it stays Idle for Idle and Ready, and disappears with Start.
void BuildingHudLocked::PlayAnim(LockAnimState lockState) {
  BgAnimState bg = BgAnimState::Idle;
  switch (lockState) {
    case LockAnimState::Idle:
    case LockAnimState::Ready:
      bg = BgAnimState::Idle;
      break;
    case LockAnimState::Start:
      bg = BgAnimState::Disappear;
      break;
    default:
      // Thrown before _lockState is written, so a bad value leaves the badge in its previous
      // state.
      throw std::out_of_range("lockState");
  }
  // Recorded before the animators are checked, so PlayingLockState answers even for a badge
  // without controllers.
  _lockState = lockState;
  _WrapPlayers();
  if (Playable(bgAnimator)) simpleAnimatorPlayerBg->PlayAnim(bg);
  if (Playable(lockAnimator)) simpleAnimatorPlayerLock->PlayAnim(lockState);
}

// After this call both players hold a value, which is why PlayAnim and SetAnimActive dereference
// them unchecked. A player that already drives the right animator is kept.
void BuildingHudLocked::_WrapPlayers() {
  if (!simpleAnimatorPlayerLock || simpleAnimatorPlayerLock->animator().Get() != lockAnimator.Get())
    simpleAnimatorPlayerLock.emplace(lockAnimator);
  if (!simpleAnimatorPlayerBg || simpleAnimatorPlayerBg->animator().Get() != bgAnimator.Get())
    simpleAnimatorPlayerBg.emplace(bgAnimator);
}

void BuildingHudLocked::SetAnimActive(bool active) {
  _animActive = active;
  _WrapPlayers();
  simpleAnimatorPlayerLock->SetAnimatorActivate(active);
  simpleAnimatorPlayerBg->SetAnimatorActivate(active);
}

float BuildingHudLocked::GetPlayingAnimatorLengthSeconds() const {
  if (simpleAnimatorPlayerLock && simpleAnimatorPlayerLock->animator().Get() == lockAnimator.Get())
    return simpleAnimatorPlayerLock->GetCurrentPlayingClipLengthSec(0);
  // A const method cannot rewrap the stored player, so a temporary one over the current animator
  // gives the length.
  return SimpleAnimatorPlayer<LockAnimState>(lockAnimator).GetCurrentPlayingClipLengthSec(0);
}

Drovane::EnumText Describe(BuildingHudLocked::LockAnimState state) {
  return {BuildingHudLocked::LockStateName(state), ""};
}

Drovane::EnumText Describe(BuildingHudLocked::BgAnimState state) {
  return {state == BuildingHudLocked::BgAnimState::Idle ? "Idle" : "Disappear", ""};
}

bool BuildingHudLocked::IsCompleteAll() const {
  return Lobby::VantrelUIConditionUtil::IsCompleteAll(_conditions.get());
}

// ---- production bubble ----

void BuildingHudProduceAnimation::_Set(const char* on, const char* offA, const char* offB, bool showTrigger,
                                       Engine::ParticleSystem* fx) {
  _last = on;
  if (fx) fx->Play();
  if (Engine::Animator* a = Playable(_animator)) {
    // A trigger stays set until a transition consumes it. Clearing the other two keeps an older
    // request from firing after this one.
    a->ResetTrigger(offA);
    a->ResetTrigger(offB);
    a->SetTrigger(on);
  }
  SetActive(triggerProduceBtn, showTrigger);
}

// The tap trigger object is on only in the ready state; gain and hide both switch it off.
void BuildingHudProduceAnimation::ToReady() { _Set(triggerReady, triggerUse, triggerHide, true, _fxReady.Get()); }
void BuildingHudProduceAnimation::ToGain() { _Set(triggerUse, triggerReady, triggerHide, false, _fxUse.Get()); }
void BuildingHudProduceAnimation::ToHide() { _Set(triggerHide, triggerUse, triggerReady, false, nullptr); }

const char* BuildingHudProduce::StateName(EProduceState state) {
  switch (state) {
    case EProduceState::None:
      return "None";
    case EProduceState::Idle:
      return "Idle";
    case EProduceState::CanGain:
      return "CanGain";
  }
  return "?";
}

namespace {
// The pointer leads into the mirror's map and is good only until that entry is removed, so
// _ServerData copies the record.
const PellowBase::BuildingProduceData* ProduceRecord(int id) {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  if (!mirror) return nullptr;
  auto it = mirror->BuildingProduceMap.find(id);
  return it == mirror->BuildingProduceMap.end() ? nullptr : &it->second;
}
const Data::BuildingProduceTableData* ProduceRow(int id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->buildingProduceTable ? tables->buildingProduceTable->GetData(id) : nullptr;
}
}  // namespace

void BuildingHudProduce::SetData(int buildingTableId) {
  _buildingTableId = buildingTableId;
  // Without a record the whole bubble is switched off and _isInit is cleared, so
  // UpdateHudProduceUI does nothing until a later SetData finds one.
  if (!ProduceRecord(buildingTableId)) {
    gameObject()->SetActive(false);
    _isInit = false;
    return;
  }
  _isInit = true;
  gameObject()->SetActive(true);
  SetActive(progressRoot, true);
  if (BuildingHudProduceAnimation* animation = produceAnimation.Get()) animation->gameObject()->SetActive(true);
  _produceTableData = ProduceRow(buildingTableId);
  if (GameItem::ItemComponent* icon = itemComponent.Get(); icon && _produceTableData)
    icon->SetItem(_produceTableData->ProduceItemID, -1);
  _StartCounter();
  _UpdateView();
}

// The result points at this object's own copy, which the next call overwrites or clears. Use it at
// once and do not keep it.
const PellowBase::BuildingProduceData* BuildingHudProduce::_ServerData() const {
  if (const PellowBase::BuildingProduceData* record = ProduceRecord(_buildingTableId))
    _produceServerData = *record;
  else
    _produceServerData.reset();
  return _produceServerData ? &*_produceServerData : nullptr;
}

void BuildingHudProduce::UpdateHudProduceUI() {
  if (!_isInit || !_ServerData()) return;
  _StartCounter();
  _UpdateView();
}

void BuildingHudProduce::_StartCounter() {
  const PellowBase::BuildingProduceData* record = _ServerData();
  UITimeCounterAutoFillComponent* counter = timeCounter.Get();
  if (!record || !counter) return;
  const int id = _buildingTableId;
  // Captures only the id, so the callback does not depend on the bubble being alive. A span that
  // had already expired needs no refresh, as both callers run _UpdateView right after starting the
  // counter.
  counter->SetData(record->LastUpdatedTime, record->EndTime, {}, [id](bool alreadyExpired) {
    if (!alreadyExpired) RefreshHud(id);
  });
}

void BuildingHudProduce::_UpdateView() {
  if (GameItem::ItemComponent* icon = itemComponent.Get()) icon->gameObject()->SetActive(true);
  const bool canGain = GetProduceState() == EProduceState::CanGain;
  // None and Idle both hide the bubble.
  if (BuildingHudProduceAnimation* animation = produceAnimation.Get())
    canGain ? animation->ToReady() : animation->ToHide();
  SetActive(gainButton, canGain);
}

// Leaves _isInit alone: UpdateHudProduceUI still runs afterwards but does not switch these objects
// back on. SetData does.
void BuildingHudProduce::HideUI() {
  SetActive(progressRoot, false);
  gameObject()->SetActive(false);
}

BuildingHudProduce::EProduceState BuildingHudProduce::GetProduceState() const {
  const PellowBase::BuildingProduceData* record = _ServerData();
  if (!record) return EProduceState::None;
  // The row cached by SetData; a bubble asked before it reads the table.
  const Data::BuildingProduceTableData* row = _produceTableData ? _produceTableData : ProduceRow(_buildingTableId);
  // Either enough stock or the end time makes it harvestable. With a BaseProduceAmount of 10, a
  // storage of 10 gives CanGain at once, while 4 stays Idle until EndTime is reached. Without a
  // table row only the time counts.
  if ((row && record->ProduceStorage >= row->BaseProduceAmount) || GameTime::UtcNow() >= record->EndTime)
    return EProduceState::CanGain;
  return EProduceState::Idle;
}

// False means either that there is room or that the data needed to tell is absent.
bool BuildingHudProduce::IsProduceGainMax() const {
  const PellowBase::BuildingProduceData* record = _ServerData();
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!record || !mirror || !tables || !tables->itemTable) return false;
  const Data::IItem* item = tables->itemTable->GetItem(record->ItemType);
  if (!item) return false;
  // These two are measured against the player's own item count. With a StackLimit of 100, holding
  // 100 is full and 99 is not; a limit of 0 or less never counts as full.
  if (_buildingTableId == 1 || _buildingTableId == 17)
    return item->StackLimit() > 0 && mirror->GetItemCount(item->ItemID()) >= item->StackLimit();
  if (IsHarvestDependentOnWarehouse() && mirror->BuildingWarehouseDatas) {
    auto it = mirror->BuildingWarehouseDatas->find(item->ItemID());
    // An item with no warehouse entry counts as having room.
    return it != mirror->BuildingWarehouseDatas->end() && it->second.Amount >= it->second.MaxAmount;
  }
  return false;
}

// Plays the animation only; gainButton keeps its state until the next _UpdateView.
void BuildingHudProduce::PlayGain() {
  if (BuildingHudProduceAnimation* animation = produceAnimation.Get()) animation->ToGain();
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
