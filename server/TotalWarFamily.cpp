// The total war on the server: the entry (4901) with the account's record,
// the top ranker and the day's tickets; an attempt's start (4903), paid by a
// ticket or diamonds, against the season boss and its end (4905) with the
// points, the ranking and the rewards; the score rewards (4907) and the
// ranking reward of the reward time (4909). The boss's HP carries over
// between attempts; a beaten boss comes back whole and the next start picks
// the difficulty again. Tickets, plays and paid entries reset at UTC midnight.
//
// Rows: StoredRows.h's total-war record per season (the boss's HP, the
// points, the open attempt, the day's counts, the kills and the rewards
// taken); its points also stand in the ranking lists' total-war scores.
// Rewards land in the wallet for the wallet kinds (told by 3202) and in the
// bag for everything else (told by 2136), amounts as totals.
#include <algorithm>
#include <charconv>
#include <cmath>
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
#include <tuple>
#include <utility>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/RequestPrologue.h"
#include "server/RewardRows.h"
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

// One row of the season table. battleGroup, rankingGroup and scoreGroup pick the BattleRow,
// RankRow and ScoreRow entries whose group has the same number. Once loaded, rewardEnd is not
// earlier than end.
struct Season {
  int32_t id = 0;
  int32_t battleGroup = 0;
  int32_t rankingGroup = 0, scoreGroup = 0;
  // The reward times default to the end: a season without them has no reward time.
  Engine::DateTime start, end, rewardStart, rewardEnd;
};

// A threshold of the season's points: ScoreReward pays the row once, when its score lies above the
// last claimed threshold and at or below the account's points.
struct ScoreRow {
  int32_t group = 0;
  int64_t score = 0;
  std::vector<PellowBase::SimpleRewardItem> rewards;
};

struct RankRow {
  int32_t group = 0;
  // Both ends are inclusive and ranks count from 1. A last below 1 leaves the tier open downwards:
  // first 101 with last 0 covers rank 101 and whatever comes after it.
  int32_t first = 0, last = 0;
  std::vector<PellowBase::SimpleRewardItem> rewards;
};

// Unix seconds divided by this give the day number that the stored counts are stamped with, so the
// day changes at UTC midnight.
constexpr int64_t kDaySeconds = 24 * 60 * 60;
constexpr int32_t kFreeDiamond = 3001;
constexpr int32_t kCashDiamond = 2001;
// Paid entry n takes its price from the config key ending in n, so raising this number needs a
// further key in the table: an absent key reads as a price of 0.
constexpr int32_t kPaidEntries = 3;

struct BattleRow {
  int32_t id = 0;
  int32_t group = 0;
  int32_t difficult = 0;
  int32_t bossId = 0;
  // The point values of GainPoint: hpUpper is what the boss's whole HP is worth, killUpper the
  // flat bonus for a kill, and timeUpper the time bonus before pointPerSecond is taken off for
  // each second fought.
  int64_t hpUpper = 0, killUpper = 0, timeUpper = 0, pointPerSecond = 0;
  // In seconds, while the client reports milliseconds; EndTotalWar multiplies by 1000 before
  // comparing.
  int64_t limitTime = 0;
  std::vector<PellowBase::SimpleRewardItem> rewards;
};

// An absent field and one that holds a string or a fraction both read as 0, so a damaged row still
// loads with zeros instead of throwing.
int64_t IntOf(const nlohmann::json& row, const char* name) {
  auto it = row.find(name);
  return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// Clamps instead of cutting off the high bits: a table value of 3000000000 becomes 2147483647, not
// a negative number.
int32_t Int32Of(const nlohmann::json& row, const char* name) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(IntOf(row, name), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::vector<int64_t> IntsOf(const nlohmann::json& row, const char* name) {
  std::vector<int64_t> out;
  auto it = row.find(name);
  if (it == row.end() || !it->is_array()) return out;
  // An element that is no integer becomes 0 rather than being dropped, so the later ones keep
  // their positions. RewardsOf pairs ids and amounts by index and would otherwise match the wrong
  // ones: [5, "x", 7] gives [5, 0, 7].
  for (auto& v : *it) out.push_back(v.is_number_integer() ? v.get<int64_t>() : 0);
  return out;
}

// The season, battle, boss and item rows, read once per server on the first request.
class TotalWarTables {
 public:
  void Load(const ServerOptions& options) {
    // Handlers call Load before each lookup; the first call fills the tables and later ones return
    // at once, whatever options they pass. After that nothing changes the tables, which is why the
    // getters take no lock.
    std::call_once(_once, [&] { _Load(options); });
  }
  // The season whose challenge time holds `now`.
  const Season* Current(Engine::DateTime now) const {
    // The end is exclusive, and where two seasons overlap the one earlier in the table is
    // returned.
    for (const Season& s : _seasons)
      if (s.start <= now && now < s.end) return &s;
    return nullptr;
  }
  // The season from its start to the end of its reward time, as the client counts it.
  const Season* Live(Engine::DateTime now) const {
    // rewardEnd is at least end, so a season that can be played is live too. The stretch between
    // the end and the reward start also counts as live.
    for (const Season& s : _seasons)
      if (s.start <= now && now < s.rewardEnd) return &s;
    return nullptr;
  }
  // Exactly at the end, and from the reward start on, rewards are taken.
  static bool InRewardTime(const Season& s, Engine::DateTime now) {
    // With an end of 12:00, a reward start of 13:00 and a reward end of 20:00, this holds at 12:00
    // sharp, not at 12:30, again from 13:00, and no longer at 20:00. When all three are the same
    // moment the first test fails at the end itself, so it never holds.
    return now < s.rewardEnd && (now == s.end || (s.end < now && s.rewardStart <= now));
  }
  const std::vector<ScoreRow>& Scores() const { return _scores; }
  const std::vector<RankRow>& Ranks() const { return _ranks; }
  int64_t ConfigValue(const std::string& key) const {
    // An absent key reads as 0, which for MaxTotalWarTicket means that the day has no tickets.
    auto it = _config.find(key);
    return it == _config.end() ? 0 : it->second;
  }
  const BattleRow* Battle(int32_t group, int32_t difficult) const {
    // Null when the group has no row for the difficulty: StartTotalWar refuses the start then, and
    // InfoOf falls back to a boss HP of 0.
    for (const BattleRow& b : _battles)
      if (b.group == group && b.difficult == difficult) return &b;
    return nullptr;
  }
  const BattleRow* BattleById(int32_t id) const {
    // EndTotalWar looks the row up by the id stored at the start, so an attempt is scored by the
    // row it was begun with and not by what the end report says.
    for (const BattleRow& b : _battles)
      if (b.id == id) return &b;
    return nullptr;
  }
  int64_t BossHp(int32_t monsterId) const {
    // An unknown monster has 0 HP, which GainPoint checks for before it divides.
    auto it = _bossHp.find(monsterId);
    return it == _bossHp.end() ? 0 : it->second;
  }
  // An empty result keeps an item that the table lacks apart from one whose type number is 0.
  std::optional<ItemType> TypeOf(int32_t itemId) const {
    auto it = _itemTypes.find(itemId);
    if (it == _itemTypes.end()) return std::nullopt;
    return it->second;
  }

 private:
  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    for (auto& row : TableRows(root + "/tables/TotalWarSeasonTable.json")) {
      Season s;
      s.id = Int32Of(row, "SeasonId");
      s.battleGroup = Int32Of(row, "BattleGroupId");
      s.rankingGroup = Int32Of(row, "RankingRewardGroupId");
      s.scoreGroup = Int32Of(row, "ScoreRewardGroupId");
      // The contains test comes first because operator[] on a non-const row would insert the
      // missing key, and the is_string test because get would throw on another type.
      auto start = row.contains("StartTime") && row["StartTime"].is_string()
                       ? Engine::DateTime::TryParse(row["StartTime"].get<std::string>())
                       : std::nullopt;
      auto end = row.contains("EndTime") && row["EndTime"].is_string()
                     ? Engine::DateTime::TryParse(row["EndTime"].get<std::string>())
                     : std::nullopt;
      // Current and Live compare against both times, so a season lacking either could not be
      // placed and is left out; the other seasons still load.
      if (!start || !end) {
        Engine::Log::Errorf("standin: total war season {} has no readable start or end; skipped", s.id);
        continue;
      }
      s.start = *start;
      s.end = *end;
      // Unlike the start and end, a reward time that is absent, not a string or unparsable does
      // not cost the season its row; it falls back to the end below.
      auto timeOf = [&row](const char* name) {
        return row.contains(name) && row[name].is_string() ? Engine::DateTime::TryParse(row[name].get<std::string>())
                                                           : std::nullopt;
      };
      s.rewardStart = timeOf("StartRewardTime").value_or(s.end);
      // The max keeps a reward end that lies before the season's end from cutting Live short
      // during the challenge time. An end on the 10th with a reward end on the 8th gives the 10th.
      s.rewardEnd = std::max(timeOf("EndRewardTime").value_or(s.end), s.end);
      _seasons.push_back(s);
    }
    for (auto& row : TableRows(root + "/tables/TotalWarBattleTable.json")) {
      BattleRow b;
      b.id = Int32Of(row, "Id");
      b.group = Int32Of(row, "BattleGroupId");
      b.difficult = Int32Of(row, "Difficult");
      b.bossId = Int32Of(row, "BossId");
      b.hpUpper = IntOf(row, "BossHpUpperValue");
      b.killUpper = IntOf(row, "BossKillUpperValue");
      b.timeUpper = IntOf(row, "TimeUpperValue");
      b.pointPerSecond = IntOf(row, "PointPerSecond");
      // A negative limit counts as 0, which leaves an end report only the one second of slack.
      b.limitTime = std::max<int64_t>(IntOf(row, "LimitTime"), 0);
      b.rewards = RewardsOf(row);
      _battles.push_back(std::move(b));
    }
    for (auto& row : TableRows(root + "/tables/TotalWarScoreRewardTable.json"))
      _scores.push_back({Int32Of(row, "ScoreRewardGroupId"), IntOf(row, "Score"), RewardsOf(row)});
    for (auto& row : TableRows(root + "/tables/TotalWarRankingRewardTable.json"))
      _ranks.push_back({Int32Of(row, "RankingRewardGroupId"), Int32Of(row, "StartRanking"), Int32Of(row, "EndRanking"),
                        RewardsOf(row)});
    // This table is an object of key values, not a list of rows, so TableRows cannot read it. The
    // exception must stay in here: std::call_once treats a call that throws as not done, and the
    // next request would then append the season, battle, score and rank rows a second time.
    try {
      std::ifstream in(root + "/tables/TotalWarConfigTable.json");
      if (in) {
        const nlohmann::json config = nlohmann::json::parse(in);
        // Values that are not integers are skipped and so read as 0 later; negative ones are
        // raised to 0, so that no price can add diamonds.
        if (auto it = config.find("keyValues"); it != config.end() && it->is_object())
          for (auto& [key, value] : it->items())
            if (value.is_number_integer()) _config[key] = std::max<int64_t>(value.get<int64_t>(), 0);
      }
    } catch (const std::exception& e) {
      Engine::Log::Errorf("standin: the total war config is unreadable ({}); no tickets or paid entries", e.what());
    }
    // Assigning by id lets the last row win when an id repeats, whereas the season and battle
    // lookups return the first match.
    for (auto& row : TableRows(root + "/tables/MonsterTable.json")) _bossHp[Int32Of(row, "Id")] = IntOf(row, "Hp");
    for (auto& row : TableRows(root + "/tables/ItemTable.json"))
      _itemTypes[Int32Of(row, "Id")] = static_cast<ItemType>(Int32Of(row, "Type"));
  }

  // Rewards pair up to the shorter array, as the client reads them.
  static std::vector<PellowBase::SimpleRewardItem> RewardsOf(const nlohmann::json& row) {
    std::vector<PellowBase::SimpleRewardItem> out;
    const auto ids = IntsOf(row, "RewardItemId_array");
    const auto amounts = IntsOf(row, "RewardItemAmount_array");
    // Ids [10, 0, 30] with amounts [5, 5] yield one reward, 5 of item 10: the second pair has no
    // valid id and the third id has no amount.
    for (size_t i = 0; i < std::min(ids.size(), amounts.size()); ++i) {
      PellowBase::SimpleRewardItem item;
      // A negative id becomes 0 here and is dropped by the test below, as is a pair whose amount
      // is 0 or less.
      item.ItemTableId = static_cast<int32_t>(std::clamp<int64_t>(ids[i], 0, std::numeric_limits<int32_t>::max()));
      item.ItemAmount = std::max<int64_t>(amounts[i], 0);
      if (item.ItemTableId > 0 && item.ItemAmount > 0) out.push_back(item);
    }
    return out;
  }

  // A once_flag can be neither copied nor moved, so this object cannot be either; the handlers
  // share it through a pointer.
  std::once_flag _once;
  // Not touched after loading, so the pointers that Current and Live hand out stay valid as long
  // as this object lives.
  std::vector<Season> _seasons;
  std::vector<ScoreRow> _scores;
  std::vector<RankRow> _ranks;
  std::map<std::string, int64_t> _config;
  std::vector<BattleRow> _battles;
  std::map<int32_t, int64_t> _bossHp;
  std::map<int32_t, ItemType> _itemTypes;
};

// The account's row of one season.
int64_t Today() { return Engine::DateTime::UtcNow().ToUnixSeconds() / kDaySeconds; }

// The working copy of one Stored::TotalWar row. Handlers Read it, change it and Write it back
// whole, so a new field has to be added to both methods or the next Write puts its default back in
// the store.
struct SeasonRow {
  bool stored = false;
  int64_t hp = -1;  // -1: the boss has not been fought yet
  int64_t points = 0;
  bool ranked = false;  // an attempt has ended: the account stands in the season's ranking
  // Set by a paid start and cleared by its accepted end, so each payment allows one scored end
  // report.
  bool open = false;
  // The boss's HP when the open attempt began: the upper bound for the HP the client may report,
  // and the base its damage is measured from.
  int64_t startHp = 0;
  int32_t battle = 0;
  int32_t difficult = 0;
  bool select = true;  // no boss in progress: the next start picks the difficulty
  // Read sets this to today even for an older row, so that Write stamps the counts with the day
  // they belong to.
  int64_t day = 0;
  int32_t tickets = 0, plays = 0, paid = 0;  // today's
  std::map<int32_t, int32_t> wins;
  // The highest score threshold already claimed; ScoreReward looks only above it.
  int64_t lastScore = 0;
  bool rankReward = false;
  int64_t startedMs = 0;  // the open attempt's start by the server's clock

  // Negative stored values read as 0 and oversized ones as the largest 32-bit number, so the day's
  // counts cannot turn negative and give extra entries.
  static int32_t Small(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
  }
  static SeasonRow Read(PlayerStore& store, int64_t userId, int32_t season) {
    SeasonRow r;
    r.day = Today();
    auto row = store.Get(Stored::kTotalWar, userId, season);
    // An account new to the season gets the defaults: an unfought boss, a free choice of
    // difficulty and no counts used.
    if (!row) return r;
    r.stored = true;
    r.hp = row->hp;
    r.points = std::max<int64_t>(row->points, 0);
    r.ranked = row->ranked != 0;
    r.open = row->open != 0;
    r.startHp = std::max<int64_t>(row->startHp, 0);
    r.battle = static_cast<int32_t>(row->battle);
    r.difficult = Small(row->difficult);
    r.select = row->select != 0;
    // Position d - 1 holds the kills of difficulty d, and zeros get no map entry: [2, 0, 1]
    // becomes 2 kills at difficulty 1 and 1 at difficulty 3. The size test lets a shorter or empty
    // list through.
    for (size_t d = 1; d <= 3 && d <= row->wins.size(); ++d)
      if (int32_t w = Small(row->wins[d - 1]); w > 0) r.wins[static_cast<int32_t>(d)] = w;
    r.lastScore = std::max<int64_t>(row->lastScore, 0);
    r.rankReward = row->rankReward != 0;
    r.startedMs = row->startedMs;
    // The day's counts start again at UTC midnight.
    if (row->day == r.day) {
      // For a row of an earlier day these lines are skipped and the counts stay 0. As day is
      // already today's, the next Write makes the reset lasting; no timer is involved.
      r.tickets = Small(row->tickets);
      r.plays = Small(row->plays);
      r.paid = Small(row->paid);
    }
    return r;
  }
  void Write(PlayerStore& store, int64_t userId, int32_t season) const {
    Stored::TotalWar row;
    row.hp = hp;
    row.points = points;
    row.ranked = ranked ? 1 : 0;
    row.open = open ? 1 : 0;
    row.startHp = startHp;
    row.battle = battle;
    row.difficult = difficult;
    row.select = select ? 1 : 0;
    row.day = day;
    row.tickets = tickets;
    row.plays = plays;
    row.paid = paid;
    // Writes three places, with 0 where the map has no entry, so that Read finds each difficulty
    // at its position. Kills under a difficulty outside 1 to 3 are not stored.
    for (int32_t d = 1; d <= 3; ++d) {
      auto it = wins.find(d);
      row.wins.push_back(it == wins.end() ? 0 : it->second);
    }
    row.lastScore = lastScore;
    row.rankReward = rankReward ? 1 : 0;
    row.startedMs = startedMs;
    store.Put(Stored::kTotalWar, userId, season, row);
  }
};

// The season's ranking: every account whose attempt there has ended, by
// points, best first and ties by user id.
std::vector<PlayerStore::RankedKey> SeasonRanking(PlayerStore& store, int32_t season) {
  std::vector<PlayerStore::RankedKey> out;
  // The family's keys are season ids, so this list only serves to name the accounts; each one's
  // row for the wanted season is then read. The ranked test leaves out accounts that entered the
  // season but never ended an attempt.
  for (const auto& entrant : store.RankByHighestKey(Stored::kTotalWar, 0, std::numeric_limits<int32_t>::max()))
    if (auto row = store.Get(Stored::kTotalWar, entrant.userId, season); row && row->ranked != 0)
      out.push_back({entrant.userId, std::max<int64_t>(row->points, 0)});
  // Here key holds points. The user id settles ties so that the order is the same on each call:
  // user 7 with 500, user 3 with 500 and user 9 with 900 come out as 9, 3, 7.
  std::sort(out.begin(), out.end(),
            [](const auto& a, const auto& b) { return a.key != b.key ? a.key > b.key : a.userId < b.userId; });
  return out;
}

// For the answers' 32-bit fields. Points and HP stay 64-bit in the store, and a larger value is
// shown as 2147483647 instead of wrapping round.
int32_t ToInt32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The total-war result screen's point rule: the share of the boss's maximum HP
// taken this attempt, and for a kill its bonus and the time bonus.
int64_t GainPoint(const BattleRow& row, int64_t maxHp, int64_t startHp, int64_t remain, double seconds) {
  // With a maximum HP of 1000, a start at 750, none left and an hpUpper of 10000, the damage gives
  // 7500. A killUpper of 2000 adds 2000, and a timeUpper of 600 at 5 points a second over 40.5
  // seconds adds 600 - 202 = 398, so the gain is 9898.
  int64_t health = 0;
  // The first test avoids a division by zero for a boss the monster table lacks; the second leaves
  // an attempt without damage at 0.
  if (maxHp > 0 && remain < startHp)
    health = static_cast<int64_t>((static_cast<double>(startHp) / static_cast<double>(maxHp) -
                                   static_cast<double>(remain) / static_cast<double>(maxHp)) *
                                  static_cast<double>(row.hpUpper));
  int64_t kill = 0, time = 0;
  if (remain < 1) {
    kill = row.killUpper;
    time =
        std::max<int64_t>(0, row.timeUpper - static_cast<int64_t>(static_cast<double>(row.pointPerSecond) * seconds));
  }
  // Table values may be negative, so the sum is held at 0 or more; EndTotalWar's overflow check
  // relies on that.
  return std::max<int64_t>(health + kill + time, 0);
}

int64_t Diamonds(GameContext& c, int32_t id) {
  return std::max<int64_t>(RewardRows::Held(c.store, c.userId, RewardRows::Holding::Wallet, id), 0);
}

// One of the day's tickets, else the next paid entry's diamonds (free ones first), told before the answer.
ContentsErrorCode Pay(GameContext& c, const TotalWarTables& tables, SeasonRow& stored, std::vector<PacketPtr>& out) {
  // The counts change only in the caller's copy, which the caller must Write, while the diamonds
  // below go to the store at once. So Pay has to be the last step that can refuse a start: a later
  // refusal would keep the diamonds.
  if (stored.tickets < tables.ConfigValue("MaxTotalWarTicket")) {
    ++stored.tickets;
    return ContentsErrorCode::SUCCESS;
  }
  if (stored.paid >= kPaidEntries) return ContentsErrorCode::OVER_TOTALWAR_DIAMOND_CONSUME_COUNT;
  // Entries count from 1, so with none paid yet the key ends in 1. It must match the config table
  // letter for letter, since an unknown key reads as 0.
  const int64_t cost = tables.ConfigValue("ConsumeStartToralWarDiamond" + std::to_string(stored.paid + 1));
  const int64_t free = Diamonds(c, kFreeDiamond);
  const int64_t cash = Diamonds(c, kCashDiamond);
  // Checked before either balance is written, so a refused entry leaves the wallet as it was.
  if (free + cash < cost) return ContentsErrorCode::NOT_ENOUGH_PLAYER_ASSET;
  // With 30 free, 100 cash and a cost of 50, the free diamonds give 30 and the cash ones the other
  // 20, leaving 0 and 80.
  const int64_t fromFree = std::min(free, cost);
  auto assets = std::make_unique<CG::GCPlayerAssetNotifyPacket>();
  // Both balances are stored and reported as what is left, not as the change, even if one of them
  // did not move.
  for (auto [id, type, left] : {std::tuple{kFreeDiamond, ItemType::FreeDiamond, free - fromFree},
                                std::tuple{kCashDiamond, ItemType::CashDiamond, cash - (cost - fromFree)}}) {
    RewardRows::Hold(c.store, c.userId, RewardRows::Holding::Wallet, id, left);
    PellowBase::PlayerAssetInfo info;
    info.TableId = id;
    info.ItemType = type;
    info.Amount = left;
    assets->List.push_back(info);
  }
  out.push_back(std::move(assets));
  ++stored.paid;
  return ContentsErrorCode::SUCCESS;
}

// The account's place in the season by points (0 without points).
int32_t RankOf(PlayerStore& store, int32_t season, int64_t userId) {
  // The place is the position in the list plus one. An ended attempt that earned 0 points still
  // has a place; 0 comes back only for an account that is not in the ranking.
  const auto ranked = SeasonRanking(store, season);
  for (size_t i = 0; i < ranked.size(); ++i)
    if (ranked[i].userId == userId) return ToInt32(static_cast<int64_t>(i) + 1);
  return 0;
}

PellowBase::RankingData RankEntry(PlayerStore& store, int64_t userId, int64_t points, int32_t rank) {
  PellowBase::RankingData ranking;
  ranking.Rank = rank;
  ranking.Point = points;
  ranking.UserId = userId;
  PellowBase::TotalWarRankData user;
  user.UserId = userId;
  // Another player's name is shown as plain text, never as markup.
  if (auto account = store.FindById(userId)) user.Name = account->Name;
  // The same for everyone, as the season's record does not keep which hero fought.
  user.HeroId = 1;
  ranking.UserData = std::move(user);
  return ranking;
}

PellowBase::TotalWarInfoData InfoOf(const TotalWarTables& tables, const Season& season, const SeasonRow& stored) {
  PellowBase::TotalWarInfoData info;
  info.SeasonId = season.id;
  info.Difficult = static_cast<PellowBase::TotalWarDifficult>(stored.difficult);
  // This is the running sum of the season, since EndTotalWar adds each attempt's gain to the
  // points.
  info.BestScore = ToInt32(stored.points);
  info.ConsumedDiamondCount = stored.paid;
  info.PlayCount = stored.plays;
  const BattleRow* battle = tables.Battle(season.battleGroup, stored.difficult);
  // A boss in progress shows its stored HP. Otherwise, as after a kill, it shows the full HP of
  // the boss at the last difficulty, and 0 when the season has no battle row for that difficulty,
  // as can be the case before the first start.
  info.RemainBossHp = ToInt32(!stored.select && stored.hp >= 1 ? stored.hp
                              : battle                         ? tables.BossHp(battle->bossId)
                                                               : 0);
  info.LastReceivedScoreReward = ToInt32(stored.lastScore);
  info.ReceivedRankingReward = stored.rankReward ? 1 : 0;
  info.SelectDifficult = stored.select ? 1 : 0;
  for (auto [d, w] : stored.wins) info.WinInfoMap[static_cast<PellowBase::TotalWarDifficult>(d)] = w;
  info.StartTime = season.start;
  return info;
}

template <class Answer>
bool Refused(GameContext& c, Answer& ans, const PellowBase::PacketBase& request, CGPacketId id, const char* what) {
  // The login test goes first because a scripted error belongs to a user, and there is none yet.
  if (c.userId == 0) {
    Engine::Log::Warningf("standin: {} before login; refused", what);
    ans.ErrorCode = ContentsErrorCode::UNKNOWN;
    return true;
  }
  (void)request;
  // With no error waiting this sets SUCCESS, so the handlers touch the code again only to refuse.
  ans.ErrorCode = TakeScriptedError(c, id);
  return ans.ErrorCode != ContentsErrorCode::SUCCESS;
}

std::vector<PacketPtr> EnterTotalWar(GameContext& c, TotalWarTables& tables, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCEnterTotalWarAnsPacket>();
  if (Refused(c, *ans, request, CGPacketId::CG_EnterTotalWarReqPacketId, "total war entry"))
    return Answer(std::move(ans));
  tables.Load(c.options);
  // Live rather than Current, so the screen with its ranking can still be opened after the
  // challenge time until the reward time ends.
  const Season* season = tables.Live(Engine::DateTime::UtcNow());
  if (!season) {
    ans->ErrorCode = ContentsErrorCode::NOT_IN_PROGRESS_TOTALWAR_SEASON;
    return Answer(std::move(ans));
  }
  // The row written next is not yet ranked for a newcomer, so entering alone does not put an
  // account in the ranking. For a returning one it also saves the counts cleared by a new day.
  SeasonRow stored = SeasonRow::Read(c.store, c.userId, season->id);
  // The record is made at the first entry.
  stored.Write(c.store, c.userId, season->id);
  ans->TotalWarInfoData = InfoOf(tables, *season, stored);
  ans->RemainTotlaWarTicket =
      ToInt32(std::max<int64_t>(tables.ConfigValue("MaxTotalWarTicket") - stored.tickets, 0));
  const auto top = SeasonRanking(c.store, season->id);
  if (!top.empty()) ans->TopRankerData = RankEntry(c.store, top[0].userId, top[0].key, 1);
  // Without an ended attempt there is no place, and MyRankData keeps its default.
  if (const int32_t rank = RankOf(c.store, season->id, c.userId); rank > 0)
    ans->MyRankData = RankEntry(c.store, c.userId, stored.points, rank);
  return Answer(std::move(ans));
}

std::vector<PacketPtr> ScoreReward(GameContext& c, TotalWarTables& tables, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCReceiveTotalWarScoreRewardAnsPacket>();
  if (Refused(c, *ans, request, CGPacketId::CG_ReceiveTotalWarScoreRewardReqPacketId, "total war score reward"))
    return Answer(std::move(ans));
  tables.Load(c.options);
  // Claims stay open until the end of the reward time, including the gap before the reward start.
  const Season* season = tables.Live(Engine::DateTime::UtcNow());
  if (!season) {
    ans->ErrorCode = ContentsErrorCode::NOT_IN_PROGRESS_TOTALWAR_SEASON;
    return Answer(std::move(ans));
  }
  SeasonRow stored = SeasonRow::Read(c.store, c.userId, season->id);
  // Every threshold reached since the last claim; the request's reward id is not needed.
  std::vector<PellowBase::SimpleRewardItem> rewards;
  // Collected apart from stored.lastScore, which the loop goes on comparing against. With 1000
  // claimed, 3500 points and thresholds at 1000, 2000, 3000 and 4000, the claim pays 2000 and 3000
  // together and last becomes 3000.
  int64_t last = stored.lastScore;
  for (const ScoreRow& row : tables.Scores())
    if (row.group == season->scoreGroup && stored.lastScore < row.score && row.score <= stored.points) {
      rewards.insert(rewards.end(), row.rewards.begin(), row.rewards.end());
      // The max makes the result independent of the order of the table's rows.
      last = std::max(last, row.score);
    }
  // A reached row raises last even if its reward list is empty, so no change means that no new
  // threshold was reached.
  if (last == stored.lastScore) {
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_TOTALWAR_SCORE_REWARD;
    return Answer(std::move(ans));
  }
  stored.lastScore = last;
  // The claim is stored before Grant hands anything out, so a repeated request finds the
  // thresholds already taken.
  stored.Write(c.store, c.userId, season->id);
  ans->LastReceivedScoreReward = ToInt32(last);
  ans->RewardList = rewards;
  std::vector<PacketPtr> out = RewardRows::Grant(c, tables, rewards);
  out.push_back(std::move(ans));
  return out;
}

std::vector<PacketPtr> RankingReward(GameContext& c, TotalWarTables& tables, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCReceiveTotalWarRankingRewardAnsPacket>();
  if (Refused(c, *ans, request, CGPacketId::CG_ReceiveTotalWarRankingRewardReqPacketId, "total war ranking reward"))
    return Answer(std::move(ans));
  tables.Load(c.options);
  // One clock reading serves both tests below, so the season cannot pass out of its reward time
  // between them.
  const Engine::DateTime now = Engine::DateTime::UtcNow();
  const Season* season = tables.Live(now);
  if (!season || !TotalWarTables::InRewardTime(*season, now)) {
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_TOTALWAR_RANKING_REWARD;
    return Answer(std::move(ans));
  }
  SeasonRow stored = SeasonRow::Read(c.store, c.userId, season->id);
  // Taken from the ranking at the moment of the claim. EndTotalWar accepts no report for a season
  // past its end, so the order is settled by now, and an attempt still open at the end adds
  // nothing.
  const int32_t rank = RankOf(c.store, season->id, c.userId);
  if (rank < 1) {
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_RANK_DATA;
    return Answer(std::move(ans));
  }
  if (stored.rankReward) {
    ans->ErrorCode = ContentsErrorCode::ALREADY_RECEIVED_TOTALWAR_RANKING_REWARD;
    return Answer(std::move(ans));
  }
  // The tier holding the rank, else the open tier below the others.
  const RankRow* tier = nullptr;
  // With tiers 1 to 1, 2 to 10 and 11 to 0, rank 5 finds the second here. Rank 40 finds none and
  // is left to the search for open tiers below.
  for (const RankRow& row : tables.Ranks())
    if (row.group == season->rankingGroup && row.last >= 1 && row.first <= rank && rank <= row.last) {
      tier = &row;
      break;
    }
  if (!tier)
    for (const RankRow& row : tables.Ranks())
      if (row.group == season->rankingGroup && row.last < 1 && row.first <= rank) {
        tier = &row;
        break;
      }
  // No tier for this rank: the refusal comes before the claim is marked, so nothing is used up.
  if (!tier) {
    ans->ErrorCode = ContentsErrorCode::NOT_EXIST_TOTALWAR_RANKING_REWARD;
    return Answer(std::move(ans));
  }
  // Marked and stored ahead of Grant, so that a second request is turned away by the check above.
  stored.rankReward = true;
  stored.Write(c.store, c.userId, season->id);
  ans->ReceivedRankingReward = 1;
  ans->RewardList = tier->rewards;
  std::vector<PacketPtr> out = RewardRows::Grant(c, tables, tier->rewards);
  out.push_back(std::move(ans));
  return out;
}

std::vector<PacketPtr> StartTotalWar(GameContext& c, TotalWarTables& tables, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCStartTotalWarAnsPacket>();
  const auto* req = LoggedInRequest<CG::CGStartTotalWarReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  // Filled in before the scripted refusal, so that answer names the hero too.
  ans->HeroId = req->HeroId;
  if (ScriptedRefusal<CG::CGStartTotalWarReqPacket>(c, *ans)) return Answer(std::move(ans));
  tables.Load(c.options);
  const Engine::DateTime now = Engine::DateTime::UtcNow();
  // Only the challenge time allows a start; Live is asked afterwards just to choose the error.
  const Season* season = tables.Current(now);
  if (!season) {
    // After the challenge time the season still runs its ranking and rewards.
    ans->ErrorCode = tables.Live(now) ? ContentsErrorCode::CANNOT_PLAY_TOTALWAR_WHEN_ACCEPTABLE_REWARD_TIME
                                      : ContentsErrorCode::NOT_IN_PROGRESS_TOTALWAR_SEASON;
    return Answer(std::move(ans));
  }
  const BattleRow* row = tables.Battle(season->battleGroup, static_cast<int32_t>(req->Difficult));
  if (!row) {
    ans->ErrorCode = ContentsErrorCode::CANNOT_TRY_TOTALWAR_DIFFICULT;
    return Answer(std::move(ans));
  }
  SeasonRow stored = SeasonRow::Read(c.store, c.userId, season->id);
  // A boss in progress is fought at the difficulty it was started at.
  if (!stored.select && stored.difficult != static_cast<int32_t>(req->Difficult)) {
    ans->ErrorCode = ContentsErrorCode::CANNOT_TRY_TOTALWAR_DIFFICULT;
    return Answer(std::move(ans));
  }
  std::vector<PacketPtr> out;
  // Comes after the season and difficulty checks because it may take diamonds. On a refusal
  // nothing has been written and the empty notify list is dropped.
  ans->ErrorCode = Pay(c, tables, stored, out);
  if (ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  // A stored HP above the table's maximum is cut to it: 800 left against a boss of 700 gives 700.
  // Both -1 and 0 count as a whole boss.
  const int64_t maxHp = tables.BossHp(row->bossId);
  // The first attempt, and the one after a kill, meet the boss whole.
  const int64_t hp = stored.hp < 1 ? maxHp : std::min(stored.hp, maxHp);
  stored.hp = hp;
  // A start while another attempt is open replaces it and is paid for again. The boss's HP is
  // unchanged by the abandoned one, as only an accepted end report lowers it.
  stored.open = true;
  stored.startHp = hp;
  stored.battle = row->id;
  stored.difficult = static_cast<int32_t>(req->Difficult);
  // Ties the following starts to this difficulty until a kill sets it again.
  stored.select = false;
  stored.startedMs = NowMilliseconds();
  ++stored.plays;
  // Saves the ticket or paid entry counted by Pay together with the opened attempt.
  stored.Write(c.store, c.userId, season->id);
  ans->BossHp = ToInt32(hp);
  ans->StartTime = now;
  out.push_back(std::move(ans));
  return out;
}

std::vector<PacketPtr> EndTotalWar(GameContext& c, TotalWarTables& tables, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCEndTotalWarAnsPacket>();
  const auto* req = LoggedInRequest<CG::CGEndTotalWarReqPacket>(c, request, *ans);
  if (!req) return Answer(std::move(ans));
  if (ScriptedRefusal<CG::CGEndTotalWarReqPacket>(c, *ans)) return Answer(std::move(ans));
  tables.Load(c.options);
  const Season* season = tables.Current(Engine::DateTime::UtcNow());
  if (!season) {
    ans->ErrorCode = ContentsErrorCode::NOT_IN_PROGRESS_TOTALWAR_SEASON;
    return Answer(std::move(ans));
  }
  SeasonRow stored = SeasonRow::Read(c.store, c.userId, season->id);
  // A closed attempt and a battle id the table no longer has both give null and the same refusal.
  // This is also what stops a second report of an attempt already scored.
  const BattleRow* row = stored.open ? tables.BattleById(stored.battle) : nullptr;
  if (!row) {
    Engine::Log::Warningf("standin: total war end of user {} without an open attempt; refused", c.userId);
    ans->ErrorCode = ContentsErrorCode::CANNOT_TRY_TOTALWAR_DIFFICULT;
    return Answer(std::move(ans));
  }
  // The end report is the client's claim: the HP can only have gone down from
  // the attempt's start, and the battle cannot outlast its limit (a second's
  // slack for the frame the timer ends on). A real server must check these too.
  if (req->RemainBossHP < 0 || req->RemainBossHP > stored.startHp) {
    Engine::Log::Warningf("standin: total war end claims boss HP {} outside 0 to {}; refused", req->RemainBossHP,
                          stored.startHp);
    // This and the time refusals below return before the Write, so the attempt stays open and can
    // still be ended by an acceptable report.
    ans->ErrorCode = ContentsErrorCode::UNUSUAL_PLAY;
    return Answer(std::move(ans));
  }
  // A limit of 180 seconds accepts claims up to 181000 milliseconds.
  if (req->BattleElapsedTime < 0 || req->BattleElapsedTime > row->limitTime * 1000 + 1000) {
    Engine::Log::Warningf("standin: total war end claims {} ms against a {} s limit; refused", req->BattleElapsedTime,
                          row->limitTime);
    ans->ErrorCode = ContentsErrorCode::ABUSE_ELAPSED_TIME;
    return Answer(std::move(ans));
  }
  // Neither the server's clock nor the claim may make the battle shorter than a battle lasts.
  if (EndsTooSoon(c, stored.startedMs, "total war") ||
      req->BattleElapsedTime < c.options.minBattleSeconds * 1000) {
    // Tested again only to choose the log line: the claim may be long enough and the refusal due
    // to the server's clock.
    if (req->BattleElapsedTime < c.options.minBattleSeconds * 1000)
      Engine::Log::Warningf("standin: total war end claims {} ms, under the least {} s; refused",
                            req->BattleElapsedTime, c.options.minBattleSeconds);
    ans->ErrorCode = ContentsErrorCode::ABUSE_ELAPSED_TIME;
    return Answer(std::move(ans));
  }
  const int64_t maxHp = tables.BossHp(row->bossId);
  const int64_t gain = GainPoint(*row, maxHp, stored.startHp, req->RemainBossHP, req->BattleElapsedTime / 1000.0);
  // The score rows are keyed by the points themselves, so the old row must go before the points
  // change. From 1200 with a gain of 300, the row 1200 is deleted here and 1500 is put after the
  // Write; leaving this out would keep both in the lists.
  c.store.Delete(Stored::kTotalWarScores, c.userId, stored.points);
  // Compares by subtraction because the sum itself could overflow. gain is never negative, so the
  // subtraction cannot, and the points stop at the largest 64-bit number.
  stored.points = stored.points > std::numeric_limits<int64_t>::max() - gain ? std::numeric_limits<int64_t>::max()
                                                                             : stored.points + gain;
  stored.hp = req->RemainBossHP;
  // Closes the attempt, so that its points and rewards are given once.
  stored.open = false;
  if (req->RemainBossHP < 1) {
    // A kill counts for its difficulty; the next start picks one again.
    ++stored.wins[row->difficult];
    stored.select = true;
  }
  // Must be set and written before SeasonRanking runs below, since that reads the store; otherwise
  // a first attempt would be answered with rank 0.
  stored.ranked = true;
  stored.Write(c.store, c.userId, season->id);
  c.store.Put(Stored::kTotalWarScores, c.userId, stored.points, {});

  int32_t rank = 0;
  // Read after the Write, so the place already counts this attempt's gain.
  const auto ranked = SeasonRanking(c.store, season->id);
  for (size_t i = 0; i < ranked.size(); ++i)
    if (ranked[i].userId == c.userId) rank = ToInt32(static_cast<int64_t>(i) + 1);
  PellowBase::RankingData ranking;
  ranking.Rank = rank;
  ranking.Point = stored.points;
  ranking.UserId = c.userId;
  ranking.UserData = PellowBase::TotalWarRankData{};
  ans->RankingData = std::move(ranking);
  ans->GainPoint = ToInt32(gain);
  ans->BattleTimeMilliSecond = req->BattleElapsedTime;
  // Given for each accepted end, whether or not the boss fell.
  ans->RewardList = row->rewards;
  std::vector<PacketPtr> out = RewardRows::Grant(c, tables, row->rewards);
  out.push_back(std::move(ans));
  return out;
}

}  // namespace

void InstallTotalWarFamily(StandInServer& server) {
  using Handler = std::vector<PacketPtr> (*)(GameContext&, TotalWarTables&, const PellowBase::PacketBase&);
  // A further request needs a handler of this signature and one row here.
  static constexpr std::pair<CGPacketId, Handler> kHandlers[] = {
      {CGPacketId::CG_EnterTotalWarReqPacketId, &EnterTotalWar},
      {CGPacketId::CG_ReceiveTotalWarScoreRewardReqPacketId, &ScoreReward},
      {CGPacketId::CG_ReceiveTotalWarRankingRewardReqPacketId, &RankingReward},
      {CGPacketId::CG_StartTotalWarReqPacketId, &StartTotalWar},
      {CGPacketId::CG_EndTotalWarReqPacketId, &EndTotalWar},
  };
  // The answers share one set of tables.
  auto tables = std::make_shared<TotalWarTables>();
  for (const auto& [id, handler] : kHandlers)
    server.AddBuiltIn(static_cast<int>(id), [tables, handler](GameContext& c, const PellowBase::PacketBase& request) {
      return handler(c, *tables, request);
    });
}

}  // namespace VantrelPuzzle::StandIn
