/*
 * Runs the display over one ranch building: it chooses the visible buttons and panels, handles
 * clicks and sends the building's requests. State comes from the building record in the server
 * data mirror; answers are written there, and the layout is then built from it. SetUIHandler ties
 * the hud to a building, and without a handler the building id is 0. The shared _ShowingHud names
 * the hud opened last, so that opening another can close it. Windows and answers arrive later,
 * when the hud may be gone, so callbacks that need it hold an Engine::Ref and check it.
 */
#include "ranch/building/BuildingHud.h"

#include <exception>
#include <stdexcept>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "data/BuildingTables.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/TableEnums.h"
#include "data/localization/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchSelectable.h"
#include "framework/core/Utils.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/GameObjectSelector.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "lobby/ContentsUnlockManager.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/RanchRequests.h"
#include "ranch/building/AttractEffect.h"
#include "ranch/building/BuildingHudWidgets.h"
#include "ranch/building/BuildingUI.h"
#include "ranch/building/ui/BuildingBankUI.h"
#include "ranch/building/ui/BuildingCreateConditionPopup.h"
#include "ranch/building/ui/BuildingForgeUI.h"
#include "ranch/building/ui/BuildingFountainUI.h"
#include "ranch/building/ui/BuildingGymUI.h"
#include "ranch/building/ui/BuildingInfoUI.h"
#include "ranch/building/ui/BuildingLevelUpUI.h"
#include "ranch/building/ui/BuildingPubUI.h"
#include "ranch/building/ui/BuildingStationUI.h"
#include "ranch/building/ui/IRanchBuildingUI.h"
#include "ranch/building/ui/TimeReduceUI.h"
#include "ranch/building/ui/UIAdProduce.h"
#include "ranch/world/BuildingManager.h"
#include "story/DialogueManager.h"
#include "story/trigger/TriggerBinder.h"
#include "story/trigger/TriggerFns.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace CG = PellowShare::Packet::CGPacket;
using PellowShare::Packet::CGPacketId;
using Func = BuildingUIDefine::EBuildingFunc;
using Btn = BuildingUIDefine::EBuildingHudButton;
using LevelUp = Network::BuildingDataContainer::BuildingLevelUpState;

namespace {

// The missing session is logged here, so callers need only handle the null.
Network::GameSession* Session() {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) Engine::Log::Error("ranch: no game session; the building request is not sent");
  return session;
}

// Null when there is no mirror or no such building. The answer handlers look the record up again
// by id instead of keeping a pointer across the wait.
Network::BuildingDataContainer* Record(int id) {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  return mirror ? mirror->FindBuilding(id) : nullptr;
}

void PlaySound(int id) {
  if (auto* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(id, Drovane::AssetCacheType::Overall, 0, 1, false);
}

// A null row gives an empty name, so a message can still be built without one.
std::string LocalizedName(const Data::RanchBuildingTableData* row) {
  return row ? row->LocalizedName() : std::string();
}

// The pairs follow no formula (100 gives 4300, 101 gives 4306), so a new event needs its own case.
// 0 means no sound, and _PlayShowSound then plays nothing.
int ShowSoundFor(int eventId) {
  switch (eventId) {
    case 100:
      return 4300;
    case 101:
      return 4306;
    case 102:
      return 4310;
    case 103:
      return 4302;
    case 108:
      return 4305;
    case 109:
      return 4308;
    case 110:
      return 4307;
    case 111:
      return 4309;
    case 112:
      return 4303;
    case 113:
      return 4301;
    case 114:
      return 4304;
    default:
      return 0;
  }
}

}  // namespace

// 0 stands for a hud without a building; _Prepare and UpdateHudUI switch the object off in that
// case.
int BuildingHud::BuildingTableId() const { return _uiHandler ? _uiHandler->BuildingTableId() : 0; }

uint32_t BuildingHud::BuildingFunc() const {
  BuildingUI* ui = _uiHandler ? _uiHandler->GetBuildingUI() : nullptr;
  return ui ? ui->EnableFuncs : 0;
}

// The row is looked up on first need and then kept. A failed lookup is not remembered, so a call
// made before the tables are ready does no lasting harm.
const Data::RanchBuildingTableData* BuildingHud::_Row() const {
  if (!_ranchBuildingTableData) {
    const Data::DataTable* tables = Data::DataTable::Instance();
    if (tables && tables->ranchBuildingTable)
      _ranchBuildingTableData = tables->ranchBuildingTable->GetDataFromBuildingId(BuildingTableId());
  }
  return _ranchBuildingTableData;
}

void BuildingHud::Awake() {
  // Each hud generates its own keys, so its touch and harvest locks are checked separately from
  // those of other buildings.
  _buildingTouchLock = Drovane::Utils::AutoKeyGen();
  _produceGainLockKey = Drovane::Utils::AutoKeyGen();
  // One slot per button value makes the index equal to the enum value, which OnEnable and
  // _ShowButton rely on. Slots that were not filled hold empty references and are skipped.
  UIButtonExes.resize(BuildingUIDefine::HudButtonCount);
  // The pool is registered ahead of the first harvest; Spawn would otherwise do it at that moment.
  if (ProduceAmountIndicator* indicator = produceAmountIndicator.Get()) ProduceAmountIndicator::Pool(indicator);
}

void BuildingHud::OnEnable() {
  if (BuildingHudAni* ani = buildingHudAni.Get()) ani->IsBaseEnable = true;
  _HideAllUI();
  for (size_t i = 0; i < UIButtonExes.size(); ++i) {
    Engine::Button* button = UIButtonExes[i].Get();
    if (!button) continue;
    // Clearing first keeps a repeated enable from stacking handlers, which would make one click
    // act twice. It removes listeners added elsewhere as well.
    button->onClick.RemoveAllListeners();
    Engine::Ref<BuildingHud> self(this);
    // The button's type is fixed by its place in the list, so the order of UIButtonExes must
    // follow the enum.
    const auto type = static_cast<Btn>(i);
    _listenerTokens.push_back(button->onClick.AddListener([self, type] {
      if (BuildingHud* me = self.Get()) me->OnClickButtonWithType(type);
    }));
  }
}

void BuildingHud::OnDisable() {
  if (BuildingHudAni* ani = buildingHudAni.Get()) ani->IsBaseEnable = false;
  _HideAllUI();
  for (auto& ref : UIButtonExes)
    if (Engine::Button* button = ref.Get()) button->onClick.RemoveAllListeners();
  _listenerTokens.clear();
}

void BuildingHud::OnDestroy() {
  // Cleared only when it names this hud, so destroying one building's hud does not forget another
  // that is open.
  if (_ShowingHud.Get() == this) _ShowingHud = nullptr;
  _uiHandler = nullptr;
  _ranchBuildingTableData = nullptr;
}

void BuildingHud::SetUIHandler(IRanchBuildingUI* uiHandler) {
  _uiHandler = uiHandler;
  // The cached row belongs to the previous building and must go before _Prepare, which reads the
  // name through _Row.
  _ranchBuildingTableData = nullptr;
  _Prepare();
}

void BuildingHud::_Prepare() {
  const int id = BuildingTableId();
  // This check also protects the use of _uiHandler below: a null handler gives id 0 and returns
  // here.
  if (id < 1) {
    gameObject()->SetActive(false);
    return;
  }
  if (!_uiHandler->BaseHandler() || !_uiHandler->BaseHandler()->GetModelTransform())
    throw Engine::Error("IRanchBuilding.GetModelTransform()");
  // The touch area is put back to its parent's origin with no rotation and unit scale, whatever
  // offsets it had.
  if (Engine::TouchSelectable* target = selectableTarget.Get()) {
    Engine::Transform* t = target->transform();
    t->SetLocalPosition(Engine::Vector3::zero());
    t->SetLocalRotation(Engine::Quaternion::identity());
    t->SetLocalScale(Engine::Vector3::one());
  }
  if (Drovane::GameObjectSelector* selector = buildingSelector.Get()) selector->Select(id);
  if (BuildingHudName* name = buildingHudName.Get())
    if (const Data::RanchBuildingTableData* row = _Row()) name->SetNameKey(row->Name);
  // The level is passed on only for a created building; otherwise the handler is left without a
  // call. Forget means the result is not awaited, so the triggers are set up without waiting for
  // it.
  if (Network::BuildingDataContainer* record = Record(id); record && record->BuildingCreated)
    _uiHandler->SetLevel(record->Level).Forget();
  _SetUpTriggers();
}

// It can be called repeatedly: a binder that is already enabled is left alone. It runs from
// _Prepare and again after the building is created, which gives a binder that had no event at
// first another try. An event id of 0 leaves the binder off.
void BuildingHud::_SetUpTriggers() {
  const int id = BuildingTableId();
  if (Trigger::TriggerBinder* binder = triggerBuildingBinder.Get(); binder && !binder->enableTrigger()) {
    const auto eventId = Trigger::TriggerFns::GetEventId(static_cast<PellowBase::BuildingType>(id));
    if (static_cast<int>(eventId) != 0) {
      binder->SetEventId(eventId);
      binder->EnableTriggerObject();
    }
  }
  if (Trigger::TriggerBinder* binder = triggerProduceBinder.Get(); binder && !binder->enableTrigger()) {
    const auto eventId = Trigger::TriggerFns::GetBuildingProduceType(id);
    if (static_cast<int>(eventId) != 0) {
      binder->SetEventId(eventId);
      binder->EnableTriggerObject();
    }
  }
}

void BuildingHud::UpdateHudUI() {
  // This stops an unbound hud before _UpdateUIActivate, which throws when it finds no record.
  if (BuildingTableId() == 0) {
    gameObject()->SetActive(false);
    return;
  }
  _UpdateUIActivate();
}

void BuildingHud::_ShowButton(Btn button, bool show) {
  // A value outside the list, or any value while the list is still empty, is ignored.
  const auto i = static_cast<size_t>(button);
  if (i < UIButtonExes.size())
    if (Engine::Button* b = UIButtonExes[i].Get()) b->gameObject()->SetActive(show);
}

bool BuildingHud::IsButtonShown(Btn button) const {
  const auto i = static_cast<size_t>(button);
  if (i >= UIButtonExes.size()) return false;
  Engine::Button* b = UIButtonExes[i].Get();
  // This reads the button's own flag, so a button under a hidden parent still counts as shown.
  return b && b->gameObject()->activeSelf();
}

// Without a reduction the start is simply LastUpdatedTime. For a start at 10:00, a planned end at
// 12:00 and 30 minutes taken off, EndTime is 11:30 and the start moves to 9:30. The bar still
// covers two hours, and at 10:00 a quarter of it is already filled. Without a record both times
// are default values.
std::pair<Engine::DateTime, Engine::DateTime> BuildingHud::_ProgressSpan() const {
  const Network::BuildingDataContainer* record = Record(BuildingTableId());
  if (!record) return {};
  // Reductions shorten the end but not the bar: it spans the first planned duration.
  return {record->LastUpdatedTime + (record->EndTime - record->OriginEndTime), record->EndTime};
}

// Lays out the hud again from the record and the building's function flags. A building not yet
// created gets at most its lock and returns early; the rest applies to created ones. It throws
// when there is no record, so callers need a bound building.
void BuildingHud::_UpdateUIActivate() {
  const int id = BuildingTableId();
  Network::BuildingDataContainer* record = Record(id);
  if (!record) throw std::invalid_argument("building record " + std::to_string(id));
  // All buttons go off first, so the code below only has to turn on what the current state allows
  // and nothing stays from the last layout.
  for (int i = 0; i < BuildingUIDefine::HudButtonCount; ++i) _ShowButton(static_cast<Btn>(i), false);
  const uint32_t funcs = BuildingFunc();
  if (!record->BuildingCreated) {
    if (BuildingHudLocked* locked = buildingHudLocked.Get()) {
      if (HasFunc(funcs, Func::Unlock)) {
        locked->Prepare(id);
        locked->Show();
      } else if (locked->_prepareCalled) {
        locked->SetAnimActive(false);
      }
    }
    if (BuildingHudName* name = buildingHudName.Get()) name->gameObject()->SetActive(false);
    if (Engine::GameObject* panel = buildingHudLevelPanel.Get()) panel->SetActive(false);
    return;
  }
  // The lock may have been prepared while the building was still uncreated, so its animation is
  // stopped now that the building exists.
  if (BuildingHudLocked* locked = buildingHudLocked.Get(); locked && locked->_prepareCalled)
    locked->SetAnimActive(false);
  if (BuildingHudName* name = buildingHudName.Get()) name->UpdateLevelText(record->Level);
  if (Engine::GameObject* panel = buildingHudLevelPanel.Get()) panel->SetActive(true);
  if (Engine::Text* text = buildingHudLevelText.Get()) {
    // At the top level, a level of 10 reads "Max" with 10 on the line below, and the background is
    // sized for the two lines.
    if (record->CanLevelUp()) {
      text->SetText(std::to_string(record->Level));
    } else {
      text->SetText("Max\n" + std::to_string(record->Level));
      if (Engine::RectTransform* bg = buildingHudLevelPanelBG.Get()) bg->SetSizeDelta({150.0f, 150.0f});
    }
  }
  if (BuildingHudProduce* produce = buildingHudProduce.Get()) {
    if (record->HasProduceData) {
      _ShowButton(Btn::Btn_Produce, true);
      // The first layout hands the widget its building id; later ones only refresh it.
      produce->IsInit() ? produce->UpdateHudProduceUI() : produce->SetData(id);
    } else {
      produce->HideUI();
    }
  }
  if (HasFunc(funcs, Func::LevelUp)) {
    switch (record->GetBuildingLevelUpState()) {
      case LevelUp::None:
        break;
      // An idle building at its top level gets no level-up button.
      case LevelUp::Idle:
        if (record->CanLevelUp()) _ShowButton(Btn::Btn_LevelUp, true);
        break;
      case LevelUp::LevelUpProgress: {
        _ShowButton(Btn::Btn_TimeReduce, true);
        auto [start, end] = _ProgressSpan();
        if (BuildingHudLevelUp* bar = buildingHudLevelUp.Get()) bar->ShowProgressUI(id, start, end);
        break;
      }
      case LevelUp::CanFinishLevelUp:
        // The bar gives way to the finish button.
        if (BuildingHudLevelUp* bar = buildingHudLevelUp.Get()) {
          bar->HideProgressUI();
          bar->ShowCompleteButton();
        }
        // The hud is closed because the next Btn_ShowHud click on a finished building sends the
        // completion instead of opening the buttons.
        DeselectObject();
        break;
      default:
        throw std::out_of_range("BuildingLevelUpState");
    }
  }
  _ShowButton(Btn::Btn_Tame, HasFunc(funcs, Func::Tame));
  auto* mirror = Network::ServerDataContainer::TryInstance();
  // Where a building has both bank functions, exactly one button shows: Deposit while there are no
  // deposits, Withdraw once there is one.
  const bool hasDeposit = mirror && !mirror->BankDepositDatas.empty();
  if (HasFunc(funcs, Func::Deposit)) _ShowButton(Btn::Btn_Deposit, !hasDeposit);
  if (HasFunc(funcs, Func::Withdraw)) _ShowButton(Btn::Btn_Withdraw, hasDeposit);
  _ShowButton(Btn::Btn_Roulette, HasFunc(funcs, Func::Roulette));
  _ShowButton(Btn::Btn_Craft, HasFunc(funcs, Func::Craft));
  _ShowButton(Btn::Btn_야바위, HasFunc(funcs, Func::야바위));
  _ShowButton(Btn::Btn_Dispatch, HasFunc(funcs, Func::Dispatch));
  _ShowButton(Btn::Btn_Information, true);
  if (const Data::RanchBuildingTableData* row = _Row(); row && row->Type == PellowBase::BuildingType::TownHall)
    if (Engine::GameObject* button = triggerBtn_캐릭터배치회관용.Get()) button->SetActive(true);
}

// Opens a window with input locked until it is ready. The lock is released on each of the three
// ways out: no manager, window shown, window failed. It is released before `then` runs, so an
// error in `then` cannot keep input blocked. The callbacks copy the key because they may run after
// this call has returned.
template <class T>
static void OpenLocked(const std::string& lockKey, std::function<void(T*)> then) {
  Drovane::UIInputLockManager::StartLock(lockKey, -1.0f, true);
  Drovane::UIManager* manager = Drovane::UIManager::TryInstance();
  if (!manager) {
    Drovane::UIInputLockManager::CancelLock(lockKey);
    return;
  }
  manager->Show<T>(
      [lockKey, then](T* window) {
        Drovane::UIInputLockManager::CancelLock(lockKey);
        if (then) then(window);
      },
      {}, false,
      // A window that cannot be made must not leave input locked.
      [lockKey] {
        Drovane::UIInputLockManager::CancelLock(lockKey);
        Engine::Log::Errorf("ranch: the {} window could not be opened", Engine::TypeName<T>::Short());
      });
}

// The single entry for the hud's buttons and for opening and closing it; _ShowHudUI also calls it
// on another hud to close that one. Cases that open a window mostly hide this hud too.
void BuildingHud::OnClickButtonWithType(EBuildingHudButton clickedButton) {
  const int id = BuildingTableId();
  Engine::Ref<BuildingHud> self(this);
  switch (clickedButton) {
    case Btn::Btn_Produce: {
      BuildingHudProduce* produce = buildingHudProduce.Get();
      // Clicks while nothing can be collected yet are dropped without a message.
      if (!produce || produce->GetProduceState() != BuildingHudProduce::EProduceState::CanGain) return;
      if (produce->IsHarvestDependentOnWarehouse()) {
        // A harvest that goes to the warehouse is refused until that building has been created.
        // This is tested before the storage limit, so a player without a warehouse sees the
        // warehouse message.
        const Network::BuildingDataContainer* warehouse = Record(static_cast<int>(PellowBase::BuildingType::Warehouse));
        if (!warehouse || !warehouse->BuildingCreated) {
          UIToastMessage::Show(Localization::GetLocalString("SystemInfo/Not_BuildingWarehous"));
          return;
        }
      }
      if (produce->IsProduceGainMax()) {
        UIToastMessage::Show(Localization::GetLocalString("Ranch/StorageMaxCollectImpossibleAlert"));
        return;
      }
      if (produce->IsAdProduce()) {
        // Both choices in the window end in the same harvest call, differing only in the ad flag.
        // The hud and the window are held by separate references, since either may be gone when
        // the choice is made. If SetData reports failure, the window is closed and no request is
        // sent.
        if (auto* manager = Drovane::UIManager::TryInstance())
          manager->Show<UIAdProduce>([self, id](UIAdProduce* window) {
            Engine::Ref<UIAdProduce> w(window);
            auto harvest = [self, w](bool ad) {
              if (BuildingHud* me = self.Get()) me->_produceNet(ad);
              if (UIAdProduce* open = w.Get()) open->Close();
            };
            if (!window->SetData(
                    id, [harvest] { harvest(true); }, [harvest] { harvest(false); }))
              window->Close();
          });
        return;
      }
      _produceNet(false);
      return;
    }
    case Btn::Btn_Dispatch:
      OpenLocked<BuildingStationUI>(BuildingStationUI::InputLockKey, {});
      _HideHudUI();
      return;
    case Btn::Btn_LevelUp: {
      const Network::BuildingDataContainer* record = Record(id);
      // The record is tested at the click itself, since it may have changed after the button was
      // shown.
      if (!record || !record->CanLevelUp()) {
        UIMessageBox::ShowOK(Localization::GetLocalString("Ranch/UI_BuildingLevelUpUI_001"));
        return;
      }
      _HideHudUI();
      // The hud is fetched when the window is ready, so the window receives null if the hud has
      // gone in the meantime.
      if (auto* manager = Drovane::UIManager::TryInstance())
        manager->Show<BuildingLevelUpUI>([self, id](BuildingLevelUpUI* window) { window->SetData(id, self.Get()); });
      return;
    }
    case Btn::Btn_TimeReduce:
      _OpenTimeReduce();
      return;
    // These three values only log an error and leave the hud as it is.
    case Btn::Btn_AssignCharacter:
    case Btn::Btn_AssignMount:
    case Btn::Btn_AssignAll:
      Engine::Log::Error("건물에 캐릭터 배치하는 기능 없어짐.");
      return;
    case Btn::Btn_Deposit:
    case Btn::Btn_Withdraw:
      OpenLocked<BuildingBankUI>(BuildingBankUI::OnOpenInputLockKey, {});
      _HideHudUI();
      return;
    case Btn::Btn_Information: {
      // The window shows the records as the server has them now.
      auto open = [id] {
        OpenLocked<BuildingInfoUI>(Drovane::Utils::AutoKeyGen(),
                                   [id](BuildingInfoUI* window) { window->InitData(id); });
      };
      _HideHudUI();
      if (id == static_cast<int>(PellowBase::BuildingType::Warehouse)) {
        Network::GameSession* session = Session();
        // Without a session the window opens at once on the records already held.
        if (!session) return open();
        session->SendPacketAutoLockT<CG::GCBuildingWarehouseInfoAnsPacket>(
            std::make_unique<CG::CGBuildingWarehouseInfoReqPacket>(), CGPacketId::GC_BuildingWarehouseInfoAnsPacketId,
            std::function<void(CG::GCBuildingWarehouseInfoAnsPacket&)>(
                [open](CG::GCBuildingWarehouseInfoAnsPacket&) { open(); }));
        return;
      }
      const Data::DataTable* tables = Data::DataTable::Instance();
      // The session is tested here because _SendProduceInfo returns without running its callback
      // when there is none, and the window would then never open. Buildings without a produce row
      // have nothing to ask for and open directly.
      if (!Session() || !tables || !tables->buildingProduceTable || !tables->buildingProduceTable->GetData(id))
        return open();
      _SendProduceInfo(open);
      return;
    }
    case Btn::Btn_Craft:
      OpenLocked<BuildingForgeUI>(BuildingForgeUI::InputLockKey,
                                  [id](BuildingForgeUI* window) { window->SetData(id); });
      _HideHudUI();
      return;
    case Btn::Btn_Roulette:
      _HideHudUI();
      OpenLocked<BuildingFountainUI>(BuildingFountainUI::InputLockKey,
                                     [id](BuildingFountainUI* window) { window->SetData(id); });
      return;
    case Btn::Btn_야바위:
      _HideHudUI();
      OpenLocked<BuildingPubUI>(BuildingPubUI::InputLockKey, [id](BuildingPubUI* window) { window->SetData(id); });
      return;
    case Btn::Btn_Tame:
      _HideHudUI();
      OpenLocked<BuildingGymUI>(BuildingGymUI::InputLockKey, [id](BuildingGymUI* window) {
        window->Init(id);
        window->OnUpdateUI();
        if (auto* dialogue = Dialogue::DialogueManager::TryInstance()) dialogue->Trigger("열림_훈련소_팝업");
      });
      return;
    case Btn::Btn_ShowHud: {
      // A second tap within the 0.1 second lock is swallowed, so a double tap cannot send a create
      // or complete request twice in that time.
      if (Drovane::UIInputLockManager::IsLock(_buildingTouchLock)) return;
      Drovane::UIInputLockManager::StartLock(_buildingTouchLock, 0.1f, false);
      Network::BuildingDataContainer* record = Record(id);
      if (!record) return;
      if (record->BuildingCreated) {
        // On a finished level-up the tap collects the result; the buttons do not open.
        if (record->GetBuildingLevelUpState() == LevelUp::CanFinishLevelUp) {
          _SendComplete();
        } else {
          // The layout is refreshed before the buttons animate in, so they appear in their current
          // state.
          UpdateHudUI();
          _ShowHudUI();
        }
        return;
      }
      // An uncreated building has no buttons to open: the tap either creates it or lists the
      // conditions still missing.
      DeselectObject();
      // Level 0 asks for the conditions of the creation itself. The returned owner has to stay
      // alive through the check, which uses the raw pointer.
      auto conditions = BuildingUIDefine::GetBuildingLevelUpConditions(id, 0);
      if (Lobby::VantrelUIConditionUtil::IsCompleteAll(conditions.get())) {
        _SendCreate();
      } else {
        OpenLocked<BuildingCreateConditionPopup>(Drovane::Utils::AutoKeyGen(),
                                                 [id](BuildingCreateConditionPopup* popup) { popup->SetData(id); });
      }
      return;
    }
    case Btn::Btn_HideHud:
      _HideHudUI();
      return;
  }
}

// Opens the window on the same span the progress bar shows. The item callback keeps only the
// building id, so a reduction can be sent even if the hud has gone by then, and it asks for the
// session again at that moment.
void BuildingHud::_OpenTimeReduce() {
  const int id = BuildingTableId();
  const std::string lock = Drovane::Utils::AutoKeyGen();
  auto [start, end] = _ProgressSpan();
  try {
    OpenLocked<TimeReduceUI>(lock, [start, end, id](TimeReduceUI* window) {
      window->SetData(start, end, [id](const Data::IItem& item) {
        if (Network::GameSession* session = Session())
          RanchRequests::ReqBuildingReduceEndTimeReqPacket(*session, id, item);
      });
    });
  } catch (const std::exception& e) {
    // An exception thrown while opening would skip the unlock calls in OpenLocked, so the lock is
    // released here before the error goes on to the caller.
    Drovane::UIInputLockManager::CancelLock(lock);
    Engine::Log::Errorf("ranch: the time reduction window failed: {}", e.what());
    throw;
  }
}

void BuildingHud::_SendCreate() {
  Network::GameSession* session = Session();
  if (!session) return;
  auto req = std::make_unique<CG::CGCreateBuildingReqPacket>();
  req->BuildingTableId = BuildingTableId();
  Engine::Ref<BuildingHud> self(this);
  session->SendPacketAutoLockT<CG::GCCreateBuildingAnsPacket>(
      std::move(req), CGPacketId::GC_CreateBuildingAnsPacketId,
      std::function<void(CG::GCCreateBuildingAnsPacket&)>([self](CG::GCCreateBuildingAnsPacket& ans) {
        // An answer without building data changes nothing, and no message is shown.
        if (!ans.BuildingData) return;
        const int id = ans.BuildingData->TableId;
        // The record is written before the hud refresh, since a layout reads BuildingCreated and
        // the level from it.
        if (Network::BuildingDataContainer* record = Record(id)) record->OverwriteServerData(*ans.BuildingData);
        if (BuildingManager* manager = BuildingManager::TryInstance()) {
          manager->CompleteBuildingLevel(id);
          manager->RefreshBuidingHud(0);
        }
        // The hud is looked up only now. The steps that need it are guarded one by one, while the
        // toast, the unlock check and the dialogue run without it; the toast then has an empty
        // name.
        BuildingHud* me = self.Get();
        if (me)
          if (BuildingHudLocked* locked = me->buildingHudLocked.Get())
            locked->PlayAnim(BuildingHudLocked::LockAnimState::Start);
        const Data::RanchBuildingTableData* row = me ? me->_Row() : nullptr;
        UIToastMessage::Show(Localization::GetLocalString("Ranch/BuildingCreateComplete", LocalizedName(row)));
        const Data::DataTable* tables = Data::DataTable::Instance();
        // For a building with a produce row, its production data is requested straight after
        // creation; that answer refreshes the hud once more.
        if (me && tables && tables->buildingProduceTable && tables->buildingProduceTable->GetData(id))
          me->_SendProduceInfo({});
        // Creating the town hall changes its level, so contents unlocked by that level are checked
        // again.
        if (id == static_cast<int>(PellowBase::BuildingType::TownHall))
          Lobby::ContentsUnlockManager::UpdateUnlockCondition(Data::UnlockConditionType::TownHallLv);
        if (auto* dialogue = Dialogue::DialogueManager::TryInstance()) dialogue->TriggerCreatedBuiliding(id);
        if (me) me->_SetUpTriggers();
      }));
}

void BuildingHud::_SendComplete() {
  Network::GameSession* session = Session();
  if (!session) return;
  auto req = std::make_unique<CG::CGBuildingCompleteReqPacket>();
  req->BuildingTableId = BuildingTableId();
  Engine::Ref<BuildingHud> self(this);
  session->SendPacketAutoLockT<CG::GCBuildingCompleteAnsPacket>(
      std::move(req), CGPacketId::GC_BuildingCompleteAnsPacketId,
      std::function<void(CG::GCBuildingCompleteAnsPacket&)>([self](CG::GCBuildingCompleteAnsPacket& ans) {
        const int id = ans.BuildingTableId;
        if (Network::BuildingDataContainer* record = Record(id)) {
          record->Level = ans.Level;
          record->LastUpdatedTime = ans.LastUpdatedTime;
          // The end is set to the completion time, so no time is left between LastUpdatedTime and
          // EndTime.
          record->EndTime = ans.LastUpdatedTime;
          record->OriginEndTime = ans.OriginEndTime;
        }
        // The alarm is updated even when the hud is gone; everything after the check below,
        // including the toast, sound and quest event, needs the hud.
        if (auto* mirror = Network::ServerDataContainer::TryInstance()) mirror->CheckBuildingLevelUpAlarm();
        BuildingHud* me = self.Get();
        if (!me) return;
        const std::string lock = Drovane::Utils::AutoKeyGen();
        Drovane::UIInputLockManager::StartLock(lock, -1.0f, false);
        // The exception is caught so that the unlock below is reached. The lock covers only the
        // start of CompleteLevel, because its task is not awaited.
        try {
          if (me->_uiHandler) me->_uiHandler->CompleteLevel(ans.Level).Forget();
        } catch (const std::exception& e) {
          Engine::Log::Errorf("ranch: completing building {} failed: {}", id, e.what());
        }
        Drovane::UIInputLockManager::CancelLock(lock);
        // Every part goes, the finish icon too: the idle layout that follows never hides it.
        me->HideHudUIWithoutAnimation();
        me->_HideAllUI();
        me->DeselectObject();
        // The refresh comes after the hiding, so a layout made by it is not wiped again.
        if (BuildingManager* manager = BuildingManager::TryInstance()) manager->RefreshBuidingHud(0);
        UIToastMessage::Show(Localization::GetLocalString("Ranch/BuildingLevelUpComplete", LocalizedName(me->_Row())));
        if (auto* dialogue = Dialogue::DialogueManager::TryInstance()) dialogue->TriggerLevelUpCompleteBuiliding(id);
        PlaySound(4201);
        if (auto* mirror = Network::ServerDataContainer::TryInstance()) mirror->CallQuestBuildingActionEvent();
      }));
}

// The callback runs only when the answer arrives; without a session it is never called, so a
// caller that depends on it must check first. The answer handler does not touch this hud and
// therefore keeps no reference to it.
void BuildingHud::_SendProduceInfo(std::function<void()> callback) {
  Network::GameSession* session = Session();
  if (!session) return;
  auto req = std::make_unique<CG::CGBuildingProduceInfoReqPacket>();
  req->BuildingTableId = BuildingTableId();
  session->SendPacketAutoLockT<CG::GCBuildingProduceInfoAnsPacket>(
      std::move(req), CGPacketId::GC_BuildingProduceInfoAnsPacketId,
      std::function<void(CG::GCBuildingProduceInfoAnsPacket&)>([callback](CG::GCBuildingProduceInfoAnsPacket& ans) {
        if (auto* mirror = Network::ServerDataContainer::TryInstance()) {
          mirror->OverwriteBuildingProduceDatas(&ans.datas);
          mirror->OverwriteBuildingProduceUnitDatas(&ans.UnitDatas);
        }
        // The answer may cover several buildings, and each one it lists is refreshed, not just the
        // one asked for.
        if (BuildingManager* manager = BuildingManager::TryInstance())
          for (const auto& d : ans.datas) manager->RefreshBuidingHud(d.TableId);
        // It runs last, so a window opened from it reads the data just stored.
        if (callback) callback();
      }));
}

void BuildingHud::_produceNet(bool showAd) {
  // The lock lasts from sending to the answer or the error, so repeated clicks cannot send a
  // second harvest meanwhile. The session is checked before locking; otherwise a failed start
  // would leave the lock on.
  if (Drovane::UIInputLockManager::IsLock(_produceGainLockKey)) return;
  Network::GameSession* session = Session();
  if (!session) return;
  Drovane::UIInputLockManager::StartLock(_produceGainLockKey, -1.0f, true);
  auto req = std::make_unique<CG::CGBuildingProduceGainReqPacket>();
  req->BuildingTableId = BuildingTableId();
  req->IsAd = showAd;
  Engine::Ref<BuildingHud> self(this);
  // The key is copied because the handlers must release the lock even when the hud no longer
  // exists. This request manages its own lock, so both the answer and the error handler have to
  // cancel it.
  const std::string lock = _produceGainLockKey;
  session->SendPacket<CG::GCBuildingProduceGainAnsPacket>(
      std::move(req), CGPacketId::GC_BuildingProduceGainAnsPacketId,
      std::function<void(CG::GCBuildingProduceGainAnsPacket&)>([self, lock](CG::GCBuildingProduceGainAnsPacket& ans) {
        Drovane::UIInputLockManager::CancelLock(lock);
        BuildingHud* me = self.Get();
        if (me)
          if (BuildingHudProduce* produce = me->buildingHudProduce.Get()) produce->PlayGain();
        if (auto* mirror = Network::ServerDataContainer::TryInstance()) mirror->OverwriteBuildingProduceData(ans);
        if (BuildingManager* manager = BuildingManager::TryInstance()) manager->RefreshBuidingHud(ans.BuildingTableId);
        // The refresh above may have removed the hud, so the earlier pointer is not used again. An
        // answer without an item ends here, with no spray and no amount.
        me = self.Get();
        if (!me || !ans.ItemInfo) return;
        if (AttractEffect* effect = me->attractEffect.Get()) {
          // InitItem has to come first, because Emit takes the particle count from the stored
          // item. With 1.0 that is 15 particles, or 1 for a mount baby.
          effect->InitItem(ans.ItemInfo->ItemTableId);
          effect->Emit(1.0f);
        }
        me->_ShowIndicator(ans.ItemInfo->ItemAmount);
      }),
      [lock](PellowBase::ContentsErrorCode) { Drovane::UIInputLockManager::CancelLock(lock); });
}

void BuildingHud::_ShowIndicator(int64_t amount) {
  // The text is stored before the template is checked, so the console line reports the amount even
  // when nothing can be drawn.
  _lastIndicator = "+" + std::to_string(amount);
  ProduceAmountIndicator* indicator = produceAmountIndicator.Get();
  if (!indicator) return;
  ProduceAmountIndicator* shown = ProduceAmountIndicator::Spawn(indicator, transform());
  if (shown) shown->Show(static_cast<int32_t>(amount));
}

// Only builds with VANTREL_DEV_TOOLS show anything; elsewhere the call does nothing, and the cast
// avoids an unused parameter warning.
void BuildingHud::ShowTestAmountIndicator(int amount) {
#ifdef VANTREL_DEV_TOOLS
  _ShowIndicator(amount);
#else
  (void)amount;
#endif
}

// Applies the start of a level-up. _ProgressSpan counts from LastUpdatedTime, so that is set to
// the current time along with both ends from the answer. The level is not changed here:
// UpgradeLevel receives the level the record already has.
void BuildingHud::AnsPacket_LevelUpProgress(const CG::GCLevelUpBuildingAnsPacket& packet) {
  if (Network::BuildingDataContainer* record = Record(BuildingTableId())) {
    record->LastUpdatedTime = GameTime::UtcNow();
    record->EndTime = packet.EndTime;
    record->OriginEndTime = packet.OriginEndTime;
  }
  // The old parts are cleared first, so the layout that follows starts with neither the finish
  // button nor an earlier bar.
  _HideAllUI();
  UpdateHudUI();
  if (Network::BuildingDataContainer* record = Record(BuildingTableId()); record && _uiHandler)
    _uiHandler->UpgradeLevel(record->Level).Forget();
}

// Closes the buttons at once and drops the selection on the touch area; the name label is left as
// it is.
void BuildingHud::DeselectObject() {
  HideHudUIWithoutAnimation();
  if (Engine::TouchSelectable* target = selectableTarget.Get()) target->Deselect();
}

void BuildingHud::ShowHudUIWithoutAnimation() {
  if (BuildingHudAni* ani = buildingHudAni.Get()) ani->ShowHudUIButtons(true);
}

void BuildingHud::HideHudUIWithoutAnimation() {
  if (_ShowingHud.Get() == this) _ShowingHud = nullptr;
  if (BuildingHudAni* ani = buildingHudAni.Get()) ani->HideHudUIButtons(true);
}

void BuildingHud::_ShowHudUI() {
  // The other hud is closed through its own click handler, which animates it out and clears
  // _ShowingHud. The comparison with this keeps a hud that is already open from closing itself.
  if (BuildingHud* other = _ShowingHud.Get(); other && other != this) other->OnClickButtonWithType(Btn::Btn_HideHud);
  _ShowingHud = nullptr;
  if (BuildingHudName* name = buildingHudName.Get()) name->gameObject()->SetActive(true);
  if (BuildingHudAni* ani = buildingHudAni.Get()) ani->ShowHudUIButtons(false);
  _PlayShowSound();
  // Set last, after any other hud has been closed and cleared the shared reference.
  _ShowingHud = this;
}

// The animated way to close, which also hides the name label.
void BuildingHud::_HideHudUI() {
  if (_ShowingHud.Get() == this) _ShowingHud = nullptr;
  if (BuildingHudName* name = buildingHudName.Get()) name->gameObject()->SetActive(false);
  if (BuildingHudAni* ani = buildingHudAni.Get()) ani->HideHudUIButtons(false);
}

// Besides the buttons and the name, this hides the progress bar and the finish button, which the
// other hide methods leave alone. It does not change _ShowingHud.
void BuildingHud::_HideAllUI() {
  if (BuildingHudName* name = buildingHudName.Get()) name->gameObject()->SetActive(false);
  if (BuildingHudAni* ani = buildingHudAni.Get()) ani->HideHudUIButtons(true);
  if (BuildingHudLevelUp* bar = buildingHudLevelUp.Get()) {
    bar->HideCompleteButton();
    bar->HideProgressUI();
  }
}

void BuildingHud::_PlayShowSound() {
  Trigger::TriggerBinder* binder = triggerBuildingBinder.Get();
  // A binder without an assigned trigger object has no event to choose a sound by, so the hud
  // opens silently.
  if (!binder || !binder->triggerObject.IsAssigned()) return;
  if (const int sound = ShowSoundFor(static_cast<int>(binder->triggerObject->triggerEventId))) PlaySound(sound);
}

std::string BuildingHud::DescribeForConsole() const {
  const int id = BuildingTableId();
  const Network::BuildingDataContainer* record = Record(id);
  std::string badge = "-";
  if (Engine::Text* text = buildingHudLevelText.Get(); text && record && record->BuildingCreated) {
    // The level is taken from the text on display, not from the record, so the line reports what
    // the player sees. The line break in a "Max" badge becomes a space to keep the output on one
    // line: "Max 10".
    badge = text->text();
    for (char& c : badge)
      if (c == '\n') c = ' ';
  }
  std::string state = "Locked";
  if (record && record->BuildingCreated) {
    switch (record->GetBuildingLevelUpState()) {
      case LevelUp::None:
        state = "None";
        break;
      case LevelUp::Idle:
        state = "Idle";
        break;
      case LevelUp::LevelUpProgress:
        state = "LevelUpProgress";
        break;
      case LevelUp::CanFinishLevelUp:
        state = "CanFinishLevelUp";
        break;
    }
  }
  std::string produce = "None";
  // The produce state is read only once the widget has been given its building; until then it
  // reports "None".
  if (BuildingHudProduce* p = buildingHudProduce.Get(); p && p->IsInit())
    produce = BuildingHudProduce::StateName(p->GetProduceState());
  std::string buttons;
  for (int i = 0; i < BuildingUIDefine::HudButtonCount; ++i)
    if (IsButtonShown(static_cast<Btn>(i)))
      buttons += (buttons.empty() ? "" : " ") + std::string(BuildingUIDefine::HudButtonName(static_cast<Btn>(i)));
  return "hud: " + std::to_string(id) + " level " + badge + " state " + state + " produce " + produce + " buttons " +
         (buttons.empty() ? "-" : buttons) + " indicator " + (_lastIndicator.empty() ? "-" : _lastIndicator);
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
