/*
 * Builds and runs two windows: the gym, where baby mounts are trained until tamed, and a timed
 * celebration window. The gym window hands out recycled grid rows, and each row holds a pointer
 * into the list that TrainingDatas returns, so a change to that list has to be followed by a
 * rebind through SetData. A click travels from a row's button to a taming packet; the answer is
 * written back to the mirrored baby and then either animates the gauge or opens the mount pop-up.
 * Expired babies leave by two routes: a sweep on each refresh, and the row's own countdown, which
 * slides the row away first. Button states are settled by a coroutine one frame after the request,
 * and callbacks hold weak references because rows and windows can be gone by the time they run.
 */
#include "ranch/building/ui/BuildingGymUI.h"

#include <algorithm>
#include <cstdlib>

#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "data/BuildingTables.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/ItemTable.h"
#include "data/MountTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Wait.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/Utils.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/ComplexItemComponent.h"
#include "gameui/item/ItemCountEnoughCost.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "hero/HeroItemPops.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "network/state/DotAlarmController.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/AttractEffect.h"
#include "ranch/world/BuildingManager.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace CG = PellowShare::Packet::CGPacket;
using PellowShare::Packet::CGPacketId;

namespace {

// Passing false to SetParent keeps the new object's local placement instead of preserving its
// world position, so children line up with their parent.
Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

Drovane::DisableStateButton* StateButton(Engine::GameObject* parent, const std::string& name) {
  return Child(parent, name)->AddComponent<Drovane::DisableStateButton>();
}

// Makes a price widget whose number sits in a child called itemCount. The amount itself is set
// later, in _UpdateUI for tickets and in UpdateFreeCount for diamonds.
GameItem::ItemCountEnoughCost* Cost(Engine::GameObject* parent, const std::string& name, PellowBase::ItemType type) {
  Engine::GameObject* go = Child(parent, name);
  auto* cost = go->AddComponent<GameItem::ItemCountEnoughCost>();
  cost->itemType = type;
  cost->itemCount = Child(go, "itemCount")->AddComponent<Engine::Text>();
  return cost;
}

// Strict: a baby whose id names no row raises the table's not-found error.
const Data::MountBabyTableData* BabyRow(int32_t tableId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  // Null means the table is not loaded, which _UpdateUI treats like an empty slot. An unknown id
  // in a loaded table fails inside the lookup instead of returning null.
  return tables && tables->mountBabyTable ? &tables->mountBabyTable->GetMountBabyData(tableId) : nullptr;
}

// Called after the training list has changed, so that open windows stop showing rows bound to the
// old contents. Without a building manager it does nothing.
void RefreshOpenUIs() {
  if (BuildingManager* manager = BuildingManager::TryInstance()) manager->RefreshOpenUIs();
}

int64_t TicketCount() {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  // With no mirror the count is 0, which leaves the ticket button disabled.
  return mirror ? mirror->GetItemCount(PellowBase::ItemType::MountBabyTicket) : 0;
}

// Both diamond kinds count as one purse.
int64_t CostOwned(int32_t itemId) {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  if (!mirror) return 0;
  const Data::DataTable* tables = Data::DataTable::Instance();
  // If the item table is missing the type falls back to None, and the amount is then read by plain
  // item id.
  const PellowBase::ItemType type =
      tables && tables->itemTable ? tables->itemTable->GetItemType(itemId) : PellowBase::ItemType::None;
  if (type == PellowBase::ItemType::CashDiamond || type == PellowBase::ItemType::FreeDiamond)
    return mirror->GetItemCountForDiamond(type);
  return mirror->GetItemCount(itemId);
}

// The number before the first "/" of a gauge text; 0 when there is none.
int32_t GaugeTextStart(const Engine::Text* text) {
  if (!text) return 0;
  const std::string& s = text->text();
  // "120/800" is cut at index 3 and gives 120. Without a slash, find returns npos, so the whole
  // string is parsed; empty or non-numeric text gives 0.
  return static_cast<int32_t>(std::strtol(s.substr(0, s.find('/')).c_str(), nullptr, 10));
}

}  // namespace

// ---- training row ----

BuildingGymTrainingSlotListItem* BuildingGymTrainingSlotListItem::Build(Engine::GameObject* go) {
  // Creates the widget tree of one row and stores a reference to each part. The result serves as
  // the template that the grid copies, so a reference added here must also be added to
  // RemapReferences.
  auto* row = go->AddComponent<BuildingGymTrainingSlotListItem>();
  row->panelSlotEmpty = Child(go, "panelSlotEmpty");
  row->slotSelectOutline = Child(go, "slotSelectOutline");
  Engine::GameObject* running = Child(go, "panelSlotRunning");
  row->panelSlotRunning = running;
  Engine::GameObject* icon = Child(running, "mountBabyComponent");
  row->mountBabyComponent = icon->AddComponent<GameItem::ComplexItemComponent>();
  icon->AddComponent<Engine::Button>();
  Engine::GameObject* slider = Child(running, "successProbabilitySlider");
  row->successProbabilitySlider = slider->AddComponent<Engine::Slider>();
  row->successProbabilitySliderText = Child(slider, "text")->AddComponent<Engine::Text>();
  row->textFreeCount = Child(running, "textFreeCount")->AddComponent<Engine::Text>();
  Engine::GameObject* counter = Child(running, "timeAutoFill");
  auto* time = counter->AddComponent<UITimeCounterAutoFillComponent>();
  time->timeText = Child(counter, "timeText")->AddComponent<Engine::Text>();
  time->imageAutoFillAmount = Child(counter, "fill")->AddComponent<Engine::Image>();
  row->timeAutoFill = time;
  row->freeButton = StateButton(running, "freeButton");
  row->diaButton = StateButton(running, "diaButton");
  row->textDiamondCount = Cost(row->diaButton->gameObject(), "textDiamondCount", PellowBase::ItemType::CashDiamond);
  row->ticketButton = StateButton(running, "ticketButton");
  row->textTicketCount =
      Cost(row->ticketButton->gameObject(), "textTicketCount", PellowBase::ItemType::MountBabyTicket);
  row->confirmTameBtnObj = Child(running, "confirmTameBtnObj");
  row->confirmTameBtnObj->AddComponent<Engine::Button>();
  Engine::GameObject* indicator = Child(slider, "gaugeAmountIndicator");
  auto* amount = indicator->AddComponent<ProduceAmountIndicator>();
  amount->amount = Child(indicator, "amount")->AddComponent<Engine::Text>();
  // The indicator and the failure effect stay inactive because they are only patterns:
  // _ShowAddAmount copies them for each failed try.
  indicator->SetActive(false);
  row->gaugeAmountIndicator = amount;
  row->failEfect = Child(slider, "failEfect");
  row->failEfect->SetActive(false);
  return row;
}

void BuildingGymTrainingSlotListItem::Awake() {
  // Rows are copies of one template: each binds its own buttons.
  BindButtons();
}

// Hooks the row's controls to its click methods. Every listener goes through a weak reference and
// does nothing once the row has been destroyed.
void BuildingGymTrainingSlotListItem::BindButtons() {
  Engine::Ref<BuildingGymTrainingSlotListItem> self(this);
  // Turns a member function pointer into a listener that looks the row up again at click time, so
  // one wrapper serves all the handlers.
  auto call = [self](void (BuildingGymTrainingSlotListItem::*fn)()) {
    return [self, fn] {
      if (BuildingGymTrainingSlotListItem* me = self.Get()) (me->*fn)();
    };
  };
  // The free and diamond tries and the tame-now control send the same try.
  for (Drovane::DisableStateButton* button : {freeButton.Get(), diaButton.Get()}) {
    if (!button) continue;
    // The bound action is deliberately empty; the work is attached to OnClickNoraml on the next
    // line. Putting the handler in both places could send two tries for one click.
    Drovane::ButtonBinding::Bind(button, "OnClickTameButton", [] {});
    button->OnClickNoraml().AddPersistentListener(call(&BuildingGymTrainingSlotListItem::OnClickTameButton));
  }
  if (Drovane::DisableStateButton* button = ticketButton.Get()) {
    Drovane::ButtonBinding::Bind(button, "OnClickTicketButton", [] {});
    button->OnClickNoraml().AddPersistentListener(call(&BuildingGymTrainingSlotListItem::OnClickTicketButton));
  }
  if (Engine::GameObject* go = confirmTameBtnObj.Get())
    Drovane::ButtonBinding::Bind(go->GetComponent<Engine::Button>(), "OnClickTameButton",
                                 call(&BuildingGymTrainingSlotListItem::OnClickTameButton));
  if (GameItem::ComplexItemComponent* icon = mountBabyComponent.Get())
    Drovane::ButtonBinding::Bind(icon->gameObject()->GetComponent<Engine::Button>(), "OnClickMountBabyIcon",
                                 call(&BuildingGymTrainingSlotListItem::OnClickMountBabyIcon));
}

void BuildingGymTrainingSlotListItem::_KillDisappear() {
  // Without completing: a rebound row must not report its old baby as gone.
  if (_disapearAni.IsActive()) _disapearAni.Kill(false);
  _disapearAni = {};
}

// Binds a recycled row to a slot. The baby pointer is kept rather than copied, and it aims into a
// vector, so it holds only until that vector erases or grows; rebind the row after such a change.
void BuildingGymTrainingSlotListItem::SetData(BuildingGymUI* owenerUI, int32_t slotIndex,
                                              PellowBase::MountBabyData* data, bool isSelect) {
  // Must come first: a slide-out still running for the previous baby would otherwise finish on the
  // row's new content and tell the owner that the baby had fled.
  _KillDisappear();
  _ownerUI = owenerUI;
  SlotIndex = slotIndex;
  mountBabyData = data;
  IsSelectSlot = isSelect;
  Engine::Ref<BuildingGymTrainingSlotListItem> self(this);
  // Handed to both price widgets so that they can have the buttons re-evaluated when their amounts
  // update. The row reference is weak because the widget keeps the callback.
  auto pass = [self] {
    if (BuildingGymTrainingSlotListItem* me = self.Get()) me->_UpdateButtonsState();
  };
  if (GameItem::ItemCountEnoughCost* cost = textDiamondCount.Get()) cost->updateCallback = pass;
  if (GameItem::ItemCountEnoughCost* cost = textTicketCount.Get()) cost->updateCallback = pass;
  _UpdateUI(false);
}

// Redraws the whole row from mountBabyData. SetData passes false so that a rebound row shows its
// values at once; a failed try passes true so that the gauge is seen growing from its old value.
void BuildingGymTrainingSlotListItem::_UpdateUI(bool animate) {
  UITimeCounterAutoFillComponent* counter = timeAutoFill.Get();
  const Data::MountBabyTableData* row = mountBabyData ? BabyRow(mountBabyData->MountBabyTableId) : nullptr;
  if (!row) {
    if (Engine::GameObject* go = panelSlotEmpty.Get()) go->SetActive(true);
    if (Engine::GameObject* go = panelSlotRunning.Get()) go->SetActive(false);
    if (counter) {
      // Rows move between babies and empty slots, so the countdown of the former baby is cleared
      // before the counter is hidden.
      counter->ClearData();
      counter->gameObject()->SetActive(false);
    }
    if (Engine::GameObject* go = slotSelectOutline.Get()) go->SetActive(IsSelectSlot);
    return;
  }
  if (Engine::GameObject* go = panelSlotEmpty.Get()) go->SetActive(false);
  if (Engine::GameObject* go = panelSlotRunning.Get()) go->SetActive(true);
  if (Engine::GameObject* go = slotSelectOutline.Get()) go->SetActive(false);
  if (GameItem::ComplexItemComponent* icon = mountBabyComponent.Get()) icon->SetItem(row->ItemID(), 0);
  if (counter) {
    counter->gameObject()->SetActive(true);
    Engine::Ref<BuildingGymTrainingSlotListItem> self(this);
    // The row is reached through a weak reference because the deadline may pass long after this
    // binding.
    counter->SetData(mountBabyData->EndTime, {}, [self](bool instant) {
      if (BuildingGymTrainingSlotListItem* me = self.Get()) me->_TimerEndCallBack(instant);
    });
  }
  // The bar is full at 1000, whatever the row requires.
  const int32_t gauge = mountBabyData->CurrentGauge;
  const int32_t required = row->TameRequireGauge;
  // A gauge of 250 fills a quarter of the bar, while the text beside it reads 250 over the table's
  // requirement. Bar and text therefore use different scales.
  const float v = static_cast<float>(gauge) / 1000.0f;
  Engine::Slider* slider = successProbabilitySlider.Get();
  Engine::Text* text = successProbabilitySliderText.Get();
  // Both gauge tweens are stopped where they stand before new values are written. A tween left
  // running would keep overwriting the bar or the text with the earlier target.
  if (_gaugeValueTween.IsActive()) _gaugeValueTween.Kill(false);
  if (_gaugeTextTween.IsActive()) _gaugeTextTween.Kill(false);
  if (animate) {
    Engine::Ref<Engine::Slider> s(slider);
    Engine::Ref<Engine::Text> t(text);
    if (slider)
      _gaugeValueTween = Engine::Tweens::To([s] { return s.IsAssigned() ? s->value() : 0.0f; },
                                            [s](float x) {
                                              if (s.IsAssigned()) s->SetValue(x);
                                            },
                                            v, GaugeSeconds)
                             .SetTarget(slider);
    if (text)
      _gaugeTextTween = Engine::Tweens::FromTo(
                            [t, required](float x) {
                              if (t.IsAssigned())
                                t->SetText(std::to_string(static_cast<int32_t>(x)) + "/" + std::to_string(required));
                            },
                            static_cast<float>(GaugeTextStart(text)), static_cast<float>(gauge), GaugeSeconds)
                            .SetTarget(text);
  } else {
    if (slider) slider->SetValue(v);
    if (text) text->SetText(std::to_string(gauge) + "/" + std::to_string(required));
  }
  UpdateFreeCount();
  const int64_t tickets = TicketCount();
  if (GameItem::ItemCountEnoughCost* cost = textTicketCount.Get()) cost->SetCost(1);
  if (Drovane::DisableStateButton* button = ticketButton.Get()) button->SetDisableState(tickets < 1);
  // The tame-now control needs the full 1000: a gauge of 999 gives 0.999 and leaves it hidden.
  if (Engine::GameObject* go = confirmTameBtnObj.Get()) go->SetActive(v >= 1.0f);
  if (Drovane::DisableStateButton* button = freeButton.Get()) button->gameObject()->SetActive(v < 1.0f);
  if (Drovane::DisableStateButton* button = diaButton.Get()) button->gameObject()->SetActive(v < 1.0f);
}

// Fills in the cost side of a try. With free tries left it writes remaining over maximum; with
// none left it sets the diamond price from the baby's table row and leaves the free text alone.
void BuildingGymTrainingSlotListItem::UpdateFreeCount() {
  if (!mountBabyData) return;
  if (mountBabyData->RemainFreeCount < 1) {
    const Data::MountBabyTableData* row = BabyRow(mountBabyData->MountBabyTableId);
    if (GameItem::ItemCountEnoughCost* cost = textDiamondCount.Get(); cost && row) cost->SetCost(row->TameTryCostValue);
    return;
  }
  // Without an owner window the row falls back to the standard gym id, so the maximum can still be
  // looked up.
  const int32_t gymId = _ownerUI.IsAssigned() ? _ownerUI->buildingTableId : BuildingGymUI::GymBuildingId;
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const Network::BuildingDataContainer* gym = mirror ? mirror->FindBuilding(gymId) : nullptr;
  const Data::DataTable* tables = Data::DataTable::Instance();
  int32_t maximum = 0;
  if (tables && tables->buildingLevelEffectTable) {
    // The maximum comes from the gym's level effects, using level 0 when the mirror does not hold
    // the building. With two tries left and an effect sum of 5 the text reads "2/5"; with no
    // effect rows the maximum shown is 0.
    auto effects = tables->buildingLevelEffectTable->GetEffectValueAll(gymId, gym ? gym->Level : 0);
    if (!effects.empty() && effects.front()) maximum = effects.front()->EffectValueSum;
  }
  if (Engine::Text* t = textFreeCount.Get())
    t->SetText(std::to_string(mountBabyData->RemainFreeCount) + "/" + std::to_string(maximum));
  _StartButtonsState(0, false);
}

void BuildingGymTrainingSlotListItem::_StartButtonsState(int32_t millisecond, bool forceDisable) {
  StartCoroutine(_UpdateButtonsState(millisecond, forceDisable));
}

// Decides which try buttons are visible and enabled. It reads the data after its waits, not when
// it was started, so it reflects whatever the row holds by then.
Engine::Routine BuildingGymTrainingSlotListItem::_UpdateButtonsState(int32_t millisecond, bool forceDisable) {
  co_await Engine::NextFrame{};
  if (millisecond > 0) co_await Engine::WaitForSeconds(static_cast<float>(millisecond) / 1000.0f);
  // Checked after the waits because the row may have been bound to an empty slot in the meantime.
  if (!mountBabyData) co_return;
  Drovane::DisableStateButton* ticket = ticketButton.Get();
  Drovane::DisableStateButton* free = freeButton.Get();
  Drovane::DisableStateButton* dia = diaButton.Get();
  if (forceDisable) {
    // Only greys the buttons and keeps their visibility, so the row does not change its layout
    // while a try is under way.
    for (Drovane::DisableStateButton* b : {ticket, free, dia})
      if (b) b->SetDisableState(true);
    co_return;
  }
  if (ticket) ticket->SetDisableState(TicketCount() < 1);
  // Free and diamond tries exclude each other: the diamond button appears only once the free tries
  // are used up.
  if (mountBabyData->RemainFreeCount < 1) {
    const Data::MountBabyTableData* row = BabyRow(mountBabyData->MountBabyTableId);
    if (dia) {
      dia->gameObject()->SetActive(true);
      // The price itself is enough: at a cost of 50, owning 49 disables the button and owning 50
      // enables it. A missing table row also disables it, since no price is known.
      dia->SetDisableState(!row || CostOwned(row->TameTryCostItemId) < row->TameTryCostValue);
    }
    if (free) free->gameObject()->SetActive(false);
  } else {
    if (dia) dia->gameObject()->SetActive(false);
    if (free) {
      free->gameObject()->SetActive(true);
      free->SetDisableState(false);
    }
  }
}

void BuildingGymTrainingSlotListItem::OnClickTameButton() { _SendTryTamePacket(false); }

// A ticket is spent only after a confirmation; answering no sends nothing.
void BuildingGymTrainingSlotListItem::OnClickTicketButton() {
  Engine::Ref<BuildingGymTrainingSlotListItem> self(this);
  UIMessageBox::ShowYesNo(
      Localization::GetLocalString("Ranch/Use_MountBabyTicket_Confirm"),
      [self] {
        if (BuildingGymTrainingSlotListItem* me = self.Get()) me->_SendTryTamePacket(true);
      },
      [] {}, Localization::GetLocalString("Design/MountBabyTicket"));
}

void BuildingGymTrainingSlotListItem::OnClickMountBabyIcon() {
  if (BuildingGymUI* owner = _ownerUI.Get()) owner->OnClickMountBabyIcon(mountBabyData);
}

// Sends one try for the bound baby. The request carries just the baby's id and the ticket flag, so
// it does not say whether the player pressed the free, diamond or tame-now control.
void BuildingGymTrainingSlotListItem::_SendTryTamePacket(bool useTicket) {
  if (!mountBabyData) return;
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Error("ranch: no game session; the taming try is not sent");
    return;
  }
  // Greys the three try buttons while the request is out. The early returns stand above this line
  // because a row that sends nothing gets no answer to enable them again.
  _StartButtonsState(0, true);
  auto req = std::make_unique<CG::CGTryTameMountBabyReqPacket>();
  req->MountBabyId = mountBabyData->MountBabyId;
  req->UseTicket = useTicket;
  Engine::Ref<BuildingGymTrainingSlotListItem> self(this);
  session->SendPacketAutoLockT<CG::GCTryTameMountBabyAnsPacket>(
      std::move(req), CGPacketId::GC_TryTameMountBabyAnsPacketId,
      std::function<void(CG::GCTryTameMountBabyAnsPacket&)>([self](CG::GCTryTameMountBabyAnsPacket& ans) {
        if (BuildingGymTrainingSlotListItem* me = self.Get()) me->AnsTryTame(ans);
      }),
      Network::PacketErrorHandler([self](PellowBase::ContentsErrorCode) {
        // The common handling has shown the refusal; the gauge stays.
        if (BuildingGymTrainingSlotListItem* me = self.Get()) me->_UpdateButtonsState();
      }));
}

// Applies the answer to the mirror's record and then to the row. Failure grows the gauge and
// animates it; success shows the mount before the baby is retired from training.
void BuildingGymTrainingSlotListItem::AnsTryTame(const CG::GCTryTameMountBabyAnsPacket& ans) {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  PellowBase::MountBabyData* baby = nullptr;
  if (mirror)
    for (PellowBase::MountBabyData& b : mirror->MountBabyTrainingDatas)
      if (b.MountBabyId == ans.MountBabyId) baby = &b;
  if (!baby) {
    // Dropped meanwhile (its time ran out): nothing to grow, but a tamed mount still shows.
    Engine::Log::Warningf("ranch: the taming answer names baby {}, which is not in training", ans.MountBabyId);
    if (ans.Success) {
      // The pop-up needs the baby's table id, so it is shown only if this row still holds the baby
      // named in the answer. The mirror is told of the success either way.
      if (mountBabyData && mountBabyData->MountBabyId == ans.MountBabyId) _OnCompleteTame();
      if (mirror) mirror->OnCompleteMountBabyTame(ans.MountBabyId);
    }
    RefreshOpenUIs();
    return;
  }
  // Kept before the overwrite because the failure text shows the difference: from 50 to 110 it
  // reads "fail +60".
  const int32_t oldGauge = baby->CurrentGauge;
  baby->CurrentGauge = ans.UpdatedGauge;
  baby->RemainFreeCount = ans.RemainFreeCount;
  if (ans.Success) {
    // Points the row at the record just found, because _OnCompleteTame reads the mount from
    // mountBabyData. The pop-up comes before the mirror is told, while that record is still in
    // place. The mirror cannot be null here, as the baby was found in it.
    mountBabyData = baby;
    _OnCompleteTame();
    mirror->OnCompleteMountBabyTame(ans.MountBabyId);
    RefreshOpenUIs();
    return;
  }
  _ShowAddAmount(ans.UpdatedGauge - oldGauge);
  _UpdateUI(true);
}

// Follows the baby's table row to the mount it turns into and opens that mount's info pop-up. If
// either row is missing it logs a warning and shows nothing, and the caller carries on with the
// rest of the success handling.
void BuildingGymTrainingSlotListItem::_OnCompleteTame() {
  const Data::MountBabyTableData* row = mountBabyData ? BabyRow(mountBabyData->MountBabyTableId) : nullptr;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::MountTableData* mount =
      row && tables && tables->mountTable ? tables->mountTable->FindMountData(row->SuccessMountId) : nullptr;
  if (!mount) {
    Engine::Log::Warningf("ranch: the tamed mount {} has no row; no pop-up", row ? row->SuccessMountId : 0);
    return;
  }
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const auto* slot = mirror ? mirror->GetMountSlotData(mount->ElementType) : nullptr;
  // The level shown belongs to the slot of the mount's element, not to the new mount; without slot
  // data it is 1.
  const int32_t level = slot ? slot->Level : 1;
  if (Drovane::UIManager* manager = Drovane::UIManager::TryInstance())
    manager->Show<Hero::MountInfoPop>(
        [mount, level](Hero::MountInfoPop* pop) {
          pop->Init(*mount, PellowBase::MountSlotType::None, level, false);
          pop->Enable폭죽이펙트(true);
        },
        [](Drovane::BaseUI* closed) {
          // Turns off on closing what the opening callback turned on. The cast is needed because
          // the close callback receives the base window type.
          if (auto* pop = dynamic_cast<Hero::MountInfoPop*>(closed)) pop->Enable폭죽이펙트(false);
        });
}

// Floats the gained amount and a failure effect over the gauge, using copies so that quick
// repeated tries can overlap. The text is also remembered for LastIndicatorText.
void BuildingGymTrainingSlotListItem::_ShowAddAmount(int32_t addAmount) {
  Engine::Slider* slider = successProbabilitySlider.Get();
  if (!slider) return;
  _lastIndicator = "fail +" + std::to_string(addAmount);
  if (ProduceAmountIndicator* original = gaugeAmountIndicator.Get()) {
    // The copy goes back to its pool after its longest tween.
    if (ProduceAmountIndicator* copy = ProduceAmountIndicator::Spawn(original, slider->transform())) {
      Drovane::Utils::AttachTransform(copy->transform(), slider->transform());
      copy->Show(_lastIndicator);
    }
  }
  if (Engine::GameObject* effect = failEfect.Get()) {
    Engine::GameObject* copy = Engine::GameObject::Instantiate(effect, slider->transform());
    Drovane::Utils::AttachTransform(copy->transform(), slider->transform());
    copy->SetActive(true);
    // The effect copy is not pooled, so it is destroyed after one second; otherwise each failed
    // try would leave another object under the slider.
    Engine::Object::Destroy(copy, 1.0f);
  }
}

// Runs when the deadline passes: writes the failure text, slides the row 3000 units to the left
// over half a second, and only then has the owner drop the baby.
void BuildingGymTrainingSlotListItem::_TimerEndCallBack(bool) {
  if (UITimeCounterAutoFillComponent* counter = timeAutoFill.Get())
    if (Engine::Text* t = counter->timeText.Get()) t->SetText(Localization::GetLocalString("Ranch/TamingFailed"));
  _KillDisappear();
  Engine::Transform* tr = transform();
  // The id is taken by value now, because the row's pointer may be rebound or its record moved
  // before the slide ends.
  const int64_t babyId = mountBabyData ? mountBabyData->MountBabyId : 0;
  Engine::Ref<BuildingGymTrainingSlotListItem> self(this);
  Engine::Vector3 to = tr->position();
  to.x -= RunAwayDistance;
  _disapearAni = Engine::Tweens::Move(tr, to, GaugeSeconds)
                     .SetEase(Engine::Ease::InSine)
                     .SetTarget(this)
                     .OnComplete([self, babyId] {
                       BuildingGymTrainingSlotListItem* me = self.Get();
                       if (!me) return;
                       // False suppresses the toast, since the row has already shown the failure
                       // text.
                       if (BuildingGymUI* owner = me->_ownerUI.Get()) owner->On마운트도망(babyId, false);
                     });
}

// After the template is copied, the fields still refer to the template's children; this redirects
// them to the copy's own. A field left out would make a row draw into or listen to the template.
// The owner is absent because SetData supplies it.
void BuildingGymTrainingSlotListItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(panelSlotRunning);
  map.Remap(panelSlotEmpty);
  map.Remap(slotSelectOutline);
  map.Remap(mountBabyComponent);
  map.Remap(successProbabilitySlider);
  map.Remap(successProbabilitySliderText);
  map.Remap(textFreeCount);
  map.Remap(textDiamondCount);
  map.Remap(textTicketCount);
  map.Remap(timeAutoFill);
  map.Remap(diaButton);
  map.Remap(freeButton);
  map.Remap(ticketButton);
  map.Remap(confirmTameBtnObj);
  map.Remap(gaugeAmountIndicator);
  map.Remap(failEfect);
}

// ---- gym window ----

Drovane::BaseUI* BuildingGymUI::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<BuildingGymUI>();
  Engine::GameObject* list = Child(go, "trainingSlotListView");
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 1;
  // The object's name matters: listItemName defaults to the same constant, and that is the name
  // the grid is asked for when a row is needed.
  Engine::GameObject* row = Child(list, RowTemplate);
  BuildingGymTrainingSlotListItem::Build(row);
  // The template is hidden so that only its copies show in the list.
  row->SetActive(false);
  grid->ItemPrefabList.emplace_back(row);
  grid->content = Child(list, "content")->rectTransform();
  ui->trainingSlotListView = grid;
  Engine::Ref<BuildingGymUI> self(ui);
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (BuildingGymUI* w = self.Get()) w->Close();
  });
  return ui;
}

// The one place that chooses between generated and mirrored babies. It can return null when there
// is no mirror, so callers check before use.
std::vector<PellowBase::MountBabyData>* BuildingGymUI::TrainingDatas() {
  if (testMode) return &_mountBabyTrainingData;
  auto* mirror = Network::ServerDataContainer::TryInstance();
  return mirror ? &mirror->MountBabyTrainingDatas : nullptr;
}

void BuildingGymUI::Init(int32_t tableId) {
  buildingTableId = tableId;
  _Prepare();
}

void BuildingGymUI::_Prepare() {
#ifndef VANTREL_DEVELOPER_BUILD
  // Outside developer builds the flag is forced off, whatever value it was given before.
  testMode = false;
#endif
  if (testMode) {
    _mountBabyTrainingData.clear();
    for (int32_t i = 1; i <= 8; ++i) {
      PellowBase::MountBabyData baby;
      baby.MountBabyId = i;
      baby.MountBabyTableId = i;
      baby.CurrentGauge = 50;
      // Roughly half of the generated babies get free tries, so both the free and the diamond
      // layouts appear.
      baby.RemainFreeCount = Engine::Random::Range(1, 100) > 50 ? i : 0;
      // Deadlines are five seconds apart, so baby 3 expires after 15 seconds and the run-away
      // slide can be watched row by row.
      baby.EndTime = GameTime::UtcNow().AddMilliseconds(5000.0 * i);
      _mountBabyTrainingData.push_back(baby);
    }
  }
  // Expired babies are removed before counting, so they add no rows.
  _Check도망();
  std::vector<PellowBase::MountBabyData>* babies = TrainingDatas();
  const Data::DataTable* tables = Data::DataTable::Instance();
  const size_t rows = tables && tables->mountBabyTable ? tables->mountBabyTable->datas.size() : 0;
  // With 2 babies and 8 table rows the list has 9 rows: two filled and seven empty. The extra one
  // guarantees an empty slot at the end, and an empty list with no table still shows one row.
  _trainingSlotListCount = static_cast<int32_t>(std::max(babies ? babies->size() : 0, rows) + 1);
  if (Engine::LoopGridView* grid = trainingSlotListView.Get()) {
    // The grid is initialised once per window; a repeated Init only changes the number of items,
    // and the first item callback stays in use.
    if (_listInit) {
      grid->SetListItemCount(_trainingSlotListCount, false);
    } else {
      _listInit = true;
      Engine::Ref<BuildingGymUI> self(this);
      grid->InitGridView(_trainingSlotListCount, [self](Engine::LoopGridView* g, int index, int, int) {
        BuildingGymUI* w = self.Get();
        return w ? w->_OnGetTrainingSlotListItem(g, index) : nullptr;
      });
    }
  }
  if (Lobby::DotAlarmController* alarms = Lobby::DotAlarmController::Instance())
    alarms->RemoveAlarm(Lobby::DotALARM_TYPE::훈련소_송아지_획득);
}

// Drops every baby whose deadline has passed; one ending exactly now counts as passed.
void BuildingGymUI::_Check도망() {
  std::vector<PellowBase::MountBabyData>* babies = TrainingDatas();
  if (!babies) return;
  const Engine::DateTime now = GameTime::UtcNow();
  std::vector<int64_t> gone;
  for (const PellowBase::MountBabyData& baby : *babies)
    if ((baby.EndTime - now).TotalSeconds() <= 0) gone.push_back(baby.MountBabyId);
  // Ids are collected first and erased in a second pass, because erasing during the first loop
  // would invalidate its iterator.
  for (int64_t id : gone) {
    auto it = std::find_if(babies->begin(), babies->end(),
                           [id](const PellowBase::MountBabyData& b) { return b.MountBabyId == id; });
    if (it != babies->end()) babies->erase(it);
  }
}

void BuildingGymUI::OnUpdateUI() {
  _Check도망();
  // Erasing shifts the later babies, so the visible rows are refreshed to take up new pointers.
  // The row count stays as _Prepare set it; rows beyond the shortened list turn into empty slots.
  // Before the grid is initialised there is nothing to refresh.
  if (Engine::LoopGridView* grid = trainingSlotListView.Get(); grid && _listInit) grid->RefreshAllShownItem();
}

// Removes one baby by id and refreshes the open windows. An id that is no longer listed erases
// nothing but still triggers the refresh, so a call after the sweep has already removed the baby
// is harmless.
void BuildingGymUI::On마운트도망(int64_t mountBabyId, bool showMessage) {
  std::vector<PellowBase::MountBabyData>* babies = TrainingDatas();
  if (!babies) return;
  if (showMessage) {
    // The name for the toast is read before the erase below, while the baby's record still exists;
    // if it is gone, the toast is shown with an empty name.
    auto it = std::find_if(babies->begin(), babies->end(),
                           [mountBabyId](const PellowBase::MountBabyData& b) { return b.MountBabyId == mountBabyId; });
    // A baby already gone from the list has no row to read; reading one would fail before the refresh.
    const Data::MountBabyTableData* row = it != babies->end() ? BabyRow(it->MountBabyTableId) : nullptr;
    UIToastMessage::Show(Localization::GetLocalString("Ranch/TamingFailed", row ? row->LocalizedName() : ""));
  }
  auto it = std::find_if(babies->begin(), babies->end(),
                         [mountBabyId](const PellowBase::MountBabyData& b) { return b.MountBabyId == mountBabyId; });
  if (it != babies->end()) babies->erase(it);
  RefreshOpenUIs();
}

void BuildingGymUI::OnClickMountBabyIcon(const PellowBase::MountBabyData* selectedMountBaby) {
  if (!selectedMountBaby) return;
  // Copied because the pointer leads into the training list, whose elements can move or vanish
  // while the pop-up is being opened.
  const PellowBase::MountBabyData baby = *selectedMountBaby;
  if (Drovane::UIManager* manager = Drovane::UIManager::TryInstance())
    manager->Show<Hero::MountBabyInfoPop>([baby](Hero::MountBabyInfoPop* pop) { pop->Init(baby); });
}

// Supplies the grid with the row for an index. An index past the babies but within the row count
// gets a null baby, which SetData shows as an empty slot; an index outside the count gets no item.
Engine::LoopGridViewItem* BuildingGymUI::_OnGetTrainingSlotListItem(Engine::LoopGridView* list, int index) {
  if (index < 0 || index >= _trainingSlotListCount) return nullptr;
  std::vector<PellowBase::MountBabyData>* babies = TrainingDatas();
  PellowBase::MountBabyData* baby =
      babies && static_cast<size_t>(index) < babies->size() ? &(*babies)[static_cast<size_t>(index)] : nullptr;
  Engine::LoopGridViewItem* item = list->NewListViewItem(listItemName);
  if (!item) return nullptr;
  auto* row = item->gameObject()->GetComponent<BuildingGymTrainingSlotListItem>();
  if (!row) return item;
  // The first row draws over the ones below it.
  if (index == 0)
    item->transform()->SetAsLastSibling();
  else
    item->transform()->SetAsFirstSibling();
  row->SetData(this, index, baby, false);
  return item;
}

// ---- taming-complete window ----

Drovane::BaseUI* UIMountTameComplete::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIMountTameComplete>();
  Engine::GameObject* effect = Engine::GameObject::CreateUI("effectAnimator");
  effect->transform()->SetParent(go->transform(), false);
  ui->effectAnimator = effect->AddComponent<Engine::Animator>();
  return ui;
}

void UIMountTameComplete::RemapReferences(const Engine::CloneMap& map) { map.Remap(effectAnimator); }

// Silences the music and starts the closing timer. The matching switch back on is in OnClose, so
// the music returns however the window is closed.
void UIMountTameComplete::SetTamedMountID(int64_t tamedMountID) {
  if (auto* sound = Drovane::SoundManager::Instance.Get()) sound->BgmEnable(false);
  _tamedMountID = tamedMountID;
  // A second call restarts the full seven seconds; without the stop, the first timer would close
  // the window early.
  if (_waitRoutine.IsSet()) StopCoroutine(_waitRoutine);
  _waitRoutine = StartCoroutine(_Wait());
}

Engine::Routine UIMountTameComplete::_Wait() {
  co_await Engine::WaitForSeconds(ShowSeconds);
  Close();
}

void UIMountTameComplete::OnClose() {
  if (auto* sound = Drovane::SoundManager::Instance.Get()) {
    // Effect sounds are stopped before the music resumes, so a celebration sound cut short by an
    // early close does not play over it.
    sound->StopEffectSounds(true);
    sound->BgmEnable(true);
  }
  Drovane::BaseUI::OnClose();
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
