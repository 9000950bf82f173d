// Revivals of a fallen hero in a search battle (4807 -> 4808): at most three per
// map and point, paid with revive potions, else diamonds, or by a daily advert.
//
// Rows: StoredRows.h's searches (the points the player's search
// records hold); StoredRows.h's revivals per point and advert revivals of the day.
// Potions are the bag's row of the config's RevivalItemId; diamonds the
// wallet's rows of the free, then the cash diamond kind (RewardRows.h).
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/RequestPrologue.h"
#include "server/RewardRows.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowBase::ItemType;
using PellowShare::Packet::CGPacketId;
using PacketPtr = StandInServer::PacketPtr;

// Revive tests this before charging, so Pay is only reached with 0, 1 or 2 revivals used, matching
// its three price steps.
constexpr int64_t kMaxRevivals = 3;
constexpr int64_t kDaySeconds = 24 * 60 * 60;

// Packs map and point into one row key. The index is a uint8_t, at most 255, so multiplying by 256
// keeps neighbouring maps apart: map 3, point 5 gives 773. Revive and ClearSearchRevivals must
// build the key the same way.
int64_t RevivalKey(int32_t mapId, uint8_t index) { return static_cast<int64_t>(mapId) * 256 + index; }

// The result is strictly later than the input: exactly midnight, 86400, gives 172800, not itself.
int64_t NextUtcMidnight(int64_t unixSeconds) {
  int64_t day = unixSeconds / kDaySeconds;
  // Integer division truncates toward zero, so a time before 1970 would land a day late: -1 /
  // 86400 is 0, and stepping back to day -1 makes the next midnight 0.
  if (unixSeconds < 0 && unixSeconds % kDaySeconds != 0) --day;
  return (day + 1) * kDaySeconds;
}

// The search config and the item kinds, read once per server on the first revival.
class RevivalTables {
 public:
  void Load(const ServerOptions& options) {
    // Concurrent first requests wait here until one load has finished. The maps are not changed
    // afterwards, so Config and TypeOf read them without a lock. A table that could not be read is
    // not retried, and its lookups stay on their fallbacks.
    std::call_once(_once, [&] { _Load(options); });
  }
  // A missing or negative value reads as `fallback`, logged.
  int64_t Config(const char* key, int64_t fallback) const {
    auto it = _config.find(key);
    // Zero is accepted as a real setting, so a configured cost of 0 makes that revival free.
    if (it == _config.end() || it->second < 0) {
      Engine::Log::Errorf("standin: search config {} is missing or negative; {} is used", key, fallback);
      return fallback;
    }
    return it->second;
  }
  std::optional<ItemType> TypeOf(int64_t itemId) const {
    auto it = _itemTypes.find(itemId);
    if (it == _itemTypes.end()) return std::nullopt;
    return it->second;
  }

 private:
  static std::optional<nlohmann::json> Read(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
      Engine::Log::Errorf("standin: table {} cannot be opened; its values are missing", path);
      return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check turns into nullopt.
    auto root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
      Engine::Log::Errorf("standin: table {} is not a JSON object; its values are missing", path);
      return std::nullopt;
    }
    return root;
  }

  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    // Each table loads on its own, so a bad config file does not keep the item kinds from loading.
    // Values that are not integers are skipped and later read as missing.
    if (auto config = Read(root + "/tables/SearchConfigTable.json"); config && config->contains("keyValues")) {
      for (auto& [key, value] : (*config)["keyValues"].items())
        if (value.is_number_integer()) _config[key] = value.get<int64_t>();
    }
    if (auto items = Read(root + "/tables/ItemTable.json"); items && items->contains("datas")) {
      for (auto& row : (*items)["datas"]) {
        if (!row.is_object() || !row.contains("Id") || !row["Id"].is_number_integer()) continue;
        // An item without an integer Type is still recorded, with kind 0, so TypeOf returns a
        // value for it rather than nullopt. If an Id repeats, the last row wins.
        const auto type = row.contains("Type") && row["Type"].is_number_integer() ? row["Type"].get<int32_t>() : 0;
        _itemTypes[row["Id"].get<int64_t>()] = static_cast<ItemType>(type);
      }
    }
  }

  std::once_flag _once;
  std::map<std::string, int64_t> _config;
  std::map<int64_t, ItemType> _itemTypes;
};

using RewardRows::Holding;

// A negative amount counts as none.
int64_t Amount(GameContext& c, Holding h, int64_t id) {
  return std::max<int64_t>(RewardRows::Held(c.store, c.userId, h, id), 0);
}

bool HasSearchPoint(GameContext& c, int32_t mapId, uint8_t index) {
  auto row = c.store.Get(Stored::kSearches, c.userId, mapId);
  return row && std::find(row->spots.begin(), row->spots.end(), static_cast<int64_t>(index)) != row->spots.end();
}

struct AdvertCount {
  int64_t count = 0;
  // Unix seconds, while the stored row holds milliseconds.
  int64_t reset = 0;
};

// The stored day's count; a day that has passed counts from 0 again.
AdvertCount TodaysAdverts(PlayerStore& store, int64_t userId, int64_t now) {
  // Returned as it stands when there is no row or its day is over. Nothing is written here; an
  // expired row stays until the next advert revival overwrites it.
  AdvertCount out{0, NextUtcMidnight(now)};
  auto row = store.Get(Stored::kRevivalAdverts, userId, 0);
  // Stored in milliseconds; counted here in the seconds the day is made of.
  if (!row || row->resetTime / 1000 <= now) return out;
  out.count = std::max<int64_t>(row->count, 0);
  out.reset = row->resetTime / 1000;
  return out;
}

// Packet counters are 32-bit while stored counts are 64-bit; an oversized count is pinned to the
// limit instead of wrapping.
int32_t Clamp32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

PacketPtr ItemNotify(int64_t id, int64_t amount) {
  auto notify = std::make_unique<CG::GCUpdateItemNotifyPacket>();
  PellowBase::Item item;
  item.Id = id;
  item.TableId = static_cast<int32_t>(id);
  item.Amount = amount;
  notify->Item = item;
  return notify;
}

// Takes the cost from the potions when enough are held, else from the
// diamonds (free ones first); the notifies carry the new totals. False,
// with nothing taken, when neither suffices.
bool Pay(GameContext& c, const RevivalTables& tables, int64_t used, std::vector<PacketPtr>& notifies) {
  const char* itemKey = used <= 0 ? "ConsumeRevivalItem1" : used == 1 ? "ConsumeRevivalItem2" : "ConsumeRevivalItem3";
  const char* diamondKey = used <= 0   ? "ConsumeRevivalDiamond1"
                           : used == 1 ? "ConsumeRevivalDiamond2"
                                       : "ConsumeRevivalDiamond3";
  // The fallback 0 stands for no potion configured, which skips the bag and goes straight to
  // diamonds.
  const int64_t potionId = tables.Config("RevivalItemId", 0);
  const int64_t potionCost = tables.Config(itemKey, 1);
  const int64_t potions = potionId > 0 ? Amount(c, Holding::Bag, potionId) : 0;
  // Potions and diamonds are never mixed: with 2 potions against a cost of 3, the potions stay
  // untouched and diamonds must cover the whole diamond price.
  if (potionId > 0 && potions >= potionCost) {
    const int64_t left = potions - potionCost;
    RewardRows::Hold(c.store, c.userId, Holding::Bag, potionId, left);
    notifies.push_back(ItemNotify(potionId, left));
    return true;
  }
  const int64_t diamondCost = tables.Config(diamondKey, 1);
  std::vector<std::pair<int64_t, int64_t>> wallets;  // (asset id, amount), free diamonds first
  // The outer loop over kinds sets the spending order, whatever order the wallet rows come in.
  // Rows of other kinds are left out.
  for (ItemType kind : {ItemType::FreeDiamond, ItemType::CashDiamond})
    for (auto& [id, amount] : RewardRows::AllHeld(c.store, c.userId, Holding::Wallet))
      if (tables.TypeOf(id) == kind) wallets.emplace_back(id, std::max<int64_t>(amount, 0));
  int64_t held = 0;
  for (auto& [id, amount] : wallets) held = amount > std::numeric_limits<int64_t>::max() - held ? held : held + amount;
  // This must come before the first Hold below, so that a refusal leaves every wallet row as it
  // was.
  if (held < diamondCost) return false;
  auto assets = std::make_unique<CG::GCPlayerAssetNotifyPacket>();
  int64_t due = diamondCost;
  for (auto& [id, amount] : wallets) {
    if (due <= 0) break;
    // For a cost of 50 with 30 free and 100 cash diamonds, the first pass takes 30 and leaves 0,
    // the second takes 20 and leaves 80.
    const int64_t take = std::min(amount, due);
    // Empty rows are passed over so the notify lists only rows that changed.
    if (take == 0) continue;
    due -= take;
    RewardRows::Hold(c.store, c.userId, Holding::Wallet, id, amount - take);
    PellowBase::PlayerAssetInfo info;
    info.TableId = static_cast<int32_t>(id);
    info.ItemType = tables.TypeOf(id).value_or(ItemType::None);
    info.Amount = amount - take;
    info.Reason = PellowBase::AssetUpdateReason::RetrySearch;
    assets->List.push_back(info);
  }
  // A cost of 0 takes nothing, so no asset packet is sent, yet the payment still succeeds.
  if (!assets->List.empty()) notifies.push_back(std::move(assets));
  return true;
}

std::vector<PacketPtr> Revive(GameContext& c, RevivalTables& tables, const PellowBase::PacketBase& request) {
  std::vector<PacketPtr> out;
  auto ans = std::make_unique<CG::GCRetrySearchAnsPacket>();
  const auto* req = LoggedInRequest<CG::CGRetrySearchReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  ans->SearchMapId = req->SearchMapId;
  ans->Index = req->Index;
  ans->IsAd = req->IsAd;
  ans->RemainBossHP = req->RemainBossHP;
  const int64_t now = Engine::DateTime::UtcNow().ToUnixSeconds();
  AdvertCount adverts = TodaysAdverts(c.store, c.userId, now);
  const int64_t key = RevivalKey(req->SearchMapId, req->Index);
  auto stored = c.store.Get(Stored::kRevivals, c.userId, key);
  const int64_t used = stored ? std::max<int64_t>(stored->count, 0) : 0;
  // The counts are filled in before any check, so a refusal also tells the client where it stands.
  ans->CurrentRetryCount = Clamp32(used);
  ans->RetrySearchAdCount = Clamp32(adverts.count);
  ans->RetrySearchAdResetTime = Engine::DateTime::FromUnixSeconds(adverts.reset);

  // A scripted error ends the request before tables are loaded or anything is charged.
  ans->ErrorCode = TakeScriptedError(c, CGPacketId::CG_RetrySearchReqPacketId);
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) {
    out.push_back(std::move(ans));
    return out;
  }
  tables.Load(c.options);
  std::vector<PacketPtr> notifies;
  // The checks that only read come first; the advert and Pay branches write to the store, so they
  // must run only once the point and the limit have passed.
  if (!HasSearchPoint(c, req->SearchMapId, req->Index)) {
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_SEARCH_DATA;
  } else if (used >= kMaxRevivals) {
    ans->ErrorCode = ContentsErrorCode::OVER_SEARCH_REVIVAL_RETRY_COUNT;
  } else if (req->IsAd) {
    // A real server must demand a verifiable advert receipt before honouring IsAd.
    if (adverts.count >= tables.Config("RetrySearchAdCountPerDay", 0)) {
      // Without a configured daily limit the fallback is 0, so every advert request ends here.
      ans->ErrorCode = ContentsErrorCode::OVER_RETRY_SEARCH_AD_DAILY_COUNT;
    } else {
      ++adverts.count;
      // Count and reset time are stored together, so the first advert after an expired day
      // replaces the old row with count 1 and the coming midnight.
      c.store.Put(Stored::kRevivalAdverts, c.userId, 0, {adverts.count, adverts.reset * 1000});
    }
  } else if (!Pay(c, tables, used, notifies)) {
    ans->ErrorCode = ContentsErrorCode::NOT_ENOUGH_ITEM;
  }
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) {
    out.push_back(std::move(ans));
    return out;
  }
  // Reached only once the revival is paid for or granted. Advert revivals count too, so they use
  // up the point's limit and raise the next price step.
  c.store.Put(Stored::kRevivals, c.userId, key, {used + 1});
  ans->CurrentRetryCount = Clamp32(used + 1);
  ans->RetrySearchAdCount = Clamp32(adverts.count);
  // The new totals go ahead of the answer in the returned list.
  out = std::move(notifies);
  out.push_back(std::move(ans));
  return out;
}

}  // namespace

// Fills the player data with the same day-aware figures Revive reports, without changing the
// store.
void AddRetrySearchAd(PlayerStore& store, int64_t userId, PellowBase::PcData& pc) {
  const AdvertCount adverts = TodaysAdverts(store, userId, Engine::DateTime::UtcNow().ToUnixSeconds());
  pc.RetrySearchAdCount = Clamp32(adverts.count);
  pc.RetrySearchAdResetTime = Engine::DateTime::FromUnixSeconds(adverts.reset);
}

void ClearSearchRevivals(PlayerStore& store, int64_t userId, int32_t searchMapId, uint8_t index) {
  // With the row gone, Revive reads 0 used, so the point has its full limit and first-step prices
  // again. The daily advert count is kept.
  store.Delete(Stored::kRevivals, userId, RevivalKey(searchMapId, index));
}

void InstallSearchRevivalFamily(StandInServer& server) {
  // The handler's captured shared_ptr keeps the tables alive as long as the handler, and each
  // installation has its own set, filled on the first request that gets as far as Load.
  auto tables = std::make_shared<RevivalTables>();
  server.AddBuiltIn(
      static_cast<int>(CGPacketId::CG_RetrySearchReqPacketId),
      [tables](GameContext& c, const PellowBase::PacketBase& request) { return Revive(c, *tables, request); });
}

}  // namespace VantrelPuzzle::StandIn
