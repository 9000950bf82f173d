#pragma once
// The amounts the stand-in keeps per item (the wallet kinds in the wallet,
// every other item in the bag) and each ticket kind's charge, and the granting
// of rewards into them with their notifies. Every family reads and writes
// these rows through here.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowRecords.h"
#include "engine/core/DateTime.h"
#include "server/PlayerStore.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::RewardRows {

// The rewards an override row names, paired up to the shorter list; empty entries are left out.
inline std::vector<PellowBase::SimpleRewardItem> RewardsOf(const Stored::RewardOverride& row) {
  std::vector<PellowBase::SimpleRewardItem> out;
  for (size_t i = 0; i < row.itemIds.size() && i < row.itemAmounts.size(); ++i) {
    PellowBase::SimpleRewardItem item;
    item.ItemTableId = static_cast<int32_t>(std::clamp<int64_t>(row.itemIds[i], 0, INT32_MAX));
    item.ItemAmount = row.itemAmounts[i];
    if (item.ItemTableId > 0 && item.ItemAmount > 0) out.push_back(item);
  }
  return out;
}

inline bool IsWallet(PellowBase::ItemType type) {
  using PellowBase::ItemType;
  return type == ItemType::Gold || type == ItemType::CashDiamond || type == ItemType::FreeDiamond ||
         type == ItemType::Iron || type == ItemType::Food || type == ItemType::Crop;
}

// Where an item's amount is kept.
enum class Holding { Bag, Wallet };
inline Holding HoldingOf(PellowBase::ItemType type) { return IsWallet(type) ? Holding::Wallet : Holding::Bag; }

inline const RowFamily<Stored::Amount>& FamilyOf(Holding h) {
  return h == Holding::Wallet ? Stored::kAssets : Stored::kItems;
}
// The amount held; empty without a row.
inline std::optional<int64_t> Find(PlayerStore& store, int64_t userId, Holding h, int64_t id) {
  auto row = store.Get(FamilyOf(h), userId, id);
  if (!row) return std::nullopt;
  return row->amount;
}
// 0 without a row.
inline int64_t Held(PlayerStore& store, int64_t userId, Holding h, int64_t id) {
  return Find(store, userId, h, id).value_or(0);
}
inline void Hold(PlayerStore& store, int64_t userId, Holding h, int64_t id, int64_t amount) {
  store.Put(FamilyOf(h), userId, id, {amount});
}
// The row goes: the item is no longer held (a later grant tells it as new).
inline void Drop(PlayerStore& store, int64_t userId, Holding h, int64_t id) { store.Delete(FamilyOf(h), userId, id); }
// What is left after a use: the row goes once nothing is.
inline void Leave(PlayerStore& store, int64_t userId, Holding h, int64_t id, int64_t left) {
  if (left > 0)
    Hold(store, userId, h, id, left);
  else
    Drop(store, userId, h, id);
}
// Every row, by id.
inline std::vector<std::pair<int64_t, int64_t>> AllHeld(PlayerStore& store, int64_t userId, Holding h) {
  std::vector<std::pair<int64_t, int64_t>> out;
  for (const auto& [id, row] : store.All(FamilyOf(h), userId)) out.emplace_back(id, row.amount);
  return out;
}

// A ticket kind's charge: its base time in Unix seconds (as the notifies
// carry it; stored in milliseconds) and the count above the cap.
struct TicketCharge {
  int64_t baseSeconds = 0;
  int64_t extra = 0;
};
inline std::optional<TicketCharge> FindTickets(PlayerStore& store, int64_t userId, PellowBase::TicketType type) {
  auto row = store.Get(Stored::kTickets, userId, static_cast<int64_t>(type));
  if (!row) return std::nullopt;
  return TicketCharge{row->base / 1000, row->extra};
}
inline void PutTickets(PlayerStore& store, int64_t userId, PellowBase::TicketType type, const TicketCharge& t) {
  store.Put(Stored::kTickets, userId, static_cast<int64_t>(type), {t.baseSeconds * 1000, t.extra});
}
// Every ticket kind's row, as the ticket notify (3203) carries it.
inline std::unique_ptr<PellowShare::Packet::CGPacket::GCUpdateTicketPacket> TicketNotify(PlayerStore& store,
                                                                                         int64_t userId) {
  auto notify = std::make_unique<PellowShare::Packet::CGPacket::GCUpdateTicketPacket>();
  for (const auto& [key, row] : store.All(Stored::kTickets, userId))
    notify->UpdateTicketMap[static_cast<PellowBase::TicketType>(key)] =
        Packets::TimeCount{Engine::DateTime::FromUnixSeconds(row.base / 1000),
                           static_cast<int32_t>(std::clamp<int64_t>(row.extra, INT32_MIN, INT32_MAX))};
  return notify;
}

// Adds the rewards to the player's rows (saturating); the notifies carry the
// new totals. `typeOf` names an item's kind; `reason` tags the asset notify.
template <class Tables>
std::vector<StandInServer::PacketPtr> Grant(GameContext& c, const Tables& tables,
                                            const std::vector<PellowBase::SimpleRewardItem>& rewards,
                                            std::optional<PellowBase::AssetUpdateReason> reason = std::nullopt) {
  using PellowBase::ItemType;
  std::map<int32_t, int64_t> sums;
  for (auto& r : rewards) sums[r.ItemTableId] += r.ItemAmount;
  std::vector<StandInServer::PacketPtr> out;
  auto assets = std::make_unique<PellowShare::Packet::CGPacket::GCPlayerAssetNotifyPacket>();
  for (auto [id, add] : sums) {
    const ItemType type = tables.TypeOf(id).value_or(ItemType::None);
    const Holding holding = HoldingOf(type);
    const std::optional<int64_t> held = Find(c.store, c.userId, holding, id);
    const bool present = held.has_value();
    const int64_t have = held.value_or(0);
    const int64_t total =
        have > std::numeric_limits<int64_t>::max() - add ? std::numeric_limits<int64_t>::max() : have + add;
    Hold(c.store, c.userId, holding, id, total);
    c.granted.push_back({id, add, type});
    if (IsWallet(type)) {
      PellowBase::PlayerAssetInfo info;
      info.TableId = id;
      info.ItemType = type;
      info.Amount = total;
      if (reason) info.Reason = *reason;
      assets->List.push_back(info);
      continue;
    }
    auto notify = std::make_unique<PellowShare::Packet::CGPacket::GCUpdateItemNotifyPacket>();
    notify->IsNew = !present;
    PellowBase::Item item;
    item.Id = id;
    item.TableId = id;
    item.Amount = total;
    notify->Item = item;
    out.push_back(std::move(notify));
  }
  if (!assets->List.empty()) out.push_back(std::move(assets));
  return out;
}

}  // namespace VantrelPuzzle::StandIn::RewardRows
