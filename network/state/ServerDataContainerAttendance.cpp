/*
 * Keeps the player's attendance, mail and pop-up shop records in the server mirror and derives
 * badges from them. Packets enter through the handlers bound in _BindAttendancePackets, which
 * store the data and then, depending on the packet, recount a badge or fire an event. The badges
 * are computed from the stored lists, so a change shows only after the matching check has run. The
 * attendance check also needs the data tables, while the mail check needs only the list.
 */
#include <algorithm>

#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "engine/core/Log.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/ui/UIManager.h"
#include "network/CommonPacketTable.h"
#include "network/state/DotAlarmController.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace CG = PellowShare::Packet::CGPacket;
using Lobby::DotALARM_TYPE;

namespace {

void Alarm(DotALARM_TYPE type, int32_t count) {
  ServerDataContainer::_SetOrRemoveStageShopAlarm(static_cast<int32_t>(type), count);
}

// Newest start date comes first. The stable sort keeps stores with equal dates in the order they
// arrived.
void SortPopupStores(std::vector<ClientPopupStoreData>& list) {
  std::stable_sort(list.begin(), list.end(), [](const ClientPopupStoreData& a, const ClientPopupStoreData& b) {
    return a.StartDate > b.StartDate;
  });
}

}  // namespace

// ---- attendance ----

void ServerDataContainer::SetEventAttendanceDatas(const std::vector<PellowBase::EventAttendanceData>& list) {
  eventAttendanceDatas = list;
  _CheckAttendanceAlarm();
}

void ServerDataContainer::UpdateEventAttendanceData(const PellowBase::EventAttendanceData& data) {
  // Replaces a record already held for the same group; a group not yet in the list is not added.
  // The badge is recomputed either way.
  if (eventAttendanceDatas)
    for (auto& e : *eventAttendanceDatas)
      if (e.AttendanceGroupId == data.AttendanceGroupId) e = data;
  _CheckAttendanceAlarm();
}

int32_t ServerDataContainer::GetEventAttendanceCount() const {
  return eventAttendanceDatas ? static_cast<int32_t>(eventAttendanceDatas->size()) : 0;
}

void ServerDataContainer::_CheckAttendanceAlarm() const {
  // Without a controller there is nothing to show a badge on, so the check ends before it touches
  // the tables.
  if (!Lobby::DotAlarmController::Instance()) return;
  const Data::DataTable* root = Data::DataTable::Instance();
  if (eventAttendanceDatas && root && root->eventAttendanceScheduleTable && root->eventAttendanceTable) {
    for (const auto& e : *eventAttendanceDatas) {
      // A group without a schedule row or without rewards cannot light the badge.
      if (!root->eventAttendanceScheduleTable->FindDataGroupID(e.AttendanceGroupId)) continue;
      auto rewards = root->eventAttendanceTable->GetGroupList(e.AttendanceGroupId);
      if (rewards.empty()) continue;
      // AttendanceDay counts from 1: with 7 reward rows, days 1 to 7 pass, while 0 and 8 are
      // skipped.
      if (e.AttendanceDay < 1 || e.AttendanceDay > static_cast<int32_t>(rewards.size())) continue;
      if (!e.RewardComplete) {
        // One unclaimed reward is enough, so the badge gets 1 however many groups qualify, and the
        // return keeps the clearing call below from running.
        Alarm(DotALARM_TYPE::출석_보상_획득_가능, 1);
        return;
      }
    }
  }
  // Reached when no reward is open, and also when the records or tables are absent, so an old
  // badge does not linger.
  Alarm(DotALARM_TYPE::출석_보상_획득_가능, 0);
}

// ---- mail ----

void ServerDataContainer::SetMailList(const std::vector<PellowBase::MailData>& list) {
  if (!MailList) MailList.emplace();
  // Appends rather than replaces, so mail from successive answers builds up in one list that
  // GetPageNumMailList then cuts into pages.
  MailList->insert(MailList->end(), list.begin(), list.end());
  CheckNotReadMailDotAlarm();
}

std::vector<PellowBase::MailData> ServerDataContainer::GetPageNumMailList(int32_t openpage,
                                                                          int32_t listViewCount) const {
  std::vector<PellowBase::MailData> page;
  if (!MailList || listViewCount <= 0) return page;
  // Pages count from 1. With 20 per page, page 2 starts at index 20 and page 0 gives -20, which
  // returns an empty page. The 64-bit product keeps a large page number from overflowing.
  const int64_t first = (static_cast<int64_t>(openpage) - 1) * listViewCount;
  if (first < 0) return page;
  // The last page may be short: of 45 mails at 20 per page, page 3 holds indexes 40 to 44. A page
  // past the end is empty.
  for (int64_t i = first; i < first + listViewCount && i < static_cast<int64_t>(MailList->size()); ++i)
    page.push_back((*MailList)[static_cast<size_t>(i)]);
  return page;
}

void ServerDataContainer::UpdateMail(int64_t mailId, bool isDelete) {
  if (!MailList) return;
  auto it = std::find_if(MailList->begin(), MailList->end(),
                         [&](const PellowBase::MailData& m) { return m.MailId == mailId; });
  // An unknown id changes nothing, so the server-side total drops only for a mail that was really
  // removed here.
  if (it == MailList->end()) return;
  if (isDelete) {
    MailList->erase(it);
    --_maxServerMailCount;
  } else {
    it->MailRead = true;
  }
}

void ServerDataContainer::UpdateMailList(const std::set<int64_t>& mailIds, bool isDelete) {
  for (int64_t id : mailIds) UpdateMail(id, isDelete);
}

void ServerDataContainer::ChageReadMail(int64_t mailId) { UpdateMail(mailId, false); }

void ServerDataContainer::ChageReadMailList(const std::set<int64_t>& mailIds) {
  for (int64_t id : mailIds) ChageReadMail(id);
  // UpdateMail leaves the badge alone, so it is recounted once after the whole set is marked.
  CheckNotReadMailDotAlarm();
}

void ServerDataContainer::CheckNotReadMailDotAlarm() const {
  // An unset list counts as zero unread, which still reaches the alarm and replaces an earlier
  // count.
  int32_t unread = 0;
  if (MailList)
    unread = static_cast<int32_t>(
        std::count_if(MailList->begin(), MailList->end(), [](const PellowBase::MailData& m) { return !m.MailRead; }));
  Alarm(DotALARM_TYPE::우편함_미독_편지_존재, unread);
}

// ---- pop-up store ----

void ServerDataContainer::SetPopupStoreData(const std::vector<PellowBase::ShopPopUpStoreProceesionData>& list) {
  PopupStoreList.clear();
  for (const auto& r : list) PopupStoreList.emplace_back(r);
  SortPopupStores(PopupStoreList);
}

void ServerDataContainer::AddPopupStoreData(const std::vector<PellowBase::ShopPopUpStoreProceesionData>& list) {
  for (const auto& r : list) PopupStoreList.emplace_back(r);
  // Sorting comes before the event so that listeners reading the mirror find the merged list in
  // order. The event itself carries just the records that were added.
  SortPopupStores(PopupStoreList);
  OnPopupStoresAdded.Fire(*this, list);
}

// The pointer leads into the vector, so adding, replacing or completing stores can invalidate it.
// Use it at once and do not keep it.
ClientPopupStoreData* ServerDataContainer::GetPopupStoreData(int32_t storeID) {
  for (auto& p : PopupStoreList)
    if (p.PopUpStoreId == storeID) return &p;
  return nullptr;
}

bool ServerDataContainer::HasPopupStoreItem() const {
  // The clock is read once so that all stores are measured against the same moment. A store whose
  // end date equals that moment no longer counts.
  const Engine::DateTime now = GameTime::UtcNow();
  return std::any_of(PopupStoreList.begin(), PopupStoreList.end(),
                     [&](const ClientPopupStoreData& p) { return p.Complete == 0 && p.EndDate > now; });
}

void ServerDataContainer::CompletePopupStore(int32_t id) {
  auto it = std::find_if(PopupStoreList.begin(), PopupStoreList.end(),
                         [&](const ClientPopupStoreData& p) { return p.PopUpStoreId == id; });
  // Completion removes the entry instead of marking it, so later lookups by this id give null.
  if (it != PopupStoreList.end()) PopupStoreList.erase(it);
}

void ServerDataContainer::_BindAttendancePackets() {
  CommonPacketTable::Instance().Bind<CG::GCLoadMailAnsPacket>(Instance(),
                                                              [](ServerDataContainer& m, CG::GCLoadMailAnsPacket& p) {
                                                                // An empty list decodes like an absent one; either
                                                                // stores nothing new.
                                                                if (!p.MailList.empty()) m.SetMailList(p.MailList);
                                                                // The total comes from the server and may exceed the
                                                                // mails held so far. It is set before the event so
                                                                // that listeners see list and total together, and
                                                                // the event fires for an empty answer too.
                                                                m._maxServerMailCount = p.TotalMailCount;
                                                                m.OnMailLoaded.Fire();
                                                              });
  CommonPacketTable::Instance().Bind<CG::GCDeleteMailNotifyPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCDeleteMailNotifyPacket& p) {
        // Each erase lowers the mail total by one; the badge is recounted once, after the last.
        for (int64_t id : p.MailIdList) m.UpdateMail(id, true);
        m.CheckNotReadMailDotAlarm();
      });
  // The notice's contents are not read and no mail is stored here; listeners only learn that new
  // mail exists.
  CommonPacketTable::Instance().Bind<CG::GCSendMailNotifyPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCSendMailNotifyPacket&) { m.OnNewMail.Fire(); });
  CommonPacketTable::Instance().Bind<CG::GCShopMainPopUpStoreNewInfoNotifyPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCShopMainPopUpStoreNewInfoNotifyPacket& p) {
        m.AddPopupStoreData(p.NewPopUpStorDatas);
      });
  CommonPacketTable::Instance().Bind<CG::GCShopMainPopUpStoreProcessionNotifyPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCShopMainPopUpStoreProcessionNotifyPacket& p) {
        m.SetPopupStoreData(p.PopUpStorDatas);
      });
  CommonPacketTable::Instance().Bind<CG::GCEventAttendanceInfoAnsPacket>(
      Instance(), [](ServerDataContainer& m, CG::GCEventAttendanceInfoAnsPacket& p) {
        m.SetEventAttendanceDatas(p.AttendanceDatas);
      });
}

}  // namespace VantrelPuzzle::Network
