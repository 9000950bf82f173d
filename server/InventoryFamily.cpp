/*
 * Answers the request to use an item from the bag, turning charge items into tickets and boxes
 * into rewards. BoxTables chains three lookups: a box's Value names a reward group, each group row
 * names a package, and the package lists the entries to pay. UseItem runs its checks first; for a
 * box it then adds up the rewards of all uses in one map, takes the boxes from the bag and writes
 * each reward once. A successful use puts its notifies ahead of the answer packet. One UseItem
 * object serves all requests, so its tables and random generator are shared.
 */
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/RewardRows.h"
#include "server/RequestPrologue.h"
#include "server/StandInServer.h"
#include "server/TableRows.h"

// Items used from the inventory (2113): a box is taken from the bag and its
// reward group is paid out (every package entry of an "All" row, one entry
// drawn by RelativeGetRate from a seeded generator for the others) into the
// bag (told by 2136) or, for the wallet kinds, the wallet (told by 3202).
// A search or stage ticket charge item adds its Value in tickets instead
// (told by 3203).
namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowBase::ItemType;
using PellowShare::Packet::CGPacketId;
using PacketPtr = StandInServer::PacketPtr;

// Limits how often one request runs the box loop, and serves as the upper bound in the ticket
// overflow test.
constexpr int64_t kMaxUse = 1000;

// The 0 for a missing column has effects below: a group row without GetRewardType pays its whole
// package, and an entry without RelativeGetRate is not paid.
int64_t IntOf(const nlohmann::json& row, const char* name) {
  auto it = row.find(name);
  return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// In a drawn package rate is the entry's weight; in a package paid whole it only has to be above
// 0.
struct Entry {
  int32_t itemId = 0;
  int64_t count = 0;
  int64_t rate = 0;
};
struct GroupRow {
  bool all = true;
  int32_t packageId = 0;
};

class BoxTables {
 public:
  void Load(const ServerOptions& options) {
    std::call_once(_once, [&] { _Load(options); });
  }
  // Gives the item's Type and Value. For a box Value is the reward group id, for a charge item the
  // tickets per piece; for a paid reward only the Type is used.
  std::optional<std::pair<ItemType, int64_t>> Item(int32_t id) const {
    auto it = _items.find(id);
    if (it == _items.end()) return std::nullopt;
    return it->second;
  }
  const std::vector<GroupRow>* Group(int64_t id) const {
    auto it = _groups.find(id);
    return it == _groups.end() ? nullptr : &it->second;
  }
  const std::vector<Entry>* Package(int32_t id) const {
    auto it = _packages.find(id);
    return it == _packages.end() ? nullptr : &it->second;
  }

 private:
  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    for (auto& row : TableRows(root + "/tables/ItemTable.json", "datas"))
      _items[static_cast<int32_t>(IntOf(row, "Id"))] = {static_cast<ItemType>(IntOf(row, "Type")), IntOf(row, "Value")};
    // Several rows may share a group or package id, so they are appended in file order, whereas a
    // repeated item Id keeps its last row.
    for (auto& row : TableRows(root + "/tables/RewardInfoTable.json", "data"))
      _groups[IntOf(row, "RewardGroupID")].push_back(
          GroupRow{IntOf(row, "GetRewardType") == 0, static_cast<int32_t>(IntOf(row, "RewardPackageID"))});
    for (auto& row : TableRows(root + "/tables/RewardPackageInfoTable.json", "datas"))
      _packages[static_cast<int32_t>(IntOf(row, "RewardPackageID"))].push_back(
          Entry{static_cast<int32_t>(IntOf(row, "RewardItemID")), IntOf(row, "RewardItemCount"),
                IntOf(row, "RelativeGetRate")});
  }

  std::once_flag _once;
  std::map<int32_t, std::pair<ItemType, int64_t>> _items;
  std::map<int64_t, std::vector<GroupRow>> _groups;
  std::map<int32_t, std::vector<Entry>> _packages;
};

using RewardRows::Holding;

// Stops at the int64 maximum instead of overflowing. b must not be negative, or the subtraction
// itself would overflow; the callers add only counts above 0.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  return a > std::numeric_limits<int64_t>::max() - b ? std::numeric_limits<int64_t>::max() : a + b;
}

// amount is the new total held, not the change.
PacketPtr ItemNotify(int32_t id, int64_t amount, bool isNew) {
  auto notify = std::make_unique<CG::GCUpdateItemNotifyPacket>();
  notify->IsNew = isNew;
  PellowBase::Item item;
  item.Id = id;
  item.TableId = id;
  item.Amount = amount;
  notify->Item = item;
  return notify;
}

class UseItem {
 public:
  // With the same standard library, the same seed and the same order of draws give the same
  // rewards.
  explicit UseItem(uint64_t seed) : _random(seed) {}

  std::vector<PacketPtr> operator()(GameContext& c, const PellowBase::PacketBase& request) {
    std::vector<PacketPtr> out;
    auto ans = std::make_unique<CG::GCUseItemAnsPacket>();
    const auto* req = LoggedInRequest<CG::CGUseItemReqPacket>(c, request, *ans);
    if (!req) return Answer(std::move(ans));
    // A scripted error skips the checks below and is answered as it stands.
    ans->ErrorCode = TakeScriptedError(c, CGPacketId::CG_UseItemReqPacketId);
    _tables.Load(c.options);
    const auto item = _tables.Item(req->ItemTableId);
    const int64_t held = RewardRows::Held(c.store, c.userId, Holding::Bag, req->ItemTableId);
    const bool charge =
        item && (item->first == ItemType::ExploreTicketChargeItem || item->first == ItemType::StageTicketChargeItem);
    if (ans->ErrorCode == ContentsErrorCode::SUCCESS) {
      // A box whose Value names no group is refused here, which is why the loop below can
      // dereference Group without a test.
      if (!item || (!charge && (item->first != ItemType::Box || !_tables.Group(item->second))))
        ans->ErrorCode = ContentsErrorCode::INVALID_ITEM_ID;
      else if (req->ItemAmount < 1 || req->ItemAmount > kMaxUse)
        ans->ErrorCode = ContentsErrorCode::INVALID_ITEM_AMOUNT;
      else if (held < req->ItemAmount)
        ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_ITEM;
    }
    if (ans->ErrorCode != ContentsErrorCode::SUCCESS) {
      out.push_back(std::move(ans));
      return out;
    }
    if (charge) {
      // A charge item turns into its tickets: Value each, told by 3203.
      const int64_t left = held - req->ItemAmount;
      RewardRows::Leave(c.store, c.userId, Holding::Bag, req->ItemTableId, left);
      out.push_back(ItemNotify(req->ItemTableId, left, false));
      const auto type = item->first == ItemType::StageTicketChargeItem ? PellowBase::TicketType::Stage
                                                                       : PellowBase::TicketType::Search;
      const int64_t each = std::max<int64_t>(item->second, 0);
      // ItemAmount is at most kMaxUse, so dividing the maximum by kMaxUse shows whether the
      // product fits: 5 tickets each for 3 items gives 15.
      const int64_t tickets = each > std::numeric_limits<int64_t>::max() / kMaxUse ? each : each * req->ItemAmount;
      out.push_back(AddChargedTickets(c, type, tickets));
      out.push_back(std::move(ans));
      return out;
    }
    // Summed over all uses, so an item won several times is written and told once, in order of
    // item id.
    std::map<int32_t, int64_t> rewards;
    // Each draw changes the shared generator, so draws must not overlap. The lock is held until
    // the method returns.
    std::lock_guard lock(_mutex);
    for (int64_t n = 0; n < req->ItemAmount; ++n)
      for (const GroupRow& g : *_tables.Group(item->second)) {
        const std::vector<Entry>* package = _tables.Package(g.packageId);
        if (!package) continue;
        if (g.all) {
          for (const Entry& e : *package)
            if (e.rate > 0 && e.count > 0) rewards[e.itemId] = SaturatingAdd(rewards[e.itemId], e.count);
          continue;
        }
        // Weighted draw: with rates 10, 30 and 60 the roll is 0 to 99. A roll of 35 falls to 25
        // after the first entry and to -5 after the second, so the second wins. Negative rates
        // count as 0 in both loops.
        int64_t total = 0;
        for (const Entry& e : *package) total += std::max<int64_t>(e.rate, 0);
        // The distribution needs an upper bound of at least 0, so a package without any positive
        // rate is skipped.
        if (total <= 0) continue;
        int64_t roll = std::uniform_int_distribution<int64_t>(0, total - 1)(_random);
        for (const Entry& e : *package) {
          roll -= std::max<int64_t>(e.rate, 0);
          if (roll < 0) {
            // An entry with a rate but no count can win the draw and pays nothing.
            if (e.count > 0) rewards[e.itemId] = SaturatingAdd(rewards[e.itemId], e.count);
            break;
          }
        }
      }
    // The boxes leave the bag before rewards are paid, since a box may pay its own kind. With 3
    // held and 1 used, 2 are written and a reward of 1 then makes 3; the other order would
    // overwrite the reward.
    const int64_t left = held - req->ItemAmount;
    RewardRows::Leave(c.store, c.userId, Holding::Bag, req->ItemTableId, left);
    out.push_back(ItemNotify(req->ItemTableId, left, false));
    auto assets = std::make_unique<CG::GCPlayerAssetNotifyPacket>();
    for (const auto& [id, count] : rewards) {
      const auto kind = _tables.Item(id);
      if (!kind) {
        Engine::Log::Warningf("standin: box reward {} has no item row; not paid", id);
        continue;
      }
      const Holding holding = RewardRows::HoldingOf(kind->first);
      // Find tells a missing row from one that holds 0, and only a missing row makes the item new
      // in its notify.
      const std::optional<int64_t> had = RewardRows::Find(c.store, c.userId, holding, id);
      const int64_t total = SaturatingAdd(had.value_or(0), count);
      RewardRows::Hold(c.store, c.userId, holding, id, total);
      if (holding == Holding::Wallet) {
        PellowBase::PlayerAssetInfo info;
        info.TableId = id;
        info.ItemType = kind->first;
        info.Amount = total;
        assets->List.push_back(info);
      } else {
        out.push_back(ItemNotify(id, total, !had));
      }
      // The answer lists what was won, while the notifies carry the totals.
      PellowBase::SimpleRewardItem reward;
      reward.ItemTableId = id;
      reward.ItemAmount = count;
      ans->RewardItems.push_back(reward);
    }
    if (!assets->List.empty()) out.push_back(std::move(assets));
    out.push_back(std::move(ans));
    return out;
  }

 private:
  BoxTables _tables;
  // Guards _random; _tables has its own once flag.
  std::mutex _mutex;
  std::mt19937_64 _random;
};

}  // namespace

// UseItem holds a mutex and cannot be copied, so the handler captures a shared pointer, and copies
// of the handler keep using the same generator.
void InstallInventoryFamily(StandInServer& server, uint64_t seed) {
  auto use = std::make_shared<UseItem>(seed);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_UseItemReqPacketId),
                    [use](GameContext& c, const PellowBase::PacketBase& request) { return (*use)(c, request); });
}

}  // namespace VantrelPuzzle::StandIn
