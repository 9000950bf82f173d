// The main shop of the stand-in game server: the catalogue and gacha line-up
// from the shop tables, the player's buy counts, purchases of goods and the
// receipt check of cash goods. Per-user rows:
// StoredRows.h's own catalogue of an account (replacing the table's), buy
// counts, granted receipts, gacha points, limited-wish points and pop-up
// offers (times in milliseconds).
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cstdlib>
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
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/GachaPicks.h"
#include "server/RewardRows.h"
#include "server/RequestPrologue.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"
#include "server/TableRows.h"

namespace VantrelPuzzle::StandIn {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowBase::ItemType;
using PellowBase::ShopCostType;
using PellowBase::ShopResetType;
using PellowShare::Packet::CGPacketId;
using PacketList = std::vector<StandInServer::PacketPtr>;

namespace {

// Used receipts, one row per token whoever presented it, kept under no account
// (user 0): body "digest productId presenterUserId".
constexpr int64_t kReceiptOwner = 0;

// A missing, non-integer or fractional field reads as 0, so callers treat 0 as "not set": _Load
// skips a product or gacha whose id reads as 0.
int32_t IntOf(const nlohmann::json& row, const char* name) {
  return row.contains(name) && row[name].is_number_integer() ? row[name].get<int32_t>() : 0;
}
int64_t LongOf(const nlohmann::json& row, const char* name) {
  return row.contains(name) && row[name].is_number_integer() ? row[name].get<int64_t>() : 0;
}
std::string TextOf(const nlohmann::json& row, const char* name) {
  return row.contains(name) && row[name].is_string() ? row[name].get<std::string>() : std::string();
}
// The shop's "no sale period" when empty or unreadable.
Engine::DateTime DateOf(const nlohmann::json& row, const char* name) {
  // The year 1900 is a marker: OnSale treats a start date in or before it as no sale period at all
  // and then ignores the end date.
  if (auto parsed = Engine::DateTime::TryParse(TextOf(row, name))) return *parsed;
  return Engine::DateTime(1900, 1, 1);
}

// The shop, gacha and item tables, read once per server.
class ShopTables {
 public:
  // The data part is what MerchandiseInfo sends to the client; productId stays on the server and
  // only serves PurchaseCash, which finds a product by it.
  struct Product {
    PellowBase::ShopMerchandiseData data;
    std::string productId;  // the store's id of a cash product
  };

  // Safe to call on each use: call_once runs _Load a single time and makes concurrent callers wait
  // until it has finished. If _Load throws, the flag stays unset and the next call tries again.
  void Load(const ServerOptions& options) {
    std::call_once(_once, [&] { _Load(options); });
  }
  // The references returned here stay valid and need no lock, because nothing changes the
  // containers once Load has returned. Tables() calls Load before it hands the object out.
  const std::map<int32_t, Product>& Products() const { return _products; }
  const std::vector<PellowBase::ShopGachaData>& Gachas() const { return _gachas; }
  // An item without a row gives nullopt rather than a default type, so the caller has to choose;
  // CheckStorage takes ItemType::None for it.
  std::optional<ItemType> TypeOf(int32_t itemId) const {
    auto it = _itemTypes.find(itemId);
    if (it == _itemTypes.end()) return std::nullopt;
    return it->second;
  }
  // The first item of a wallet kind (gold, the two diamonds); 0 without one.
  int32_t WalletId(ItemType type) const {
    // The id 0 is carried on by callers: Held reads it as nothing held, and Pay skips it.
    auto it = _walletIds.find(type);
    return it == _walletIds.end() ? 0 : it->second;
  }
  // The most of the item a bag holds; 0 (no limit) without a row or a limit.
  int64_t StackLimitOf(int32_t itemId) const {
    auto it = _stackLimits.find(itemId);
    return it == _stackLimits.end() ? 0 : it->second;
  }
  // The item's `Value` (a box's reward group); 0 without a row.
  int64_t ValueOf(int32_t itemId) const {
    auto it = _itemValues.find(itemId);
    return it == _itemValues.end() ? 0 : it->second;
  }
  // Restriction ids are already resolved here to the (type, value) pairs of the restriction table,
  // so opening an offer needs no second lookup.
  struct PopupRow {
    int32_t id = 0;
    int32_t merchandiseId = 0;
    int64_t periodSec = 0;
    std::vector<std::pair<int32_t, int64_t>> restrictions;  // (type, value)
  };
  const std::vector<PopupRow>& Popups() const { return _popups; }
  // The entries of a reward group, over all its packages.
  std::vector<GachaPicks::Entry> GroupEntries(int64_t groupId) const {
    // Packages are joined in table order and a package without rows is skipped. A group of two
    // packages with 2 and 3 entries gives 5 entries; a package listed twice gives its entries
    // twice. An unknown group gives an empty list, which callers test for.
    std::vector<GachaPicks::Entry> out;
    auto group = _groups.find(groupId);
    if (group == _groups.end()) return out;
    for (int32_t package : group->second)
      if (auto it = _packages.find(package); it != _packages.end())
        out.insert(out.end(), it->second.begin(), it->second.end());
    return out;
  }

 private:
  // Runs only under _once. Two table orders matter here: restrictions are read before the pop-up
  // rows that refer to them, and the first item row of each type becomes the wallet item.
  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    for (auto& row : TableRows(root + "/tables/ShopTable.json")) {
      Product p;
      auto& d = p.data;
      d.MerchandiseId = IntOf(row, "MerchandiseId");
      // Id 0 stands for a missing id, so such a row is dropped. If two rows share an id, the later
      // one replaces the earlier when it is stored below.
      if (d.MerchandiseId == 0) continue;
      d.MerchandiseType = static_cast<PellowBase::ShopMerchandiseType>(IntOf(row, "MerchandiseType"));
      d.SaleStartDate = DateOf(row, "SaleStartDate");
      d.SaleEndDate = DateOf(row, "SaleEndDate");
      d.BuyLimitResetType = static_cast<ShopResetType>(IntOf(row, "BuyLimitResetType"));
      d.BuyLimitCount = IntOf(row, "BuyLimitCount");
      d.LimitUserType = static_cast<PellowBase::ShopLimitUserType>(IntOf(row, "LimitUserType"));
      d.LimitQuestCondition = static_cast<PellowBase::ShopLimitQuestType>(IntOf(row, "LimitQuestCondition"));
      d.LimitQuestConditionValue = IntOf(row, "LimitQuestConditionValue");
      d.CostType = static_cast<ShopCostType>(IntOf(row, "CostType"));
      d.CostValue = LongOf(row, "CostValue");
      d.RewardId = IntOf(row, "RewardId");
      d.RewardCount = LongOf(row, "RewardCount");
      // Empty for goods that are not sold through the store; PurchaseCash has to guard against
      // matching on that empty text.
      p.productId = TextOf(row, "Pid_AOS");
      _products[d.MerchandiseId] = std::move(p);
    }
    for (auto& row : TableRows(root + "/tables/ShopGachaTable.json")) {
      PellowBase::ShopGachaData g;
      g.GachaId = IntOf(row, "GachaId");
      g.Gacha1MerchandiseId = IntOf(row, "Gacha1MerchandiseId");
      g.Gacha1FreeMerchandiseId = IntOf(row, "Gacha1FreeMerchandiseId");
      g.Gacha10MerchandiseId = IntOf(row, "Gacha10MerchandiseId");
      g.Gacha1LimitedWishPoint = IntOf(row, "Gacha1LimitedWishPoint");
      g.LimitedWishPointMax = IntOf(row, "LimitedWishPointMax");
      g.GachaTicketId = IntOf(row, "GachaTicketId");
      g.SaleStartDate = DateOf(row, "SaleStartDate");
      g.SaleEndDate = DateOf(row, "SaleEndDate");
      // Id 0 must not enter the list, since a GachaId of 0 in a purchase request means "no gacha".
      if (g.GachaId != 0) _gachas.push_back(g);
    }
    for (auto& row : TableRows(root + "/tables/ItemTable.json")) {
      const auto type = static_cast<ItemType>(IntOf(row, "Type"));
      _itemTypes[IntOf(row, "Id")] = type;
      // try_emplace keeps the first item of each type, while the assignments around it keep the
      // last row of a repeated id. Reordering the item table can therefore change which item
      // serves as the gold or diamond wallet.
      _walletIds.try_emplace(type, IntOf(row, "Id"));
      _itemValues[IntOf(row, "Id")] = LongOf(row, "Value");
      _stackLimits[IntOf(row, "Id")] = LongOf(row, "StackLimit");
    }
    // Has to be filled before the pop-up loop below, which looks its restriction ids up here; it
    // is not needed after loading.
    std::map<int32_t, std::pair<int32_t, int64_t>> restricts;
    for (auto& row : TableRows(root + "/tables/ShopPopUpStoreRestrictTable.json"))
      restricts[IntOf(row, "Id")] = {IntOf(row, "Type"), LongOf(row, "Value")};
    for (auto& row : TableRows(root + "/tables/ShopPopUpStoreTable.json")) {
      PopupRow popup;
      popup.id = IntOf(row, "Id");
      popup.merchandiseId = IntOf(row, "PopUpMerchandiseId");
      // Read apart from LongOf because the period may be written as a fractional number: 3600.0 is
      // not a JSON integer and LongOf would give 0, while this gives 3600. Fractions of a second
      // are cut off.
      popup.periodSec = row.contains("SalePeriodSec") && row["SalePeriodSec"].is_number()
                            ? static_cast<int64_t>(row["SalePeriodSec"].get<double>())
                            : 0;
      // An id that is not an integer, or that has no row in the restriction table, is left out. A
      // pop-up left with no restriction is still loaded, but OpenMainQuestOffers never finds it
      // met.
      if (row.contains("RestrictIds_array") && row["RestrictIds_array"].is_array())
        for (auto& id : row["RestrictIds_array"])
          if (id.is_number_integer())
            if (auto it = restricts.find(id.get<int32_t>()); it != restricts.end())
              popup.restrictions.push_back(it->second);
      if (popup.id != 0) _popups.push_back(std::move(popup));
    }
    // One row links a group to one package, so a group's packages build up over several rows. The
    // packages are kept by id and joined only in GroupEntries, which makes the order of these two
    // loops unimportant.
    for (auto& row : TableRows(root + "/tables/RewardInfoTable.json", "data"))
      _groups[LongOf(row, "RewardGroupID")].push_back(IntOf(row, "RewardPackageID"));
    for (auto& row : TableRows(root + "/tables/RewardPackageInfoTable.json"))
      _packages[IntOf(row, "RewardPackageID")].push_back(GachaPicks::Entry{
          IntOf(row, "RewardItemID"), LongOf(row, "RewardItemCount"), LongOf(row, "RelativeGetRate")});
  }

  // Guards all the containers below: they are written only inside its one successful run and read
  // only afterwards.
  std::once_flag _once;
  std::map<int32_t, Product> _products;
  std::vector<PellowBase::ShopGachaData> _gachas;
  std::vector<PopupRow> _popups;
  std::map<int32_t, ItemType> _itemTypes;
  // Holds an entry for each item type in the table, though only the gold and diamond ones are
  // asked for.
  std::map<ItemType, int32_t> _walletIds;
  std::map<int32_t, int64_t> _itemValues;
  std::map<int32_t, int64_t> _stackLimits;
  std::map<int64_t, std::vector<int32_t>> _groups;
  std::map<int32_t, std::vector<GachaPicks::Entry>> _packages;
};

// One set per assets folder, so servers over different folders keep their own.
ShopTables& Tables(GameContext& c) {
  // This lock protects the map of sets, not the tables in them, which have their own once flag.
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<ShopTables>> sets;
  ShopTables* tables = nullptr;
  {
    std::lock_guard l(lock);
    auto& slot = sets[c.options.assetsPath];
    // The set is held by pointer and never erased, so the reference returned below stays good
    // while other folders are added, and GachaOf can hand out pointers into it.
    if (!slot) slot = std::make_unique<ShopTables>();
    tables = slot.get();
  }
  // Done after the map's lock is released, so reading one folder's tables does not hold up servers
  // that use another. Callers on the same folder wait in Load instead.
  tables->Load(c.options);
  return *tables;
}

// The catalogue: the table's products, or the account's own rows when it has any (tests).
std::map<int32_t, ShopTables::Product> Catalogue(GameContext& c) {
  // The two sources are never merged: a single row of the account's own hides the whole table. The
  // result is a copy in either case, so callers must keep it alive as long as they use iterators
  // or references into it.
  const auto own = c.store.All(Stored::kShopProducts, c.userId);
  if (own.empty()) return Tables(c).Products();
  std::map<int32_t, ShopTables::Product> out;
  for (auto& [key, row] : own) {
    ShopTables::Product p;
    auto& d = p.data;
    // The row's key is the merchandise id; the row itself does not repeat it.
    d.MerchandiseId = static_cast<int32_t>(key);
    d.MerchandiseType = static_cast<PellowBase::ShopMerchandiseType>(row.type);
    d.CostType = static_cast<ShopCostType>(row.cost);
    d.CostValue = row.costValue;
    d.BuyLimitResetType = static_cast<ShopResetType>(row.reset);
    d.BuyLimitCount = static_cast<int32_t>(row.limit);
    d.LimitUserType = static_cast<PellowBase::ShopLimitUserType>(row.user);
    d.LimitQuestCondition = static_cast<PellowBase::ShopLimitQuestType>(row.questCondition);
    d.LimitQuestConditionValue = static_cast<int32_t>(row.questValue);
    d.RewardId = static_cast<int32_t>(row.reward);
    d.RewardCount = row.rewardCount;
    // Both dates start as the "no sale period" marker and are replaced only when the row has a
    // start, so an end without a start has no effect.
    d.SaleStartDate = Engine::DateTime(1900, 1, 1);
    d.SaleEndDate = Engine::DateTime(1900, 1, 1);
    // The answers carry whole seconds, as the table's dates do.
    if (row.start != 0) {
      // The stored milliseconds are cut to seconds by the division: 1700000000999 becomes
      // 1700000000.
      d.SaleStartDate = Engine::DateTime::FromUnixSeconds(row.start / 1000);
      d.SaleEndDate = Engine::DateTime::FromUnixSeconds(row.end / 1000);
    }
    p.productId = row.productId;
    out[d.MerchandiseId] = std::move(p);
  }
  return out;
}

// The server's reset times: UTC midnight, Monday's midnight, the month's first midnight.
int64_t PeriodStart(ShopResetType type, Engine::DateTime now) {
  // Works in seconds, while the stored period starts are in milliseconds, so BuyCount and CountBuy
  // multiply the result by 1000 before comparing or storing it.
  const Engine::DateTime day = now.Date();
  switch (type) {
    case ShopResetType::Day:
      return day.ToUnixSeconds();
    case ShopResetType::Week: {
      // Days since Monday, with Sunday numbered 0: Monday gives (1 + 6) % 7 = 0, Wednesday gives 2
      // and Sunday gives 6, so Sunday still belongs to the week that began six days before.
      const int back = (static_cast<int>(day.GetDayOfWeek()) + 6) % 7;
      return day.AddDays(-back).ToUnixSeconds();
    }
    case ShopResetType::Month:
      return Engine::DateTime(day.Year(), day.Month(), 1).ToUnixSeconds();
    default:
      return 0;
  }
}

// The count and period start of a reset type's buys (lifetime for None, no start).
std::pair<int64_t*, int64_t*> PeriodOf(Stored::ShopBuys& b, ShopResetType type) {
  // The pointers lead into the row passed in, so they are valid only as long as that row is, and
  // CountBuy changes the row through them. A null second pointer means the count never resets.
  switch (type) {
    case ShopResetType::Day:
      return {&b.day, &b.dayAt};
    case ShopResetType::Week:
      return {&b.week, &b.weekAt};
    case ShopResetType::Month:
      return {&b.month, &b.monthAt};
    default:
      return {&b.total, nullptr};
  }
}

// Buys of the merchandise in the current period of the reset type.
int32_t BuyCount(GameContext& c, int32_t merchandiseId, ShopResetType type, Engine::DateTime now) {
  // Only reads. A count from an earlier period is reported as 0 but left in the store until
  // CountBuy overwrites it at the next purchase.
  auto row = c.store.Get(Stored::kShopBuys, c.userId, merchandiseId);
  if (!row) return 0;
  auto [count, at] = PeriodOf(*row, type);
  // The stored start must equal the current one exactly. With 3 buys under yesterday's midnight,
  // today's start differs and the answer is 0. The lifetime count has no start and skips this
  // test.
  if (at && *at != PeriodStart(type, now) * 1000) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(*count, INT32_MIN, INT32_MAX));
}

// Raises the day, week, month and lifetime counts together, whichever of them limits the product,
// because UserState reports all four. It reads, changes and writes back the row, and both purchase
// paths call it inside their store batch.
void CountBuy(GameContext& c, int32_t merchandiseId, Engine::DateTime now) {
  Stored::ShopBuys b = c.store.Get(Stored::kShopBuys, c.userId, merchandiseId).value_or(Stored::ShopBuys{});
  for (auto type : {ShopResetType::Day, ShopResetType::Week, ShopResetType::Month}) {
    auto [count, at] = PeriodOf(b, type);
    // A count whose period has passed starts again at 1 for this buy. A new row has zero starts,
    // so its first buy also gives 1.
    const int64_t start = PeriodStart(type, now) * 1000;
    *count = *at == start ? *count + 1 : 1;
    *at = start;
  }
  b.total += 1;
  c.store.Put(Stored::kShopBuys, c.userId, merchandiseId, b);
}

PellowBase::ShopUserStateData UserState(GameContext& c) {
  PellowBase::ShopUserStateData state;
  const auto now = Engine::DateTime::UtcNow();
  std::map<int32_t, int32_t> day, week, month, total;
  // The rows serve only to list the products ever bought. The counts go through BuyCount, so that
  // a period that has run out is dropped by the same rule that CheckPurchase applies.
  for (auto& [key, buys] : c.store.All(Stored::kShopBuys, c.userId)) {
    (void)buys;
    const auto id = static_cast<int32_t>(key);
    // A zero count is left out of the map, so a product missing from it has no buys in that
    // period.
    if (int32_t n = BuyCount(c, id, ShopResetType::Day, now)) day[id] = n;
    if (int32_t n = BuyCount(c, id, ShopResetType::Week, now)) week[id] = n;
    if (int32_t n = BuyCount(c, id, ShopResetType::Month, now)) month[id] = n;
    if (int32_t n = BuyCount(c, id, ShopResetType::None, now)) total[id] = n;
  }
  state.BuyLImitDay = std::move(day);
  state.BuyLImitWeek = std::move(week);
  state.BuyLImitMonth = std::move(month);
  state.BuyLImitInfinite = std::move(total);
  // Keyed by gacha id, as Draw stores them. The stored 64-bit points are clamped because the
  // answer's field has 32 bits.
  for (auto& [key, wish] : c.store.All(Stored::kWishPoints, c.userId))
    state.GachaLimitedWishPoint[static_cast<int32_t>(key)] =
        static_cast<int32_t>(std::clamp<int64_t>(wish.points, INT32_MIN, INT32_MAX));
  return state;
}

// Sets the code only when it refuses, so a caller can start with SUCCESS and return the variable
// as it is.
bool OnSale(const PellowBase::ShopMerchandiseData& d, Engine::DateTime now, ContentsErrorCode& code) {
  if (d.SaleStartDate.Year() <= 1900) return true;
  if (now < d.SaleStartDate) {
    code = ContentsErrorCode::NOT_YET_SHOP_SALE_START_DATE;
    return false;
  }
  // The start is inside the period and the end is outside it: at the exact end time the product is
  // already refused. Equal start and end dates mean a sale that opens and never closes.
  if (d.SaleEndDate != d.SaleStartDate && now >= d.SaleEndDate) {
    code = ContentsErrorCode::ALREADY_SHOP_SALE_END_DATE;
    return false;
  }
  return true;
}

// The current main quest of the account; a main quest below it is cleared.
bool MainQuestCleared(GameContext& c, int32_t mainQuestId) {
  // Key 0 is the account's single main quest row. With quest 12 as the current one, quest 11
  // counts as cleared and 12 does not; without a row nothing is cleared.
  auto row = c.store.Get(Stored::kMainQuest, c.userId, 0);
  return row && row->main > mainQuestId;
}

// Goods that would take a bag item past its stack limit; thrown inside the
// purchase's transaction, so the payment rolls back with it.
struct StorageFull {};

// Must run before the goods are granted, since it adds them to what the bag holds now, and inside
// the batch, since it reports by throwing StorageFull.
void CheckStorage(GameContext& c, const std::vector<PellowBase::SimpleRewardItem>& goods) {
  const ShopTables& tables = Tables(c);
  std::map<int32_t, int64_t> sums;
  // Amounts of the same item are added up first. Two entries of 60 against a limit of 100 would
  // each pass alone, but their sum of 120 does not.
  for (const auto& g : goods) sums[g.ItemTableId] += g.ItemAmount;
  for (const auto& [id, add] : sums) {
    const int64_t limit = tables.StackLimitOf(id);
    // Wallet items are not kept in the bag, so its stack limit is not applied to them, and a limit
    // below 1 means no limit.
    if (limit < 1 || RewardRows::IsWallet(tables.TypeOf(id).value_or(ItemType::None))) continue;
    const int64_t held = RewardRows::Held(c.store, c.userId, RewardRows::Holding::Bag, id);
    // Written as a subtraction so that a very large held amount cannot overflow in a sum. With a
    // limit of 999 and 10 to add, 989 held passes and 990 is refused.
    if (held > limit - add) throw StorageFull{};
  }
}

// ---- pop-up offers ----

PellowBase::ShopPopUpStoreProceesionData OfferOf(int64_t id, const Stored::PopUpOffer& row) {
  // The reverse of PutOffer. The product id is clamped to the 32 bits of the packet field, and any
  // non-zero completion mark becomes 1.
  PellowBase::ShopPopUpStoreProceesionData offer;
  offer.PopUpStoreId = static_cast<int32_t>(id);
  offer.MerchandiseId = static_cast<int32_t>(std::clamp<int64_t>(row.merchandiseId, INT32_MIN, INT32_MAX));
  offer.StartDate = Engine::DateTime::FromUnixMilliseconds(row.start);
  offer.EndDate = Engine::DateTime::FromUnixMilliseconds(row.end);
  offer.Complete = row.complete != 0 ? 1 : 0;
  return offer;
}

// Returns completed and expired offers as well; callers that need an open one go through
// OpenOfferFor.
std::vector<PellowBase::ShopPopUpStoreProceesionData> Offers(GameContext& c) {
  std::vector<PellowBase::ShopPopUpStoreProceesionData> out;
  for (const auto& [id, row] : c.store.All(Stored::kPopUpOffers, c.userId)) out.push_back(OfferOf(id, row));
  return out;
}

// Stored to the second, as the offers were always reported.
void PutOffer(GameContext& c, const PellowBase::ShopPopUpStoreProceesionData& offer) {
  // Replaces the row under the same offer id. Completed offers stay stored, and that row is what
  // keeps OpenMainQuestOffers from opening the same offer again.
  c.store.Put(Stored::kPopUpOffers, c.userId, offer.PopUpStoreId,
              {offer.MerchandiseId, offer.StartDate.ToUnixSeconds() * 1000, offer.EndDate.ToUnixSeconds() * 1000,
               offer.Complete ? 1 : 0});
}

// The account's open offer selling that product, if any.
std::optional<PellowBase::ShopPopUpStoreProceesionData> OpenOfferFor(GameContext& c, int32_t merchandiseId,
                                                                     Engine::DateTime now) {
  // The end time itself is already too late. If several open offers sell the product, the first in
  // the store's order is taken, and Purchase completes only that one.
  for (const auto& offer : Offers(c))
    if (offer.MerchandiseId == merchandiseId && !offer.Complete && offer.EndDate > now) return offer;
  return std::nullopt;
}

// Opens each offer restricted to that main quest the account has never had,
// for its sale period from now; the new ones for the 5416 notify.
std::vector<PellowBase::ShopPopUpStoreProceesionData> OpenMainQuestOffers(GameContext& c, int64_t mainQuestId,
                                                                          Engine::DateTime now) {
  std::vector<PellowBase::ShopPopUpStoreProceesionData> opened;
  for (const auto& row : Tables(c).Popups()) {
    // One matching restriction is enough. The others of the row are not consulted.
    const bool meets = std::any_of(row.restrictions.begin(), row.restrictions.end(), [&](const auto& r) {
      return r.first == static_cast<int32_t>(PellowBase::ShopPopUpRectrictType::MainQuestId) && r.second == mainQuestId;
    });
    // Looks for a row of any state, so an offer that was bought or has run out is not opened a
    // second time.
    if (!meets || c.store.Has(Stored::kPopUpOffers, c.userId, row.id)) continue;
    PellowBase::ShopPopUpStoreProceesionData offer;
    offer.PopUpStoreId = row.id;
    offer.MerchandiseId = row.merchandiseId;
    offer.StartDate = now;
    // A negative period counts as 0. Such an offer ends the moment it starts, so OpenOfferFor
    // never finds it open, yet its row still marks it as had.
    offer.EndDate = now.AddSeconds(static_cast<double>(std::max<int64_t>(row.periodSec, 0)));
    PutOffer(c, offer);
    opened.push_back(offer);
  }
  return opened;
}

// The refusal of a purchase of goods, or SUCCESS: sale, quest, user, period limit, gacha, cost.
ContentsErrorCode CheckPurchase(GameContext& c, const PellowBase::ShopMerchandiseData& d, int32_t gachaId,
                                Engine::DateTime now) {
  // Reads but never writes, so it can run before the purchase's batch. The order of the tests
  // decides which code the player sees when several would refuse.
  ContentsErrorCode code = ContentsErrorCode::SUCCESS;
  if (!OnSale(d, now, code)) return code;
  using PellowBase::ShopLimitQuestType;
  // The quest row is read only if the product has a quest condition. The same flag then serves
  // both directions: QuestBefore sells until the quest is cleared, QuestAfter from then on.
  const bool cleared =
      d.LimitQuestCondition != ShopLimitQuestType::None && MainQuestCleared(c, d.LimitQuestConditionValue);
  if (d.LimitQuestCondition == ShopLimitQuestType::QuestBefore && cleared)
    return ContentsErrorCode::ALREADY_SHOP_LIMIT_QUEST_COMPLETE;
  if (d.LimitQuestCondition == ShopLimitQuestType::QuestAfter && !cleared)
    return ContentsErrorCode::NOT_YET_SHOP_LIMIT_QUEST_COMPLETE;
  // A product limited to some group of users is refused for everyone, whatever the account.
  if (d.LimitUserType != PellowBase::ShopLimitUserType::All) return ContentsErrorCode::INVALID_SHOP_TABLE_DATA;
  // A limit of 0 or less means unlimited. With a limit of 3, the third buy sees a count of 2 and
  // passes, and the fourth sees 3 and is refused.
  if (d.BuyLimitCount > 0 && BuyCount(c, d.MerchandiseId, d.BuyLimitResetType, now) >= d.BuyLimitCount)
    return ContentsErrorCode::ALREADY_SHOP_BUY_LIMIT_COUNT;
  if (gachaId == 0) {
    // A gacha product needs its gacha named in the request, otherwise it would be sold below as a
    // plain item without any draw.
    if (d.MerchandiseType == PellowBase::ShopMerchandiseType::Gacha) return ContentsErrorCode::INVALID_GACHA_SHOP_ID;
  } else {
    // The named gacha must own the product as its single, free or ten-card draw; this stops a
    // request from pairing a product with another gacha's tickets and wish points.
    const auto& gachas = Tables(c).Gachas();
    auto it = std::find_if(gachas.begin(), gachas.end(), [&](auto& g) { return g.GachaId == gachaId; });
    if (it == gachas.end() ||
        (it->Gacha1MerchandiseId != d.MerchandiseId && it->Gacha1FreeMerchandiseId != d.MerchandiseId &&
         it->Gacha10MerchandiseId != d.MerchandiseId))
      return ContentsErrorCode::INVALID_GACHA_SHOP_ID;
  }
  // Cash goods are sold only against a receipt, through PurchaseCash.
  if (d.CostType == ShopCostType::CostCash) return ContentsErrorCode::INVALID_SHOP_COST_TYPE;
  // Lets through just the cost types that Pay knows. Pay has no wallet for others and would let
  // one with a cost of 0 pass as paid.
  if (d.CostType != ShopCostType::CostFree && d.CostType != ShopCostType::CostGold &&
      d.CostType != ShopCostType::CostDia)
    return ContentsErrorCode::INVALID_SHOP_COST_TYPE;
  return code;
}

// Reads the wallet unless told otherwise; PayTickets asks for the bag. Id 0 stands for a wallet
// item the tables do not have.
int64_t Held(GameContext& c, int32_t itemId, RewardRows::Holding h = RewardRows::Holding::Wallet) {
  return itemId == 0 ? 0 : RewardRows::Held(c.store, c.userId, h, itemId);
}

// Takes the cost (free diamonds before cash ones); false when too little is held.
// The asset notify carries the new totals.
bool Pay(GameContext& c, const PellowBase::ShopMerchandiseData& d, PacketList& out) {
  // A cost of 0 or less is paid without any notify. When false is returned later on, neither the
  // store nor the packet list has been touched.
  if (d.CostType == ShopCostType::CostFree || d.CostValue <= 0) return true;
  const ShopTables& tables = Tables(c);
  // The order of this list is the order of spending.
  std::vector<std::pair<int32_t, ItemType>> wallets;
  if (d.CostType == ShopCostType::CostGold) wallets = {{tables.WalletId(ItemType::Gold), ItemType::Gold}};
  if (d.CostType == ShopCostType::CostDia)
    wallets = {{tables.WalletId(ItemType::FreeDiamond), ItemType::FreeDiamond},
               {tables.WalletId(ItemType::CashDiamond), ItemType::CashDiamond}};
  int64_t held = 0;
  for (auto& [id, type] : wallets) held += Held(c, id);
  // The sum is tested before anything is taken, so a purchase that cannot be afforded never
  // empties the first wallet.
  if (held < d.CostValue) return false;
  auto notify = std::make_unique<CG::GCPlayerAssetNotifyPacket>();
  int64_t left = d.CostValue;
  for (auto& [id, type] : wallets) {
    if (id == 0 || left == 0) continue;
    const int64_t have = Held(c, id);
    // With 30 free and 50 cash diamonds and a cost of 60, the first round takes 30 and leaves 30
    // to pay, the second takes 30 of the 50. The wallets end at 0 and 20.
    const int64_t take = std::min(have, left);
    if (take == 0) continue;
    left -= take;
    // Takes the new total and not the difference, the same number the notify reports below.
    RewardRows::Hold(c.store, c.userId, RewardRows::Holding::Wallet, id, have - take);
    PellowBase::PlayerAssetInfo info;
    info.TableId = id;
    info.ItemType = type;
    info.Amount = have - take;
    notify->List.push_back(info);
  }
  out.push_back(std::move(notify));
  return true;
}

// The pointer leads into the loaded tables and must not be freed. Purchase calls this after
// CheckPurchase has accepted the id, so null there means a purchase without a gacha.
const PellowBase::ShopGachaData* GachaOf(GameContext& c, int32_t gachaId) {
  if (gachaId == 0) return nullptr;
  const auto& gachas = Tables(c).Gachas();
  auto it = std::find_if(gachas.begin(), gachas.end(), [&](auto& g) { return g.GachaId == gachaId; });
  return it == gachas.end() ? nullptr : &*it;
}

// Takes `count` tickets when the player holds that many; false otherwise.
bool PayTickets(GameContext& c, int32_t ticketId, int64_t count, PacketList& out) {
  // A gacha without a ticket item reads as id 0 here, and the draw then falls back to the
  // product's cost.
  if (ticketId < 1) return false;
  const int64_t have = Held(c, ticketId, RewardRows::Holding::Bag);
  // All or nothing: 9 tickets do not pay for part of a ten-card draw. They stay in the bag and
  // Draw charges the full cost instead.
  if (have < count) return false;
  RewardRows::Hold(c.store, c.userId, RewardRows::Holding::Bag, ticketId, have - count);
  auto notify = std::make_unique<CG::GCUpdateItemNotifyPacket>();
  PellowBase::Item item;
  // A bag item goes by its table id, so both id fields carry the same number.
  item.Id = ticketId;
  item.TableId = ticketId;
  item.Amount = have - count;
  notify->Item = item;
  out.push_back(std::move(notify));
  return true;
}

// A draw of a gacha's product: one card, or ten for its ten-draw; tickets pay
// when held (1, or 10), else the product's cost. Wish points rise by the
// gacha's points per card up to its maximum, the total points by 1 per card.
ContentsErrorCode Draw(GameContext& c, const PellowBase::ShopGachaData& gacha, const PellowBase::ShopMerchandiseData& d,
                       PacketList& out, std::vector<PellowBase::SimpleRewardItem>& drawn) {
  // Has to run inside the purchase's batch: payment, goods and points are written one by one, and
  // CheckStorage may throw after the payment.
  const ShopTables& tables = Tables(c);
  const int64_t cards = d.MerchandiseId == gacha.Gacha10MerchandiseId ? 10 : 1;
  // The product's reward is a box item whose Value names the reward group to draw from. For
  // example, a RewardId of 500 whose item has Value 70 draws from group 70.
  const auto entries = GachaPicks::Drawable(tables.GroupEntries(tables.ValueOf(d.RewardId)));
  // Tested before the payment, because a refusal returned from here does not undo what has been
  // written; only an exception does.
  if (entries.empty()) {
    Engine::Log::Errorf("standin: gacha {} product {} draws from no entry", gacha.GachaId, d.MerchandiseId);
    return ContentsErrorCode::INVALID_SHOP_TABLE_DATA;
  }
  // Tickets are tried first and Pay runs only if they did not cover the draw, so never both. A
  // free product skips the tickets, or a free draw would use one up.
  const bool paidByTicket = d.CostType != ShopCostType::CostFree && PayTickets(c, gacha.GachaTicketId, cards, out);
  if (!paidByTicket && !Pay(c, d, out))
    return d.CostType == ShopCostType::CostDia ? ContentsErrorCode::NOT_ENOUGH_SHOP_COST_DIAMOND
                                               : ContentsErrorCode::NOT_ENOUGH_SHOP_COST;
  const int64_t before = c.store.Get(Stored::kGachaPoints, c.userId, 0).value_or(Stored::GachaPoints{}).total;
  // The same seed, account and card total give the same cards. Each finished draw raises the
  // stored total by 1 or 10, so the next one starts from another seed. The user id is multiplied
  // as an unsigned number, where overflow simply wraps.
  std::mt19937_64 random(c.options.captureSeed ^ (static_cast<uint64_t>(c.userId) * 0x9E3779B97F4A7C15ull) ^
                         static_cast<uint64_t>(before));
  // Seeded by the server's seed, the account and its number of cards so far,
  // so a restart on the same database draws on from where it was.
  for (int64_t i = 0; i < cards; ++i) {
    const auto& e = GachaPicks::Pick(entries, random);
    // Cards of the same item are merged into one reward line: three cards of 5 pieces each give
    // one entry of 15. The list can therefore be shorter than the number of cards.
    auto same = std::find_if(drawn.begin(), drawn.end(), [&](auto& r) { return r.ItemTableId == e.itemId; });
    if (same == drawn.end()) {
      PellowBase::SimpleRewardItem item;
      item.ItemTableId = e.itemId;
      drawn.push_back(item);
      // push_back may move the vector's storage, so the iterator has to be taken anew before it is
      // used below.
      same = drawn.end() - 1;
    }
    same->ItemAmount += e.count;
  }
  // Comes after the payment but before the grant. If it throws, the batch takes back the tickets
  // or diamonds already spent.
  CheckStorage(c, drawn);
  for (auto& p : RewardRows::Grant(c, tables, drawn, PellowBase::AssetUpdateReason::ShopMain_Purchase))
    out.push_back(std::move(p));
  // Stored only after the grant, and read as the starting total by the next draw.
  c.store.Put(Stored::kGachaPoints, c.userId, 0, {before + cards});
  int64_t wish = c.store.Get(Stored::kWishPoints, c.userId, gacha.GachaId).value_or(Stored::WishPoints{}).points;
  // With 95 points, ten cards at 1 point each and a maximum of 100, the result is 100 and the rest
  // is lost. A missing or negative maximum counts as 0.
  wish = std::min<int64_t>(wish + cards * gacha.Gacha1LimitedWishPoint, std::max(gacha.LimitedWishPointMax, 0));
  c.store.Put(Stored::kWishPoints, c.userId, gacha.GachaId, {wish});
  return ContentsErrorCode::SUCCESS;
}

template <class Answer>
void SetUserState(GameContext& c, Answer& ans) {
  // Call it after the batch, so that the counts include the purchase just made.
  ans.UserState = UserState(c);
}

PacketList Purchase(GameContext& c, const PellowBase::PacketBase& request) {
  // The cast is unchecked: it relies on the handler being registered under this packet's id, as
  // InstallShopFamily does.
  const auto& req = static_cast<const CG::CGShopMainPurchaseReqPacket&>(request);
  auto ans = std::make_unique<CG::GCShopMainPurchaseAnsPacket>();
  ans->GachaId = req.GachaId;
  ans->MerchandiseId = req.MerchandiseId;
  PacketList out;
  std::optional<PellowBase::ShopPopUpStoreProceesionData> completed;
  // One time serves the whole purchase. The limit check and the counting then agree on the period
  // even if midnight passes in between.
  const auto now = Engine::DateTime::UtcNow();
  // The iterator and the product reference below point into this copy, so it must live until the
  // batch is done.
  const auto catalogue = Catalogue(c);
  auto it = catalogue.find(req.MerchandiseId);
  if (c.userId == 0 || it == catalogue.end()) {
    ans->ErrorCode = ContentsErrorCode::INVALID_SHOP_TABLE_DATA;
  } else if (ContentsErrorCode code = CheckPurchase(c, it->second.data, req.GachaId, now);
             code != ContentsErrorCode::SUCCESS) {
    ans->ErrorCode = code;
  } else if (it->second.data.MerchandiseType == PellowBase::ShopMerchandiseType::PopUpStore &&
             !OpenOfferFor(c, req.MerchandiseId, now)) {
    // A pop-up product sells only through its open offer.
    ans->ErrorCode = ContentsErrorCode::ALREADY_SHOP_SALE_END_DATE;
  } else {
    const auto& d = it->second.data;
    const PellowBase::ShopGachaData* gacha = GachaOf(c, req.GachaId);
    const bool popup = d.MerchandiseType == PellowBase::ShopMerchandiseType::PopUpStore;
    // The payment, the goods and the count stand or fall together.
    try {
    // Refusals inside leave by a plain return, which does not roll back. That holds because Pay
    // and Draw write nothing before they return an error; a refusal after a write has to throw, as
    // CheckStorage does.
    c.store.Batch([&] {
      if (gacha) {
        // Draw fills the answer's reward list directly, which is why the handler for StorageFull
        // has to clear it.
        ans->ErrorCode = Draw(c, *gacha, d, out, ans->RewardItems);
        if (ans->ErrorCode == ContentsErrorCode::SUCCESS) CountBuy(c, d.MerchandiseId, now);
        return;
      }
      if (!Pay(c, d, out)) {
        ans->ErrorCode = d.CostType == ShopCostType::CostDia ? ContentsErrorCode::NOT_ENOUGH_SHOP_COST_DIAMOND
                                                             : ContentsErrorCode::NOT_ENOUGH_SHOP_COST;
        return;
      }
      std::vector<PellowBase::SimpleRewardItem> goods;
      // Unlike a gacha, nothing is drawn: the rates of the entries are ignored and every one is
      // handed over in its own amount.
      if (popup) {
        // A pop-up product's reward is a group: every item of it.
        for (const auto& e : Tables(c).GroupEntries(d.RewardId)) {
          PellowBase::SimpleRewardItem item;
          item.ItemTableId = e.itemId;
          item.ItemAmount = e.count;
          goods.push_back(item);
        }
        // The offer is closed in the same batch as the payment, so if the goods do not fit, it
        // stays open in the store. The copy is kept for the notify sent after the answer.
        if (auto offer = OpenOfferFor(c, d.MerchandiseId, now)) {
          offer->Complete = 1;
          PutOffer(c, *offer);
          completed = *offer;
        }
      }
      // Other goods, and a pop-up product whose reward names no group: the item itself.
      if (goods.empty()) {
        PellowBase::SimpleRewardItem item;
        item.ItemTableId = d.RewardId;
        item.ItemAmount = d.RewardCount;
        goods.push_back(item);
      }
      // All goods are checked in one call, so entries that share an item are added up before the
      // limit is tested.
      CheckStorage(c, goods);
      for (auto& p : RewardRows::Grant(c, Tables(c), goods, PellowBase::AssetUpdateReason::ShopMain_Purchase))
        out.push_back(std::move(p));
      CountBuy(c, d.MerchandiseId, now);
      ans->RewardItems = goods;
    });
    } catch (const StorageFull&) {
      ans->ErrorCode = ContentsErrorCode::MAX_STACK_ITEM;
      // The batch has undone the store, but these variables outlive it and would still report
      // goods and a closed offer that no longer exist there.
      ans->RewardItems.clear();
      completed.reset();
    }
    // Drops notifies that were queued before a refusal, such as the one of a payment that was
    // rolled back.
    if (ans->ErrorCode != ContentsErrorCode::SUCCESS) out.clear();
  }
  // Read after the batch, so the answer already shows this purchase in the buy counts and wish
  // points.
  if (ans->ErrorCode == ContentsErrorCode::SUCCESS) SetUserState(c, *ans);
  // The order of the packets is fixed: first the new totals and goods, then the answer, then the
  // closed offer.
  out.push_back(std::move(ans));
  if (completed) {
    auto notify = std::make_unique<CG::GCShopMainPopUpStoreProcessionNotifyPacket>();
    notify->PopUpStorDatas.push_back(*completed);
    out.push_back(std::move(notify));
  }
  return out;
}

// Writes the high half of each byte first, in lower case, so 32 bytes give 64 characters and the
// byte 175 becomes "af". TokenVerifies compares text, so upper-case digits in a token do not
// match.
std::string Hex(const unsigned char* bytes, size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

// A token is "<nonce hex>.<HMAC-SHA256 hex of nonce, product id and package name>"
// under the store's receipt key.
bool TokenVerifies(const std::string& token, const std::string& productId, const std::string& packageName,
                   const std::string& key) {
  const auto dot = token.find('.');
  // The nonce has 32 characters, the dot follows, and 32 bytes of HMAC-SHA256 make 64 more, 97 in
  // all. A token without a dot fails here too, so the substr calls below always get a valid
  // position.
  if (dot != 32 || token.size() != 32 + 1 + 64) return false;
  // The line breaks keep the fields apart, so that moving characters from one field to the next
  // gives another message. Whatever creates the tokens has to join the parts in just this way.
  const std::string message = token.substr(0, dot) + "\n" + productId + "\n" + packageName;
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &size))
    return false;
  const std::string expected = Hex(mac, size);
  const std::string given = token.substr(dot + 1);
  // The lengths must be equal before the bytes are compared, as CRYPTO_memcmp reads the same
  // number from both. Its running time does not depend on where the first difference lies.
  return given.size() == expected.size() && CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

// A stable 63-bit row key of a secret, from its SHA-256 (the secret itself is never stored).
int64_t DigestKey(const std::string& digestHex) {
  // Takes the first 15 hex digits, which are 60 bits: the value always fits stoull and stays
  // positive as int64_t. The digest must have at least one hex digit at its start, or stoull
  // throws.
  return static_cast<int64_t>(std::stoull(digestHex.substr(0, 15), nullptr, 16));
}

PacketList PurchaseCash(GameContext& c, const PellowBase::PacketBase& request) {
  const auto& req = static_cast<const CG::CGShopMainPurchaseCashReqPacket&>(request);
  auto ans = std::make_unique<CG::GCShopMainPurchaseCashAnsPacket>();
  // The request's fields are echoed before any check, so a refusal also tells the client which
  // purchase it belongs to.
  ans->PackageName = req.PackageName;
  ans->ProductId = req.ProductId;
  ans->PurchaseToken = req.PurchaseToken;
  // A missing field is treated as empty text, and an empty token then fails the length test of
  // TokenVerifies.
  const std::string token = req.PurchaseToken.value_or("");
  const std::string productId = req.ProductId.value_or("");
  const std::string package = req.PackageName.value_or("");
  PacketList out;
  const auto now = Engine::DateTime::UtcNow();
  const auto catalogue = Catalogue(c);
  auto product = std::find_if(catalogue.begin(), catalogue.end(), [&](auto& entry) {
    // Goods without a store id hold an empty productId, so an empty request must not be compared
    // with them. The catalogue is ordered by merchandise id, so the lowest one wins if two share a
    // store id.
    return !productId.empty() && entry.second.productId == productId &&
           entry.second.data.CostType == ShopCostType::CostCash;
  });
  // Only there because OnSale needs a place for its reason; an unknown product and one outside its
  // sale period get the same answer below.
  ContentsErrorCode saleCode = ContentsErrorCode::SUCCESS;
  // The token is checked against the product and package the client named. The next test then
  // makes sure that this package is the server's own.
  if (c.userId == 0 || !TokenVerifies(token, productId, package, c.options.receiptKey)) {
    ans->ErrorCode = ContentsErrorCode::INVALID_SHOP_MAIN_INFO;
  } else if (package != c.options.packageName) {
    ans->ErrorCode = ContentsErrorCode::FAIL_INVALID_PACKAGE_NAME;
  } else if (product == catalogue.end() || !OnSale(product->second.data, now, saleCode)) {
    ans->ErrorCode = ContentsErrorCode::INVALID_SHOP_TABLE_DATA;
  } else {
    const std::string digest = PlayerStore::Sha256Hex(token);
    const int64_t key = DigestKey(digest);
    const auto& d = product->second.data;
    // A token grants its goods once, and its mark shares the grant's transaction;
    // its presenter's repeat succeeds without goods, another account's is refused.
    c.store.Batch([&] {
      // Looked up under the shared owner and not the account, so two accounts presenting the same
      // token meet the same row.
      if (auto mark = c.store.Get(Stored::kReceipts, kReceiptOwner, key)) {
        if (mark->presenter != c.userId) {
          Engine::Log::Warningf("standin: user {} presented a receipt another account used; refused", c.userId);
          ans->ErrorCode = ContentsErrorCode::INVALID_SHOP_MAIN_INFO;
        }
        // For the account that used the token before, the error code is left alone and no goods
        // are added, so a client that lost the first answer can ask again without being granted
        // twice.
        return;
      }
      // Written in the same batch as the goods: if the grant throws, the mark goes too and the
      // token can be presented again.
      c.store.Put(Stored::kReceipts, kReceiptOwner, key, {digest, productId, c.userId});
      PellowBase::SimpleRewardItem item;
      item.ItemTableId = d.RewardId;
      item.ItemAmount = d.RewardCount;
      for (auto& p : RewardRows::Grant(c, Tables(c), {item}, PellowBase::AssetUpdateReason::ShopMain_Purchase))
        out.push_back(std::move(p));
      CountBuy(c, d.MerchandiseId, now);
      ans->RewardItems.push_back(item);
    });
    if (ans->ErrorCode == ContentsErrorCode::SUCCESS) SetUserState(c, *ans);
  }
  out.push_back(std::move(ans));
  return out;
}

// Pages through the catalogue in the order of merchandise ids, which the map provides, so the
// pages fit together as long as the catalogue does not change between requests.
PacketList MerchandiseInfo(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCShopMainMerchandiseInfoAnsPacket>();
  const auto* req = dynamic_cast<const CG::CGShopMainMerchandiseInfoReqPacket*>(&request);
  // Page numbers start at 1. A request of another packet type gives page 0, which is answered with
  // no goods.
  ans->Page = req ? req->Page : 0;
  ans->ErrorCode = TakeScriptedError(c, CGPacketId::CG_ShopMainMerchandiseInfoReqPacketId);
  if (ans->ErrorCode == ContentsErrorCode::SUCCESS) {
    std::vector<PellowBase::ShopMerchandiseData> all;
    for (auto& [id, p] : Catalogue(c)) all.push_back(p.data);
    // At least 1, since a page size of 0 would never move past the first product.
    const size_t size = static_cast<size_t>(std::max(c.options.pageSize, 1));
    // A page below 1 starts at the end of the list, which gives an empty page marked as the last.
    const size_t first = ans->Page < 1 ? all.size() : static_cast<size_t>(ans->Page - 1) * size;
    for (size_t i = first; i < all.size() && ans->MerchandiseDatas.size() < size; ++i)
      ans->MerchandiseDatas.push_back(all[i]);
    // With 45 products and 20 to a page, page 2 covers up to 40 and is not the end; page 3 starts
    // at 40, holds 5 and is. With exactly 40, page 2 is already the end, so no empty page has to
    // be fetched.
    ans->End = first + size >= all.size();
  }
  PacketList out;
  out.push_back(std::move(ans));
  return out;
}

}  // namespace

StandInServer::PacketPtr ShopMainInfo(GameContext& context) {
  auto ans = std::make_unique<CG::GCShopMainInfoAnsPacket>();
  // The whole line-up goes out without a look at the sale dates; each entry carries its own.
  ans->ShopGachaDatas = Tables(context).Gachas();
  return ans;
}

StandInServer::PacketPtr ShopMainUserState(GameContext& context) {
  auto ans = std::make_unique<CG::GCShopMainUserStateAnsPacket>();
  ans->UserState = UserState(context);
  return ans;
}

// Ties the functions above to their packet ids. Purchase and PurchaseCash cast their request
// without a check, so each must stay registered under the id of its own packet type.
void InstallShopFamily(StandInServer& server) {
  // The shop asks for its gacha sales when it opens, as login sends them.
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ShopMainInfoReqPacketId),
                    [](GameContext& c, const PellowBase::PacketBase& request) {
                      PacketList out;
                      // Without an account, or with another packet type, the client still gets an
                      // answer of the expected kind, with an error code in place of the gacha
                      // list.
                      if (c.userId != 0 && dynamic_cast<const CG::CGShopMainInfoReqPacket*>(&request)) {
                        out.push_back(ShopMainInfo(c));
                      } else {
                        auto ans = std::make_unique<CG::GCShopMainInfoAnsPacket>();
                        ans->ErrorCode = PellowBase::ContentsErrorCode::UNKNOWN;
                        out.push_back(std::move(ans));
                      }
                      return out;
                    });
  // Each login hands the account's offers over again.
  server.AddStepNotifies(static_cast<int>(PellowBase::DataRequestStep::Step1), [](GameContext& c) {
    PacketList out;
    if (c.userId == 0) return out;
    auto notify = std::make_unique<CG::GCShopMainPopUpStoreProcessionNotifyPacket>();
    // Sent even if the list is empty, and with completed and expired offers in it; the client can
    // tell them by their completion mark and end date.
    notify->PopUpStorDatas = Offers(c);
    out.push_back(std::move(notify));
    return out;
  });
  // A main quest claimed opens the offers restricted to it, announced after the answer.
  server.AddAfterBuiltIn(
      static_cast<int>(CGPacketId::CG_ReceiveMainQuestRewardReqPacketId),
      [](GameContext& c, const PellowBase::PacketBase& request, PacketList& out) {
        const auto* req = dynamic_cast<const CG::CGReceiveMainQuestRewardReqPacket*>(&request);
        // The packets already queued are searched for a successful answer, so a refused claim
        // opens no offers.
        const bool granted = std::any_of(out.begin(), out.end(), [](const StandInServer::PacketPtr& p) {
          const auto* ans = dynamic_cast<const CG::GCReceiveMainQuestRewardAnsPacket*>(p.get());
          return ans && ans->ErrorCode == ContentsErrorCode::SUCCESS;
        });
        if (!req || !granted || c.userId == 0) return;
        std::vector<PellowBase::ShopPopUpStoreProceesionData> opened;
        // Opening several offers is one batch, so they are all stored or none is. The notify is
        // built only afterwards, from what was really opened.
        c.store.Batch([&] { opened = OpenMainQuestOffers(c, req->MainQuestTableId, Engine::DateTime::UtcNow()); });
        // No notify goes out when the quest opens nothing, or when the account has had its offers
        // before.
        if (opened.empty()) return;
        auto notify = std::make_unique<CG::GCShopMainPopUpStoreNewInfoNotifyPacket>();
        notify->NewPopUpStorDatas = std::move(opened);
        out.push_back(std::move(notify));
      });
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ShopMainMerchandiseInfoReqPacketId), MerchandiseInfo);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ShopMainPurchaseReqPacketId), Purchase);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ShopMainPurchaseCashReqPacketId), PurchaseCash);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ShopMainUserStateReqPacketId),
                    [](GameContext& c, const PellowBase::PacketBase&) {
                      PacketList out;
                      out.push_back(ShopMainUserState(c));
                      return out;
                    });
}

}  // namespace VantrelPuzzle::StandIn
