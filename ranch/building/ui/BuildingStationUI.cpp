/*
 * Runs the station window: it builds the window, its mission rows and the item trade popup in
 * code, draws them from the ServerDataContainer mirror and sends the player's choices to the
 * server. OnOpen hides the window, reads the config values and asks for the missions; OnUpdateUI
 * then shows it and refreshes the list, which calls SetData on its rows. A row reduces its mission
 * record to one state, and _Draw shows the panels of that state. Rows and windows can go away
 * while an answer or an asset is awaited, so delayed callbacks hold an Engine::Ref or plain
 * copies.
 */
#include "ranch/building/ui/BuildingStationUI.h"

#include <algorithm>
#include <stdexcept>

#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "data/BuildingTables.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/ItemTable.h"
#include "data/NeighbourEnums.h"
#include "data/SimpleRewardItem.h"
#include "data/TableEnums.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/character/AnimatorControllerLoader.h"
#include "gameui/common/AssetPanelUI.h"
#include "gameui/common/UIItemCharge.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/VantrelUtils.h"
#include "gameui/item/RewardViewer.h"
#include "gameui/item/UIMaxStack.h"
#include "gameui/presentation/BuildingStationMissionItemAssignSlot.h"
#include "gameui/presentation/StationMissionGradeVisualizer.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "gameui/presentation/WrappedClickEventListener.h"
#include "lobby/VantrelLobbyUI.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "network/state/CharacterUtils.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/RanchRequests.h"
#include "ranch/building/ui/TimeReduceUI.h"
#include "ranch/world/BuildingManager.h"
#include "story/trigger/TriggerEventId.h"
#include "story/trigger/TriggerTouchButton.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace CG = PellowShare::Packet::CGPacket;
using PellowShare::Packet::CGPacketId;
using UIState = BuildingStationMissionItem::EUIState;

// Any value other than Appear reads as Idle, so a new enumerator needs its own branch here.
Drovane::EnumText Describe(ERefreshAnimate value) { return {value == ERefreshAnimate::Appear ? "Appear" : "Idle", {}}; }

namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// A one-line list of required-character slots.
Engine::LoopGridView* RequireList(Engine::GameObject* parent, const std::string& name) {
  // The slot object made here is an inactive template. _OnRequireRow asks the list for copies by
  // the template's name, so the two stay matched even if the name changes.
  Engine::GameObject* go = Child(parent, name);
  auto* list = go->AddComponent<Engine::LoopGridView>();
  list->ColumnCount = BuildingStationMissionItem::RequireListRows;
  Engine::GameObject* row = Child(go, "BuildingStationMissionItemAssignSlot");
  auto* slot = row->AddComponent<BuildingStationMissionItemAssignSlot>();
  slot->bgAssignCharacterType = Child(row, "bgAssignCharacterType")->AddComponent<Engine::Image>();
  slot->requireCountText = Child(row, "requireCountText")->AddComponent<Engine::Text>();
  row->SetActive(false);
  list->ItemPrefabList.emplace_back(row);
  list->content = Child(go, "content")->rectTransform();
  return list;
}

Trigger::TriggerTouchButton* Touch(Engine::GameObject* parent, const std::string& name, Trigger::TriggerEventId id) {
  auto* touch = Child(parent, name)->AddComponent<Trigger::TriggerTouchButton>();
  touch->triggerEventId = id;
  return touch;
}

UITimeCounterAutoFillComponent* Counter(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Child(parent, name);
  auto* counter = go->AddComponent<UITimeCounterAutoFillComponent>();
  counter->timeText = Child(go, "timeText")->AddComponent<Engine::Text>();
  counter->imageAutoFillAmount = Child(go, "fill")->AddComponent<Engine::Image>();
  return counter;
}

AssetPanelUI* Panel(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Child(parent, name);
  auto* panel = go->AddComponent<AssetPanelUI>();
  panel->assetCostAmount = Child(go, "assetCostAmount")->AddComponent<Engine::Text>();
  return panel;
}

// Null when there is no controller, so callers test the result before they send anything.
Network::GameSession* Session() {
  auto* controller = Network::NetworkController::Instance();
  return controller ? controller->GetGameSession() : nullptr;
}

// Gives -1 when the tables or the config table are not loaded, so callers must be ready for a
// negative value.
int32_t BuildingConfig(Data::C_BuildingConfigType key) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->buildingConfigTable ? tables->buildingConfigTable->GetConfigData(key) : -1;
}

// Both overloads accept null, which lets callers pass Ref::Get() straight in. A part that was not
// built is then skipped instead of crashing the drawing.
void SetActive(Engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}
// Switches the component's whole game object, children included, not just the component.
void SetActive(Engine::Component* c, bool active) {
  if (c) c->gameObject()->SetActive(active);
}

}  // namespace

// ---- mission slot ----

BuildingStationMissionItem* BuildingStationMissionItem::Build(Engine::GameObject* go) {
  // Builds the template row that the window's list copies. A part made here and kept in a Ref
  // field also needs a line in RemapReferences. Click handlers are not bound here but in Awake,
  // through BindButtons.
  auto* row = go->AddComponent<BuildingStationMissionItem>();
  row->idlePanel = Child(go, "idlePanel");
  row->triedPanel = Child(go, "triedPanel");
  row->dispatchRunningPanel = Child(go, "dispatchRunningPanel");
  row->dispatchFinishedPanel = Child(go, "dispatchFinishedPanel");
  row->merchantRunningPanel = Child(go, "merchantRunningPanel");
  row->merchantFinishedPanel = Child(go, "merchantFinishedPanel");
  row->closedPanel = Child(go, "closedPanel");
  row->missionNamePanel = Child(go, "missionNamePanel");
  row->missionNameText = Child(row->missionNamePanel.Get(), "text")->AddComponent<Engine::Text>();
  row->missionIcon = Child(go, "missionIcon")->AddComponent<Engine::Image>();
  // These two sprites are shared by the copied rows, which is why RemapReferences leaves them out.
  // _DrawIcon shows one of them at once; for trades it stands in until the mission's own icon has
  // loaded.
  row->dispatchIcon = Engine::Sprite::Create("StationDispatchIcon", {0, 0, 64, 64});
  row->merchantIcon = Engine::Sprite::Create("StationMerchantIcon", {0, 0, 64, 64});
  row->rewardPanel = Child(go, "rewardPanel");
  row->rewardViewer = GameItem::RewardViewer::Build(row->rewardPanel.Get(), "rewardViewer");
  row->dispatchRequirePanel = Child(go, "dispatchRequirePanel");
  row->dispatchCharRequireList = RequireList(row->dispatchRequirePanel.Get(), "dispatchCharRequireList");
  row->merchantCharRequirePanel = Child(go, "merchantCharRequirePanel");
  row->merchantCharRequireList = RequireList(row->merchantCharRequirePanel.Get(), "merchantCharRequireList");
  row->merchantItemRequirePanel = Child(go, "merchantItemRequirePanel");
  row->merchantItemRequireViewer = GameItem::RewardViewer::Build(row->merchantItemRequirePanel.Get(), "viewer");
  row->dispatchRequireTime = Counter(go, "dispatchRequireTime");
  row->tryingTimeCounter = Counter(go, "tryingTimeCounter");
  row->refreshPanel = Child(go, "refreshPanel");
  row->refreshCost = Panel(row->refreshPanel.Get(), "refreshCost");
  // The button has no field of its own; BindButtons finds it by searching under refreshPanel.
  // Another Button added under that panel could be found in its place.
  Child(row->refreshPanel.Get(), "refreshButton")->AddComponent<Engine::Button>();
  // Ten stars; grades past ten fill the row a second time.
  Engine::GameObject* stars = Child(go, "gradeStars");
  auto* grade = stars->AddComponent<StationMissionGradeVisualizer2>();
  grade->inBoundaryStar = Engine::Sprite::Create("StationGradeStar", {0, 0, 16, 16});
  grade->boundaryOverStar = Engine::Sprite::Create("StationGradeStarOver", {0, 0, 16, 16});
  grade->emptyStar = Engine::Sprite::Create("StationGradeStarEmpty", {0, 0, 16, 16});
  for (int i = 0; i < 10; ++i)
    grade->selectObjects.emplace_back(Child(stars, "star" + std::to_string(i))->AddComponent<Engine::Image>());
  row->gradeStars = grade;
  row->dispatchButton = Child(go, "dispatchButton")->AddComponent<Engine::Button>();
  row->tradeButton = Child(go, "tradeButton")->AddComponent<Engine::Button>();
  row->rewardButton = Child(go, "rewardButton")->AddComponent<Engine::Button>();
  row->timeReduceButton = Child(go, "timeReduceButton")->AddComponent<Engine::Button>();
  row->triggerBtn_1Slot1 = Touch(go, "triggerBtn_1Slot1", Trigger::TriggerEventId::터치_기차역_특수임무_1슬롯);
  row->triggerBtn_1Slot2 = Touch(go, "triggerBtn_1Slot2", Trigger::TriggerEventId::터치_기차역_시간단축버튼);
  row->refreshAnimator = Child(go, "refreshAnimator")->AddComponent<Engine::Animator>();
  row->refreshAnimator->SetController(GameItem::AnimatorControllerLoader::LoadFile("StationMissionRefresh"));
  return row;
}

// The player wraps this row's own refreshAnimator, so the reference must already point at this row
// when it runs.
void BuildingStationMissionItem::Awake() {
  refreshAnimatorPlayer = std::make_shared<SimpleAnimatorPlayer<ERefreshAnimate>>(refreshAnimator);
  BindButtons();
}

void BuildingStationMissionItem::BindButtons() {
  Engine::Ref<BuildingStationMissionItem> self(this);
  // Turns a member function into a closure over a Ref. A press that arrives after the row is gone
  // finds null and does nothing, where a captured this would dangle.
  auto call = [self](void (BuildingStationMissionItem::*fn)()) {
    return [self, fn] {
      if (BuildingStationMissionItem* me = self.Get()) (me->*fn)();
    };
  };
  if (Engine::GameObject* panel = refreshPanel.Get())
    Drovane::ButtonBinding::Bind(panel->GetComponentInChildren<Engine::Button>(true), "OnClickMissionRefresh",
                                 call(&BuildingStationMissionItem::OnClickMissionRefresh));
  Drovane::ButtonBinding::Bind(dispatchButton.Get(), "OnClickDispatchMissionView",
                               call(&BuildingStationMissionItem::OnClickDispatchMissionView));
  Drovane::ButtonBinding::Bind(tradeButton.Get(), "OnClickMerchantTradeView",
                               call(&BuildingStationMissionItem::OnClickMerchantTradeView));
  Drovane::ButtonBinding::Bind(rewardButton.Get(), "OnClickGetReward",
                               call(&BuildingStationMissionItem::OnClickGetReward));
  Drovane::ButtonBinding::Bind(timeReduceButton.Get(), "OnClickDispatchTimeReduce",
                               call(&BuildingStationMissionItem::OnClickDispatchTimeReduce));
}

// Looks the record up again on each call instead of keeping a pointer, because server answers can
// replace the slot's mission. Null means no mirror or no mission for this slot.
const PellowBase::MissionData* BuildingStationMissionItem::_Mission() const {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  return mirror ? mirror->GetStationMissionSlot(_slotIndex0to) : nullptr;
}

// Does nothing until Awake has made the player.
void BuildingStationMissionItem::PlayAnim(ERefreshAnimate animate) {
  if (refreshAnimatorPlayer) refreshAnimatorPlayer->PlayAnim(animate);
}

// Binds the row to a slot and picks its state. Rows are reused, so what depends on the slot is set
// again here. The early returns leave the previous panels standing: a slot without a mission
// changes just the animation, the slot index and the two touch triggers.
void BuildingStationMissionItem::SetData(uint8_t slotIndex0to) {
  // Stops a refresh animation left from the row's last use. It also means that PlayRefreshAni has
  // to come after a redraw, since a later SetData puts the row back to Idle.
  PlayAnim(ERefreshAnimate::Idle);
  _slotIndex0to = slotIndex0to;
  // Every row is copied from one template and so carries both triggers; they are wanted on the
  // first slot and must be hidden on the others.
  SetActive(triggerBtn_1Slot1.Get(), slotIndex0to == 0);
  SetActive(triggerBtn_1Slot2.Get(), slotIndex0to == 0);
  const PellowBase::MissionData* mission = _Mission();
  if (!mission || mission->MissionId <= 0) return;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const auto* table = tables ? tables->buildingMissionTable.get() : nullptr;
  if (!table) return;
  // Points at the table's own row, not at a copy, so it must not be used after the table has been
  // unloaded or reloaded.
  _tableData = &table->GetMissionDataFromId(mission->MissionId);
  // The two requirement lists are set up once per row, at the first mission it shows. Later
  // missions change just the item count, in _Draw. The callback reads the row's vectors when it is
  // called, so they must be filled before a list is refreshed.
  if (!_isListViewInit) {
    _isListViewInit = true;
    Engine::Ref<BuildingStationMissionItem> self(this);
    for (Engine::LoopGridView* list : {dispatchCharRequireList.Get(), merchantCharRequireList.Get()}) {
      if (!list) continue;
      const bool dispatch = list == dispatchCharRequireList.Get();
      list->InitGridView(RequireListRows, [self, dispatch](Engine::LoopGridView* l, int index, int, int) {
        BuildingStationMissionItem* me = self.Get();
        if (!me) return static_cast<Engine::LoopGridViewItem*>(nullptr);
        if (dispatch) return me->_OnRequireRow(l, me->_dispatchCharRequireData, me->_dispatchCharRequireCount, index);
        return me->_OnRequireRow(l, me->_merchantCharRequireData, me->_merchantCharRequireCount, index);
      });
    }
  }
  const int32_t type = static_cast<int32_t>(_tableData->MissionType);
  // The state arithmetic below holds for types 1 to 3. Type 4 would give 10, 11 or 12, beyond the
  // nine mission states, and 0 would give -2, -1 or 0.
  if (type < 1 || type > 3) throw std::out_of_range("missionType");
  // EUIState must keep idle, running and finished next to each other for each mission type: type 2
  // gives 4 when idle, 5 when running and 6 when finished. Complete equal to 1 means that the
  // mission has been started, not that it is over; the end time decides that. A received reward is
  // tested first because such a mission also counts as closed when its end time has passed.
  if (mission->ReceivedReward == 1)
    _eUIState = UIState::ClosedMission;
  else if (mission->Complete == 1)
    _eUIState = static_cast<UIState>(mission->EndTime <= GameTime::UtcNow() ? 3 * type : 3 * type - 1);
  else
    _eUIState = static_cast<UIState>(3 * type - 2);
  _Draw();
}

// Hides every optional part first, then turns on what the state needs, so nothing remains from the
// state drawn before. A new panel or button has to join one of the two lists below, or it will
// stay visible on a reused row.
void BuildingStationMissionItem::_Draw() {
  // Makes icon loads begun for an earlier drawing stale, so that _LoadMerchantIcon drops their
  // sprites.
  ++_iconGeneration;
  for (Engine::GameObject* go :
       {idlePanel.Get(), triedPanel.Get(), dispatchRunningPanel.Get(), dispatchFinishedPanel.Get(),
        merchantRunningPanel.Get(), merchantFinishedPanel.Get(), closedPanel.Get(), missionNamePanel.Get(),
        rewardPanel.Get(), dispatchRequirePanel.Get(), merchantCharRequirePanel.Get(), merchantItemRequirePanel.Get(),
        refreshPanel.Get()})
    SetActive(go, false);
  // The casts give the braced list a single element type; the pointers are of different component
  // classes and would not deduce to one.
  for (Engine::Component* c :
       {static_cast<Engine::Component*>(missionIcon.Get()), static_cast<Engine::Component*>(gradeStars.Get()),
        static_cast<Engine::Component*>(dispatchRequireTime.Get()),
        static_cast<Engine::Component*>(tryingTimeCounter.Get()), static_cast<Engine::Component*>(dispatchButton.Get()),
        static_cast<Engine::Component*>(tradeButton.Get()), static_cast<Engine::Component*>(rewardButton.Get()),
        // Beside the panels in this layout, not inside the running one: hidden with them.
        static_cast<Engine::Component*>(timeReduceButton.Get())})
    SetActive(c, false);
  const Data::BuildingMissionData& row = *_tableData;
  // Shared by the three idle states: name, planned duration with an empty bar, refresh price and
  // grade.
  auto idleExtras = [&] {
    SetActive(missionNamePanel.Get(), true);
    if (Engine::Text* t = missionNameText.Get()) t->SetText(row.LocalizedMissionName());
    if (UITimeCounterAutoFillComponent* time = dispatchRequireTime.Get()) {
      SetActive(time, true);
      time->SetTextToRemainTime(static_cast<int64_t>(row.DispatchRequireTime));
      time->SetFillAmount(0.0f);
    }
    SetActive(refreshPanel.Get(), true);
    if (AssetPanelUI* cost = refreshCost.Get())
      cost->SetAsset(RefreshCostItemId, BuildingStationUI::StationMissionRefreshCost);
    if (StationMissionGradeVisualizer2* stars = gradeStars.Get()) {
      SetActive(stars, true);
      // Grades count from 1 and Select from 0. Grade 12 becomes index 11, the second star of the
      // second round.
      stars->Select(row.MissionGrade - 1);
    }
  };
  auto reward = [&] {
    SetActive(rewardPanel.Get(), true);
    if (GameItem::RewardViewer* viewer = rewardViewer.Get())
      viewer->SetReward(row.RewardItemID, row.RewardItemCount).Forget();
  };
  switch (_eUIState) {
    case UIState::IdleDispatch:
      SetActive(idlePanel.Get(), true);
      SetActive(dispatchButton.Get(), true);
      SetActive(dispatchRequirePanel.Get(), true);
      // Holds one pair per kind of character, with true for riders and false for mounts. A
      // condition of 0 adds no pair: 1 rider and 3 mounts give {true, 1} and {false, 3}, while 0
      // riders and 3 mounts give one cell. The counts are kept in a byte, so table values must not
      // pass 255.
      _dispatchCharRequireData.clear();
      if (row.DispatchRiderConditionCount > 0)
        _dispatchCharRequireData.emplace_back(true, static_cast<uint8_t>(row.DispatchRiderConditionCount));
      if (row.DispatchMountConditionCount > 0)
        _dispatchCharRequireData.emplace_back(false, static_cast<uint8_t>(row.DispatchMountConditionCount));
      _dispatchCharRequireCount = static_cast<int32_t>(_dispatchCharRequireData.size());
      if (Engine::LoopGridView* list = dispatchCharRequireList.Get()) {
        list->SetListItemCount(_dispatchCharRequireCount, true);
        list->RefreshAllShownItem();
      }
      reward();
      _DrawIcon(true);
      idleExtras();
      return;
    case UIState::IdleItemMerchant: {
      SetActive(idlePanel.Get(), true);
      SetActive(tradeButton.Get(), true);
      SetActive(merchantItemRequirePanel.Get(), true);
      std::vector<Network::SimpleRewardItem> items;
      // Items and their counts are parallel lists in the table. Taking the shorter length keeps
      // both indexes in range: 3 items with 2 counts show 2 requirements.
      const size_t n = std::min(row.MerchantRequestItem().size(), row.MerchantRequestItemCount().size());
      for (size_t i = 0; i < n; ++i) {
        Network::SimpleRewardItem item;
        item.ItemTableId = row.MerchantRequestItem()[i];
        item.ItemAmount = row.MerchantRequestItemCount()[i];
        items.push_back(item);
      }
      if (GameItem::RewardViewer* viewer = merchantItemRequireViewer.Get())
        viewer->SetRewards(std::move(items), GameItem::ItemViewType::Requirement).Forget();
      reward();
      _DrawIcon(false);
      idleExtras();
      return;
    }
    case UIState::IdleCharacterMerchant:
      SetActive(idlePanel.Get(), true);
      SetActive(tradeButton.Get(), true);
      _DrawMerchantCharRequire();
      reward();
      _DrawIcon(false);
      idleExtras();
      return;
    // The running states return without the idle extras: name, price, grade and reward stay hidden
    // while the counter is on show.
    case UIState::RunningDispatch:
      _DrawRunning(true);
      return;
    case UIState::RunningItemMerchant:
    case UIState::RunningCharacterMerchant:
      _DrawRunning(false);
      return;
    case UIState::FinishedDispatch:
      // _DrawFinished does not turn triedPanel on itself, because when the counter calls it
      // _DrawRunning has already done so. Here the panel was just hidden and must be shown first.
      SetActive(triedPanel.Get(), true);
      _DrawFinished(true);
      return;
    case UIState::FinishedItemMerchant:
    case UIState::FinishedCharacterMerchant:
      SetActive(triedPanel.Get(), true);
      _DrawFinished(false);
      return;
    case UIState::ClosedMission:
      SetActive(closedPanel.Get(), true);
      return;
    case UIState::None:
      break;
  }
  // Reached for None and for values outside the cases. The list callback in BuildingStationUI
  // catches it, so one bad slot does not stop the others from being drawn.
  throw std::out_of_range("eUIState");
}

// Shows a built-in sprite at once, and for trades starts loading the mission's own icon over it.
// The generation is read here, before the load begins, so that it belongs to this drawing.
void BuildingStationMissionItem::_DrawIcon(bool dispatch) {
  const uint64_t generation = _iconGeneration;
  Engine::Image* icon = missionIcon.Get();
  if (!icon) return;
  SetActive(icon, true);
  icon->sprite = dispatch ? dispatchIcon : merchantIcon;
  if (dispatch || !_tableData) return;
  _LoadMerchantIcon(Engine::Ref<BuildingStationMissionItem>(this), _tableData->MissionIconAddress(), generation)
      .Forget();
}

// The row comes as a Ref and the address by value, so both live in the coroutine's frame and
// survive the wait. A reference to the caller's string could be dead by the time it resumes.
Engine::Task<> BuildingStationMissionItem::_LoadMerchantIcon(Engine::Ref<BuildingStationMissionItem> self,
                                                             std::string address, uint64_t generation) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return;
  auto sprite = co_await assets->LoadAssetAsync<Engine::Sprite>(address, Drovane::AssetCacheType::OutGame);
  BuildingStationMissionItem* row = self.Get();
  // The row may have been destroyed, redrawn or given another slot during the wait. Without the
  // generation test, a slow load could put an old mission's icon on a new one. If the load fails,
  // the built-in sprite stays.
  if (!row || row->_iconGeneration != generation || !sprite) co_return;
  if (Engine::Image* icon = row->missionIcon.Get()) icon->sprite = sprite;
}

// Without a mission record or a counter it stops after the panels: there is then no time to show
// and none to reduce.
void BuildingStationMissionItem::_DrawRunning(bool dispatch) {
  SetActive(triedPanel.Get(), true);
  SetActive(dispatch ? dispatchRunningPanel.Get() : merchantRunningPanel.Get(), true);
  const PellowBase::MissionData* mission = _Mission();
  UITimeCounterAutoFillComponent* counter = tryingTimeCounter.Get();
  if (!mission || !counter) return;
  SetActive(counter, true);
  SetActive(timeReduceButton.Get(), true);
  // Shifted by the reduction, the bar keeps its first planned span.
  const Engine::DateTime start = mission->StartTime + (mission->EndTime - mission->OriginEndTime);
  Engine::Ref<BuildingStationMissionItem> self(this);
  // When the counter ends, the row goes over to its finished look on its own, with no server
  // answer and no new SetData. _eUIState is not touched here, so it still names the running state
  // until the next SetData.
  counter->SetData(start, mission->EndTime, {}, [self, dispatch](bool) {
    if (BuildingStationMissionItem* me = self.Get()) me->_DrawFinished(dispatch);
  });
}

// Called both from _Draw and from the counter's callback. In the second case nothing has been
// cleared beforehand, which is why the running panel, the time reduction button and the counter
// are switched off one by one.
void BuildingStationMissionItem::_DrawFinished(bool dispatch) {
  SetActive(gradeStars.Get(), false);
  SetActive(dispatch ? dispatchRunningPanel.Get() : merchantRunningPanel.Get(), false);
  SetActive(dispatch ? dispatchFinishedPanel.Get() : merchantFinishedPanel.Get(), true);
  SetActive(rewardButton.Get(), true);
  SetActive(timeReduceButton.Get(), false);
  if (UITimeCounterAutoFillComponent* counter = tryingTimeCounter.Get()) {
    SetActive(counter, false);
    counter->SetFillAmount(1.0f);
    if (Engine::Text* t = counter->timeText.Get())
      t->SetText(Localization::GetLocalString(dispatch ? "Ranch/Dispatch_Finished_TimeMessage"
                                                       : "Ranch/Merchant_Finished_TimeMessage"));
  }
}

void BuildingStationMissionItem::OnClickMissionRefresh() {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const int32_t cost = BuildingStationUI::StationMissionRefreshCost;
  // Used twice: before the dialog opens and again when it is confirmed, as the diamonds may have
  // been spent in between. A missing mirror counts as not enough. The cost is copied, so the
  // second test uses the price that the dialog showed.
  auto enough = [mirror, cost] {
    return mirror && mirror->GetItemCountForDiamond(PellowBase::ItemType::FreeDiamond) >= cost;
  };
  if (!enough()) {
    UIToastMessage::Show(Localization::GetLocalString("Asset/Not_Station_RefreshCost"));
    return;
  }
  // Copied because the row can be given another slot while the dialog is open; the request must
  // name the slot that was pressed.
  const uint8_t slot = _slotIndex0to;
  UIItemCharge::Show(
      PellowBase::ItemType::FreeDiamond, cost, Localization::GetLocalString("Ranch/UseDiaConfirmQuestion"),
      [enough, slot](bool ok) {
        if (!ok || !enough()) return;
        if (Network::GameSession* session = Session()) RanchRequests::ReqRefreshStationMission(*session, slot);
      },
      Localization::GetLocalString("SystemInfo/UI_Popup_Title_Guide"),
      Localization::GetLocalString("SystemInfo/UI_Button_Refresh"));
}

// Finds the first CharacterType condition and reads the value at the same index of the parallel
// list. With conditions {other, CharacterType} and values {5, v}, it takes v.
void BuildingStationMissionItem::_DrawMerchantCharRequire() {
  SetActive(merchantCharRequirePanel.Get(), true);
  const Data::BuildingMissionData& row = *_tableData;
  int32_t value = 0;
  const auto& conditions = row.MerchantRequestCharacterCondition();
  const auto& values = row.MerchantRequestCharacterValue();
  for (size_t i = 0; i < conditions.size(); ++i)
    if (conditions[i] == PellowBase::MerchantSubConditionType::CharacterType) {
      if (i < values.size())
        value = values[i];
      else
        Engine::Log::Warningf("ranch: mission {} has no value for its character condition {}", row.Id, i);
      break;
    }
  _merchantCharRequireData.clear();
  // Mounts are the one kind that gets a cell here. Another value that is not 0 leaves the list
  // empty, and 0, which also stands for a condition that was not found or has no value, throws.
  // The window's list callback catches that.
  if (value == static_cast<int32_t>(PellowBase::CharacterType::Mount))
    _merchantCharRequireData.emplace_back(false, static_cast<uint8_t>(row.MerchantRequestCharacterCount));
  else if (value == 0)
    throw std::invalid_argument("");
  _merchantCharRequireCount = static_cast<int32_t>(_merchantCharRequireData.size());
  if (Engine::LoopGridView* list = merchantCharRequireList.Get()) {
    list->SetListItemCount(_merchantCharRequireCount, true);
    list->RefreshAllShownItem();
  }
}

// Makes one requirement cell for either list. Null tells the list that there is no cell at this
// index, which is needed because the lists are set up with RequireListRows cells while a mission
// may ask for fewer.
Engine::LoopGridViewItem* BuildingStationMissionItem::_OnRequireRow(Engine::LoopGridView* list,
                                                                    const std::vector<std::pair<bool, uint8_t>>& data,
                                                                    int32_t count, int index) {
  if (!list || index < 0 || index >= count || static_cast<size_t>(index) >= data.size() || list->ItemPrefabList.empty())
    return nullptr;
  Engine::GameObject* prefab = list->ItemPrefabList.front().Get();
  if (!prefab) return nullptr;
  Engine::LoopGridViewItem* item = list->NewListViewItem(prefab->name());
  if (!item) return nullptr;
  Engine::GameObject* go = item->gameObject();
  WrappedClickEventListener* click = VantrelUtils::GetOrAddComponent<WrappedClickEventListener>(go);
  // Cells are reused, so a listener left from an earlier use is cleared before the new data goes
  // in.
  click->SetEventListener(nullptr, nullptr);
  const auto [rider, needed] = data[static_cast<size_t>(index)];
  if (auto* slot = go->GetComponent<BuildingStationMissionItemAssignSlot>())
    slot->SetData(_slotIndex0to, index,
                  static_cast<int32_t>(rider ? Network::C_CharacterType::Rider : Network::C_CharacterType::Mount),
                  needed);
  return item;
}

void BuildingStationMissionItem::OnClickDispatchMissionView() { Engine::Log::Error(DispatchLogLine); }

void BuildingStationMissionItem::OnClickMerchantTradeView() {
  if (!_tableData) return;
  if (_tableData->MissionType == PellowBase::TrainMissionType::CharacterMerchant) {
    Engine::Log::Error(DispatchLogLine);
    return;
  }
  const PellowBase::MissionData* mission = _Mission();
  if (!mission) return;
  // Static, so the callback below can name it without a capture, and starting and cancelling use
  // the same key.
  static const std::string lockKey =
      "VantrelPuzzle.Ranch.Building.UI.BuildingStationMissionItem.OnClickMerchantTradeView.643";
  Drovane::UIInputLockManager::StartLock(lockKey, -1.0f, true);
  Drovane::UIManager* manager = Drovane::UIManager::TryInstance();
  if (!manager) {
    // The show callback, which normally releases the lock, will not run on this path, so the lock
    // has to be cancelled here.
    Drovane::UIInputLockManager::CancelLock(lockKey);
    return;
  }
  // The popup may open later, and by then the mirror's record may have been replaced; the copy
  // keeps the mission that was pressed. The table row is passed as a pointer, as it does not
  // belong to the mirror.
  const PellowBase::MissionData data = *mission;
  const Data::BuildingMissionData* row = _tableData;
  manager->Show<BuildingStationItemSelectPopup>([data, row](BuildingStationItemSelectPopup* popup) {
    Drovane::UIInputLockManager::CancelLock(lockKey);
    popup->SetData(data, row);
  });
}

void BuildingStationMissionItem::OnClickGetReward() {
  if (!_tableData) return;
  const uint8_t slot = _slotIndex0to;
  // The request is sent from the continuation, so nothing goes out until the stack check lets the
  // claim go on. The slot is captured by value because the row may have been reused by then.
  GameItem::UIMaxStack::CheckMaxStack(GameItem::MaxStackUIType::ForceEnter, _tableData->RewardItemID,
                                      _tableData->RewardItemCount, [slot] {
                                        if (Network::GameSession* session = Session())
                                          RanchRequests::ReqEndStationMission(*session, slot);
                                      });
}

// Works for a started mission alone, since an idle one has no end time to bring forward. The
// window gets the times as they were at the click; later reductions reach it through
// AnsMissionReduce.
void BuildingStationMissionItem::OnClickDispatchTimeReduce() {
  const PellowBase::MissionData* mission = _Mission();
  if (!mission || mission->Complete != 1) return;
  Drovane::UIInputLockManager::StartLock(TimeReduceUI::InputLockKey, -1.0f, true);
  Drovane::UIManager* manager = Drovane::UIManager::TryInstance();
  if (!manager) {
    Drovane::UIInputLockManager::CancelLock(TimeReduceUI::InputLockKey);
    return;
  }
  const uint8_t slot = _slotIndex0to;
  // The same shift as in _DrawRunning, so the window's bar and the row's bar agree. A change to
  // one must be made in both, and in AnsMissionReduce.
  const Engine::DateTime start = mission->StartTime + (mission->EndTime - mission->OriginEndTime);
  const Engine::DateTime end = mission->EndTime;
  manager->Show<TimeReduceUI>(
      [slot, start, end](TimeReduceUI* window) {
        Drovane::UIInputLockManager::CancelLock(TimeReduceUI::InputLockKey);
        window->SetData(start, end, [slot](const Data::IItem& item) {
          Network::GameSession* session = Session();
          // Without a session the chosen item is not sent and the window stays as it is.
          if (!session) return;
          auto req = std::make_unique<CG::CGMissionReduceEndTimeReqPacket>();
          req->SlotIndex = slot;
          req->ItemTableId = item.ItemID();
          session->SendPacketAutoLockT<CG::GCMissionReduceEndTimeAnsPacket>(
              std::move(req), CGPacketId::GC_MissionReduceEndTimeAnsPacketId,
              std::function<void(CG::GCMissionReduceEndTimeAnsPacket&)>(
                  [](CG::GCMissionReduceEndTimeAnsPacket& ans) { AnsMissionReduce(ans); }),
              Network::PacketErrorHandler([](PellowBase::ContentsErrorCode) {
                if (auto* m = Network::ServerDataContainer::TryInstance()) m->ServerTimeSynchronize();
              }));
        });
      },
      [](Drovane::BaseUI*) {
        // Cancels the lock here too, in case the window ends before the first callback has
        // released it. The refresh lets open building windows pick up the times that
        // AnsMissionReduce stored.
        Drovane::UIInputLockManager::CancelLock(TimeReduceUI::InputLockKey);
        if (BuildingManager* buildings = BuildingManager::TryInstance()) buildings->RefreshOpenUIs();
      });
}

// Writes the new times into the mirror and passes them to the time window if it is still open. The
// station rows are not redrawn from here; that is left to the refresh asked for by the time
// window's second callback.
void BuildingStationMissionItem::AnsMissionReduce(const CG::GCMissionReduceEndTimeAnsPacket& ans) {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  if (!mirror) return;
  // The index comes from the server and the slot may have been emptied since the request, so both
  // the range and the record are tested before the dereference below.
  if (ans.SlotIndex >= mirror->StationMissionSlotData.size() || !mirror->StationMissionSlotData[ans.SlotIndex]) {
    Engine::Log::Warningf("ranch: a mission time reduction names slot {}, which holds no mission; ignored",
                          static_cast<int>(ans.SlotIndex));
    return;
  }
  PellowBase::MissionData& mission = *mirror->StationMissionSlotData[ans.SlotIndex];
  mission.StartTime = ans.StartTime;
  mission.EndTime = ans.EndTime;
  mission.OriginEndTime = ans.OriginEndTime;
  if (Drovane::UIManager* manager = Drovane::UIManager::TryInstance())
    if (TimeReduceUI* open = manager->GetUI<TimeReduceUI>())
      open->ChangeTimeData(ans.StartTime + (ans.EndTime - ans.OriginEndTime), ans.EndTime);
  UIToastMessage::Show(Localization::GetLocalString("Ranch/TimeReduceCompleted"));
}

// Points a copied row's references at its own children instead of the template's. A Ref field
// missing from this list would make the copy draw on, or listen to, the template's object. The
// refresh player is not listed because Awake makes it.
void BuildingStationMissionItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(idlePanel);
  map.Remap(triedPanel);
  map.Remap(dispatchRunningPanel);
  map.Remap(dispatchFinishedPanel);
  map.Remap(merchantRunningPanel);
  map.Remap(merchantFinishedPanel);
  map.Remap(closedPanel);
  map.Remap(missionNamePanel);
  map.Remap(missionNameText);
  map.Remap(missionIcon);
  map.Remap(rewardPanel);
  map.Remap(rewardViewer);
  map.Remap(dispatchRequirePanel);
  map.Remap(dispatchCharRequireList);
  map.Remap(merchantCharRequirePanel);
  map.Remap(merchantCharRequireList);
  map.Remap(merchantItemRequirePanel);
  map.Remap(merchantItemRequireViewer);
  map.Remap(dispatchRequireTime);
  map.Remap(tryingTimeCounter);
  map.Remap(refreshPanel);
  map.Remap(refreshCost);
  map.Remap(gradeStars);
  map.Remap(dispatchButton);
  map.Remap(tradeButton);
  map.Remap(rewardButton);
  map.Remap(timeReduceButton);
  map.Remap(triggerBtn_1Slot1);
  map.Remap(triggerBtn_1Slot2);
  map.Remap(refreshAnimator);
}

// ---- merchant trade ----

BuildingStationMaterialListItem* BuildingStationMaterialListItem::Build(Engine::GameObject* go) {
  auto* row = go->AddComponent<BuildingStationMaterialListItem>();
  row->assetPanel = Panel(go, "assetPanel");
  row->enoughObject = Child(go, "enoughObject");
  return row;
}

// The asset is set before IsEnough is asked, since that call takes no arguments and answers for
// what the panel holds. Without a panel the mark stays hidden.
void BuildingStationMaterialListItem::SetMaterial(int32_t itemId, int64_t count) {
  _itemId = itemId;
  AssetPanelUI* panel = assetPanel.Get();
  if (panel) panel->SetAsset(itemId, count);
  SetActive(enoughObject.Get(), panel && panel->IsEnough());
}

void BuildingStationMaterialListItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(assetPanel);
  map.Remap(enoughObject);
}

Drovane::BaseUI* BuildingStationItemSelectPopup::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<BuildingStationItemSelectPopup>();
  ui->rewardViewer = GameItem::RewardViewer::Build(go, "rewardViewer");
  Engine::GameObject* list = Child(go, "requireItemListView");
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 1;
  Engine::GameObject* row = Child(list, MaterialTemplate);
  BuildingStationMaterialListItem::Build(row);
  row->SetActive(false);
  grid->ItemPrefabList.emplace_back(row);
  grid->content = Child(list, "content")->rectTransform();
  ui->requireItemListView = grid;
  ui->requireGold = Panel(go, "requireGold");
  Engine::Ref<BuildingStationItemSelectPopup> self(ui);
  auto* button = Child(go, "confirmButton")->AddComponent<Drovane::DisableStateButton>();
  // The bound action is empty because the two listeners below do the work, one for the normal and
  // one for the disabled state. Calling OnClickConfirm from here as well could open the question
  // twice for one press.
  Drovane::ButtonBinding::Bind(button, "OnClickConfirm", [] {});
  button->OnClickNoraml().AddPersistentListener([self] {
    if (BuildingStationItemSelectPopup* w = self.Get()) w->OnClickConfirm();
  });
  button->OnClickDisable().AddPersistentListener([self] {
    if (BuildingStationItemSelectPopup* w = self.Get()) w->OnClickConfirmDisable();
  });
  ui->confirmButton = button;
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (BuildingStationItemSelectPopup* w = self.Get()) w->Close();
  });
  return ui;
}

// Fills the popup for one trade; it can be called again on the same instance. _itemCount is
// settled before the list is touched, as the cell callback checks its index against it.
void BuildingStationItemSelectPopup::SetData(const PellowBase::MissionData& serverData,
                                             const Data::BuildingMissionData* tableData) {
  // A second trade starts from a clean slate.
  _hasNotEnoughMaterial = false;
  _serverData = serverData;
  _tableData = tableData;
  if (!tableData) return;
  if (GameItem::RewardViewer* viewer = rewardViewer.Get())
    viewer->SetReward(tableData->RewardItemID, tableData->RewardItemCount).Forget();
  _itemCount = tableData->MerchantRequestItem().size();
  if (_itemCount != tableData->MerchantRequestItemCount().size()) {
    Engine::Log::Warningf("ranch: mission {} pairs {} items with {} counts; the shorter holds", tableData->Id,
                          _itemCount, tableData->MerchantRequestItemCount().size());
    // With 3 items and 2 counts this becomes 2, so OnGetItemByIndex can index both lists without a
    // further test.
    _itemCount = std::min(_itemCount, tableData->MerchantRequestItemCount().size());
  }
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const Data::DataTable* tables = Data::DataTable::Instance();
  for (size_t i = 0; i < _itemCount; ++i) {
    const int32_t id = tableData->MerchantRequestItem()[i];
    const int64_t count = tableData->MerchantRequestItemCount()[i];
    const PellowBase::ItemType type =
        tables && tables->itemTable ? tables->itemTable->GetItemType(id) : PellowBase::ItemType::None;
    if (type == PellowBase::ItemType::Gold && requireGold.IsAssigned()) {
      requireGold->SetAsset(PellowBase::ItemType::Gold, count);
      continue;
    }
    // One short item is enough to set the flag, and later items do not clear it. Without a mirror
    // the stock is unknown and counts as short.
    if (!mirror || !mirror->IsEnoughAsset(id, count)) _hasNotEnoughMaterial = true;
  }
  if (Engine::LoopGridView* grid = requireItemListView.Get()) {
    // The cell callback is given once. Later calls change the count and refresh, so cells kept
    // from the last trade are filled with the new items.
    if (_listInit) {
      grid->SetListItemCount(static_cast<int>(_itemCount), false);
      grid->RefreshAllShownItem();
    } else {
      _listInit = true;
      Engine::Ref<BuildingStationItemSelectPopup> self(this);
      grid->InitGridView(static_cast<int>(_itemCount), [self](Engine::LoopGridView* g, int index, int, int) {
        BuildingStationItemSelectPopup* w = self.Get();
        return w ? w->OnGetItemByIndex(g, index) : nullptr;
      });
    }
  }
  // Must follow the loop, which settles the flag. The state decides which of the button's two
  // listeners a press reaches.
  if (Drovane::DisableStateButton* button = confirmButton.Get()) button->SetDisableState(_hasNotEnoughMaterial);
}

Engine::LoopGridViewItem* BuildingStationItemSelectPopup::OnGetItemByIndex(Engine::LoopGridView* list, int index) {
  if (!_tableData || index < 0 || static_cast<size_t>(index) >= _itemCount) return nullptr;
  // The name has to be that of the template made in Make, so both use MaterialTemplate.
  Engine::LoopGridViewItem* item = list->NewListViewItem(MaterialTemplate);
  if (!item) return nullptr;
  if (auto* row = item->gameObject()->GetComponent<BuildingStationMaterialListItem>())
    row->SetMaterial(_tableData->MerchantRequestItem()[static_cast<size_t>(index)],
                     _tableData->MerchantRequestItemCount()[static_cast<size_t>(index)]);
  return item;
}

// Asks first, then sends the start request and closes without waiting for the answer. The slot is
// copied, so the request does not depend on the popup still being there when the question is
// answered.
void BuildingStationItemSelectPopup::OnClickConfirm() {
  Engine::Ref<BuildingStationItemSelectPopup> self(this);
  const uint8_t slot = _serverData.SlotIndex;
  UIMessageBox::ShowYesNoCancel(
      Localization::GetLocalString("Ranch/UI_Trade_SafetyLockDesc_Item"),
      [self, slot] {
        if (Network::GameSession* session = Session()) RanchRequests::ReqStartStationMission(*session, slot, {});
        if (BuildingStationItemSelectPopup* w = self.Get()) w->Close();
      },
      {}, Localization::GetLocalString("Ranch/UI_Station_ConditionSelectPopup_ConfirmButtonText"));
}

// Tells the player why the trade cannot start; nothing is sent.
void BuildingStationItemSelectPopup::OnClickConfirmDisable() {
  UIToastMessage::Show(Localization::GetLocalString("Ranch/UI_Trade_ConditionFail"));
}

// ---- station window ----

Drovane::BaseUI* BuildingStationUI::Make(Engine::GameObject* go, const nlohmann::json&) {
  // Builds the window once, with a single inactive mission row as the list's template. The list
  // itself is set up later, in _Prepare, because the number of slots comes from the config table.
  auto* ui = go->AddComponent<BuildingStationUI>();
  ui->remainTryCountText = Child(go, "remainTryCountText")->AddComponent<Engine::Text>();
  ui->resetRemainTimer = Counter(go, "resetRemainTimer");
  Engine::GameObject* list = Child(go, "missionList");
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 1;
  Engine::GameObject* row = Child(list, RowTemplate);
  BuildingStationMissionItem::Build(row);
  row->SetActive(false);
  grid->ItemPrefabList.emplace_back(row);
  grid->content = Child(list, "content")->rectTransform();
  ui->missionList = grid;
  ui->completeModal = Child(go, "completeModal")->AddComponent<Engine::Animator>();
  ui->completeModal->SetController(GameItem::AnimatorControllerLoader::LoadFile("StationCompleteModal"));
  Engine::Ref<BuildingStationUI> self(ui);
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (BuildingStationUI* w = self.Get()) w->Close();
  });
  return ui;
}

// The window stays hidden until OnUpdateUI, so the player does not see old missions while the
// request is under way. _Prepare has to come before both paths to OnUpdateUI, which need the list
// and the config values.
void BuildingStationUI::OnOpen() {
  RanchUI::OnOpen();
  gameObject()->SetActive(false);
  _Prepare();
  Network::GameSession* session = Session();
  if (!session) {
    Engine::Log::Error("ranch: no game session; the station shows the stored missions");
    OnUpdateUI();
    return;
  }
  Engine::Ref<BuildingStationUI> self(this);
  session->SendPacketAutoLockT<CG::GCMissionDataAnsPacket>(
      std::make_unique<CG::CGMissionDataReqPacket>(), CGPacketId::GC_MissionDataAnsPacketId,
      std::function<void(CG::GCMissionDataAnsPacket&)>([self](CG::GCMissionDataAnsPacket&) {
        if (BuildingStationUI* w = self.Get()) w->OnUpdateUI();
      }));
}

void BuildingStationUI::_Prepare() {
  // The rows read this value through the class, both for the price they show and for the one they
  // charge, so it must be set before a row is drawn.
  StationMissionRefreshCost = BuildingConfig(Data::C_BuildingConfigType::StationMissionRefreshCost);
  StationMaxMissionDailyCount = BuildingConfig(Data::C_BuildingConfigType::StationMaxMissionDailyCount);
  // Despite the field's name, the number of rows is the base slot count from the config.
  StationMaxSlotCount = BuildingConfig(Data::C_BuildingConfigType::StationBaseMissionSlotCount);
  Engine::LoopGridView* grid = missionList.Get();
  if (!grid) return;
  // A missing key reads -1; a negative count would break the list.
  const int count = std::max(StationMaxSlotCount, 0);
  // On a second opening the list keeps its callback and just takes the new count; OnUpdateUI
  // refreshes the rows afterwards.
  if (_listInit) {
    grid->SetListItemCount(count, false);
    return;
  }
  _listInit = true;
  Engine::Ref<BuildingStationUI> self(this);
  grid->InitGridView(count, [self](Engine::LoopGridView* g, int index, int, int) {
    BuildingStationUI* w = self.Get();
    return w ? w->_OnMissionListItem(g, index) : nullptr;
  });
}

Engine::LoopGridViewItem* BuildingStationUI::_OnMissionListItem(Engine::LoopGridView* list, int index) {
  // The index becomes the slot number, which is a byte. Index 256 would wrap to slot 0 and show
  // the first mission twice.
  if (index < 0 || index > 255) return nullptr;
  Engine::LoopGridViewItem* item = list->NewListViewItem(RowTemplate);
  if (!item) return nullptr;
  // Done once per item object, not per use: a reused item keeps its place in the sibling order.
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    item->transform()->SetAsFirstSibling();
  }
  if (auto* row = item->gameObject()->GetComponent<BuildingStationMissionItem>()) {
    try {
      row->SetData(static_cast<uint8_t>(index));
    } catch (const std::exception& e) {
      // No exception crosses the list: the row keeps its last drawing.
      Engine::Log::Errorf("ranch: station slot {} cannot be drawn: {}", index, e.what());
    }
  }
  return item;
}

// Shows the window and redraws it from the mirror. It is called after opening and after a list
// reset, and can be repeated. Without a mirror the window appears with whatever it held before.
void BuildingStationUI::OnUpdateUI() {
  gameObject()->SetActive(true);
  auto* mirror = Network::ServerDataContainer::TryInstance();
  if (!mirror) return;
  if (UITimeCounterAutoFillComponent* timer = resetRemainTimer.Get()) {
    Engine::Ref<BuildingStationUI> self(this);
    // The counter gets the day that ends at the reset time: for a reset on the 5th at 00:00 it
    // runs from the 4th at 00:00. A reset answer brings a new time and comes back through here,
    // which starts the counter again.
    timer->SetData(mirror->StationMissionResetTime.AddDays(-1), mirror->StationMissionResetTime, {}, [self](bool) {
      if (BuildingStationUI* w = self.Get()) w->OnResetTimeEnd();
    });
  }
  // Shows what is left and the limit: with a limit of 5 and 2 missions completed, it reads 3 and
  // 5.
  if (Engine::Text* t = remainTryCountText.Get())
    t->SetText(Localization::GetLocalString("Ranch/UI_Station_RemainMissionCount",
                                            StationMaxMissionDailyCount - mirror->StationMissionCompleteCount,
                                            StationMaxMissionDailyCount));
  if (mirror->StationMissionCompleteCount >= StationMaxMissionDailyCount) mirror->SetBuildingMissionCountEnd(-1);
  // Rows come last, so they read the mirror after the call above has been made. _listInit guards
  // against a refresh before _Prepare has set the list up.
  if (Engine::LoopGridView* grid = missionList.Get(); grid && _listInit) grid->RefreshAllShownItem();
}

void BuildingStationUI::OnResetTimeEnd() {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  if (!mirror) return;
  const Engine::DateTime resetTime = mirror->StationMissionResetTime;
  if (resetTime <= GameTime::UtcNow()) {
    // Once the reset time has passed, a new list is worth asking for if some slot can change: an
    // empty one, a mission not started or one whose reward was taken. If each slot holds a started
    // mission with its reward still open, no request is sent. If the local clock has not reached
    // the reset time, this test is skipped.
    bool allRunning = true;
    for (const auto& slot : mirror->StationMissionSlotData)
      if (!slot || slot->Complete != 1 || slot->ReceivedReward == 1) allRunning = false;
    if (allRunning) return;
  }
  // One request per reset time; the same time again waits before a repeat, so
  // an answer that is not after now cannot ask every frame.
  const double realNow = Engine::Time::realtimeAsDouble();
  // A negative _askedAtRealtime means that nothing has been asked yet and lets the first request
  // through. The wait is measured in real time, not with GameTime, which the test above relies on.
  if (resetTime == _askedResetTime && _askedAtRealtime >= 0 && realNow - _askedAtRealtime < RepeatResetSeconds) return;
  // Noted before the session is looked up, so an attempt without a session also has to wait before
  // the next.
  _askedResetTime = resetTime;
  _askedAtRealtime = realNow;
  ++_resetRequests;
  Network::GameSession* session = Session();
  if (!session) return;
  Engine::Ref<BuildingStationUI> self(this);
  session->SendPacketAutoLockT<CG::GCRefreshMissionListAnsPacket>(
      std::make_unique<CG::CGRefreshMissionListReqPacket>(), CGPacketId::GC_RefreshMissionListAnsPacketId,
      std::function<void(CG::GCRefreshMissionListAnsPacket&)>([self](CG::GCRefreshMissionListAnsPacket& ans) {
        // The mirror is updated even if the window has closed meanwhile, so the next opening
        // starts from the new list. The redraw comes after it, because OnUpdateUI reads these
        // fields.
        if (auto* m = Network::ServerDataContainer::TryInstance()) {
          m->StationMissionCompleteCount = ans.MissionCompleteCount;
          m->StationMissionResetTime = ans.MissionResetTime;
          m->OverwriteBuildingMissionDatas(&ans.MissionDataList);
        }
        if (BuildingStationUI* w = self.Get()) w->OnUpdateUI();
      }),
      Network::PacketErrorHandler([self](PellowBase::ContentsErrorCode) {
        // After a failed reset the shown missions are out of date, so the window closes instead of
        // offering them.
        if (BuildingStationUI* w = self.Get()) w->Close();
      }));
}

// The lobby's check hangs on this override; code that called RanchUI::Close directly would skip
// it.
void BuildingStationUI::Close() {
  if (Drovane::UIManager* manager = Drovane::UIManager::TryInstance())
    if (auto* lobby = manager->GetUI<Lobby::VantrelLobbyUI>()) lobby->CheckBottomCategoryAlarm();
  RanchUI::Close();
}

// Switching the object off and on restarts the modal even if the last one is still showing.
// Without an animator there is neither sound nor lock. The clip length is read after Play, so that
// it belongs to the state just started, and input stays locked for that time.
void BuildingStationUI::_PlayModal(const char* state, bool sound) {
  Engine::Animator* animator = completeModal.Get();
  if (!animator) return;
  animator->gameObject()->SetActive(false);
  animator->gameObject()->SetActive(true);
  animator->Play(state, 0, 0.0f);
  if (sound)
    if (auto* manager = Drovane::SoundManager::Instance.Get())
      manager->PlaySound(4204, Drovane::AssetCacheType::Overall, 0, 1, false);
  // A clip of no length would lock for ever.
  const float seconds = std::max(Drovane::Utils::GetCurrentPlayingClipLength(animator, 0), 0.1f);
  Drovane::UIInputLockManager::StartLock(playCompleteModalInputLock, seconds, false);
}

// The state name must exist in the StationCompleteModal controller that Make loads.
void BuildingStationUI::PlayCompleteModal_Dispatch() { _PlayModal("DispatchModal_Train", true); }

void BuildingStationUI::PlayCompleteModal_Merchant() { _PlayModal("DispatchModal_Trader", false); }

// Reaches just the rows the list shows now; a slot out of view gets no animation. The rows are
// matched by their slot number, counted from 0, and not by their position among the shown items.
void BuildingStationUI::PlayRefreshAni(int slotIndex0to) {
  Engine::LoopGridView* grid = missionList.Get();
  if (!grid) return;
  for (Engine::LoopGridViewItem* item : grid->ShownItems())
    if (auto* row = item->gameObject()->GetComponent<BuildingStationMissionItem>(); row && row->Slot() == slotIndex0to)
      row->PlayAnim(ERefreshAnimate::Appear);
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
