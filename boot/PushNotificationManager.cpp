/*
 * Turns the server mirror into local notifications when the game is paused. For each kind in the
 * option list the dispatch leads to EarliestTime, which asks one helper per kind for the nearest
 * UTC moment; that moment is converted to local time, passed through the past and night filters,
 * given its texts from the push table and handed to the platform object. Nothing is kept between
 * pauses: the schedule is cancelled on return and computed again next time.
 */
#include "boot/PushNotificationManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "PellowEnums.h"
#include "boot/AndroidPushNotificationPlatform.h"
#include "data/DataTable.h"
#include "data/GameTime.h"
#include "data/OtherTables.h"
#include "data/localization/Localization.h"
#include "engine/core/Log.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Boot {

using Engine::DateTime;
using Network::ServerDataContainer;

namespace {

// Keeps the list free of duplicates, so switching a kind on twice changes nothing. This changes
// the record in memory only; the callers store it with ApplySetting.
void Toggle(LocalPushType type, bool on) {
  auto& list = OptionSettings::Settings().pushSettings;
  const bool present = std::find(list.begin(), list.end(), type) != list.end();
  if (on && !present) list.push_back(type);
  if (!on && present) std::erase(list, type);
}

// `now` plus `seconds`, or none when that passes the largest date-time.
std::optional<DateTime> AddSecondsIfRepresentable(DateTime now, double seconds) {
  // NaN has to be caught here, because it compares false with everything and would pass both range
  // tests.
  if (!std::isfinite(seconds) || seconds < 0) return std::nullopt;
  // The seconds left until the largest date-time, compared before the addition so that AddSeconds
  // is not asked for a date it cannot hold. With 10 seconds left, 9.5 is accepted and 10 is
  // already refused.
  const double room = static_cast<double>(DateTime::MaxTicks - now.Ticks()) / Engine::TimeSpan::TicksPerSecond;
  if (seconds >= room) return std::nullopt;
  return now.AddSeconds(seconds);
}

void Earlier(DateTime& best, const DateTime& candidate) {
  if (candidate < best) best = candidate;
}

}  // namespace

// Until this has run, the two forwarding methods below quietly do nothing.
void PushNotificationManager::Start() {
  pushNotificationPlatform = std::make_shared<AndroidPushNotificationPlatform>();
  StartCoroutine(pushNotificationPlatform->Init());
}

void PushNotificationManager::RemoveLocalPush(NotificationRemoveType type, int64_t id) {
  if (pushNotificationPlatform) pushNotificationPlatform->RemoveLocalPush(type, id);
}

void PushNotificationManager::ReserveLocalPush(const std::string& title, const std::string& body, int64_t key,
                                               DateTime reserveTime) {
  if (pushNotificationPlatform) pushNotificationPlatform->SendLocalPush(title, body, key, reserveTime);
}

void PushNotificationManager::LocalPushEnable(LocalPushType type, bool enable) {
  Toggle(type, enable);
  OptionSettings::ApplySetting();
}

// Stored at once like the other switches: a change kept only in memory would
// be lost when the player leaves before anything else stores the record.
void PushNotificationManager::NightTimeAllow(bool allow) {
  Toggle(LocalPushType::NightTimeAllow, allow);
  OptionSettings::ApplySetting();
}

void PushNotificationManager::OnApplicationPause(bool paused) {
  if (!paused) {
    // Cancels the whole schedule, so the next pause computes it afresh from the mirror as it is
    // then.
    RemoveLocalPush(NotificationRemoveType::Scheduled, 0);
    return;
  }
  // A copy: a reservation never changes the switches, but the list is walked by value all the same.
  const std::vector<LocalPushType> types = OptionSettings::Settings().pushSettings;
  for (LocalPushType type : types) {
    // This entry is a permission that _ReserveLocalPush reads, not a kind of notification; passed
    // on, it would only reach the dispatch's warning.
    if (type == LocalPushType::NightTimeAllow) continue;
    if (!OptionSettings::IsActivatedLocalPush(type)) continue;
    _ReserveLocalPushByType(type);
  }
  // Stands outside the loop, so the reminders are reserved even when the list is empty.
  _ReserveComebackPush();
}

namespace {

// Each kind's earliest candidate, starting from the largest date-time; none
// when no candidate is earlier than that or the mirror lacks the kind's list.
using Candidate = std::optional<DateTime>;

// The largest date-time doubles as the mark for nothing found, which lets the helpers take a
// minimum without a separate flag.
Candidate Earliest(const DateTime& best) {
  if (!(best < DateTime::MaxValue())) return std::nullopt;
  return best;
}

Candidate BuildingLevelUpTime(const ServerDataContainer& mirror) {
  if (!mirror.BuildingMap) return std::nullopt;
  DateTime best = DateTime::MaxValue();
  for (const auto& building : *mirror.BuildingMap)
    if (building->GetBuildingLevelUpState() == Network::BuildingDataContainer::BuildingLevelUpState::LevelUpProgress)
      Earlier(best, building->EndTime);
  return Earliest(best);
}

Candidate StationMissionCompleteTime(const ServerDataContainer& mirror) {
  DateTime best = DateTime::MaxValue();
  for (const auto& slot : mirror.StationMissionSlotData)
    if (slot && slot->Complete == 1 && slot->ReceivedReward != 1) Earlier(best, slot->EndTime);
  return Earliest(best);
}

Candidate ForgeCraftCompleteTime(const ServerDataContainer& mirror) {
  if (!mirror.BuildingCraftDatas) return std::nullopt;
  DateTime best = DateTime::MaxValue();
  for (const auto& craft : *mirror.BuildingCraftDatas) Earlier(best, craft.EndTime);
  return Earliest(best);
}

Candidate ProduceStorageMaxTime(const ServerDataContainer& mirror) {
  const DateTime now = GameTime::UtcNow();
  DateTime best = DateTime::MaxValue();
  for (const auto& [id, produce] : mirror.BuildingProduceMap) {
    // A full storage has no moment to wait for. Skipping it also keeps the difference below
    // positive.
    if (produce.ProduceStorage >= produce.MaxProduceStorage) continue;
    auto unit = mirror.BuildingProduceUnitMap.find(id);
    if (unit == mirror.BuildingProduceUnitMap.end()) continue;
    // The server's unit of no amount would divide by zero, one of no time put
    // the moment at or before now: neither gives a candidate.
    if (unit->second.ProduceUnitAmount <= 0 || unit->second.ProduceUnitTimeSec <= 0) continue;
    // A started unit counts as a whole one. With a maximum of 100, 45 stored and 10 per unit, 55 /
    // 10 = 5.5 becomes 6 units; at 60 seconds each the candidate lies 360 seconds after now.
    // Integer division would give 5 and come one unit too early.
    const double units = std::ceil(static_cast<double>(produce.MaxProduceStorage - produce.ProduceStorage) /
                                   static_cast<double>(unit->second.ProduceUnitAmount));
    if (auto at = AddSecondsIfRepresentable(now, units * unit->second.ProduceUnitTimeSec)) Earlier(best, *at);
  }
  return Earliest(best);
}

Candidate BankDepositMatureTime(const ServerDataContainer& mirror) {
  DateTime best = DateTime::MaxValue();
  for (const auto& deposit : mirror.BankDepositDatas) Earlier(best, deposit.EndTime);
  return Earliest(best);
}

Candidate SearchTicketMaxTime(const ServerDataContainer& mirror) {
  const DateTime full = mirror.GetTicketMaxTime(PellowBase::TicketType::Search);
  // A moment that is not in the future means there is nothing left to announce.
  if (!(full > DateTime::UtcNow())) return std::nullopt;
  return Earliest(full);
}

}  // namespace

std::optional<DateTime> PushNotificationManager::EarliestTime(LocalPushType type) {
  if (!ServerDataContainer::IsAssigned()) return std::nullopt;
  const ServerDataContainer& mirror = *ServerDataContainer::Instance();
  switch (type) {
    case LocalPushType::BuildingLevelUp:
      return BuildingLevelUpTime(mirror);
    case LocalPushType::StationMissionComplete:
      return StationMissionCompleteTime(mirror);
    case LocalPushType::ForgeCraftComplete:
      return ForgeCraftCompleteTime(mirror);
    case LocalPushType::ProduceStorageMax:
      return ProduceStorageMaxTime(mirror);
    case LocalPushType::BankDepositMature:
      return BankDepositMatureTime(mirror);
    case LocalPushType::SearchTicketMax:
      return SearchTicketMaxTime(mirror);
    // Entries without a moment in the mirror, such as NightTimeAllow, give none.
    default:
      return std::nullopt;
  }
}

// A new kind needs a case both here and in EarliestTime: left out here it is logged, left out
// there it silently never gets a time.
void PushNotificationManager::_ReserveLocalPushByType(LocalPushType type) {
  switch (type) {
    case LocalPushType::BuildingLevelUp:
      return _ReserveBuildingLevelUp();
    case LocalPushType::StationMissionComplete:
      return _ReserveStationMissionComplete();
    case LocalPushType::ForgeCraftComplete:
      return _ReserveForgeCraftComplete();
    case LocalPushType::ProduceStorageMax:
      return _ReserveProduceStorageMax();
    case LocalPushType::BankDepositMature:
      return _ReserveBankDepositMature();
    case LocalPushType::SearchTicketMax:
      return _ReserveSearchTicketMax();
    default:
      Engine::Log::Warningf("push: type {} has no reservation", static_cast<int32_t>(type));
      return;
  }
}

void PushNotificationManager::_ReserveEarliest(LocalPushType type) {
  // The candidates are UTC, but the filters in _ReserveLocalPush compare with the local clock and
  // local hours, so the conversion has to happen before the call.
  if (auto at = EarliestTime(type)) _ReserveLocalPush(type, at->ToLocalTime());
}

void PushNotificationManager::_ReserveBuildingLevelUp() { _ReserveEarliest(LocalPushType::BuildingLevelUp); }
void PushNotificationManager::_ReserveStationMissionComplete() {
  _ReserveEarliest(LocalPushType::StationMissionComplete);
}
void PushNotificationManager::_ReserveForgeCraftComplete() { _ReserveEarliest(LocalPushType::ForgeCraftComplete); }
void PushNotificationManager::_ReserveProduceStorageMax() { _ReserveEarliest(LocalPushType::ProduceStorageMax); }
void PushNotificationManager::_ReserveBankDepositMature() { _ReserveEarliest(LocalPushType::BankDepositMature); }
void PushNotificationManager::_ReserveSearchTicketMax() { _ReserveEarliest(LocalPushType::SearchTicketMax); }

void PushNotificationManager::_ReserveLocalPush(LocalPushType type, DateTime reserveTime) {
  // Both sides are local time. A moment already past is dropped.
  if (reserveTime < DateTime::Now()) return;
  const int hour = reserveTime.Hour();
  // Night runs from 21:00 up to but not including 08:00: 20:59 and 08:00 pass, 21:00 and 07:59 do
  // not. Without the permission such a moment is dropped, not moved to the morning.
  if (!OptionSettings::IsActivatedLocalPush(LocalPushType::NightTimeAllow) && (hour >= 21 || hour < 8)) return;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::PushNotificationTable* table = tables ? tables->pushNotificationTable.get() : nullptr;
  if (!table) return;
  const auto& rows = table->datas;
  auto row = std::find_if(rows.begin(), rows.end(), [type](const Data::PushNotificationData& r) {
    // The table row has its own enum type, so the kinds are matched by number and the two enums
    // must keep the same values. The first matching row wins.
    return static_cast<int32_t>(r.LocalPushType) == static_cast<int32_t>(type);
  });
  if (row == rows.end()) {
    Engine::Log::Warningf("push: no push table row for type {}; not scheduled", static_cast<int32_t>(type));
    return;
  }
  // The kind's number serves as the key, so a kind uses the same key at every pause.
  ReserveLocalPush(Localization::GetLocalString(row->Title), Localization::GetLocalString(row->Body),
                   static_cast<int32_t>(type), reserveTime);
}

void PushNotificationManager::_ReserveComebackPush() {
  const DateTime now = DateTime::Now();
  const std::string title = Localization::GetLocalString(ComebackTitleKey);
  const std::string body = Localization::GetLocalString(ComebackBodyKey);
  // With a count of 10, k runs from 0 to 9 and the reminders fall 2, 4 and so on up to 20 days
  // from now. Their keys run from ComebackPush to ComebackPush + 9; since other kinds use their
  // own number as key, those numbers must stay free.
  for (int k = 0; k < ComebackCount; ++k)
    ReserveLocalPush(title, body, static_cast<int32_t>(LocalPushType::ComebackPush) + k, now.AddDays(2.0 * (k + 1)));
}

}  // namespace VantrelPuzzle::Boot
