/*
 * Builds and drives a paged window of attendance events. Init asks the server for the records, and
 * _InitPages then copies those with a schedule row into the list that paging indexes.
 * _SetPageViewInit draws one record and stores the reward that a claim hands to the stack check. A
 * claim runs from OnClickGetItem through that check and a request to _StartAniStamp, which plays
 * the stamp and shows the reward. _blockClose is raised while an answer or the stamp is pending,
 * and callbacks hold a Ref because the window may be gone when they run.
 */
#include "lobby/UIAttendance.h"

#include <memory>
#include <string>

#include "PellowGameRequestsB.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/NeighbourEnums.h"
#include "data/OtherTables.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Task.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/Utils.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIManager.h"
#include "gameui/character/AnimatorControllerLoader.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/ItemComponent.h"
#include "gameui/item/RewardUI.h"
#include "gameui/item/UIMaxStack.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Lobby {

namespace CG = PellowShare::Packet::CGPacket;
using Network::ServerDataContainer;

namespace {

// Two days, 172800 seconds; an event of exactly this length still counts as short.
constexpr int64_t kShortEventSeconds = 2 * 24 * 60 * 60;

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

void SetActive(const Engine::Ref<Engine::GameObject>& ref, bool active) {
  if (Engine::GameObject* go = ref.Get()) go->SetActive(active);
}

const Data::DataTable* Tables() { return Data::DataTable::Instance(); }

// Null when the tables are not there or the lookup finds no row, so the result has to be tested
// before use.
const Data::EventAttendanceScheduleData* ScheduleOf(int32_t group) {
  const Data::DataTable* t = Tables();
  return t && t->eventAttendanceScheduleTable ? t->eventAttendanceScheduleTable->FindDataGroupID(group) : nullptr;
}

}  // namespace

// The day slots are clones of one template. Each reference has to move to the clone's own child,
// or the clones would draw on the template's objects; a new reference member needs its line here
// too.
void UIAttendanceItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(fxEffect);
  map.Remap(itemComponent);
  map.Remap(imgRewardComplete);
  map.Remap(tmpDay);
}

Drovane::BaseUI* UIAttendance::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIAttendance>();
  // The button callbacks capture this Ref instead of the raw pointer, so a press that arrives
  // after the window is destroyed does nothing.
  Engine::Ref<UIAttendance> self(ui);
  ui->attendanceTransform = Child(go, "attendanceTransform");
  Engine::GameObject* slot = Child(go, "attendanceItem");
  auto* item = slot->AddComponent<UIAttendanceItem>();
  item->fxEffect = Child(slot, "fxEffect");
  Engine::GameObject* icon = Child(slot, "itemComponent");
  item->itemComponent = icon->AddComponent<GameItem::ItemComponent>();
  item->itemComponent->count = Child(icon, "count")->AddComponent<Engine::Text>();
  item->imgRewardComplete = Child(slot, "imgRewardComplete");
  item->tmpDay = Child(slot, "tmpDay")->AddComponent<Engine::Text>();
  // The template itself stays hidden; _SetMakeItemObject clones it, and _SetPageViewInit activates
  // as many clones as the page has days.
  slot->SetActive(false);
  ui->attendanceItem = item;
  ui->achieveStamp = Child(go, "achieveStamp");
  auto* animator = ui->achieveStamp->AddComponent<Engine::Animator>();
  animator->SetController(GameItem::AnimatorControllerLoader::LoadFile("AttendanceStamp"));
  ui->achieveStamp->SetActive(false);
  ui->tmpTimeLimit = Child(go, "tmpTimeLimit")->AddComponent<Engine::Text>();
  auto* collect = Child(go, "disableStateButton")->AddComponent<Drovane::DisableStateButton>();
  // The press goes through the button's own click: normal or disabled look.
  Drovane::ButtonBinding::Bind(collect, "OnClickGetItem", [] {});
  // The action bound above is empty; these two listeners do the work, one for each look of the
  // button.
  collect->OnClickNoraml().AddPersistentListener([self] {
    if (UIAttendance* a = self.Get()) a->OnClickGetItem();
  });
  collect->OnClickDisable().AddPersistentListener([self] {
    if (UIAttendance* a = self.Get()) a->OnClickDisable();
  });
  ui->disableStateButton = collect;
  auto bind = [&](const std::string& name, void (UIAttendance::*method)()) {
    Drovane::ButtonBinding::Bind(Child(go, name)->AddComponent<Engine::Button>(), name, [self, method] {
      if (UIAttendance* a = self.Get()) (a->*method)();
    });
  };
  bind("OnClickNext", &UIAttendance::OnClickNext);
  bind("OnClickPrev", &UIAttendance::OnClickPrev);
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (UIAttendance* a = self.Get()) a->Close();
  });
  return ui;
}

// The records the login brought are asked for again first: a server day that
// turned since then moves a taken day on, and the window must show today's.
// Without a session, or on a refused answer, the window opens on the mirror's.
void UIAttendance::Init() {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    _InitPages();
    return;
  }
  // Held until _InitPages clears it. Both the answer and the error callback end there, so a
  // refused request does not leave the window blocked.
  _blockClose = true;
  Engine::Ref<UIAttendance> self(this);
  // The mirror takes the records from the answer (its common handler) before this runs.
  session->SendPacketAutoLockT<CG::GCEventAttendanceInfoAnsPacket>(
      std::make_unique<CG::CGEventAttendanceInfoReqPacket>(),
      PellowShare::Packet::CGPacketId::GC_EventAttendanceInfoAnsPacketId,
      std::function<void(CG::GCEventAttendanceInfoAnsPacket&)>([self](CG::GCEventAttendanceInfoAnsPacket&) {
        if (UIAttendance* a = self.Get()) a->_InitPages();
      }),
      [self](PellowBase::ContentsErrorCode code) {
        Engine::Log::Warningf("lobby: attendance records not answered ({}); the last known ones are shown",
                              static_cast<int>(code));
        if (UIAttendance* a = self.Get()) a->_InitPages();
      });
}

void UIAttendance::_InitPages() {
  // Emptied first, so a second Init rebuilds the pages instead of appending to them.
  _EventAttendanceDatas.clear();
  if (ServerDataContainer::IsAssigned())
    if (auto all = ServerDataContainer::Instance()->GetEventAttendanceAll())
      for (const auto& record : *all) {
        // An event without its schedule row cannot be drawn.
        if (!ScheduleOf(record.AttendanceGroupId)) {
          Engine::Log::Errorf("lobby: attendance group {} has no EventAttendanceScheduleTable row; it gets no page",
                              record.AttendanceGroupId);
          continue;
        }
        _EventAttendanceDatas.push_back(record);
      }
  // Cleared before the empty case below, which closes the window itself.
  _blockClose = false;
  _nowPage = 0;
  _maxPage = static_cast<int>(_EventAttendanceDatas.size());
  // The slots must exist before ChagePage, because drawing a page only fills slots that are
  // already in the list.
  _SetMakeItemObject();
  if (_EventAttendanceDatas.empty()) {
    UIToastMessage::Show(Localization::GetLocalString("SystemInfo/EventAttendance_Nothing"));
    Close();
    return;
  }
  ChagePage(0);
}

void UIAttendance::_SetMakeItemObject() {
  // The slots are built once; a later Init reuses them.
  if (!_AttendanceObjectList.empty()) return;
  UIAttendanceItem* original = attendanceItem.Get();
  Engine::GameObject* parent = attendanceTransform.Get();
  if (!original || !parent) return;
  for (int i = 0; i < SlotCount; ++i) {
    Engine::GameObject* copy = Engine::GameObject::Instantiate(original->gameObject(), parent->transform());
    copy->SetActive(false);
    _AttendanceObjectList.emplace_back(copy->GetComponent<UIAttendanceItem>());
  }
}

void UIAttendance::OnClickNext() { ChagePage(_nowPage + 1); }
void UIAttendance::OnClickPrev() { ChagePage(_nowPage - 1); }

// With 3 pages, next on page 2 asks for 3 and lands on 0, and previous on page 0 asks for -1 and
// lands on 2. Without pages it returns early, which keeps the index below in range.
void UIAttendance::ChagePage(int page) {
  if (_maxPage <= 0) return;
  if (page >= _maxPage) page = 0;
  if (page < 0) page = _maxPage - 1;
  _nowPage = page;
  _SetPageViewInit(_EventAttendanceDatas[static_cast<size_t>(page)]);
}

void UIAttendance::_SetPageViewInit(const PellowBase::EventAttendanceData& record) {
  _nowAttendanceData = record;
  _nowAttendanceTableData = ScheduleOf(record.AttendanceGroupId);
  const Data::DataTable* tables = Tables();
  // A row's position in this list is its day: row 0 is day 1. The order GetGroupList returns
  // therefore decides which reward belongs to which day.
  std::vector<const Data::EventAttendanceTableData*> days;
  if (tables && tables->eventAttendanceTable)
    days = tables->eventAttendanceTable->GetGroupList(record.AttendanceGroupId);
  // There are only SlotCount slots, so further rows are cut off: of 31 rows 30 remain, and day 31
  // then counts as past the last row. The flag keeps page turns from repeating the error.
  if (days.size() > static_cast<size_t>(SlotCount)) {
    if (!_loggedTooManyDays)
      Engine::Log::Errorf("lobby: attendance group {} has {} day rows; the window shows the first {}",
                          record.AttendanceGroupId, days.size(), SlotCount);
    _loggedTooManyDays = true;
    days.resize(SlotCount);
  }
  // The page shown before may have had more days; going from 28 rows to 7 would otherwise leave 21
  // old slots visible.
  for (auto& slot : _AttendanceObjectList)
    if (UIAttendanceItem* s = slot.Get()) s->gameObject()->SetActive(false);

  // AttendanceDay counts from 1 and slots from 0. Day 3 gives today 2: slots 0 and 1 are stamped,
  // and slot 2 is the one to claim unless RewardComplete is set. Day 0 gives -1, which stamps
  // nothing.
  const int today = record.AttendanceDay - 1;
  Drovane::DisableStateButton* button = disableStateButton.Get();
  // A reached day beyond the last row has no reward: the button looks disabled
  // and its tap warns, so it cannot claim with another page's reward.
  if (today < 0 || today >= static_cast<int>(days.size())) {
    if (button) button->SetDisableState(true);
    // OnClickGetItem reads item id 0 as nothing to claim.
    _getItemId = 0;
    _getItemAmount = 0;
  }
  for (size_t i = 0; i < days.size() && i < _AttendanceObjectList.size(); ++i) {
    UIAttendanceItem* slot = _AttendanceObjectList[i].Get();
    if (!slot) continue;
    const int day = static_cast<int>(i);
    bool stamped = day < today;
    bool highlighted = false;
    if (day == today) {
      // A reward already taken gets the stamp and the disabled button. An open one gets the
      // highlight and the live button, and its item is stored for the stack check.
      if (record.RewardComplete) {
        if (button) button->SetDisableState(true);
        stamped = true;
      } else {
        if (button) button->SetDisableState(false);
        _getItemId = days[i]->RewardItemId;
        _getItemAmount = days[i]->RewardItemCount;
        highlighted = true;
      }
    }
    // Past the last row every slot counts as taken.
    if (today >= static_cast<int>(days.size())) stamped = true;
    SetActive(slot->imgRewardComplete, stamped);
    SetActive(slot->fxEffect, highlighted);
    if (Engine::Text* t = slot->tmpDay.Get()) t->SetText(std::to_string(day + 1));
    if (GameItem::ItemComponent* item = slot->itemComponent.Get())
      item->SetItem(days[i]->RewardItemId, days[i]->RewardItemCount);
    slot->gameObject()->SetActive(true);
  }
  SetActive(achieveStamp, false);
  _SetDDayTimeText();
}

// An end at or before the start means no time limit, as in _SetDDayTimeText, so such an event is
// not short. A span of 86400 seconds is short; one of 259200 is not.
bool UIAttendance::_ShortEvent() const {
  if (!_nowAttendanceTableData) return false;
  const int64_t start = _nowAttendanceTableData->StartDateTime().ToUnixSeconds();
  const int64_t end = _nowAttendanceTableData->EndDateTime().ToUnixSeconds();
  return end > start && end - start <= kShortEventSeconds;
}

// Reads the schedule row that _SetPageViewInit stores, so it has to run after that assignment.
void UIAttendance::_SetDDayTimeText() {
  Engine::Text* text = tmpTimeLimit.Get();
  if (!text || !_nowAttendanceTableData) return;
  const Engine::DateTime start = _nowAttendanceTableData->StartDateTime();
  const Engine::DateTime end = _nowAttendanceTableData->EndDateTime();
  if (end.ToUnixSeconds() <= start.ToUnixSeconds())
    text->SetText(Localization::GetLocalString("Menu/UI_Menu_Attendance_NoLimit"));
  else
    text->SetText(Localization::GetLocalString("Menu/UI_Menu_Attendance_DDay", GameTime::GetRemainingTotalDay(end)));
}

void UIAttendance::Update() {
  // Short events count down as they are watched.
  if (_ShortEvent()) _SetDDayTimeText();
}

void UIAttendance::OnClickDisable() {
  UIToastMessage::Show(Localization::GetLocalString("SystemInfo/EventAttendance_Warring"));
}

void UIAttendance::OnClickGetItem() {
  // No page has been drawn yet, so there is no event to claim for.
  if (!_nowAttendanceData) return;
  if (_getItemId == 0) {
    OnClickDisable();
    return;
  }
  Engine::Ref<UIAttendance> self(this);
  // The request leaves only from this callback, so the stack check decides whether and when it is
  // sent.
  GameItem::UIMaxStack::CheckMaxStack(GameItem::MaxStackUIType::ForceEnter, _getItemId, _getItemAmount, [self] {
    if (UIAttendance* a = self.Get()) a->_SendEventAttendanceCompleteReqPacket();
  });
}

void UIAttendance::_SendEventAttendanceCompleteReqPacket() {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session || !_nowAttendanceData) {
    Engine::Log::Error("lobby: no game session; the attendance reward is not asked for");
    return;
  }
  // Released when the answer has no reward item, when the request fails, or at the end of
  // _StartAniStamp. A new way out of the claim has to release it as well.
  _blockClose = true;
  auto request = std::make_unique<CG::CGEventAttendanceCompleteReqPacket>();
  // Only the group is sent, not the stored item and amount; the reward shown afterwards is the one
  // in the answer.
  request->AttendanceGroupId = _nowAttendanceData->AttendanceGroupId;
  Engine::Ref<UIAttendance> self(this);
  session->SendPacketAutoLockT<CG::GCEventAttendanceCompleteAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_EventAttendanceCompleteAnsPacketId,
      std::function<void(CG::GCEventAttendanceCompleteAnsPacket&)>([self](CG::GCEventAttendanceCompleteAnsPacket& ans) {
        UIAttendance* a = self.Get();
        // Without a reward item the claim ends here with a message, and CompleteAttendance is not
        // looked at.
        if (!ans.RewardItem) {
          UIToastMessage::Show(Localization::GetLocalString("SystemInfo/MaxStack_Message_Block"));
          if (a) a->_blockClose = false;
          return;
        }
        // Done even when the window is gone, so that the next opening finds the claimed day in the
        // container.
        if (ans.CompleteAttendance && ServerDataContainer::IsAssigned())
          ServerDataContainer::Instance()->UpdateEventAttendanceData(*ans.CompleteAttendance);
        if (a) _StartAniStamp(self, *ans.RewardItem).Forget();
      }),
      [self](PellowBase::ContentsErrorCode) {
        if (UIAttendance* a = self.Get()) a->_blockClose = false;
      });
}

// Static, with the Ref and the reward taken by value: the coroutine is suspended while the stamp
// plays, and the answer packet or the window may not live that long. For the same reason self is
// resolved again after the wait.
Engine::Task<> UIAttendance::_StartAniStamp(Engine::Ref<UIAttendance> self, PellowBase::SimpleRewardItem reward) {
  UIAttendance* a = self.Get();
  if (!a || !a->_nowAttendanceData) co_return;
  const int index = a->_nowAttendanceData->AttendanceDay - 1;
  // A day outside the slot list gives no slot; the stamp then plays where it stands.
  UIAttendanceItem* slot = index >= 0 && index < static_cast<int>(a->_AttendanceObjectList.size())
                               ? a->_AttendanceObjectList[index].Get()
                               : nullptr;
  if (slot) SetActive(slot->fxEffect, false);
  // Disabled before the wait, so a tap during the stamp leads to the warning and not to a second
  // request.
  if (Drovane::DisableStateButton* button = a->disableStateButton.Get()) button->SetDisableState(true);
  // Stays 0 if the stamp, its animator or the clip is missing; the reward then follows after a
  // zero delay.
  float seconds = 0.0f;
  if (Engine::GameObject* stamp = a->achieveStamp.Get()) {
    if (slot) stamp->transform()->SetPosition(slot->transform()->position());
    stamp->SetActive(true);
    if (auto* animator = stamp->GetComponent<Engine::Animator>()) {
      animator->Play(StampState);
      // The state name is also the key for the clip length, so the clip has to carry the same name
      // as the state.
      const auto lengths = Drovane::Utils::GetAnimationClipLengthDic(animator);
      if (auto it = lengths.find(StampState); it != lengths.end()) seconds = it->second;
    }
  }
  Engine::Task<> stamp = Engine::Task<>::Delay(seconds);
  co_await stamp;
  a = self.Get();
  if (!a) co_return;
  SetActive(a->achieveStamp, false);
  Network::SimpleRewardItem shown;
  shown.ItemTableId = reward.ItemTableId;
  shown.ItemAmount = reward.ItemAmount;
  GameItem::RewardUI::ShowReward(&shown, nullptr);
  // Fetched from the list again, because the raw slot pointer from before the wait may no longer
  // be valid.
  if (index >= 0 && index < static_cast<int>(a->_AttendanceObjectList.size()))
    if (UIAttendanceItem* s = a->_AttendanceObjectList[index].Get()) SetActive(s->imgRewardComplete, true);
  a->_blockClose = false;
}

void UIAttendance::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(attendanceItem);
  map.Remap(attendanceTransform);
  map.Remap(achieveStamp);
  map.Remap(tmpTimeLimit);
  map.Remap(disableStateButton);
}

}  // namespace VantrelPuzzle::Lobby
