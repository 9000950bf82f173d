#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/RewardRows.h"
#include "server/RequestPrologue.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"

// Items, assets and tickets of a player (RewardRows.h): the bag is the paged
// inventory list; a new account's wallet, bag and tickets are seeded here.
// A sale (2140) takes one item from the bag and pays the table's price into
// the wallet (wallet kinds, told by 3202) or the bag (told by 2136).
// The asset map (3206) and ticket (3203) notifies of the first data step are
// written from these rows by the character family's step, which runs after
// the seeding below.
namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PacketPtr = StandInServer::PacketPtr;


// A new account's wallet and bag, ids of the shipped item table. Local play
// also hands out 10,000 paid diamonds (2001), the bank's first deposit, since
// only a store purchase brings them otherwise.
void SeedIfNew(PlayerStore& store, int64_t userId, const ServerOptions& options) {
  if (userId == 0 || store.Has(Stored::kItemsSeeded, userId, 0)) return;
  const int64_t paid = options.seedLocalPlay ? 10000 : 0;
  const std::pair<int, int64_t> assets[] = {{1001, 1000}, {2001, paid}, {3001, 3000}, {4001, 50}, {5001, 20}, {6001, 30}};
  for (auto [id, amount] : assets) RewardRows::Hold(store, userId, RewardRows::Holding::Wallet, id, amount);
  const std::pair<int, int64_t> items[] = {{7001, 5},   {9001, 3},  {14001, 1}, {18001, 2},
                                           {25001, 10}, {26001, 9}, {28001, 2}, {24001, 1}};
  for (auto [id, amount] : items) RewardRows::Hold(store, userId, RewardRows::Holding::Bag, id, amount);
  for (auto [id, amount] : options.seeds.bagItems) RewardRows::Hold(store, userId, RewardRows::Holding::Bag, id, amount);
  // Both ticket kinds start full: their charge base lies well in the past.
  const int64_t base = Engine::DateTime::UtcNow().AddHours(-24).ToUnixSeconds();
  RewardRows::PutTickets(store, userId, PellowBase::TicketType::Search, {base, 0});
  // A seed of spent stage tickets starts their charge now.
  const int64_t stageBase = options.seeds.stageTicketsSpent ? Engine::DateTime::UtcNow().ToUnixSeconds() : base;
  RewardRows::PutTickets(store, userId, PellowBase::TicketType::Stage, {stageBase, 0});
  store.Put(Stored::kItemsSeeded, userId, 0, {});
}

std::vector<PellowBase::Item> ItemRecords(PlayerStore& store, int64_t userId) {
  std::vector<PellowBase::Item> out;
  for (const auto& [key, amount] : RewardRows::AllHeld(store, userId, RewardRows::Holding::Bag)) {
    PellowBase::Item item;
    item.Id = key;
    item.TableId = static_cast<int32_t>(key);
    item.Amount = amount;
    out.push_back(item);
  }
  return out;
}

std::vector<PacketPtr> ItemListPage(GameContext& c, const PellowBase::PacketBase& request) {
  std::vector<PacketPtr> out;
  const auto* req = dynamic_cast<const CG::CGLoginItemListReqPacket*>(&request);
  if (!req) return out;
  auto ans = std::make_unique<CG::GCSendItemListAnsPacket>();
  ans->Page = req->Page;
  if (c.userId == 0 || req->Page < 1) {
    ans->ErrorCode = PellowBase::ContentsErrorCode::UNKNOWN;
    out.push_back(std::move(ans));
    return out;
  }
  SeedIfNew(c.store, c.userId, c.options);
  const auto all = ItemRecords(c.store, c.userId);
  const size_t size = static_cast<size_t>(std::max(c.options.pageSize, 1));
  const size_t begin = std::min(all.size(), static_cast<size_t>(req->Page - 1) * size);
  const size_t end = std::min(all.size(), begin + size);
  ans->ItmeDatas.assign(all.begin() + static_cast<std::ptrdiff_t>(begin),
                        all.begin() + static_cast<std::ptrdiff_t>(end));
  ans->End = end >= all.size();
  out.push_back(std::move(ans));
  return out;
}

// What the item table says of selling: the kind and the price of each row.
struct SaleRow {
  PellowBase::ItemType type = PellowBase::ItemType::None;
  int32_t sellItemId = 0;
  int32_t sellAmount = 0;
};

int32_t IntOf(const nlohmann::json& row, const char* name) {
  auto it = row.find(name);
  if (it == row.end() || !it->is_number_integer()) return 0;
  const int64_t v = it->get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
  return static_cast<int32_t>(v);
}

// The item table, read once per server on the first sale.
class SaleTable {
 public:
  void Load(const ServerOptions& options) {
    std::call_once(_once, [&] { _Load(options); });
  }
  const SaleRow* Row(int32_t id) const {
    auto it = _rows.find(id);
    return it == _rows.end() ? nullptr : &it->second;
  }

 private:
  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    const std::string path = root + "/tables/ItemTable.json";
    std::ifstream in(path);
    if (!in) {
      Engine::Log::Errorf("standin: table {} cannot be opened; nothing can be sold", path);
      return;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("datas") || !doc["datas"].is_array()) {
      Engine::Log::Errorf("standin: table {} is not a list of rows under \"datas\"; nothing can be sold", path);
      return;
    }
    for (auto& row : doc["datas"]) {
      if (!row.is_object()) continue;
      _rows[IntOf(row, "Id")] = SaleRow{static_cast<PellowBase::ItemType>(IntOf(row, "Type")), IntOf(row, "SellItemID"),
                                        IntOf(row, "SellAmount")};
    }
  }

  std::once_flag _once;
  std::map<int32_t, SaleRow> _rows;
};

using RewardRows::Holding;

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

// The sale is the client's claim: ownership and the price come from the
// player's rows and the table, never from the request.
std::vector<PacketPtr> SellItem(GameContext& c, SaleTable& table, const PellowBase::PacketBase& request) {
  using PellowBase::ContentsErrorCode;
  std::vector<PacketPtr> out;
  auto ans = std::make_unique<CG::GCSellItemAnsPacket>();
  const auto* req = LoggedInRequest<CG::CGSellItemReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->ErrorCode = TakeScriptedError(c, PellowShare::Packet::CGPacketId::CG_SellItemReqPacketId);
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) {
    out.push_back(std::move(ans));
    return out;
  }
  // The client sells one at a time; any other amount is not a sale it makes.
  if (req->ItemAmount != 1) {
    Engine::Log::Warningf("standin: sale of {} x{} refused; one at a time", req->ItemTableId, req->ItemAmount);
    ans->ErrorCode = ContentsErrorCode::INVALID_ITEM_AMOUNT;
    out.push_back(std::move(ans));
    return out;
  }
  SeedIfNew(c.store, c.userId, c.options);
  table.Load(c.options);
  const SaleRow* row = table.Row(req->ItemTableId);
  const SaleRow* price = row ? table.Row(row->sellItemId) : nullptr;
  const int64_t held = RewardRows::Held(c.store, c.userId, Holding::Bag, req->ItemTableId);
  if (!row || row->sellItemId < 1 || row->sellAmount < 1 || !price || held < 1) {
    Engine::Log::Infof("standin: item {} cannot be sold by user {} (held {})", req->ItemTableId, c.userId, held);
    ans->ErrorCode = ContentsErrorCode::CANT_SELL_ITEM;
    out.push_back(std::move(ans));
    return out;
  }
  const int64_t left = held - 1;
  RewardRows::Leave(c.store, c.userId, Holding::Bag, req->ItemTableId, left);
  out.push_back(ItemNotify(req->ItemTableId, left, false));

  const Holding holding = RewardRows::HoldingOf(price->type);
  const std::optional<int64_t> had = RewardRows::Find(c.store, c.userId, holding, row->sellItemId);
  const int64_t have = had.value_or(0);
  const int64_t total = have > std::numeric_limits<int64_t>::max() - row->sellAmount
                            ? std::numeric_limits<int64_t>::max()
                            : have + row->sellAmount;
  RewardRows::Hold(c.store, c.userId, holding, row->sellItemId, total);
  if (holding == Holding::Wallet) {
    auto assets = std::make_unique<CG::GCPlayerAssetNotifyPacket>();
    PellowBase::PlayerAssetInfo info;
    info.TableId = row->sellItemId;
    info.ItemType = price->type;
    info.Amount = total;
    info.Reason = PellowBase::AssetUpdateReason::Item_SellPrice;
    assets->List.push_back(info);
    out.push_back(std::move(assets));
  } else {
    out.push_back(ItemNotify(row->sellItemId, total, !had));
  }
  PellowBase::SimpleRewardItem reward;
  reward.ItemTableId = row->sellItemId;
  reward.ItemAmount = row->sellAmount;
  ans->RewardItems.push_back(reward);
  out.push_back(std::move(ans));
  return out;
}

}  // namespace

void InstallItemFamily(StandInServer& server) {
  server.AddBuiltIn(static_cast<int>(PellowShare::Packet::CGPacketId::CG_LoginItemListReqPacketId), ItemListPage);
  auto saleTable = std::make_shared<SaleTable>();
  server.AddBuiltIn(
      static_cast<int>(PellowShare::Packet::CGPacketId::CG_SellItemReqPacketId),
      [saleTable](GameContext& c, const PellowBase::PacketBase& request) { return SellItem(c, *saleTable, request); });
  // Seeds before the later families of the same step read the rows.
  server.AddStepNotifies(static_cast<int>(PellowBase::DataRequestStep::Step1), [](GameContext& c) {
    SeedIfNew(c.store, c.userId, c.options);
    return std::vector<PacketPtr>{};
  });
}

}  // namespace VantrelPuzzle::StandIn
