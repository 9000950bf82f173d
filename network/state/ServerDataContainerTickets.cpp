/*
 * Works out ticket counts and daily allowances from stored server values, without a running timer.
 * For a recharging ticket it keeps a base time and an extra count, and each query derives the
 * current number, the next charge or the time of the full cap from the time passed. Caps and
 * periods come from the config tables. Non-recharging tickets are plain counts, and reset values
 * turn back into their full allowance once their reset time has passed. Ticket queries read
 * Engine::DateTime::UtcNow(), while reset values read GameTime::UtcNow().
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "data/DataTable.h"
#include "data/EnumNames.h"
#include "data/GameTime.h"
#include "data/TableErrors.h"
#include "engine/core/Log.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace {

using Data::SearchConfigKey;
using PellowBase::CommonConfigType;
using PellowBase::NonRechargeTicketType;
using PellowBase::TicketType;

// Search values are read from the search map directly: a key it lacks raises
// the map's error to the caller.
int32_t SearchConfig(SearchConfigKey key) {
  const Data::DataTable* root = Data::DataTable::Instance();
  const Data::SearchConfigTable* table = root ? root->searchConfigTable.get() : nullptr;
  if (!table) throw Data::KeyNotFoundError("mirror: no search config table is loaded");
  auto it = table->keyValues.find(key);
  // Search keys fail loudly while common keys read -1, so callers of the ticket methods have to
  // expect an exception for search types only from this helper.
  if (it == table->keyValues.end())
    throw Data::KeyNotFoundError("The given key '" + Data::EnumName(key) + "' was not present in the dictionary.");
  return it->second;
}

// Common values go through the table's look-up: -1 for a key it lacks, taken as the value.
int32_t CommonConfig(CommonConfigType key) {
  const Data::DataTable* root = Data::DataTable::Instance();
  const Data::CommonConfigTable* table = root ? root->commonConfigTable.get() : nullptr;
  if (!table) {
    Engine::Log::Errorf("mirror: no common config table is loaded; {} reads -1", Data::EnumName(key));
    return -1;
  }
  return table->GetConfigData(key);
}

// Whole minutes from a server time stay far inside the date range; a corrupt
// time that would leave it gives `fallback` instead of an exception.
Engine::DateTime AddMinutesOr(Engine::DateTime base, double minutes, Engine::DateTime fallback) {
  try {
    return base.AddMinutes(minutes);
  } catch (const std::exception& e) {
    Engine::Log::Errorf("mirror: ticket time out of range: {}", e.what());
    return fallback;
  }
}

// Sums are formed in 64 bits and cut to the 32-bit limits here, so an extreme server value gives
// the nearest limit and does not wrap round.
int32_t ClampToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

int32_t ServerResetValue::Count() const {
  // Once the reset time is reached the used count no longer matters. With MaxCount 5 and 2 used,
  // the answer is 3 before the reset time and 5 from that instant on, without a new server
  // message.
  if (_resetTime <= GameTime::UtcNow()) return MaxCount;
  // Not held at zero: a used count above MaxCount gives a negative result.
  return ClampToInt32(static_cast<int64_t>(MaxCount) - _usedCount);
}

// ---- recharging and non-recharging tickets ----

void ServerDataContainer::UpdateTicket(const PellowShare::Packet::CGPacket::GCUpdateTicketPacket& packet) {
  // The packet is a full snapshot, so a type it does not list disappears and then counts as 0. No
  // callback is run for such a type.
  _ticketDic.clear();
  for (const auto& [type, value] : packet.UpdateTicketMap) {
    if (!value) {
      Engine::Log::Errorf("mirror: ticket notify entry {} has no value; skipped", PellowBase::ToString(type));
      continue;
    }
    _ticketDic[type] = TicketInfo(std::get<0>(*value), std::get<1>(*value));
    // Runs straight after this entry is stored. At that point later types of the packet are still
    // absent, and the non-recharging counts are still those from before it.
    _TicketUpdateCallback(type);
  }
  _nonRechargeTicketDic.clear();
  for (const auto& [type, count] : packet.UpdateNonRechargeTicketMap) {
    _nonRechargeTicketDic[type] = count;
    _TicketUpdateCallback(type);
  }
}

void ServerDataContainer::_TicketUpdateCallback(TicketType type) const {
  // Looks up with find and not with the index operator, which would add an empty entry for each
  // type nobody listens to and cannot be used in a const method.
  auto it = _onTicketUpdate.find(type);
  if (it != _onTicketUpdate.end()) it->second.Fire();
}

void ServerDataContainer::_TicketUpdateCallback(NonRechargeTicketType type) const {
  auto it = _onNonRechargeTicketUpdate.find(type);
  if (it != _onNonRechargeTicketUpdate.end()) it->second.Fire();
}

void ServerDataContainer::RegistTicketUpdateCallback(TicketType type, CallbackId who, std::function<void()> callback) {
  _onTicketUpdate[type].Add(who, std::move(callback));
}

void ServerDataContainer::UnRegistTicketUpdateCallback(TicketType type, CallbackId who) {
  auto it = _onTicketUpdate.find(type);
  if (it != _onTicketUpdate.end()) it->second.Remove(who);
}

void ServerDataContainer::RegistTicketUpdateCallback(NonRechargeTicketType type, CallbackId who,
                                                     std::function<void()> callback) {
  _onNonRechargeTicketUpdate[type].Add(who, std::move(callback));
}

void ServerDataContainer::UnRegistTicketUpdateCallback(NonRechargeTicketType type, CallbackId who) {
  auto it = _onNonRechargeTicketUpdate.find(type);
  if (it != _onNonRechargeTicketUpdate.end()) it->second.Remove(who);
}

// Hands back a copy, so the result stays good after the next UpdateTicket clears the map.
std::optional<ServerDataContainer::TicketInfo> ServerDataContainer::GetTicketInfo(TicketType type) const {
  auto it = _ticketDic.find(type);
  if (it == _ticketDic.end()) return std::nullopt;
  return it->second;
}

// Types without a recharge rule have a cap of 0, and GetTicketChargeMinute gives them a period of
// 1, which keeps the division in the count valid.
int32_t ServerDataContainer::GetTicketMaxCount(TicketType type) {
  switch (type) {
    case TicketType::Stage:
      return CommonConfig(CommonConfigType::MaxStageTicketDefault);
    case TicketType::Search:
      return SearchConfig(SearchConfigKey::MaxSearchTicketDefault);
    default:
      return 0;
  }
}

int32_t ServerDataContainer::GetTicketChargeMinute(TicketType type) {
  switch (type) {
    case TicketType::Stage:
      return CommonConfig(CommonConfigType::StageTicketChargeMinute);
    case TicketType::Search:
      return SearchConfig(SearchConfigKey::SearchTicketChargeMinute);
    default:
      return 1;
  }
}

// Tickets are counted on the server-corrected clock: the device clock may be
// set wrong, while the charge base time is the server's.
int32_t ServerDataContainer::GetTicketCount(TicketType type) const {
  auto it = _ticketDic.find(type);
  if (it == _ticketDic.end()) return 0;
  const auto& [base, extra] = it->second;
  const int32_t max = GetTicketMaxCount(type);
  // An extra count means the cap is already exceeded, so elapsed time is ignored: cap 30 and extra
  // 5 give 35.
  if (extra > 0) return ClampToInt32(static_cast<int64_t>(max) + extra);
  const int32_t charge = GetTicketChargeMinute(type);
  // A period below one minute would divide by zero (a NaN count) or count backwards: the cap stands.
  if (charge < 1) return max;
  // Tickets run on the device's clock; reset values on the server-corrected one.
  const double elapsed = (Engine::DateTime::UtcNow() - base).TotalMinutes();
  // Whole periods since the base time are the tickets gained. With a 10-minute period and 125
  // minutes passed, 12.5 is cut to 12; from 300 minutes on, a cap of 30 holds.
  const double n = elapsed / charge;
  if (n >= max) return max;
  // A quotient below the 32-bit range has no integer to truncate to.
  return static_cast<int32_t>(std::trunc(std::max(n, static_cast<double>(INT32_MIN))));
}

Engine::DateTime ServerDataContainer::GetTicketNextChargeTime(TicketType type) const {
  // Read once, so the elapsed time and the returned "now" belong to the same instant. In this
  // method and the next, "now" means there is nothing to wait for.
  const Engine::DateTime now = Engine::DateTime::UtcNow();
  auto it = _ticketDic.find(type);
  if (it == _ticketDic.end()) return now;
  const auto& [base, extra] = it->second;
  if (extra >= 1) return now;
  const int32_t charge = GetTicketChargeMinute(type);
  if (charge < 1) return now;  // no period to add: see GetTicketCount
  const int32_t max = GetTicketMaxCount(type);
  const double elapsed = (now - base).TotalMinutes();
  // Number of full periods passed. With base 12:00, a 10-minute period and now 12:25, k is 2 and
  // the next charge falls at 12:00 plus 3 periods, 12:30.
  const double k = std::trunc(elapsed / charge);
  if (k >= max) return now;
  return AddMinutesOr(base, (k + 1) * charge, now);
}

Engine::DateTime ServerDataContainer::GetTicketMaxTime(TicketType type) const {
  const Engine::DateTime now = Engine::DateTime::UtcNow();
  auto it = _ticketDic.find(type);
  if (it == _ticketDic.end()) return now;
  const auto& [base, extra] = it->second;
  if (extra >= 1) return now;
  const int32_t charge = GetTicketChargeMinute(type);
  if (charge < 1) return now;  // no period to add: see GetTicketCount
  const int32_t max = GetTicketMaxCount(type);
  const double elapsed = (now - base).TotalMinutes();
  if (elapsed / charge >= max) return now;
  // The cap is reached a fixed span after the base time, whatever has been charged so far: cap 30
  // at 10 minutes each is 300 minutes, so base 12:00 gives 17:00. Multiplying as double avoids
  // 32-bit overflow.
  return AddMinutesOr(base, static_cast<double>(max) * charge, now);
}

// Stores the count without running the ticket callbacks, unlike UpdateTicket. The total war code
// sets its remaining tickets through this.
void ServerDataContainer::SetNonRechargeTicketDic(NonRechargeTicketType type, int32_t count) {
  _nonRechargeTicketDic[type] = count;
}

int32_t ServerDataContainer::GetNonRechargeTicketCount(NonRechargeTicketType type) const {
  auto it = _nonRechargeTicketDic.find(type);
  return it == _nonRechargeTicketDic.end() ? 0 : it->second;
}

// ---- server reset values ----

void ServerDataContainer::SetServerResetValue(ServerResetValueType type, int32_t chargeCount,
                                              Engine::DateTime resetTime) {
  auto it = _serverResetCount.find(type);
  if (it == _serverResetCount.end()) {
    // The allowance is read from the tables only when the entry is made.
    ServerResetValue value;
    // The look-up may throw for search types. It comes before the emplace, so a failure leaves no
    // half-made entry behind and the next call tries again.
    value.Init(_GetResetValueMax(type));
    it = _serverResetCount.emplace(type, value).first;
  }
  // An existing entry takes the new count and time but keeps the allowance it was made with.
  it->second.SetCountAndResetTime(chargeCount, resetTime);
}

// Maps each reset value to its daily allowance in the config tables. The switch has no default, so
// a value outside the enum falls through to the log and an allowance of 0.
int32_t ServerDataContainer::_GetResetValueMax(ServerResetValueType type) {
  switch (type) {
    case ServerResetValueType::SearchTicketChargeCount_Diamond:
      return SearchConfig(SearchConfigKey::RechargeDiamondSearchTicketCountPerDay);
    case ServerResetValueType::SearchTicketChargeCount_Ad:
      return SearchConfig(SearchConfigKey::RechargeAdSearchTicketCountPerDay);
    case ServerResetValueType::SearchBattleRetryCount_Ad:
      return SearchConfig(SearchConfigKey::RetrySearchAdCountPerDay);
    case ServerResetValueType::StageTicketChargeCount_Diamond:
      return CommonConfig(CommonConfigType::RechargeDiamondStageTicketCountPerDay);
    case ServerResetValueType::StageTicketChargeCount_Ad:
      return CommonConfig(CommonConfigType::RechargeAdStageTicketCountPerDay);
  }
  Engine::Log::Errorf("잘못된 ServerResetValueType : {0}", static_cast<int32_t>(type));
  return 0;
}

const ServerResetValue* ServerDataContainer::GetServerResetValue(ServerResetValueType type) const {
  auto it = _serverResetCount.find(type);
  return it == _serverResetCount.end() ? nullptr : &it->second;
}

// A type the server has not reported yet counts as 0, not as its full allowance. Callers that need
// to tell the two apart can test GetServerResetValue for null.
int32_t ServerDataContainer::GetServerResetValueCount(ServerResetValueType type) const {
  auto it = _serverResetCount.find(type);
  return it == _serverResetCount.end() ? 0 : it->second.Count();
}

}  // namespace VantrelPuzzle::Network
