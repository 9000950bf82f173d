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

void Toggle(LocalPushType type, bool on) {
  auto& list = OptionSettings::Settings().pushSettings;
  const bool present = std::find(list.begin(), list.end(), type) != list.end();
  if (on && !present) list.push_back(type);
  if (!on && present) std::erase(list, type);
}

// `now` plus `seconds`, or none when that passes the largest date-time.
std::optional<DateTime> AddSecondsIfRepresentable(DateTime now, double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return std::nullopt;
  const double room = static_cast<double>(DateTime::MaxTicks - now.Ticks()) / Engine::TimeSpan::TicksPerSecond;
  if (seconds >= room) return std::nullopt;
  return now.AddSeconds(seconds);
}

void Earlier(DateTime& best, const DateTime& candidate) {
  if (candidate < best) best = candidate;
}

}  // namespace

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
    RemoveLocalPush(NotificationRemoveType::Scheduled, 0);
    return;
  }
  // A copy: a reservation never changes the switches, but the list is walked by value all the same.
  const std::vector<LocalPushType> types = OptionSettings::Settings().pushSettings;
  for (LocalPushType type : types) {
    if (type == LocalPushType::NightTimeAllow) continue;
    if (!OptionSettings::IsActivatedLocalPush(type)) continue;
    _ReserveLocalPushByType(type);
  }
  _ReserveComebackPush();
}

std::optional<DateTime> PushNotificationManager::EarliestTime(LocalPushType type) {
  if (!ServerDataContainer::IsAssigned()) return std::nullopt;
  const ServerDataContainer& mirror = *ServerDataContainer::Instance();
  const DateTime none = DateTime::MaxValue();
  DateTime best = none;
  switch (type) {
    case LocalPushType::BuildingLevelUp:
      if (!mirror.BuildingMap) return std::nullopt;
      for (const auto& building : *mirror.BuildingMap)
        if (building->GetBuildingLevelUpState() ==
            Network::BuildingDataContainer::BuildingLevelUpState::LevelUpProgress)
          Earlier(best, building->EndTime);
      break;
    case LocalPushType::StationMissionComplete:
      for (const auto& slot : mirror.StationMissionSlotData)
        if (slot && slot->Complete == 1 && slot->ReceivedReward != 1) Earlier(best, slot->EndTime);
      break;
    case LocalPushType::ForgeCraftComplete:
      if (!mirror.BuildingCraftDatas) return std::nullopt;
      for (const auto& craft : *mirror.BuildingCraftDatas) Earlier(best, craft.EndTime);
      break;
    case LocalPushType::ProduceStorageMax: {
      const DateTime now = GameTime::UtcNow();
      for (const auto& [id, produce] : mirror.BuildingProduceMap) {
        if (produce.ProduceStorage >= produce.MaxProduceStorage) continue;
        auto unit = mirror.BuildingProduceUnitMap.find(id);
        if (unit == mirror.BuildingProduceUnitMap.end()) continue;
        // A unit of nothing, or of no time, never fills the store.
        if (unit->second.ProduceUnitAmount <= 0 || unit->second.ProduceUnitTimeSec <= 0) continue;
        const double units = std::ceil(static_cast<double>(produce.MaxProduceStorage - produce.ProduceStorage) /
                                       static_cast<double>(unit->second.ProduceUnitAmount));
        if (auto at = AddSecondsIfRepresentable(now, units * unit->second.ProduceUnitTimeSec)) Earlier(best, *at);
      }
      break;
    }
    case LocalPushType::BankDepositMature:
      for (const auto& deposit : mirror.BankDepositDatas) Earlier(best, deposit.EndTime);
      break;
    case LocalPushType::SearchTicketMax: {
      const DateTime full = mirror.GetTicketMaxTime(PellowBase::TicketType::Search);
      if (full > DateTime::UtcNow()) Earlier(best, full);
      break;
    }
    default:
      return std::nullopt;
  }
  if (!(best < none)) return std::nullopt;
  return best;
}

void PushNotificationManager::_ReserveLocalPushByType(LocalPushType type) {
  if (auto at = EarliestTime(type)) _ReserveLocalPush(type, at->ToLocalTime());
}

void PushNotificationManager::_ReserveLocalPush(LocalPushType type, DateTime reserveTime) {
  if (reserveTime < DateTime::Now()) return;
  const int hour = reserveTime.Hour();
  if (!OptionSettings::IsActivatedLocalPush(LocalPushType::NightTimeAllow) && (hour >= 21 || hour < 8)) return;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::PushNotificationTable* table = tables ? tables->pushNotificationTable.get() : nullptr;
  if (!table) return;
  const auto& rows = table->datas;
  auto row = std::find_if(rows.begin(), rows.end(), [type](const Data::PushNotificationData& r) {
    return static_cast<int32_t>(r.LocalPushType) == static_cast<int32_t>(type);
  });
  if (row == rows.end()) {
    Engine::Log::Warningf("push: no push table row for type {}; not scheduled", static_cast<int32_t>(type));
    return;
  }
  ReserveLocalPush(Localization::GetLocalString(row->Title), Localization::GetLocalString(row->Body),
                   static_cast<int32_t>(type), reserveTime);
}

void PushNotificationManager::_ReserveComebackPush() {
  const DateTime now = DateTime::Now();
  const std::string title = Localization::GetLocalString(ComebackTitleKey);
  const std::string body = Localization::GetLocalString(ComebackBodyKey);
  for (int k = 0; k < ComebackCount; ++k)
    ReserveLocalPush(title, body, static_cast<int32_t>(LocalPushType::ComebackPush) + k, now.AddDays(2.0 * (k + 1)));
}

}  // namespace VantrelPuzzle::Boot
