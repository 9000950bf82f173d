#pragma once
// The amounts the stand-in keeps per item ("assets" for wallet kinds, "items"
// otherwise) and the granting of rewards into them with their notifies, shared
// by the families that pay rewards.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowRecords.h"
#include "engine/core/Log.h"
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

// 0 for a missing row, and for a malformed one (with a warning).
inline int64_t StoredAmount(GameContext& c, const char* family, int32_t id, bool& present) {
  auto row = c.store.GetRow(c.userId, family, id);
  present = row.has_value();
  if (!row) return 0;
  int64_t amount = 0;
  auto [end, ec] = std::from_chars(row->data(), row->data() + row->size(), amount);
  if (ec != std::errc() || end != row->data() + row->size()) {
    Engine::Log::Warningf("standin: {} row {} of user {} is malformed; counted as 0", family, id, c.userId);
    return 0;
  }
  return amount;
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
    const char* family = IsWallet(type) ? "assets" : "items";
    bool present = false;
    const int64_t have = StoredAmount(c, family, id, present);
    const int64_t total =
        have > std::numeric_limits<int64_t>::max() - add ? std::numeric_limits<int64_t>::max() : have + add;
    c.store.PutRow(c.userId, family, id, std::to_string(total));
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
