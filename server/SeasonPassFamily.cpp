// The season pass of the stand-in game server: level rewards (5907, 5909),
// the level bought with diamonds (5901) and the pass quests (5903, 5905).
// Rows: StoredRows.h's pass, its levels' rewards taken and its quests (the
// period kept in milliseconds, counted here in seconds).
// Rewards and prices come from the assets' pass, pass level and quest rows;
// an item of kind PassEventExp pays pass experience instead of a wallet.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/QuestClaims.h"
#include "server/QuestHave.h"
#include "server/RewardRows.h"
#include "server/RequestPrologue.h"
#include "server/SeasonPass.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"
#include "server/TableRows.h"

namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowBase::ItemType;
using PellowShare::Packet::CGPacketId;
using PacketPtr = StandInServer::PacketPtr;

// The two wallet items a pass level can be paid with. BuyLevel adds them together for the price
// check, while SeedNewAccount tops up the free one alone.
constexpr int32_t kPaidDiamond = 2001;
constexpr int32_t kFreeDiamond = 3001;

// Thrown inside a store batch to leave it from any depth. The handler catches it outside the batch
// and puts `code` into the answer through Refuse, so a new check needs just a throw with the right
// code.
struct Refused : std::runtime_error {
  explicit Refused(ContentsErrorCode c) : std::runtime_error("refused"), code(c) {}
  ContentsErrorCode code;
};

// The asset tables in the form the handlers need. Load fills the fields once and they are
// read-only afterwards; get an instance through Tables(), which makes sure of that.
// RewardRows::Grant also receives this object along with the rewards.
class PassTables {
 public:
  // `needExp` and `jumpCount` belong to the level being left: the experience or the diamonds that
  // lead from this level to the next one.
  struct Level {
    int32_t level = 0;
    int64_t needExp = 0;
    int64_t jumpCount = 0;
    std::vector<PellowBase::SimpleRewardItem> free;
    std::vector<PellowBase::SimpleRewardItem> cash;
  };
  // _Load fills this with a positional brace list, so the order of the fields must stay in step
  // with the list there.
  struct Quest {
    int64_t completeCount = 0;
    int32_t rewardId = 0;
    int64_t rewardCount = 0;
    PellowBase::ResetType reset = PellowBase::ResetType::None;
    PellowBase::QuestObjectType objectType = PellowBase::QuestObjectType::None;
  };
  // Threads that arrive during the first load wait for it to finish. If _Load throws,
  // std::call_once leaves the flag unset and the next caller tries again.
  const PassTables& Load(const ServerOptions& options) {
    std::call_once(_once, [&] { _Load(options); });
    return *this;
  }
  // An unknown id gives nullopt, which compares unequal to every ItemType, so CompleteQuests
  // treats such a reward as a wallet item and not as experience.
  std::optional<ItemType> TypeOf(int32_t id) const {
    auto it = _itemTypes.find(id);
    if (it == _itemTypes.end()) return std::nullopt;
    return it->second;
  }
  // Stays 0 when the pass table has no rows; SeedNewAccount then does nothing.
  int32_t passId = 0;
  int32_t passMerchandiseId = 0;
  // The store product ids that sell the pass.
  std::vector<std::string> passProducts;
  // By level, of the pass's level group, in level order.
  std::map<int32_t, Level> levels;
  // Keyed by quest table id and limited to rows of quest type Pass, so a lookup here also tells
  // whether an id is a pass quest at all.
  std::map<int32_t, Quest> quests;

 private:
  // A missing column, a string or a fraction all read as 0. The contains test has to come first
  // because the const operator[] of the JSON library must not be used with an absent key.
  static int64_t Int(const nlohmann::json& row, const char* name) {
    return row.contains(name) && row[name].is_number_integer() ? row[name].get<int64_t>() : 0;
  }
  // Parallel id and count arrays pair up to the shorter.
  static std::vector<PellowBase::SimpleRewardItem> Pairs(const nlohmann::json& row, const char* ids,
                                                         const char* counts) {
    std::vector<PellowBase::SimpleRewardItem> out;
    // An absent or misspelled column gives an empty reward list, not an error.
    if (!row.contains(ids) || !row.contains(counts) || !row[ids].is_array() || !row[counts].is_array()) return out;
    const size_t n = std::min(row[ids].size(), row[counts].size());
    for (size_t i = 0; i < n; ++i) {
      if (!row[ids][i].is_number_integer() || !row[counts][i].is_number_integer()) continue;
      PellowBase::SimpleRewardItem item;
      item.ItemTableId = row[ids][i].get<int32_t>();
      item.ItemAmount = row[counts][i].get<int64_t>();
      // Pairs with a zero or negative id or amount are dropped. Ids [10, 11, 0] with counts [5, 0,
      // 7, 9] pair up to three entries, and just item 10 with amount 5 is kept.
      if (item.ItemTableId > 0 && item.ItemAmount > 0) out.push_back(item);
    }
    return out;
  }
  // The pass row is read first because its merchandise id selects the shop rows and its level
  // group selects the level rows below.
  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    int64_t group = 0;
    // Just the first row counts as the pass; the break ignores any further ones.
    for (const auto& row : TableRows(root + "/tables/PassTable.json")) {
      passId = static_cast<int32_t>(Int(row, "Id"));
      passMerchandiseId = static_cast<int32_t>(Int(row, "MerchandiseId"));
      group = Int(row, "PassLevelGroupId");
      break;
    }
    for (const auto& row : TableRows(root + "/tables/ShopTable.json")) {
      // Int gives 0 for a missing column, so without the zero test a pass with no merchandise id
      // would match every shop row that lacks one too.
      if (passMerchandiseId == 0 || Int(row, "MerchandiseId") != passMerchandiseId) continue;
      // Both platforms' ids go into the same list, so a purchase under either one opens the paid
      // side.
      for (const char* pid : {"Pid_AOS", "Pid_IOS"})
        if (row.contains(pid) && row[pid].is_string() && !row[pid].get<std::string>().empty())
          passProducts.push_back(row[pid].get<std::string>());
    }
    for (const auto& row : TableRows(root + "/tables/PassLevelTable.json")) {
      if (Int(row, "PassLevelGroupId") != group) continue;
      Level l;
      l.level = static_cast<int32_t>(Int(row, "PassLevel"));
      l.needExp = Int(row, "PassLevelupNeedExp");
      l.jumpCount = Int(row, "PassLevelJumpItemCount");
      l.free = Pairs(row, "FreeRewardItemId_array", "FreeRewardCount_array");
      l.cash = Pairs(row, "CashRewardItemId_array", "CashRewardCount1_array");
      // A later row for the same level replaces the earlier one. The map keeps levels sorted, and
      // AddExp and BuyLevel rely on that when they take its last key as the highest level.
      levels[l.level] = std::move(l);
    }
    for (const auto& row : TableRows(root + "/tables/QuestTable.json"))
      if (Int(row, "QuestType") == static_cast<int64_t>(PellowBase::QuestType::Pass))
        quests[static_cast<int32_t>(Int(row, "Id"))] = {
            Int(row, "CompleteCount"), static_cast<int32_t>(Int(row, "RewardId")), Int(row, "RewardCount"),
            static_cast<PellowBase::ResetType>(Int(row, "ResetType")),
            static_cast<PellowBase::QuestObjectType>(Int(row, "QuestObjectType"))};
    // Every item is indexed, not just those the pass pays, as the type decides where a reward
    // goes.
    for (const auto& row : TableRows(root + "/tables/ItemTable.json"))
      _itemTypes[static_cast<int32_t>(Int(row, "Id"))] = static_cast<ItemType>(Int(row, "Type"));
  }
  // A std::once_flag can be neither copied nor moved, so a PassTables stays where it was created
  // and is shared by reference.
  std::once_flag _once;
  std::map<int32_t, ItemType> _itemTypes;
};

// One table set per assets folder, so servers of one process read their own.
const PassTables& Tables(const ServerOptions& options) {
  // The tables live as long as the process and are never dropped, so the returned reference can be
  // kept. For the same reason, edits to the asset files have no effect once a folder has been
  // loaded.
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<PassTables>> byRoot;
  std::unique_ptr<PassTables>* slot = nullptr;
  {
    // The lock covers just finding or creating the slot. Loading happens after it is released, so
    // reading one folder does not hold up servers that use another.
    std::lock_guard<std::mutex> guard(lock);
    // The pointer stays valid without the lock: a std::map does not move its nodes when others are
    // inserted, and nothing here erases one.
    slot = &byRoot[options.assetsPath];
    if (!*slot) *slot = std::make_unique<PassTables>();
  }
  return (*slot)->Load(options);
}

// Without a stored row the record keeps its defaults. Handlers take a PassTableId of 0 to mean
// that the account has no pass and refuse with NOT_START_PASS_EVENT.
PellowBase::PassEventData Pass(GameContext& c) {
  PellowBase::PassEventData p;
  if (auto row = c.store.Get(Stored::kPass, c.userId, 0)) {
    p.PassTableId = static_cast<int32_t>(row->tableId);
    p.PassLevel = static_cast<int32_t>(row->level);
    p.PassExp = static_cast<int32_t>(row->exp);
    p.IsCash = row->cash != 0;
  }
  return p;
}

// Writes the whole row, in the order table id, level, experience, paid side. To change one field,
// read the record with Pass, alter it and write it back within the same batch, as BuyLevel does.
void PutPass(GameContext& c, const PellowBase::PassEventData& p) {
  c.store.Put(Stored::kPass, c.userId, 0, {p.PassTableId, p.PassLevel, p.PassExp, p.IsCash ? 1 : 0});
}

// A level without a row leaves both flags at their defaults, so rows are needed just for levels
// where something was taken. TakeLevel writes them.
PellowBase::PassEventLevelRewardData LevelRecord(GameContext& c, int32_t level) {
  PellowBase::PassEventLevelRewardData r;
  r.ReceiveLevel = level;
  if (auto row = c.store.Get(Stored::kPassLevels, c.userId, level)) {
    r.FreeReceiveReward = row->free != 0;
    r.CashReceiveReward = row->cash != 0;
  }
  return r;
}

// Turns a stored row into the record the client gets. The reset kind is taken from the tables, and
// a quest the tables no longer hold keeps the default one.
PellowBase::PassEventQuestData QuestRecord(int32_t id, const Stored::PassQuest& f, const PassTables& t) {
  PellowBase::PassEventQuestData q;
  q.QuestTableId = id;
  q.Value = f.value;
  q.ReceiveReward = f.taken != 0;
  if (auto it = t.quests.find(id); it != t.quests.end()) q.ResetType = it->second.reset;
  return q;
}

// Reads the wallet total of one item; BuyLevel computes the new totals from it and writes them
// with RewardRows::Hold.
int64_t Held(GameContext& c, int32_t id) {
  return RewardRows::Held(c.store, c.userId, RewardRows::Holding::Wallet, id);
}

int64_t Now() { return Engine::DateTime::UtcNow().ToUnixSeconds(); }

// Days since 1970-01-01 of a civil date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // January and February count as the last months of the previous year, which puts the leap day at
  // the year's end. 1970-01-01 becomes year 1969, era 4, year of era 369, day of year 306 and day
  // of era 135080; 4 * 146097 + 135080 - 719468 gives 0.
  y -= m <= 2;
  // Integer division rounds towards zero, so negative years are shifted by 399 first to land in
  // the era below.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The start of the period a pass quest of this reset kind counts in at `now`;
// 0 for a quest that never resets (Once, None).
int64_t PassPeriodStart(const ServerOptions& options, PellowBase::ResetType reset, int64_t now) {
  switch (reset) {
    case PellowBase::ResetType::Day:
      return QuestClaims::PeriodStart(options, PellowBase::QuestType::Day, now);
    case PellowBase::ResetType::Week:
      return QuestClaims::PeriodStart(options, PellowBase::QuestType::Week, now);
    case PellowBase::ResetType::Month: {
      // The first of the month of the reset day, at the reset hour.
      const int64_t dayStart = QuestClaims::PeriodStart(options, PellowBase::QuestType::Day, now);
      const int64_t hour = static_cast<int64_t>(std::clamp(options.questResetHour, 0, 23)) * 3600;
      // Taking the reset hour off the day's start leaves midnight, so the division yields a whole
      // day number. This needs QuestClaims::PeriodStart to use the same hour as the clamp above.
      const int64_t days = (dayStart - hour) / 86'400;
      // Civil date of `days` (proleptic Gregorian).
      const int64_t z = days + 719468;
      // The inverse of DaysFromCivil. Day 73 gives z 719541, era 4, day of era 135153, year of era
      // 370 and day of year 14, so mp is 0: March 1970. The first of that month is day 59, to
      // which the reset hour is added again.
      const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
      const int64_t doe = z - era * 146097;
      const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
      const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
      // Months are counted from March here, so mp 0 to 9 are March to December, and 10 and 11 are
      // January and February of the following civil year.
      const int64_t mp = (5 * doy + 2) / 153;
      const int64_t month = mp < 10 ? mp + 3 : mp - 9;
      const int64_t year = yoe + era * 400 + (month <= 2);
      return DaysFromCivil(year, month, 1) * 86'400 + hour;
    }
    // ApplyResets skips quests with a start of 0, and the "ended period" tests in CompleteQuests
    // and RaiseCounters cannot hold against it.
    default:
      return 0;
  }
}

// Pass experience raises the level while it covers the level's need, carrying
// the rest, up to the last level.
void AddExp(PellowBase::PassEventData& p, int64_t exp, const PassTables& t) {
  // Changes just the record passed in; the caller has to store it with PutPass. With needs of 100
  // at level 3 and 150 at level 4, a pass at level 3 with 50 that gains 230 has 280, pays 100 and
  // 150, and ends at level 5 with 30.
  int64_t total = static_cast<int64_t>(p.PassExp) + exp;
  const int32_t last = t.levels.empty() ? p.PassLevel : t.levels.rbegin()->first;
  while (p.PassLevel < last) {
    auto it = t.levels.find(p.PassLevel);
    // A missing level or a need of 0 stops the climb; otherwise a level without a need would be
    // passed for nothing.
    if (it == t.levels.end() || it->second.needExp <= 0 || total < it->second.needExp) break;
    total -= it->second.needExp;
    ++p.PassLevel;
  }
  // At the last level experience keeps adding up. The sum is held in 64 bits and capped here, so
  // it cannot wrap in the 32-bit field.
  p.PassExp = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

// The rewards of one level's sides; a side already taken or not bought is refused.
std::vector<PellowBase::SimpleRewardItem> TakeLevel(GameContext& c, const PassTables& t,
                                                    const PellowBase::PassEventData& pass, int32_t level, bool free,
                                                    bool cash) {
  // Checks come before the write, so a refused level leaves its row as it was, and their order
  // decides which code the client sees. The rewards are just returned; ReceiveLevels grants them.
  auto it = t.levels.find(level);
  if (it == t.levels.end() || level < 1) throw Refused(ContentsErrorCode::COMMON_INVALID_TABLE_ID);
  if (level > pass.PassLevel) throw Refused(ContentsErrorCode::NOT_CONDITION_LEVEL);
  if (cash && !pass.IsCash) throw Refused(ContentsErrorCode::NOT_BUY_PASS);
  PellowBase::PassEventLevelRewardData record = LevelRecord(c, level);
  // Asking for both sides when one is already taken refuses both. A request for neither side gets
  // the same code.
  if ((free && record.FreeReceiveReward) || (cash && record.CashReceiveReward) || (!free && !cash))
    throw Refused(ContentsErrorCode::ALREADY_RECEIVE_REWARD);
  std::vector<PellowBase::SimpleRewardItem> out;
  if (free) out.insert(out.end(), it->second.free.begin(), it->second.free.end());
  if (cash) out.insert(out.end(), it->second.cash.begin(), it->second.cash.end());
  // Merged with the stored flags, because the row is written whole and taking one side must not
  // reopen the other.
  record.FreeReceiveReward = record.FreeReceiveReward || free;
  record.CashReceiveReward = record.CashReceiveReward || cash;
  c.store.Put(Stored::kPassLevels, c.userId, level,
              {record.FreeReceiveReward ? 1 : 0, record.CashReceiveReward ? 1 : 0});
  return out;
}

// The answer goes out alone with its error code; grants and notifies prepared before the refusal
// are not sent.
template <class Answer>
std::vector<PacketPtr> Refuse(std::unique_ptr<Answer> ans, ContentsErrorCode code, const char* what, int64_t user) {
  Engine::Log::Infof("standin: {} of user {} refused ({})", what, user, static_cast<int>(code));
  ans->ErrorCode = code;
  std::vector<PacketPtr> out;
  out.push_back(std::move(ans));
  return out;
}

// Reads the stored pass, so call it after the batch that ran PutPass, or the client gets the old
// level.
std::unique_ptr<CG::GCUpdatePassEventNotifyPacket> PassNotify(GameContext& c) {
  auto n = std::make_unique<CG::GCUpdatePassEventNotifyPacket>();
  n->PassEventData = Pass(c);
  return n;
}

// Shared by the single reward and receive-all. Exactly one of `single` and `many` is set and must
// agree with `one`; `free` and `cash` matter just when `one` is true.
std::vector<PacketPtr> ReceiveLevels(GameContext& c, const std::vector<int32_t>& levels, bool one, bool free, bool cash,
                                     std::unique_ptr<CG::GCReceivePassEventRewardAnsPacket> single,
                                     std::unique_ptr<CG::GCReceivePassEventManyRewardAnsPacket> many) {
  const PassTables& t = Tables(c.options);
  std::vector<PacketPtr> grants;
  std::vector<PellowBase::SimpleRewardItem> rewards;
  auto notify = std::make_unique<CG::GCUpdatePassEventRewardLevelListNotifyPacket>();
  try {
    c.store.Batch([&] {
      // Read once for the whole list: taking level rewards does not change the pass record itself.
      const PellowBase::PassEventData pass = Pass(c);
      if (pass.PassTableId == 0) throw Refused(ContentsErrorCode::NOT_START_PASS_EVENT);
      for (int32_t level : levels) {
        // Receive-all takes every side still open at each level.
        const PellowBase::PassEventLevelRewardData before = LevelRecord(c, level);
        const bool takeFree = one ? free : !before.FreeReceiveReward;
        const bool takeCash = one ? cash : pass.IsCash && !before.CashReceiveReward;
        // Receive-all passes over a level with nothing left to take, so a list of finished levels
        // succeeds with no rewards. A single request is not skipped here and TakeLevel refuses it.
        if (!one && !takeFree && !takeCash) continue;
        // One refused level ends the whole receive-all. With the pass at level 5, a list of 4 and
        // an untaken 6 is answered with NOT_CONDITION_LEVEL and no rewards.
        for (auto& item : TakeLevel(c, t, pass, level, takeFree, takeCash)) rewards.push_back(item);
        // Read again after TakeLevel so that the notify carries the updated flags.
        notify->PassEventLevelRewardDatas.push_back(LevelRecord(c, level));
      }
      // One grant covers all levels and runs in the same batch that marks them taken, which keeps
      // the two changes together.
      grants = RewardRows::Grant(c, t, rewards);
    });
  } catch (const Refused& r) {
    if (single) return Refuse(std::move(single), r.code, "a pass level reward", c.userId);
    return Refuse(std::move(many), r.code, "a pass receive-all", c.userId);
  }
  // The client receives the grant packets first, then the answer, then the changed level records.
  std::vector<PacketPtr> out = std::move(grants);
  if (single) {
    single->RewardItems = rewards;
    out.push_back(std::move(single));
  } else {
    many->RewardItems = rewards;
    out.push_back(std::move(many));
  }
  out.push_back(std::move(notify));
  return out;
}

// A scripted error is answered before the store is touched, so a test can force a refusal without
// using up the reward.
std::vector<PacketPtr> LevelReward(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCReceivePassEventRewardAnsPacket>();
  const auto* req = dynamic_cast<const CG::CGReceivePassEventRewardReqPacket*>(&request);
  ans->ErrorCode = TakeScriptedError(c, CGPacketId::CG_ReceivePassEventRewardReqPacketId);
  if (!req || ans->ErrorCode != ContentsErrorCode::SUCCESS) {
    std::vector<PacketPtr> out;
    out.push_back(std::move(ans));
    return out;
  }
  return ReceiveLevels(c, {req->ReceivePassLevel}, true, req->FreeReceiveReward, req->CashReceiveReward, std::move(ans),
                       nullptr);
}

std::vector<PacketPtr> ManyLevelRewards(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCReceivePassEventManyRewardAnsPacket>();
  const auto* req = dynamic_cast<const CG::CGReceivePassEventManyRewardReqPacket*>(&request);
  ans->ErrorCode = TakeScriptedError(c, CGPacketId::CG_ReceivePassEventManyRewardReqPacketId);
  if (!req || ans->ErrorCode != ContentsErrorCode::SUCCESS) {
    std::vector<PacketPtr> out;
    out.push_back(std::move(ans));
    return out;
  }
  std::vector<int32_t> levels = req->ReceiveRewardLevels;
  // Sorting makes the rewards and level records go out in level order, and a level listed twice is
  // handled once.
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  return ReceiveLevels(c, levels, false, false, false, nullptr, std::move(ans));
}

// Raises the pass by one level for the price in the current level's row. The request's content is
// not used, since the level to buy follows from the stored pass.
std::vector<PacketPtr> BuyLevel(GameContext& c, const PellowBase::PacketBase&) {
  auto ans = std::make_unique<CG::GCImmediatePassEventLevelUpAnsPacket>();
  ans->ErrorCode = TakeScriptedError(c, CGPacketId::CG_ImmediatePassEventLevelUpReqPacketId);
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) {
    std::vector<PacketPtr> out;
    out.push_back(std::move(ans));
    return out;
  }
  const PassTables& t = Tables(c.options);
  std::vector<PacketPtr> spent;
  try {
    c.store.Batch([&] {
      PellowBase::PassEventData pass = Pass(c);
      if (pass.PassTableId == 0) throw Refused(ContentsErrorCode::NOT_START_PASS_EVENT);
      auto it = t.levels.find(pass.PassLevel);
      // A level the tables do not know is answered like the last one. The find is tested first, so
      // rbegin is never reached on an empty map.
      if (it == t.levels.end() || t.levels.rbegin()->first <= pass.PassLevel)
        throw Refused(ContentsErrorCode::ALREADY_MAX_LEVEL);
      const int64_t cost = it->second.jumpCount;
      const int64_t free = Held(c, kFreeDiamond), paid = Held(c, kPaidDiamond);
      if (free + paid < cost) throw Refused(ContentsErrorCode::NOT_ENOUGH_SHOP_COST_DIAMOND);
      // Free diamonds are spent first.
      const int64_t fromFree = std::min(free, cost);
      std::vector<PellowBase::SimpleRewardItem> left;
      auto remaining = [&](int32_t id, int64_t have, int64_t take) {
        // Hold is given the new total, not the difference.
        RewardRows::Hold(c.store, c.userId, RewardRows::Holding::Wallet, id, have - take);
        PellowBase::SimpleRewardItem none;
        none.ItemTableId = id;
        none.ItemAmount = 0;
        left.push_back(none);
      };
      // A currency that pays nothing is left out, so neither its total is written nor an entry for
      // it added to the zero grant. A price of 0 touches neither one.
      if (fromFree > 0) remaining(kFreeDiamond, free, fromFree);
      if (cost - fromFree > 0) remaining(kPaidDiamond, paid, cost - fromFree);
      // A zero grant notifies the new totals.
      spent = RewardRows::Grant(c, t, left);
      ++pass.PassLevel;
      // Progress within the old level is not carried over: level 3 with 50 experience becomes
      // level 4 with 0.
      pass.PassExp = 0;
      PutPass(c, pass);
      ans->PassLevel = pass.PassLevel;
    });
  } catch (const Refused& r) {
    return Refuse(std::move(ans), r.code, "a pass level purchase", c.userId);
  }
  std::vector<PacketPtr> out = std::move(spent);
  out.push_back(std::move(ans));
  out.push_back(PassNotify(c));
  return out;
}

// Completes the listed pass quests: the rewards (pass experience for its item) and the records taken.
template <class Answer>
std::vector<PacketPtr> CompleteQuests(GameContext& c, const std::vector<int32_t>& ids, std::unique_ptr<Answer> ans) {
  // The list succeeds or is refused as a whole: the first quest that fails a check ends it. Both
  // the single and the receive-all request come here, and `Answer` needs RewardItems, PassLevel,
  // PassExp and ErrorCode.
  const PassTables& t = Tables(c.options);
  std::vector<PacketPtr> grants;
  auto quests = std::make_unique<CG::GCUpdatePassEventQuestListNotifyPacket>();
  try {
    c.store.Batch([&] {
      PellowBase::PassEventData pass = Pass(c);
      if (pass.PassTableId == 0) throw Refused(ContentsErrorCode::NOT_START_PASS_EVENT);
      if (ids.empty()) throw Refused(ContentsErrorCode::INVAILD_QUEST_ID);
      std::vector<PellowBase::SimpleRewardItem> wallet;
      int64_t exp = 0;
      for (int32_t id : ids) {
        auto design = t.quests.find(id);
        auto row = c.store.Get(Stored::kPassQuests, c.userId, id);
        // A quest known to the tables but without a stored row is refused as well, since there is
        // no progress to judge.
        if (design == t.quests.end() || !row) throw Refused(ContentsErrorCode::INVAILD_QUEST_ID);
        Stored::PassQuest f = *row;
        // A record of an ended period waits for its reset.
        const int64_t period = f.period / 1000;
        // A stamp of 0 means no period has been set yet and passes; ApplyResets stamps such a row
        // later without clearing it.
        if (period != 0 && period < PassPeriodStart(c.options, design->second.reset, Now()))
          throw Refused(ContentsErrorCode::RESET_TIME_QUEST);
        if (f.taken != 0) throw Refused(ContentsErrorCode::ALREADY_RECEIVE_QUEST_REWARD);
        if (!QuestHave::Complete(c, id, f.value)) throw Refused(ContentsErrorCode::NOT_COMPLETE_QUEST);
        f.taken = 1;
        c.store.Put(Stored::kPassQuests, c.userId, id, f);
        quests->PassEventQuestDatas.push_back(QuestRecord(id, f, t));
        // A quest without a reward is still marked taken and reported; it just adds nothing to the
        // answer.
        if (design->second.rewardId <= 0 || design->second.rewardCount <= 0) continue;
        PellowBase::SimpleRewardItem item;
        item.ItemTableId = design->second.rewardId;
        item.ItemAmount = design->second.rewardCount;
        // The answer lists experience items too, although they go to the pass and not to the
        // wallet.
        ans->RewardItems.push_back(item);
        if (t.TypeOf(item.ItemTableId) == ItemType::PassEventExp)
          exp += item.ItemAmount;
        else
          wallet.push_back(item);
      }
      grants = RewardRows::Grant(c, t, wallet);
      // Experience is added up over all quests and applied once, so the answer and the stored pass
      // show the final level.
      AddExp(pass, exp, t);
      PutPass(c, pass);
      ans->PassLevel = pass.PassLevel;
      ans->PassExp = pass.PassExp;
    });
  } catch (const Refused& r) {
    // Items gathered before the failing quest are removed, so a refusal does not list rewards.
    ans->RewardItems.clear();
    return Refuse(std::move(ans), r.code, "a pass quest completion", c.userId);
  }
  std::vector<PacketPtr> out = std::move(grants);
  out.push_back(std::move(ans));
  out.push_back(std::move(quests));
  out.push_back(PassNotify(c));
  return out;
}

// Wraps an answer that goes out by itself, for a request of the wrong type or one that met a
// scripted error.
std::vector<PacketPtr> Unanswerable(PacketPtr ans) {
  std::vector<PacketPtr> out;
  out.push_back(std::move(ans));
  return out;
}

}  // namespace

namespace SeasonPass {

void SeedNewAccount(GameContext& c) {
  // The seeded marker makes this a one-time step, so later logins keep what the account has done
  // since. It is written in the same batch as the data.
  if (c.userId == 0 || !c.options.seedLocalPlay || c.store.Has(Stored::kPassSeeded, c.userId, 0)) return;
  const PassTables& t = Tables(c.options);
  if (t.passId == 0) return;
  c.store.Batch([&] {
    // Level 3 with half its experience, level 1's free side taken, ready quests, diamonds for one level.
    PellowBase::PassEventData pass;
    pass.PassTableId = t.passId;
    pass.PassLevel = 3;
    auto level = t.levels.find(3);
    // Half the need, rounded down: 101 gives 50. It is below the full need, so the pass does not
    // start with a level-up pending.
    pass.PassExp = level == t.levels.end() ? 0 : static_cast<int32_t>(level->second.needExp / 2);
    PutPass(c, pass);
    c.store.Put(Stored::kPassLevels, c.userId, 1, {1, 0});
    const int64_t now = Now();
    // Each row holds period, taken flag and value, in that order. The value starts at the complete
    // count, and the current period is stamped so that ApplyResets does not clear it straight
    // away.
    for (const auto& [id, quest] : t.quests)
      c.store.Put(Stored::kPassQuests, c.userId, id,
                  {PassPeriodStart(c.options, quest.reset, now) * 1000, 0, quest.completeCount});
    const int64_t price = level == t.levels.end() ? 0 : level->second.jumpCount;
    // The wallet is raised to the price and never lowered: with a price of 100, a balance of 40
    // becomes 100 and one of 300 stays.
    if (Held(c, kFreeDiamond) < price)
      RewardRows::Hold(c.store, c.userId, RewardRows::Holding::Wallet, kFreeDiamond, price);
    c.store.Put(Stored::kPassSeeded, c.userId, 0, {});
  });
}

std::vector<PacketPtr> LoginNotifies(GameContext& c) {
  // Seeding has to come first, because the three notifies below are built from the stored rows.
  SeedNewAccount(c);
  std::vector<PacketPtr> out;
  auto pass = std::make_unique<CG::GCPassEventNotifyPacket>();
  // The packet is sent even for an account without a pass; its record then keeps the defaults.
  if (c.store.Has(Stored::kPass, c.userId, 0)) pass->PassEventData = Pass(c);
  out.push_back(std::move(pass));
  out.push_back(QuestListNotify(c));
  auto levels = std::make_unique<CG::GCPassEventLevelRewardListNotifyPacket>();
  // Just levels with a stored row are listed; the others have nothing taken.
  for (const auto& [key, row] : c.store.All(Stored::kPassLevels, c.userId))
    levels->PassEventLevelRewardDatas.push_back(LevelRecord(c, static_cast<int32_t>(key)));
  out.push_back(std::move(levels));
  return out;
}

void ApplyResets(GameContext& c) {
  if (c.userId == 0) return;
  const PassTables& t = Tables(c.options);
  const int64_t now = Now();
  c.store.Batch([&] {
    // `f` is a copy of the row, so a change lasts just because of the Put at the end of the loop.
    for (auto [id, f] : c.store.All(Stored::kPassQuests, c.userId)) {
      auto design = t.quests.find(static_cast<int32_t>(id));
      if (design == t.quests.end()) continue;
      const int64_t current = PassPeriodStart(c.options, design->second.reset, now);
      if (current == 0) continue;
      const int64_t period = f.period / 1000;
      // The test is for equality, so a stamp later than the current start, as after a change of
      // the reset hour, also counts as ended and clears the row.
      if (period == current) continue;
      // A daily quest with value 3 stamped yesterday drops to 0 and opens again, while one stamped
      // 0 keeps its 3 and just gets today's stamp.
      if (period != 0) {
        f.value = 0;
        f.taken = 0;
      }
      f.period = current * 1000;
      c.store.Put(Stored::kPassQuests, c.userId, id, f);
    }
  });
}

PacketPtr RaiseCounters(GameContext& c, PellowBase::QuestObjectType type, int64_t by,
                        const std::function<bool(int32_t questId)>& meets) {
  // Callers must expect a null result, here and when no quest changed.
  if (c.userId == 0 || by <= 0) return nullptr;
  const PassTables& t = Tables(c.options);
  const int64_t now = Now();
  auto notify = std::make_unique<CG::GCUpdatePassEventQuestListNotifyPacket>();
  c.store.Batch([&] {
    for (auto [id, f] : c.store.All(Stored::kPassQuests, c.userId)) {
      auto design = t.quests.find(static_cast<int32_t>(id));
      if (design == t.quests.end() || design->second.objectType != type || f.taken != 0) continue;
      // A record of an ended period counts again only after its reset.
      const int64_t period = f.period / 1000;
      // This does not reset anything itself. Unless ApplyResets has run since the period ended,
      // the quest misses this raise.
      if (period != 0 && period < PassPeriodStart(c.options, design->second.reset, now)) continue;
      // An empty `meets` accepts every quest of the type.
      if (meets && !meets(static_cast<int32_t>(id))) continue;
      // The value is not capped at the complete count, so it can run past it until the reward is
      // taken.
      f.value += by;
      c.store.Put(Stored::kPassQuests, c.userId, id, f);
      notify->PassEventQuestDatas.push_back(QuestRecord(static_cast<int32_t>(id), f, t));
    }
  });
  if (notify->PassEventQuestDatas.empty()) return nullptr;
  return notify;
}

// Sends the full list, where RaiseCounters and CompleteQuests report just the quests they changed.
// Rows whose quest is no longer in the tables are included.
PacketPtr QuestListNotify(GameContext& c) {
  const PassTables& t = Tables(c.options);
  auto quests = std::make_unique<CG::GCPassEventQuestListNotifyPacket>();
  for (const auto& [key, row] : c.store.All(Stored::kPassQuests, c.userId))
    quests->PassEventQuestDatas.push_back(QuestRecord(static_cast<int32_t>(key), row, t));
  return quests;
}

}  // namespace SeasonPass

// Ties the handlers above to their request ids; the server calls them with the account's
// GameContext.
void InstallSeasonPassFamily(StandInServer& server) {
  // A store purchase of the pass product opens the paid side; 5915 follows the shop's answer.
  server.AddAfterBuiltIn(static_cast<int>(CGPacketId::CG_ShopMainPurchaseCashReqPacketId),
                         [](GameContext& c, const PellowBase::PacketBase& request, std::vector<PacketPtr>& out) {
                           const auto* req = dynamic_cast<const CG::CGShopMainPurchaseCashReqPacket*>(&request);
                           if (!req || c.userId == 0) return;
                           const PassTables& t = Tables(c.options);
                           const std::string product = req->ProductId.value_or("");
                           if (std::find(t.passProducts.begin(), t.passProducts.end(), product) == t.passProducts.end())
                             return;
                           // `out` already holds the shop's packets, and the paid side opens just
                           // if a successful purchase answer is among them.
                           const bool paid = std::any_of(out.begin(), out.end(), [](const PacketPtr& p) {
                             const auto* ans = dynamic_cast<const CG::GCShopMainPurchaseCashAnsPacket*>(p.get());
                             return ans && ans->ErrorCode == ContentsErrorCode::SUCCESS;
                           });
                           if (!paid) return;
                           // A return inside the batch leaves just that lambda, so the result is
                           // carried out in this flag. The notify is then built after the batch,
                           // from the stored pass.
                           bool opened = false;
                           c.store.Batch([&] {
                             PellowBase::PassEventData pass = Pass(c);
                             // An account without a pass, or with the paid side already open, is
                             // left unchanged and gets no pass notify.
                             if (pass.PassTableId == 0 || pass.IsCash) return;
                             pass.IsCash = true;
                             PutPass(c, pass);
                             opened = true;
                           });
                           if (opened) Engine::Log::Infof("standin: user {} bought the pass", c.userId);
                           if (opened) out.push_back(PassNotify(c));
                         });
  // Step 1 of the login also seeds a new account, because LoginNotifies does that before building
  // its packets.
  server.AddStepNotifies(1, [](GameContext& c) { return SeasonPass::LoginNotifies(c); });
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ReceivePassEventRewardReqPacketId), &LevelReward);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ReceivePassEventManyRewardReqPacketId), &ManyLevelRewards);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ImmediatePassEventLevelUpReqPacketId), &BuyLevel);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_CompletePassEventQuestReqPacketId),
                    [](GameContext& c, const PellowBase::PacketBase& request) {
                      auto ans = std::make_unique<CG::GCCompletePassEventQuestAnsPacket>();
                      const auto* req = dynamic_cast<const CG::CGCompletePassEventQuestReqPacket*>(&request);
                      ans->ErrorCode = TakeScriptedError(c, CGPacketId::CG_CompletePassEventQuestReqPacketId);
                      if (!req || ans->ErrorCode != ContentsErrorCode::SUCCESS) return Unanswerable(std::move(ans));
                      return CompleteQuests(c, {req->QuestTableId}, std::move(ans));
                    });
  // Receive-all of the pass quests is answered with 5911.
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ManyCompletePassEventQuestReqPacketId),
                    [](GameContext& c, const PellowBase::PacketBase& request) {
                      auto ans = std::make_unique<CG::GCManyCompletePassQuestAnsPacket>();
                      const auto* req = dynamic_cast<const CG::CGManyCompletePassEventQuestReqPacket*>(&request);
                      ans->ErrorCode = TakeScriptedError(c, CGPacketId::CG_ManyCompletePassEventQuestReqPacketId);
                      if (!req || ans->ErrorCode != ContentsErrorCode::SUCCESS) return Unanswerable(std::move(ans));
                      std::vector<int32_t> ids = req->QuestTableIds;
                      std::sort(ids.begin(), ids.end());
                      // Duplicates must go: the second copy would find the quest already taken and
                      // refuse the whole list.
                      ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
                      return CompleteQuests(c, ids, std::move(ans));
                    });
}

}  // namespace VantrelPuzzle::StandIn
