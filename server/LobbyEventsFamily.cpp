// The lobby's own requests on the stand-in game server (mail lives in
// MailFamily.cpp): the rankings (3472, 3462, 3474), attendance (5503, and the stored events in the
// first data step's 5502), the main quest's reward (3390, which moves the quest
// on and pushes 3341).
//
// Attendance, the main quest and the total-war scores keep StoredRows.h's rows.
// Stage rankings rank each account by its highest stage row (StoredRows.h; the best cleared stage),
// the others by its highest total-war score row.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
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
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "server/Families.h"
#include "server/QuestHave.h"
#include "server/RewardRows.h"
#include "server/RequestPrologue.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowBase::RankingType;
using PellowShare::Packet::CGPacketId;
using PacketPtr = StandInServer::PacketPtr;

// Server days are unix seconds divided by this, so a day turns at 00:00 UTC: second 86,399 still
// belongs to day 0 and second 86,400 starts day 1.
constexpr int64_t kDaySeconds = 24 * 60 * 60;

int64_t NowSeconds() {
  return Engine::DateTime::UtcNow().ToUnixSeconds();
}

// The design rows these answers read, once per server.
class EventTables {
 public:
  // One attendance reward. The row holds no day number: its place in the group's vector is the
  // day, index 0 being day 1.
  struct Day {
    int32_t itemId = 0;
    int64_t count = 0;
  };
  // One step of a main quest. A nextId of 0 ends the chain of steps, and a rewardId or rewardCount
  // of 0 or less means that the table gives no reward for the step.
  struct Quest {
    int32_t nextId = 0;
    int64_t completeCount = 0;
    int32_t rewardId = 0;
    int64_t rewardCount = 0;
  };

  // Concurrent first callers wait here until the one load has finished. Nothing writes to the maps
  // after that, so the lookups below need no lock, but they must come after Load, which Tables()
  // sees to.
  void Load(const ServerOptions& options) {
    std::call_once(_once, [&] { _Load(options); });
  }
  // The group's days in table order; empty for an unknown group.
  const std::vector<Day>& Days(int32_t group) const {
    // The shared empty vector lets an unknown group be answered by reference too, without adding
    // an entry to the map.
    static const std::vector<Day> none;
    auto it = _days.find(group);
    return it == _days.end() ? none : it->second;
  }
  // No value means that the item table has no such id; CompleteAttendance then stores nothing for
  // it.
  std::optional<PellowBase::ItemType> TypeOf(int32_t itemId) const {
    auto it = _itemTypes.find(itemId);
    if (it == _itemTypes.end()) return std::nullopt;
    return it->second;
  }
  std::optional<Quest> QuestOf(int32_t id) const {
    auto it = _quests.find(id);
    if (it == _quests.end()) return std::nullopt;
    return it->second;
  }
  // (next main quest, its first quest) or none after the last.
  std::optional<std::pair<int32_t, int32_t>> NextMain(int32_t main) const {
    // Takes two lookups: the current row names the next main quest, and that one's own row names
    // its first quest. With rows 1 -> (2, 10) and 2 -> (0, 20), main quest 1 gives (2, 20) and
    // main quest 2 gives none. A next id without a row of its own also counts as the end.
    auto it = _mains.find(main);
    if (it == _mains.end() || it->second.first == 0) return std::nullopt;
    auto next = _mains.find(it->second.first);
    if (next == _mains.end()) return std::nullopt;
    return std::make_pair(it->second.first, next->second.second);
  }

 private:
  // A table that can't be read is logged and comes back as no value, which Rows treats as a table
  // without rows. Loading goes on, and the lookups for that table then find nothing.
  static std::optional<nlohmann::json> Read(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
      Engine::Log::Errorf("standin: table {} cannot be opened; its values are missing", path);
      return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off: broken JSON comes back as a discarded value,
    // which the next check catches.
    auto root = nlohmann::json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
      Engine::Log::Errorf("standin: table {} is not a JSON object; its values are missing", path);
      return std::nullopt;
    }
    return root;
  }
  // A field that is missing or isn't an integer reads as 0, and so does a number written with a
  // fraction, such as 5.0. The lookups above rely on this 0 for "no next quest" and "no reward".
  static int64_t Int(const nlohmann::json& row, const char* name) {
    return row.contains(name) && row[name].is_number_integer() ? row[name].get<int64_t>() : 0;
  }
  // Calls f with the id and the row for each object in the list that has an integer Id; other
  // entries are passed over without a log line.
  template <class F>
  static void Rows(const std::optional<nlohmann::json>& table, const char* list, F&& f) {
    if (!table || !table->contains(list) || !(*table)[list].is_array()) return;
    for (const auto& row : (*table)[list])
      if (row.is_object() && row.contains("Id") && row["Id"].is_number_integer()) f(row["Id"].get<int64_t>(), row);
  }
  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    // Rows are appended in file order and their own Id is ignored, so moving a row within its
    // group in the table changes the day on which its reward is given.
    Rows(Read(root + "/tables/EventAttendanceTable.json"), "datas", [this](int64_t, const nlohmann::json& row) {
      _days[static_cast<int32_t>(Int(row, "AttendanceGroupId"))].push_back(
          {static_cast<int32_t>(Int(row, "RewardItemId")), Int(row, "RewardItemCount")});
    });
    // Keyed by Id, unlike the attendance rows: if an Id occurs twice, the later row replaces the
    // earlier one. An item whose Type isn't an integer is still known, with type value 0.
    Rows(Read(root + "/tables/ItemTable.json"), "datas", [this](int64_t id, const nlohmann::json& row) {
      _itemTypes[static_cast<int32_t>(id)] = static_cast<PellowBase::ItemType>(Int(row, "Type"));
    });
    Rows(Read(root + "/tables/QuestTable.json"), "datas", [this](int64_t id, const nlohmann::json& row) {
      _quests[static_cast<int32_t>(id)] = {static_cast<int32_t>(Int(row, "NextId")), Int(row, "CompleteCount"),
                                           static_cast<int32_t>(Int(row, "RewardId")), Int(row, "RewardCount")};
    });
    Rows(Read(root + "/tables/MainQuestTable.json"), "mainQuestDatas", [this](int64_t id, const nlohmann::json& row) {
      _mains[static_cast<int32_t>(id)] = {static_cast<int32_t>(Int(row, "NextId")),
                                          static_cast<int32_t>(Int(row, "QuestTableId"))};
    });
  }

  std::once_flag _once;
  std::map<int32_t, std::vector<Day>> _days;
  std::map<int32_t, Quest> _quests;
  std::map<int32_t, PellowBase::ItemType> _itemTypes;
  std::map<int32_t, std::pair<int32_t, int32_t>> _mains;  // id -> (next id, first quest)
};

// The one instance lives as long as the process. The first call reads the tables from its
// context's asset root, and later calls reuse them whatever their options say.
EventTables& Tables(GameContext& c) {
  static EventTables tables;
  tables.Load(c.options);
  return tables;
}

// ---- rankings ----

template <class T>
Packets::PolyValue<PellowBase::RankUserData> UserOf(const Account& account, int32_t heroId) {
  // T is the concrete record of one ranking; it is wrapped as its base RankUserData, so both
  // rankings fill the same field of RankingData.
  T user;
  user.UserId = account.UserId;
  user.Name = account.Name;
  user.HeroId = heroId;
  return Packets::PolyValue<PellowBase::RankUserData>(std::move(user));
}

// The hero the player plays: the first stored hero wearing a costume, else 1.
int32_t PlayedHero(PlayerStore& store, int64_t userId) {
  for (const auto& [id, hero] : store.All(Stored::kHeroes, userId))
    if (hero.costume != 0) return static_cast<int32_t>(id);
  // An account without any stored hero ends up here as well, so a ranking entry carries a hero id
  // in any case.
  return 1;
}

// Builds one line of a ranking from a stored key and a rank that the caller has worked out.
// Without an account for the user there is no entry, and the caller has to cope with that.
std::optional<PellowBase::RankingData> Entry(PlayerStore& store, RankingType type, int64_t userId, int64_t point,
                                             int32_t rank) {
  auto account = store.FindById(userId);
  if (!account) return std::nullopt;
  PellowBase::RankingData data;
  data.UserId = userId;
  data.Rank = rank;
  data.Point = point;
  const int32_t hero = PlayedHero(store, userId);
  // The concrete type of the user data has to match the ranking asked for; Ranked makes the same
  // choice for the rows.
  if (type == RankingType::Stage)
    data.UserData = UserOf<PellowBase::StageRankData>(*account, hero);
  else
    data.UserData = UserOf<PellowBase::TotalWarRankData>(*account, hero);
  return data;
}

// Stage rankings rank the best cleared stage, the others the total-war score.
std::vector<PlayerStore::RankedKey> Ranked(GameContext& c, RankingType type, int64_t offset, int64_t limit) {
  // The row's key is itself the ranked value, a stage or a score, so callers pass the returned key
  // on as the entry's points.
  return type == RankingType::Stage ? c.store.RankByHighestKey(Stored::kStages, offset, limit)
                                    : c.store.RankByHighestKey(Stored::kTotalWarScores, offset, limit);
}

// Pages count from 0. With a page size of 20, page 1 reads up to 21 rows from offset 20: if 21
// come back, End is false and the entries sent carry ranks 21 to 40.
std::vector<PacketPtr> RankList(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCRankListAnsPacket>();
  const auto* req = dynamic_cast<const CG::CGRankListReqPacket*>(&request);
  // Set before the checks, so that a refused request also says that no further page follows.
  ans->End = true;
  if (!req || (req->Type != RankingType::Stage && req->Type != RankingType::TotalWar) || req->Page < 0) {
    ans->ErrorCode = ContentsErrorCode::COMMON_INVALID_VALUE;
    return Answer(std::move(ans));
  }
  ans->Type = req->Type;
  // A configured size of 0 or less counts as 1; with a size of 0 each page would start at offset 0
  // and be empty.
  const int64_t size = std::max(c.options.rankingPageSize, 1);
  // The page is widened before the multiplication, so a very high page number can't overflow 32
  // bits here.
  const int64_t offset = static_cast<int64_t>(req->Page) * size;
  // One more than a page tells whether another follows.
  auto ranked = Ranked(c, req->Type, offset, size + 1);
  ans->End = static_cast<int64_t>(ranked.size()) <= size;
  // Stops at the page size, so the extra row is never sent. A row whose account isn't found is
  // left out but still uses up its rank, which keeps the ranks of the rows after it unchanged.
  for (int64_t i = 0; i < static_cast<int64_t>(ranked.size()) && i < size; ++i)
    if (auto e = Entry(c.store, req->Type, ranked[static_cast<size_t>(i)].userId, ranked[static_cast<size_t>(i)].key,
                       static_cast<int32_t>(offset + i + 1)))
      ans->RankingDataList.push_back(std::move(*e));
  return Answer(std::move(ans));
}

std::vector<PacketPtr> MyRank(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCMyRankAnsPacket>();
  const auto* req = dynamic_cast<const CG::CGMyRankReqPacket*>(&request);
  // The answer carries no error code: an unknown type has no own row.
  ans->MyRankingData = PellowBase::RankingData{};
  if (!req || (req->Type != RankingType::Stage && req->Type != RankingType::TotalWar)) return Answer(std::move(ans));
  ans->Type = req->Type;
  // Rankings are small on a stand-in: the own rank is found by walking them.
  int64_t offset = 0;
  // Only the size of one read; it has no effect on the rank found.
  constexpr int64_t kStep = 500;
  // The rank is the number of rows before the player's own, plus one: found at index 3 of the
  // second read, it is 500 + 3 + 1 = 504.
  for (;;) {
    auto ranked = Ranked(c, req->Type, offset, kStep);
    for (size_t i = 0; i < ranked.size(); ++i)
      if (ranked[i].userId == c.userId) {
        ans->MyRankingData = Entry(c.store, req->Type, c.userId, ranked[i].key,
                                   static_cast<int32_t>(offset + static_cast<int64_t>(i) + 1));
        return Answer(std::move(ans));
      }
    // A short read is the end of the ranking. If the ranking holds exactly 500 rows, one more read
    // comes back empty and ends the loop.
    if (static_cast<int64_t>(ranked.size()) < kStep) break;
    offset += kStep;
  }
  // Not ranked: the empty record.
  return Answer(std::move(ans));
}

std::vector<PacketPtr> RankDetail(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCRankDetailInfoAnsPacket>();
  const auto* req = dynamic_cast<const CG::CGRankDetailInfoReqPacket*>(&request);
  // Looks up the player named in the request, who need not be the one asking. A packet of another
  // type and an unknown user id end in the same error.
  auto account = req ? c.store.FindById(req->UserId) : std::nullopt;
  if (!account) {
    ans->ErrorCode = ContentsErrorCode::COMMON_TARGET_NOT_EXISTS;
    return Answer(std::move(ans));
  }
  PellowBase::RankingDetailInfoData detail;
  AddRankingDetail(c.store, account->UserId, PlayedHero(c.store, account->UserId), detail);
  // Set after AddRankingDetail, so the account's level stands whatever that call left in the
  // field.
  detail.HeroLevel = account->HeroLevel;
  ans->RankingDetailInfoData = std::move(detail);
  return Answer(std::move(ans));
}

// ---- attendance ----

int64_t ServerDay(int64_t seconds) { return seconds / kDaySeconds; }

// Turns a stored row into the record sent to the client. A stored day below 1 is shown as day 1,
// and the upper limit keeps the cast to 32 bits from changing the value. The row's takenAt is in
// milliseconds, while its serverDay is a count of days.
PellowBase::EventAttendanceData AttendanceOf(int32_t group, const Stored::Attendance& f) {
  PellowBase::EventAttendanceData d;
  d.AttendanceGroupId = group;
  d.AttendanceDay = static_cast<int32_t>(std::clamp<int64_t>(f.day, 1, INT32_MAX));
  d.RewardComplete = f.taken != 0;
  d.RewardCompleteDate = Engine::DateTime::FromUnixMilliseconds(f.takenAt);
  d.IsRepeat = f.repeat != 0;
  return d;
}

// At login: a new server day moves a taken day on by one (a repeating event
// wraps past its last day), and the events are reported.
std::vector<PacketPtr> AttendanceAtLogin(GameContext& c) {
  std::vector<PacketPtr> out;
  // Without a player there is nothing to report, so the list stays empty and not even an answer is
  // sent; the request handler in InstallLobbyEventsFamily deals with that case itself.
  if (c.userId == 0) return out;
  // The mark is kept apart from the attendance row, so group 1 is seeded once per account and
  // doesn't come back if its row is removed later. Seeding runs before the loop, so the first
  // login already reports the event.
  if (c.options.seedLocalPlay && !c.store.Has(Stored::kAttendanceSeeded, c.userId, 0)) {
    c.store.Put(Stored::kAttendance, c.userId, 1, {1, 0, 0, 1, ServerDay(NowSeconds())});
    c.store.Put(Stored::kAttendanceSeeded, c.userId, 0, {});
  }
  // Read once, so that all groups in this answer are judged by the same day.
  const int64_t today = ServerDay(NowSeconds());
  auto ans = std::make_unique<CG::GCEventAttendanceInfoAnsPacket>();
  // Each row is a copy: a change to f reaches the store only through the Put below.
  for (auto [group, f] : c.store.All(Stored::kAttendance, c.userId)) {
    // However many days have passed, the event moves on by one at most. Day 3 taken on server day
    // 100 becomes day 4 at a login on server day 105; if day 3 was not taken, it stays day 3.
    if (f.serverDay < today) {
      if (f.taken != 0) {
        int64_t day = f.day + 1;
        const auto days = static_cast<int64_t>(Tables(c).Days(static_cast<int32_t>(group)).size());
        // With 7 days in the table, a repeating event goes from 7 to 8 and wraps to 1. An event
        // that doesn't repeat stays at 8, for which CompleteAttendance has no reward. A group
        // without table days never wraps.
        if (f.repeat != 0 && days > 0 && day > days) day = 1;
        f.day = day;
        f.taken = 0;
      }
      // Written even when the day was not taken. Otherwise a reward taken later today would move
      // the event on at the next login of the same day.
      f.serverDay = today;
      c.store.Put(Stored::kAttendance, c.userId, group, f);
    }
    ans->AttendanceDatas.push_back(AttendanceOf(static_cast<int32_t>(group), f));
  }
  out.push_back(std::move(ans));
  return out;
}

std::vector<PacketPtr> CompleteAttendance(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCEventAttendanceCompleteAnsPacket>();
  const auto* req = dynamic_cast<const CG::CGEventAttendanceCompleteReqPacket*>(&request);
  // The player must already hold a row for the group; this request never creates one.
  auto row = req ? c.store.Get(Stored::kAttendance, c.userId, req->AttendanceGroupId) : std::nullopt;
  if (!row) {
    ans->ErrorCode = ContentsErrorCode::COMMON_INVALID_TABLE_ID;
    return Answer(std::move(ans));
  }
  Stored::Attendance f = *row;
  if (f.taken != 0) {
    ans->ErrorCode = ContentsErrorCode::ALREADY_RECV_OPERATION_EVENT_REWARD;
    return Answer(std::move(ans));
  }
  const auto& days = Tables(c).Days(req->AttendanceGroupId);
  // The same lower limit as in AttendanceOf, so the reward belongs to the day that the client was
  // shown, and the index day - 1 can't go below 0.
  const int64_t day = std::max<int64_t>(f.day, 1);
  // Only the mark and its time change here. The day number stays until AttendanceAtLogin sees a
  // new server day, so a second request before that is refused as already received.
  f.taken = 1;
  f.takenAt = NowSeconds() * 1000;
  c.store.Put(Stored::kAttendance, c.userId, req->AttendanceGroupId, f);
  ans->CompleteAttendance = AttendanceOf(req->AttendanceGroupId, f);
  // A day beyond the table's days is marked taken and gives nothing.
  if (day <= static_cast<int64_t>(days.size())) {
    PellowBase::SimpleRewardItem item;
    item.ItemTableId = days[static_cast<size_t>(day - 1)].itemId;
    item.ItemAmount = days[static_cast<size_t>(day - 1)].count;
    // Set before the check below, so the answer names the table's item even when nothing is stored
    // for it.
    ans->RewardItem = item;
    // The reward goes into the stored items; their notifies come before the answer.
    if (item.ItemAmount > 0 && Tables(c).TypeOf(item.ItemTableId)) {
      std::vector<PacketPtr> out =
          RewardRows::Grant(c, Tables(c), {item}, PellowBase::AssetUpdateReason::Attendance_Complete);
      out.push_back(std::move(ans));
      return out;
    }
    Engine::Log::Warning("standin: attendance reward " + std::to_string(item.ItemTableId) +
                         " is no known item; nothing is stored");
  }
  return Answer(std::move(ans));
}

// ---- main quest ----

std::vector<PacketPtr> MainQuestReward(GameContext& c, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCReceiveMainQuestRewardAnsPacket>();
  const auto* req = dynamic_cast<const CG::CGReceiveMainQuestRewardReqPacket*>(&request);
  // A scripted error comes before everything else: any code but SUCCESS goes straight into the
  // answer, and the quest row stays untouched.
  ans->ErrorCode = TakeScriptedError(c, CGPacketId::CG_ReceiveMainQuestRewardReqPacketId);
  if (!req || ans->ErrorCode != ContentsErrorCode::SUCCESS) return Answer(std::move(ans));
  auto row = c.store.Get(Stored::kMainQuest, c.userId, 0);
  Stored::MainQuest f = row.value_or(Stored::MainQuest{});
  const auto quest = Tables(c).QuestOf(req->QuestTableId);
  // The stored row must exist and match both ids of the request; the default record used when
  // there is no row never counts as current.
  const bool current = row && f.main == req->MainQuestTableId && f.quest == req->QuestTableId;
  // This is what stops a reward from being paid twice. After a payment the stored ids have moved
  // on, so a repeated request no longer matches; on the very last step the ids stay the same and
  // f.last refuses it instead.
  if (!current || !quest || f.last != 0 || !QuestHave::Complete(c, req->QuestTableId, f.value)) {
    ans->ErrorCode = ContentsErrorCode::FAIL_CHECK_QUEST_DATA;
    return Answer(std::move(ans));
  }
  // An override row (tests) names other rewards than the quest table's.
  if (auto rewards = c.store.Get(Stored::kMainQuestRewards, c.userId, req->QuestTableId)) {
    ans->RewardItems = RewardRows::RewardsOf(*rewards);
  } else if (quest->rewardId > 0 && quest->rewardCount > 0) {
    PellowBase::SimpleRewardItem item;
    item.ItemTableId = quest->rewardId;
    item.ItemAmount = quest->rewardCount;
    ans->RewardItems.push_back(item);
  }
  // Next: the quest's next step, else the next main quest's first, else the last step held.
  if (quest->nextId != 0 && Tables(c).QuestOf(quest->nextId)) {
    // Only a next step that the quest table knows is taken; a nextId without a row falls through
    // to the next main quest. The progress value restarts at 0, as it belonged to the finished
    // step.
    f.quest = quest->nextId;
    f.value = 0;
  } else if (auto next = Tables(c).NextMain(req->MainQuestTableId)) {
    // Both ids change together, since the next request is checked against the pair.
    f.main = next->first;
    f.quest = next->second;
    f.value = 0;
  } else {
    // The ids stay on the finished step, so the client can still show it, and the mark blocks
    // another reward.
    f.last = 1;
  }
  // The grant and the move on share one transaction; the grant's notifies precede the answer.
  std::vector<PacketPtr> out;
  // If only the grant were stored, the step could be paid again; if only the quest row were, the
  // reward would be lost.
  c.store.Batch([&] {
    out = RewardRows::Grant(c, Tables(c), ans->RewardItems);
    c.store.Put(Stored::kMainQuest, c.userId, 0, f);
  });
  out.push_back(std::move(ans));
  // Built from f after the move, so it tells the client its new step, and it goes out after the
  // answer to the finished one.
  auto notify = std::make_unique<CG::GCNotifyUpdateMainQuestPacket>();
  PellowBase::MainQuestData q;
  q.MainQuestTableId = static_cast<int32_t>(f.main);
  q.QuestTableId = static_cast<int32_t>(f.quest);
  q.Value = f.value;
  q.IsLastStep = f.last != 0;
  notify->MainQuestData = q;
  out.push_back(std::move(notify));
  return out;
}

// ---- seeded players ----

struct SeedPlayer {
  // The key finds the account again on later starts. Stage and score are stored as row keys,
  // because the rankings read the highest key.
  const char* key;
  const char* name;
  int32_t bestStage;
  int64_t score;
};

// More than one page of each ranking, so that local play can scroll to page 1.
void SeedPlayers(PlayerStore& store) {
  static const SeedPlayer players[] = {
      {"seed-aldric", "Aldric", 12, 48'200}, {"seed-brenna", "Brenna", 12, 61'750},
      {"seed-cato", "Cato", 11, 12'400},     {"seed-dalia", "Dalia", 11, 33'000},
      {"seed-emrys", "Emrys", 10, 27'900},   {"seed-fenn", "<b>Fenn</b>", 10, 8'150},
      {"seed-gala", "Gala", 9, 19'300},      {"seed-hale", "Hale", 9, 44'010},
      {"seed-ines", "Ines", 8, 5'600},       {"seed-jory", "Jory", 8, 23'450},
      {"seed-kesh", "Kesh", 8, 38'800},      {"seed-lark", "Lark", 7, 16'700},
      {"seed-mira", "Mira", 7, 29'100},      {"seed-nell", "Nell", 7, 9'990},
      {"seed-oren", "Oren", 6, 52'300},      {"seed-pia", "Pia", 6, 14'250},
      {"seed-quill", "Quill", 6, 7'700},     {"seed-rook", "Rook", 5, 31'400},
      {"seed-sela", "Sela", 5, 21'050},      {"seed-tam", "Tam", 4, 11'900},
      {"seed-ulla", "Ulla", 4, 6'300},       {"seed-vane", "Vane", 3, 25'600},
      {"seed-wren", "Wren", 3, 4'200},       {"seed-yara", "Yara", 2, 3'150},
  };
  // The first player stands for the whole list: once that account exists, nothing is seeded, so a
  // player added to the list later doesn't reach a store that was seeded before.
  if (store.FindByKey(0, players[0].key)) return;
  const int64_t now = NowSeconds();
  store.Batch([&] {
    for (const SeedPlayer& p : players) {
      Account a = store.FindOrCreate(0, p.key, now);
      store.SetName(a.UserId, p.name);
      // Only the best cleared stage counts in the ranking.
      store.Put(Stored::kStages, a.UserId, p.bestStage, {1, {1, 1, 1}});
      // The score is the key and the row itself is left at its defaults; Ranked only needs the
      // key.
      store.Put(Stored::kTotalWarScores, a.UserId, p.score, {});
      // A costume other than 0 is what makes PlayedHero pick this hero for the ranking entry.
      store.Put(Stored::kHeroes, a.UserId, 1 + static_cast<int>(p.score % 2),
                {.costume = 1, .equipSlots = {1}, .equipIds = {1}, .mountSlots = {1}, .mountIds = {1}});
      // The equipment and mount rows have id 1, the id that the hero above wears in its slots, so
      // what is worn is also owned.
      store.Put(Stored::kEquipment, a.UserId, 1, {.amount = 1});
      store.Put(Stored::kMounts, a.UserId, 1, {.amount = 1, .grade = 1, .reward = 1});
    }
  });
}

}  // namespace

// Ties each request id to its handler. The handlers cast the packet to the type of that id, so the
// two have to be changed together.
void InstallLobbyEventsFamily(StandInServer& server, const ServerOptions& options) {
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_RankListReqPacketId), RankList);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_MyRankReqPacketId), MyRank);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_RankDetailInfoReqPacketId), RankDetail);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_EventAttendanceCompleteReqPacketId), CompleteAttendance);
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ReceiveMainQuestRewardReqPacketId), MainQuestReward);
  server.AddStepNotifies(static_cast<int>(PellowBase::DataRequestStep::Step1), AttendanceAtLogin);
  // Asked again by the attendance window: the same records, a turned day moved on as at login.
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_EventAttendanceInfoReqPacketId),
                    [](GameContext& c, const PellowBase::PacketBase& request) {
                      // AttendanceAtLogin returns no packet at all without a player, which suits a
                      // login step but would leave a request unanswered; that case gets an answer
                      // with an error code instead.
                      if (c.userId != 0 && dynamic_cast<const CG::CGEventAttendanceInfoReqPacket*>(&request))
                        return AttendanceAtLogin(c);
                      auto ans = std::make_unique<CG::GCEventAttendanceInfoAnsPacket>();
                      ans->ErrorCode = PellowBase::ContentsErrorCode::UNKNOWN;
                      std::vector<PacketPtr> out;
                      out.push_back(std::move(ans));
                      return out;
                    });
  // Runs while the family is installed and writes straight to the server's store, under the same
  // option that seeds attendance at login.
  if (options.seedLocalPlay) SeedPlayers(server.Store());
}

}  // namespace VantrelPuzzle::StandIn
