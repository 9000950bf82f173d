/*
 * Answers claims on quests, achievements and clear-count boxes, and raises the counters that bring
 * those quests to completion. Each claim runs in one store batch: a failed check throws `Refused`,
 * which undoes the batch and becomes the answer's error code, while a success yields grant
 * notifies, the answer and then update notifies. Behind an answered turn, `CountedBy` and
 * `CountedByGrants` turn the packets and granted items into typed facts, and `RaiseCounters` adds
 * them to the matching records. Day and week records carry a period stamp, so one from an ended
 * period neither pays nor counts until `ApplyResets` has restamped it. `Install` ties this to the
 * server, with a single `ClaimTables` shared by the handlers and loaded on first use.
 */
#include "server/QuestClaims.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "server/QuestCounting.h"
#include "server/QuestHave.h"
#include "server/RewardRows.h"
#include "server/RequestPrologue.h"
#include "server/SeasonPass.h"
#include "server/StoredRows.h"
#include "server/TableRows.h"

namespace VantrelPuzzle::StandIn::QuestClaims {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowShare::Packet::CGPacketId;
using PacketPtr = StandInServer::PacketPtr;

// The rows keep a period's start in milliseconds; the periods are reckoned in
// seconds (PeriodStart), so the two meet here.
int64_t PeriodSeconds(int64_t storedMs) { return storedMs / 1000; }
// The inverse of `PeriodSeconds`: a period starting at second 86,400 is stored as 86,400,000.
// Compare a raw row value with this form, or a reckoned start with `PeriodSeconds`, but never one
// unit with the other.
int64_t StoredPeriod(int64_t seconds) { return seconds * 1000; }

}  // namespace

// The quest and item rows the claims read, once per server.
class ClaimTables {
 public:
  // `objectType` repeats the type held inside `condition`. `RaiseCounters` uses it to pass over
  // quests of other types cheaply, and hands `condition` to the finer judgement. `nextId` links
  // the steps of an achievement, with 0 for the last one.
  struct Quest {
    int64_t completeCount = 0;
    int32_t rewardId = 0;
    int64_t rewardCount = 0;
    int32_t nextId = 0;
    PellowBase::QuestObjectType objectType = PellowBase::QuestObjectType::None;
    QuestCounting::Condition condition;
  };
  // Takes the place of a lock around the maps: concurrent first callers wait for the one load, and
  // after it the maps are just read. If the load throws, the flag stays unset and the next call
  // tries again. Lookups made before this has run find empty maps.
  const ClaimTables& Load(const ServerOptions& options) {
    std::call_once(_once, [&] { _Load(options); });
    return *this;
  }
  // An item without a row gives nullopt, which keeps it apart from an item whose type reads as 0.
  std::optional<PellowBase::ItemType> TypeOf(int32_t itemId) const {
    auto it = _itemTypes.find(itemId);
    if (it == _itemTypes.end()) return std::nullopt;
    return it->second;
  }
  // The pointer goes straight into the map. It stays valid as long as the tables do, because
  // nothing is inserted or erased after the load. Null means that the table has no such id, and
  // callers have to check for it.
  const Quest* QuestOf(int32_t id) const {
    auto it = _quests.find(id);
    return it == _quests.end() ? nullptr : &it->second;
  }
  // A clear-count box: the quest kind it counts (Day 2, Week 3), the count and the reward.
  struct Box {
    // Compared with the type stored on quest records, so this holds the records' numbering and not
    // the table's tab number.
    PellowBase::QuestType type = PellowBase::QuestType::None;
    int64_t clearCount = 0;
    int32_t rewardId = 0;
    int64_t rewardCount = 0;
  };
  // Null for an unlisted id, which the box claim refuses.
  const Box* BoxOf(int32_t id) const {
    auto it = _boxes.find(id);
    return it == _boxes.end() ? nullptr : &it->second;
  }

 private:
  // A column that is absent, or holds text or a fraction, reads as 0. That is why 0 has to mean
  // "none" wherever these values are used, as with a reward id or a next step. The `contains` test
  // must come first, since indexing a const row by a missing key is not allowed.
  static int64_t Int(const nlohmann::json& row, const char* name) {
    return row.contains(name) && row[name].is_number_integer() ? row[name].get<int64_t>() : 0;
  }
  // Rows are stored by id through assignment, so if an id appears twice in a table the later row
  // replaces the earlier one.
  void _Load(const ServerOptions& options) {
    std::string root = options.AssetsRoot();
    // The braces fill `Quest` by position, so the columns must keep the order in which its fields
    // are declared. The nested braces fill `condition` in the same way.
    for (const auto& row : TableRows(root + "/tables/QuestTable.json"))
      _quests[static_cast<int32_t>(Int(row, "Id"))] = {
          Int(row, "CompleteCount"),
          static_cast<int32_t>(Int(row, "RewardId")),
          Int(row, "RewardCount"),
          static_cast<int32_t>(Int(row, "NextId")),
          static_cast<PellowBase::QuestObjectType>(Int(row, "QuestObjectType")),
          {static_cast<PellowBase::QuestObjectType>(Int(row, "QuestObjectType")),
           static_cast<PellowBase::QuestObjectCondition>(Int(row, "QuestObjectCondition")), Int(row, "Value1"),
           Int(row, "Value2"), Int(row, "Value3")}};
    for (const auto& row : TableRows(root + "/tables/QuestCompleteRewardTable.json")) {
      // The table names the tab (1 day, 2 week); the records name the quest kind.
      const int64_t tab = Int(row, "QuestType");
      // Tab 1 becomes `Day` and tab 2 becomes `Week`. The tab number can't be cast directly,
      // because day and week records are stored as types 2 and 3.
      const auto type = tab == 1   ? PellowBase::QuestType::Day
                        : tab == 2 ? PellowBase::QuestType::Week
                                   : PellowBase::QuestType::None;
      _boxes[static_cast<int32_t>(Int(row, "Id"))] = {
          type, Int(row, "ClearCount"), static_cast<int32_t>(Int(row, "RewardId")), Int(row, "RewardCount")};
    }
    for (const auto& row : TableRows(root + "/tables/ItemTable.json"))
      _itemTypes[static_cast<int32_t>(Int(row, "Id"))] = static_cast<PellowBase::ItemType>(Int(row, "Type"));
  }
  // A once_flag can be neither copied nor moved, and so neither can this class. Handlers share one
  // instance through a shared_ptr instead.
  std::once_flag _once;
  std::map<int32_t, Quest> _quests;
  std::map<int32_t, Box> _boxes;
  std::map<int32_t, PellowBase::ItemType> _itemTypes;
};

namespace {

// A refusal inside the transaction: rolls it back and names the answer's code.
struct Refused : std::runtime_error {
  // The message is fixed, because the handlers read nothing but `code`. They catch this type
  // alone, so any other exception also leaves the batch but travels on to the handler's caller.
  explicit Refused(ContentsErrorCode c) : std::runtime_error("refused"), code(c) {}
  ContentsErrorCode code;
};

int64_t Now() { return Engine::DateTime::UtcNow().ToUnixSeconds(); }

// A record stamped with a period that has ended waits for its reset: its claim is refused.
void CheckPeriod(GameContext& c, int64_t storedPeriod, PellowBase::QuestType type) {
  // A stamp of 0 means the record was never stamped, and it passes. Types without a period pass
  // too, since their start is reckoned as 0. A stamp equal to the current start is still open:
  // with a day start of 104,400, a record stamped 104,400 may be claimed and one stamped 18,000 is
  // refused.
  const int64_t period = PeriodSeconds(storedPeriod);
  if (period != 0 && period < PeriodStart(c.options, type, Now())) throw Refused(ContentsErrorCode::RESET_TIME_QUEST);
}

// The quest's rewards, or a refusal: no record, no design row, a past period, already taken, not done.
std::vector<PellowBase::SimpleRewardItem> Claimable(GameContext& c, const ClaimTables& t, int32_t id,
                                                    PellowBase::QuestData& record) {
  // Fills `record` while checking and writes nothing to the store, so the caller must follow up
  // with `MarkReceived` in the same batch. The order of the checks decides the code sent: a quest
  // taken in an ended period is answered with the reset error, not with the already-received one.
  auto row = c.store.Get(Stored::kQuests, c.userId, id);
  const ClaimTables::Quest* quest = t.QuestOf(id);
  if (!row || !quest) throw Refused(ContentsErrorCode::INVAILD_QUEST_ID);
  record.QuestTableId = id;
  record.QuestType = static_cast<PellowBase::QuestType>(row->type);
  CheckPeriod(c, row->period, record.QuestType);
  record.Value = row->value;
  record.ReceiveReward = row->taken != 0;
  if (record.ReceiveReward) throw Refused(ContentsErrorCode::ALREADY_RECEIVE_QUEST_REWARD);
  // Have-types are judged from what the account holds now, whatever the stored count.
  if (!QuestHave::Complete(c, id, record.Value, &record.Value)) throw Refused(ContentsErrorCode::NOT_COMPLETE_QUEST);
  // A finished quest whose row names no reward is not refused. It gives an empty list and is still
  // marked as taken by the caller.
  std::vector<PellowBase::SimpleRewardItem> out;
  if (quest->rewardId > 0 && quest->rewardCount > 0) {
    PellowBase::SimpleRewardItem item;
    item.ItemTableId = quest->rewardId;
    item.ItemAmount = quest->rewardCount;
    out.push_back(item);
  }
  return out;
}

// Reads the row again so that type, value and period go back unchanged and just the taken flag
// differs. `record` is brought into step as well, because the update notify is built from it.
void MarkReceived(GameContext& c, PellowBase::QuestData& record) {
  Stored::Quest row = c.store.Get(Stored::kQuests, c.userId, record.QuestTableId).value_or(Stored::Quest{});
  row.taken = 1;
  c.store.Put(Stored::kQuests, c.userId, record.QuestTableId, row);
  record.ReceiveReward = true;
}

PacketPtr UpdateNotify(const PellowBase::QuestData& record) {
  auto notify = std::make_unique<CG::GCNotifyUpdateQuestAnsPacket>();
  notify->UpdateQuestData = record;
  return notify;
}

// Grant notifies, then the answer, then the quests' update notifies.
std::vector<PacketPtr> Turn(std::vector<PacketPtr> grants, PacketPtr answer,
                            const std::vector<PellowBase::QuestData>& updated) {
  // The grants vector is taken over and becomes the reply. A refusal passes empty vectors and so
  // sends the answer alone, while two grants and one updated quest make four packets.
  std::vector<PacketPtr> out = std::move(grants);
  out.push_back(std::move(answer));
  for (const auto& q : updated) out.push_back(UpdateNotify(q));
  return out;
}

// Merges amounts by item id and keeps the order of first appearance. Items (5, 10), (7, 1), (5, 3)
// become (5, 13), (7, 1).
std::vector<PellowBase::SimpleRewardItem> Summed(const std::vector<PellowBase::SimpleRewardItem>& items) {
  std::vector<PellowBase::SimpleRewardItem> out;
  std::map<int32_t, size_t> at;
  for (const auto& item : items) {
    // `out.size()` is the index the item will have once pushed, so it must be read before the
    // push. For an id already in the map, emplace changes nothing and `it` leads to the earlier
    // index.
    auto [it, fresh] = at.emplace(item.ItemTableId, out.size());
    if (fresh)
      out.push_back(item);
    else
      out[it->second].ItemAmount += item.ItemAmount;
  }
  return out;
}

// Both the id and the count must be above 0. Otherwise the list is empty, and the step still moves
// on without a reward.
std::vector<PellowBase::SimpleRewardItem> RewardOf(const ClaimTables::Quest& quest) {
  std::vector<PellowBase::SimpleRewardItem> out;
  if (quest.rewardId > 0 && quest.rewardCount > 0) {
    PellowBase::SimpleRewardItem item;
    item.ItemTableId = quest.rewardId;
    item.ItemAmount = quest.rewardCount;
    out.push_back(item);
  }
  return out;
}

// An achievement's current step, named by the achievement's id: its record
// names the quest; the claim moves it to the quest's next step, or marks the
// last one done. The count carries on.
std::vector<PellowBase::SimpleRewardItem> ClaimAchievementStep(GameContext& c, const ClaimTables& t,
                                                               int32_t achievementId,
                                                               PellowBase::AchievementData& record) {
  auto row = c.store.Get(Stored::kAchievements, c.userId, achievementId);
  if (!row) throw Refused(ContentsErrorCode::INVAILD_QUEST_ID);
  Stored::Achievement f = *row;
  // Taken before `f.quest` is moved on, because completion and reward both belong to the step
  // being claimed.
  const auto questId = static_cast<int32_t>(f.quest);
  const ClaimTables::Quest* quest = t.QuestOf(questId);
  if (!quest) throw Refused(ContentsErrorCode::INVAILD_QUEST_ID);
  // `last` is set when the final step is claimed, so from then on it stands for "nothing left to
  // take".
  if (f.last != 0) throw Refused(ContentsErrorCode::ALREADY_RECEIVE_QUEST_REWARD);
  // Unlike in `Claimable`, no output pointer is passed, so the value written back and reported is
  // the stored count.
  if (!QuestHave::Complete(c, questId, f.value)) throw Refused(ContentsErrorCode::NOT_COMPLETE_QUEST);
  // A next id without a row in the quest table ends the chain just as 0 does. Moving on to it
  // would leave the achievement on a quest that later claims refuse as unknown.
  if (quest->nextId != 0 && t.QuestOf(quest->nextId))
    f.quest = quest->nextId;
  else
    f.last = 1;
  c.store.Put(Stored::kAchievements, c.userId, achievementId, f);
  record.AcivementTableId = achievementId;
  // Names the step the achievement has now moved to, while the returned rewards come from the step
  // just finished. After the last step, both are the same quest.
  record.QuestTableId = static_cast<int32_t>(f.quest);
  record.Value = f.value;
  record.IsLastStep = f.last != 0;
  return RewardOf(*quest);
}

// Takes ownership of the answer, whose `Id` and `QuestType` the caller has already set, and gives
// it back inside the reply on both paths.
std::vector<PacketPtr> ReceiveAchievement(GameContext& c, const ClaimTables& tables,
                                          std::unique_ptr<CG::GCReceiveRewardAnsPacket> ans) {
  std::vector<PacketPtr> out;
  PellowBase::AchievementData record;
  try {
    // The step and its items stand or fall together. If granting throws, the achievement stays on
    // the step it was on.
    c.store.Batch([&] {
      ans->RewardItems = ClaimAchievementStep(c, tables, ans->Id, record);
      out = RewardRows::Grant(c, tables, ans->RewardItems);
    });
  } catch (const Refused& r) {
    Engine::Log::Infof("standin: achievement quest {} of user {} refused ({})", ans->Id, c.userId,
                       static_cast<int>(r.code));
    // `Refused` is raised before any reward is assigned here, but clearing keeps the rule that a
    // refused answer lists no items.
    ans->ErrorCode = r.code;
    ans->RewardItems.clear();
    out.clear();
    out.push_back(std::move(ans));
    return out;
  }
  // `out` already holds the grant notifies, so pushing the answer and then the update gives the
  // same packet order as `Turn`.
  out.push_back(std::move(ans));
  auto notify = std::make_unique<CG::GCNotifyUpdateAchievementDataPacket>();
  notify->AchievementData = record;
  out.push_back(std::move(notify));
  return out;
}

}  // namespace

// The lambda given to `Batch` fills variables declared outside it, because the reply is built from
// them after the batch has ended.
std::vector<PacketPtr> ReceiveReward(GameContext& c, ClaimTables& t, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCReceiveRewardAnsPacket>();
  const auto* req = dynamic_cast<const CG::CGReceiveRewardReqPacket*>(&request);
  // Asked for before the request is checked, so this happens whatever the cast gave. A code other
  // than SUCCESS ends the turn before the tables or the store are touched.
  ans->ErrorCode = TakeScriptedError(c, CGPacketId::CG_ReceiveRewardReqPacketId);
  std::vector<PacketPtr> none;
  if (!req || ans->ErrorCode != ContentsErrorCode::SUCCESS) return Turn(std::move(none), std::move(ans), {});
  ans->Id = req->Id;
  ans->QuestType = req->QuestType;
  const ClaimTables& tables = t.Load(c.options);
  // Must branch off before the quest lookup, because here the id names an achievement and not a
  // quest. Once moved, `ans` is empty and can't be used again in this function.
  if (req->QuestType == PellowBase::QuestType::Achievement) return ReceiveAchievement(c, tables, std::move(ans));
  std::vector<PacketPtr> grants;
  PellowBase::QuestData record;
  try {
    c.store.Batch([&] {
      ans->RewardItems = Claimable(c, tables, req->Id, record);
      // A claim names its quest's type: a day quest is not claimed as a week one.
      if (record.QuestType != req->QuestType) throw Refused(ContentsErrorCode::INVALID_QUEST_TYPE);
      // Granting and marking share the batch, so there is no state in which the items are given
      // and the quest is still open, or the other way round.
      grants = RewardRows::Grant(c, tables, ans->RewardItems);
      MarkReceived(c, record);
    });
  } catch (const Refused& r) {
    Engine::Log::Infof("standin: quest {} of user {} refused ({})", req->Id, c.userId, static_cast<int>(r.code));
    ans->ErrorCode = r.code;
    // Needed because the type check throws after the rewards were already put into the answer.
    ans->RewardItems.clear();
    return Turn(std::move(none), std::move(ans), {});
  }
  return Turn(std::move(grants), std::move(ans), {record});
}

// All or nothing: a single refused id undoes the claims made before it in the same request, and
// the answer then carries that id's code.
std::vector<PacketPtr> ReceiveManyReward(GameContext& c, ClaimTables& t, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCReceiveManyRewardAnsPacket>();
  const auto* req = dynamic_cast<const CG::CGReceiveManyRewardReqPacket*>(&request);
  ans->ErrorCode = TakeScriptedError(c, CGPacketId::CG_ReceiveManyRewardReqPacketId);
  std::vector<PacketPtr> none;
  if (!req || ans->ErrorCode != ContentsErrorCode::SUCCESS) return Turn(std::move(none), std::move(ans), {});
  const ClaimTables& tables = t.Load(c.options);
  std::vector<PacketPtr> grants;
  std::vector<PellowBase::QuestData> updated;
  std::vector<PellowBase::AchievementData> achievements;
  try {
    c.store.Batch([&] {
      // Rewards are collected over the whole list first, so an item earned by several quests is
      // granted as one sum.
      std::vector<PellowBase::SimpleRewardItem> all;
      // Found by id whatever the key they were listed under; the record names the real type.
      for (const auto& [listedType, ids] : req->QuestInfoList) {
        for (int32_t id : ids) {
          // An id without a quest record is an achievement's, or refused.
          if (!c.store.Has(Stored::kQuests, c.userId, id)) {
            // `step` is filled by the call that the loop below ranges over, so it is complete by
            // the time it is pushed, even if the step gave no items.
            PellowBase::AchievementData step;
            for (auto& item : ClaimAchievementStep(c, tables, id, step)) all.push_back(item);
            ans->QuestInfoList.emplace_back(PellowBase::QuestType::Achievement, id);
            achievements.push_back(step);
            continue;
          }
          // A fresh record for each id, so no value is carried over from the previous quest.
          PellowBase::QuestData record;
          for (auto& item : Claimable(c, tables, id, record)) all.push_back(item);
          // Written before the next id is judged. The grant follows after the loop, which is fine
          // because both belong to one batch.
          MarkReceived(c, record);
          // Lists the stored type. `CountedBy` later relies on this to count each quest under its
          // real kind.
          ans->QuestInfoList.emplace_back(record.QuestType, id);
          updated.push_back(record);
        }
      }
      ans->RewardItems = Summed(all);
      grants = RewardRows::Grant(c, tables, ans->RewardItems);
      // One number above the account's last, kept in a single row under key 0. As this is inside
      // the batch, a refused request uses up no number.
      const int64_t next =
          c.store.Get(Stored::kQuestSequence, c.userId, 0).value_or(Stored::QuestSequence{}).last + 1;
      c.store.Put(Stored::kQuestSequence, c.userId, 0, {next});
      ans->SequenceId = static_cast<int32_t>(next);
    });
  } catch (const Refused& r) {
    Engine::Log::Infof("standin: a receive-all of user {} refused ({}); nothing granted", c.userId,
                       static_cast<int>(r.code));
    ans->ErrorCode = r.code;
    ans->RewardItems.clear();
    // At the refusal the answer may be partly filled. With ids 201, 204 and 203, where 203 is
    // unfinished, it would already list the first two, although their claims were undone.
    ans->QuestInfoList.clear();
    ans->SequenceId = 0;
    return Turn(std::move(none), std::move(ans), {});
  }
  // Quest updates go out with `Turn`, and the achievement updates follow behind them. `updated`
  // and `achievements` are read on this path alone, so what a refused batch left in them is never
  // sent.
  std::vector<PacketPtr> out = Turn(std::move(grants), std::move(ans), updated);
  for (const auto& step : achievements) {
    auto notify = std::make_unique<CG::GCNotifyUpdateAchievementDataPacket>();
    notify->AchievementData = step;
    out.push_back(std::move(notify));
  }
  return out;
}

std::vector<PacketPtr> ReceiveCompleteReward(GameContext& c, ClaimTables& t, const PellowBase::PacketBase& request) {
  auto ans = std::make_unique<CG::GCQuestCompleteReceiveRewardAnsPacket>();
  const auto* req = dynamic_cast<const CG::CGQuestCompleteReceiveRewardReqPacket*>(&request);
  ans->ErrorCode = TakeScriptedError(c, CGPacketId::CG_QuestCompleteReceiveRewardReqPacketId);
  std::vector<PacketPtr> none;
  if (!req || ans->ErrorCode != ContentsErrorCode::SUCCESS) return Turn(std::move(none), std::move(ans), {});
  const ClaimTables& tables = t.Load(c.options);
  const int32_t id = req->QuestCompleteRewardTableId;
  std::vector<PacketPtr> grants;
  PellowBase::QuestCompleteRewardData box;
  try {
    c.store.Batch([&] {
      // Two sources must agree that the box exists: the account's row, holding period and taken
      // flag, and the design row, holding the count and the reward.
      auto row = c.store.Get(Stored::kQuestBoxes, c.userId, id);
      const ClaimTables::Box* design = tables.BoxOf(id);
      if (!row || !design) throw Refused(ContentsErrorCode::INVAILD_QUEST_ID);
      Stored::QuestBox f = *row;
      // The period is judged by the type on the account's row, whereas the count below goes by the
      // design row's type.
      CheckPeriod(c, f.period, static_cast<PellowBase::QuestType>(f.type));
      if (f.taken != 0) throw Refused(ContentsErrorCode::ALREADY_RECEIVE_QUEST_REWARD);
      // Progress isn't stored on the box but counted afresh from the quests taken. Each comparison
      // adds 0 or 1: if day quests 201 and 202 are taken, `received` is 2, enough for a box with a
      // count of 2 but not for one with 3.
      int64_t received = 0;
      for (const auto& [questId, q] : c.store.All(Stored::kQuests, c.userId))
        received += q.type == static_cast<int64_t>(design->type) && q.taken != 0;
      if (received < design->clearCount) throw Refused(ContentsErrorCode::NOT_COMPLETE_QUEST);
      // An override row (tests) names other rewards than the table's.
      if (auto over = c.store.Get(Stored::kBoxRewards, c.userId, id)) {
        // The override takes the place of the table's reward and is not added to it.
        ans->RewardItems = RewardRows::RewardsOf(*over);
      } else if (design->rewardId > 0 && design->rewardCount > 0) {
        // As with quests, a row without a reward leaves the list empty, and the box is still
        // marked as taken.
        PellowBase::SimpleRewardItem item;
        item.ItemTableId = design->rewardId;
        item.ItemAmount = design->rewardCount;
        ans->RewardItems.push_back(item);
      }
      // The row is written after the grant but in the same batch, so a grant that throws leaves
      // the box open.
      grants = RewardRows::Grant(c, tables, ans->RewardItems);
      f.taken = 1;
      c.store.Put(Stored::kQuestBoxes, c.userId, id, f);
      // Filled for the notify sent once the batch is through; a refused claim returns before
      // reading it.
      box.QuestCompleteRewardTableId = id;
      box.QuestType = static_cast<PellowBase::QuestType>(f.type);
      box.ReceiveReward = true;
    });
  } catch (const Refused& r) {
    Engine::Log::Infof("standin: clear-count box {} of user {} refused ({})", id, c.userId, static_cast<int>(r.code));
    ans->ErrorCode = r.code;
    ans->RewardItems.clear();
    return Turn(std::move(none), std::move(ans), {});
  }
  // A box claim changes no quest, so no quest updates are passed, and the box's own update goes
  // last.
  std::vector<PacketPtr> out = Turn(std::move(grants), std::move(ans), {});
  auto notify = std::make_unique<CG::GCNotifyUpdateQuestCompleteRewardAnsPacket>();
  notify->QuestCompleteRewardData = box;
  out.push_back(std::move(notify));
  return out;
}

// Gives the start, in Unix seconds UTC, of the day or week that contains `now`. With reset hour 5
// and `now` 100,000, shifted is 82,000 and day is 0, so the day began at 18,000: the clock shows
// 03:46 on the second day, before that day's reset.
int64_t PeriodStart(const ServerOptions& options, PellowBase::QuestType type, int64_t now) {
  constexpr int64_t kDay = 86'400;
  // Out-of-range settings are clamped rather than refused: hour 25 counts as 23, which is 82,800
  // seconds.
  const int64_t hour = static_cast<int64_t>(std::clamp(options.questResetHour, 0, 23)) * 3600;
  // Whole days since the epoch, counted from the reset hour.
  const int64_t shifted = now - hour;
  // Integer division rounds toward zero, so times before the first reset need this form to round
  // down. For shifted = -1 it gives -86,400 / 86,400 = -1, where plain division would give 0.
  const int64_t day = shifted >= 0 ? shifted / kDay : (shifted - kDay + 1) / kDay;
  if (type == PellowBase::QuestType::Day) return day * kDay + hour;
  // 0 means that the type has no period. `CheckPeriod`, `RaiseCounters` and `ApplyResets` all
  // depend on it to leave such records alone.
  if (type != PellowBase::QuestType::Week) return 0;
  // 1970-01-01 was a Thursday (4).
  const int64_t weekday = ((day + 4) % 7 + 7) % 7;
  // Days since the last reset weekday, from 0 to 6. Day 20,000 is a Friday (5), so with reset day
  // 1 it goes back 4 days, to day 19,996. On the reset day itself it is 0.
  const int64_t back = ((weekday - std::clamp(options.questResetDay, 0, 6)) % 7 + 7) % 7;
  return (day - back) * kDay + hour;
}

void ApplyResets(GameContext& c) {
  // Read once, so that all records of this pass are held against the same moment even if a reset
  // falls in between.
  const int64_t now = Now();
  c.store.Batch([&] {
    // Stamps an unstamped record with its current period; one of an ended period starts again.
    auto reset = [&](auto& f) {
      // `f` is a quest or a box row, as both carry type, period and taken. The return value tells
      // the caller whether the row changed and must be written.
      const int64_t current = PeriodStart(c.options, static_cast<PellowBase::QuestType>(f.type), now);
      // Tests for a different stamp, not an older one, so a record is also restarted when a
      // changed reset hour moves the start of the current period.
      if (current == 0 || f.period == StoredPeriod(current)) return false;
      // A record without a stamp keeps its taken flag, since no period of its own has ended yet.
      if (f.period != 0) f.taken = 0;
      f.period = StoredPeriod(current);
      return true;
    };
    // `f` is a copy of the row, so a change reaches the store through `Put` alone.
    for (auto [id, f] : c.store.All(Stored::kQuests, c.userId)) {
      // Must be read before `reset` runs, because that overwrites the period and an unstamped
      // record could no longer be told from an ended one.
      const bool ended = f.period != 0;
      if (!reset(f)) continue;
      // Progress is dropped just for an ended period. A record stamped for the first time keeps
      // what it has counted.
      if (ended) f.value = 0;
      c.store.Put(Stored::kQuests, c.userId, id, f);
    }
    // Boxes have no count to clear: their progress follows from the quests' taken flags, which the
    // loop above has just reset.
    for (auto [id, f] : c.store.All(Stored::kQuestBoxes, c.userId))
      if (reset(f)) c.store.Put(Stored::kQuestBoxes, c.userId, id, f);
  });
}

void SeedNewAccount(GameContext& c) {
  // Does nothing for user 0, without the seed option, or once the marker row exists, so calling it
  // again does not overwrite progress.
  if (c.userId == 0 || !c.options.seedLocalPlay || c.store.Has(Stored::kQuestsSeeded, c.userId, 0)) return;
  const int64_t now = Now();
  // Seeded rows carry the current period, so `ApplyResets` leaves them alone until that period
  // ends.
  const int64_t day = StoredPeriod(PeriodStart(c.options, PellowBase::QuestType::Day, now));
  const int64_t week = StoredPeriod(PeriodStart(c.options, PellowBase::QuestType::Week, now));
  // Ids of the shipped quest table: day 201-204 need 3, week 301-303 need 10.
  struct Seed {
    int32_t id;
    int64_t type;
    int64_t value;
    bool taken;
  };
  // Covers each state: 201 and 204 are ready, 202 is taken and 203 stands at 1 of 3. With one day
  // quest taken, box 1 can be claimed at once, and taking 201 makes it two, enough for box 2.
  const Seed quests[] = {{201, 2, 3, false},  {202, 2, 3, true},  {203, 2, 1, false}, {204, 2, 3, false},
                         {301, 3, 10, false}, {302, 3, 4, false}, {303, 3, 10, false}};
  c.store.Batch([&] {
    for (const Seed& q : quests)
      c.store.Put(Stored::kQuests, c.userId, q.id, {q.type, q.type == 2 ? day : week, q.value, q.taken ? 1 : 0});
    // Boxes 1-3 count day quests (at 1, 2 and 3), 4-6 week quests (at 2, 4 and 6).
    for (int32_t box : {1, 2, 3}) c.store.Put(Stored::kQuestBoxes, c.userId, box, {2, day, 0});
    for (int32_t box : {4, 5, 6}) c.store.Put(Stored::kQuestBoxes, c.userId, box, {3, week, 0});
    // The marker goes into the same batch as the rows, so a failure on the way leaves the account
    // unseeded and the next call starts over.
    c.store.Put(Stored::kQuestsSeeded, c.userId, 0, {});
  });
  // Achievements have a marker of their own, so an account already holding it keeps its
  // achievement rows.
  if (c.store.Has(Stored::kAchievementsSeeded, c.userId, 0)) return;
  // Achievements 1-5 are tabs 1-5 of the shipped tables: the first two ready, the rest going on.
  const std::pair<int32_t, int64_t> achievements[] = {{401, 6}, {402, 5}, {403, 2}, {404, 1}, {405, 0}};
  c.store.Batch([&] {
    // Raised before use, so quest 401 goes to achievement 1 and 405 to achievement 5. The trailing
    // 0 says that the last step isn't done.
    int32_t id = 0;
    for (const auto& [quest, value] : achievements)
      c.store.Put(Stored::kAchievements, c.userId, ++id, {quest, value, 0});
    c.store.Put(Stored::kAchievementsSeeded, c.userId, 0, {});
  });
}

namespace {

// A condition the turn cannot judge is logged once per objective type and condition.
void LogUnjudged(const QuestCounting::Condition& q, int32_t questId) {
  // Both are shared by every call in the process, hence the mutex. The log line names the first
  // quest met with that pair; later quests with the same pair stay silent.
  static std::mutex lock;
  static std::set<std::pair<int, int>> logged;
  std::lock_guard<std::mutex> hold(lock);
  if (!logged.emplace(static_cast<int>(q.type), static_cast<int>(q.condition)).second) return;
  Engine::Log::Infof("standin: quest {} ({} with {}) is not counted: its turns cannot judge that condition", questId,
                     PellowBase::ToString(q.type), PellowBase::ToString(q.condition));
}

}  // namespace

std::vector<PacketPtr> RaiseCounters(GameContext& c, ClaimTables& tables, PellowBase::QuestObjectType type, int64_t by,
                                     const QuestCounting::Facts& about) {
  std::vector<PacketPtr> out;
  // A count of 0 or less is ignored, so counters never go down here.
  if (c.userId == 0 || by <= 0) return out;
  const ClaimTables& t = tables.Load(c.options);
  const QuestCounting::BossOfBattle& bosses = QuestCounting::Bosses(c.options);
  const int64_t now = Now();
  // Turns the three-way verdict into yes or no. An unjudged condition counts as not met, so the
  // quest stays where it is rather than rising on a guess.
  auto meets = [&](const ClaimTables::Quest& quest, int32_t questId) {
    switch (QuestCounting::Judge(quest.condition, about, bosses)) {
      case QuestCounting::Match::Met:
        return true;
      case QuestCounting::Match::Unjudged:
        LogUnjudged(quest.condition, questId);
        return false;
      case QuestCounting::Match::Unmet:
        break;
    }
    return false;
  };
  // One batch for quests, achievements, main quest and season pass, so a single event is counted
  // for all of them or for none.
  c.store.Batch([&] {
    for (auto [id, f] : c.store.All(Stored::kQuests, c.userId)) {
      const ClaimTables::Quest* quest = t.QuestOf(static_cast<int32_t>(id));
      // The type is compared before the condition is judged. This also keeps the log to conditions
      // of the objective type actually being raised.
      if (!quest || quest->objectType != type || f.taken != 0) continue;
      if (!meets(*quest, static_cast<int32_t>(id))) continue;
      const auto kind = static_cast<PellowBase::QuestType>(f.type);
      // A record of an ended period counts again only after its reset.
      const int64_t period = PeriodSeconds(f.period);
      if (period != 0 && period < PeriodStart(c.options, kind, now)) continue;
      // No cap at the quest's required count: a quest may stand above its goal, and the client is
      // told the full value.
      f.value += by;
      c.store.Put(Stored::kQuests, c.userId, id, f);
      // The received flag needs no setting, because quests already taken were passed over above.
      PellowBase::QuestData record;
      record.QuestTableId = static_cast<int32_t>(id);
      record.QuestType = kind;
      record.Value = f.value;
      out.push_back(UpdateNotify(record));
    }
    for (auto [id, f] : c.store.All(Stored::kAchievements, c.userId)) {
      // The design row comes from the step the achievement is on, not from the achievement's id,
      // which is the row key.
      const ClaimTables::Quest* quest = t.QuestOf(static_cast<int32_t>(f.quest));
      if (!quest || quest->objectType != type || f.last != 0) continue;
      if (!meets(*quest, static_cast<int32_t>(f.quest))) continue;
      f.value += by;
      c.store.Put(Stored::kAchievements, c.userId, id, f);
      PellowBase::AchievementData record;
      record.AcivementTableId = static_cast<int32_t>(id);
      record.QuestTableId = static_cast<int32_t>(f.quest);
      record.Value = f.value;
      auto notify = std::make_unique<CG::GCNotifyUpdateAchievementDataPacket>();
      notify->AchievementData = record;
      out.push_back(std::move(notify));
    }
    // The main quest's current step (the lobby family's row).
    if (auto row = c.store.Get(Stored::kMainQuest, c.userId, 0)) {
      // The main quest is a single row under key 0 and has no period, so the last flag is what
      // stops its count.
      Stored::MainQuest f = *row;
      const ClaimTables::Quest* quest = t.QuestOf(static_cast<int32_t>(f.quest));
      if (quest && quest->objectType == type && f.last == 0 && meets(*quest, static_cast<int32_t>(f.quest))) {
        f.value += by;
        c.store.Put(Stored::kMainQuest, c.userId, 0, f);
        PellowBase::MainQuestData step;
        step.MainQuestTableId = static_cast<int32_t>(f.main);
        step.QuestTableId = static_cast<int32_t>(f.quest);
        step.Value = f.value;
        auto notify = std::make_unique<CG::GCNotifyUpdateMainQuestPacket>();
        notify->MainQuestData = step;
        out.push_back(std::move(notify));
      }
    }
    // Lends the season pass the same condition check for its own quest ids. An id without a design
    // row is never met. It refers to locals of this call, so it must not be kept beyond it.
    auto passMeets = [&](int32_t questId) {
      const ClaimTables::Quest* quest = t.QuestOf(questId);
      return quest && meets(*quest, questId);
    };
    // Gives at most one packet, and none when the result is null.
    if (auto pass = SeasonPass::RaiseCounters(c, type, by, passMeets)) out.push_back(std::move(pass));
  });
  return out;
}

namespace {

// Searches the whole reply because grant notifies may stand before the answer. Null covers both a
// missing answer and a refused one, so callers count nothing in either case. The pointer belongs
// to `out`, so what is needed later has to be copied.
template <class Answer>
const Answer* Answered(const std::vector<PacketPtr>& out) {
  for (const auto& p : out)
    if (const auto* ans = dynamic_cast<const Answer*>(p.get()); ans && ans->ErrorCode == ContentsErrorCode::SUCCESS)
      return ans;
  return nullptr;
}

}  // namespace

// Works from the request and the reply alone and leaves the store untouched. Details that the
// packets don't carry are added afterwards by `AddStoredFacts`. A request type read here takes
// effect just when it is also listed in `kCountedRequests`.
std::vector<Counted> CountedBy(const PellowBase::PacketBase& request, const std::vector<PacketPtr>& out) {
  using T = PellowBase::QuestObjectType;
  using Id = CGPacketId;
  using QuestCounting::Facts;
  std::vector<Counted> counted;
  // Dropping amounts of 0 or less here lets the cases pass on raw values, such as a score gain of
  // 0, without testing them.
  auto add = [&](T type, int64_t by, const Facts& about = {}) {
    if (by > 0) counted.push_back({type, by, about});
  };
  // A claim counts as clearing that quest (the achievement claim names its
  // achievement, not the quest, so only its kind is known).
  auto cleared = [&](PellowBase::QuestType kind, int32_t questId) {
    // A quest fact left unset keeps an achievement's id from being taken for a quest id.
    Facts about;
    about.questType = static_cast<int64_t>(kind);
    if (kind != PellowBase::QuestType::Achievement) about.quest = questId;
    add(T::QuestClear, 1, about);
  };
  switch (static_cast<Id>(request.PacketId)) {
    case Id::CG_EndStageReqPacketId:
      if (const auto* req = dynamic_cast<const CG::CGEndStageReqPacket*>(&request);
          req && Answered<CG::GCEndStageAnsPacket>(out)) {
        // One cleared stage feeds two objective types, each matched by its own quests.
        add(T::VantrelStageClear, 1, {.stage = req->StageId});
        add(T::VantrelStageGeneralClear, 1, {.stage = req->StageId});
      }
      break;
    case Id::CG_ReceiveRewardReqPacketId:
      if (const auto* req = dynamic_cast<const CG::CGReceiveRewardReqPacket*>(&request);
          req && Answered<CG::GCReceiveRewardAnsPacket>(out)) {
        add(T::QuestRewardGet, 1);
        cleared(req->QuestType, req->Id);
      }
      break;
    case Id::CG_ReceiveManyRewardReqPacketId:
      if (const auto* req = dynamic_cast<const CG::CGReceiveManyRewardReqPacket*>(&request)) {
        const auto* ans = Answered<CG::GCReceiveManyRewardAnsPacket>(out);
        if (!ans) break;
        // The number of ids asked for equals the number claimed, because a receive-all succeeds as
        // a whole or not at all. Three ids under one key and one under another make a single entry
        // of 4, next to four separate quest clears.
        int64_t taken = 0;
        for (const auto& [type, ids] : req->QuestInfoList) taken += static_cast<int64_t>(ids.size());
        add(T::QuestRewardGet, taken);
        // The answer names each quest's real kind; the request may key them under another tab's.
        if (!ans->QuestInfoList.empty())
          for (const auto& [type, id] : ans->QuestInfoList) cleared(type, id);
        else
          for (const auto& [type, ids] : req->QuestInfoList)
            for (int32_t id : ids) cleared(type, id);
      }
      break;
    case Id::CG_ReceiveMainQuestRewardReqPacketId:
      if (const auto* req = dynamic_cast<const CG::CGReceiveMainQuestRewardReqPacket*>(&request);
          req && Answered<CG::GCReceiveMainQuestRewardAnsPacket>(out))
        cleared(PellowBase::QuestType::Main, req->QuestTableId);
      break;
    case Id::CG_CompletePassEventQuestReqPacketId:
      if (const auto* req = dynamic_cast<const CG::CGCompletePassEventQuestReqPacket*>(&request);
          req && Answered<CG::GCCompletePassEventQuestAnsPacket>(out))
        cleared(PellowBase::QuestType::Pass, req->QuestTableId);
      break;
    case Id::CG_ManyCompletePassEventQuestReqPacketId:
      if (const auto* req = dynamic_cast<const CG::CGManyCompletePassEventQuestReqPacket*>(&request);
          req && Answered<CG::GCManyCompletePassQuestAnsPacket>(out)) {
        // The set drops repeated ids, so a quest listed twice counts as cleared once.
        std::set<int32_t> ids(req->QuestTableIds.begin(), req->QuestTableIds.end());
        for (int32_t id : ids) cleared(PellowBase::QuestType::Pass, id);
      }
      break;
    case Id::CG_StartSearchReqPacketId:
      // A battle resumed after a cut is the same try.
      if (const auto* req = dynamic_cast<const CG::CGStartSearchReqPacket*>(&request);
          req && !req->Continue && Answered<CG::GCStartSearchAnsPacket>(out))
        add(T::SearchBattleTry, 1, {.map = req->SearchMapId});
      break;
    case Id::CG_SearchRefreshReqPacketId:
      if (const auto* ans = Answered<CG::GCSearchRefreshAnsPacket>(out)) {
        // Map and level are read from the answer. One refresh is both a search and a ticket used.
        add(T::Search, 1, {.map = ans->SearchMapId, .searchLevel = ans->SearchLevel});
        add(T::ExploreTicketUse, 1);
      }
      break;
    case Id::CG_SearchTicketDiamondChargeReqPacketId:
      if (Answered<CG::GCSearchTicketDiamondChargeAnsPacket>(out)) add(T::ExploreTicketGet, 1);
      break;
    case Id::CG_StartCaptureReqPacketId:
      // The capture opens only on a won search battle.
      if (const auto* req = dynamic_cast<const CG::CGStartCaptureReqPacket*>(&request);
          req && Answered<CG::GCStartCaptureAnsPacket>(out))
        add(T::SearchBattleWin, 1, {.map = req->SearchMapId});
      break;
    case Id::CG_TryCaptureReqPacketId:
      // The release (no cage) is no attempt at a catch.
      if (const auto* req = dynamic_cast<const CG::CGTryCaptureReqPacket*>(&request);
          req && req->CageItemTableId != 0) {
        const auto* ans = Answered<CG::GCTryCaptureAnsPacket>(out);
        if (!ans) break;
        // A miss does not say which mount got away.
        const Facts about{.map = req->SearchMapId, .mount = ans->Success ? ans->RewardMountId : 0};
        // A catch adds three entries, for the try, the success and the character gained, and a
        // miss adds two, with the mount left at 0.
        add(T::MountCatchTry, 1, about);
        add(ans->Success ? T::MountCatchSuccess : T::MountCatchFail, 1, about);
        if (ans->Success) add(T::CharacterGet, 1, {.mount = ans->RewardMountId});
      }
      break;
    case Id::CG_RetrySearchReqPacketId:
      if (Answered<CG::GCRetrySearchAnsPacket>(out))
        add(T::BattleRevive, 1, {.battleType = static_cast<int64_t>(PellowBase::BattleType::Search)});
      break;
    case Id::CG_UpdateHeroLevelReqPacketId:
      if (const auto* ans = Answered<CG::GCUpdateHeroLevelAnsPacket>(out))
        add(T::HeroLevelUp, 1, {.heroLevel = ans->HeroLevel});
      break;
    case Id::CG_UpdateCharacterLevelReqPacketId:
      if (const auto* req = dynamic_cast<const CG::CGUpdateCharacterLevelReqPacket*>(&request)) {
        const auto* ans = Answered<CG::GCUpdateCharacterLevelAnsPacket>(out);
        if (!ans) break;
        // The answer's id is passed as a mount only when the character is one. For another kind
        // the fact stays 0, so the id can't match a mount by chance.
        const bool mount = ans->CharacterType == PellowBase::CharacterType::Mount;
        // Counts levels, not requests: an AddLevel of 10 counts ten, and 0 or less counts as one.
        add(T::CharacterLevelUp, std::max(req->AddLevel, 1),
            {.characterType = static_cast<int64_t>(ans->CharacterType), .mount = mount ? ans->Id : 0});
      }
      break;
    case Id::CG_UpdateCharacterSkillLevelReqPacketId:
      if (const auto* ans = Answered<CG::GCUpdateCharacterSkillLevelAnsPacket>(out)) {
        const bool mount = ans->CharacterType == PellowBase::CharacterType::Mount;
        add(T::CharacterSkillLevelUp, 1,
            {.characterType = static_cast<int64_t>(ans->CharacterType), .mount = mount ? ans->Id : 0});
      }
      break;
    case Id::CG_UpdateDeckReqPacketId:
      // A deck update without a character deck counts nothing.
      if (const auto* req = dynamic_cast<const CG::CGUpdateDeckReqPacket*>(&request);
          req && req->CharacterDeck && Answered<CG::GCUpdateDeckAnsPacket>(out)) {
        // Empty slots hold mount id 0, so five slots with two of them empty report 3 characters.
        int64_t placed = 0;
        for (const auto& slot : req->CharacterDeck->DeckInfos) placed += slot.MountId != 0 ? 1 : 0;
        add(T::TeamOrganizeComplete, 1, {.teamCharacters = placed});
      }
      break;
    case Id::CG_UseItemReqPacketId:
      if (const auto* req = dynamic_cast<const CG::CGUseItemReqPacket*>(&request);
          req && Answered<CG::GCUseItemAnsPacket>(out))
        add(T::ItemUse, req->ItemAmount, {.item = req->ItemTableId});
      break;
    case Id::CG_StartTotalWarReqPacketId:
      if (const auto* req = dynamic_cast<const CG::CGStartTotalWarReqPacket*>(&request);
          req && Answered<CG::GCStartTotalWarAnsPacket>(out))
        add(T::TotalWarBattleTry, 1, {.difficulty = static_cast<int64_t>(req->Difficult)});
      break;
    case Id::CG_EndTotalWarReqPacketId:
      if (const auto* req = dynamic_cast<const CG::CGEndTotalWarReqPacket*>(&request)) {
        const auto* ans = Answered<CG::GCEndTotalWarAnsPacket>(out);
        if (!ans) break;
        Facts about;
        // Without ranking data, rank and score keep their defaults, while the win and the points
        // gained are still counted.
        if (ans->RankingData) {
          about.rankNumber = ans->RankingData->Rank;
          about.score = ans->RankingData->Point;
        }
        // A win is the boss killed; the server refused reports outside the attempt's HP.
        if (req->RemainBossHP == 0) add(T::TotalWarBattleWin, 1, about);
        add(T::TotalWarScore, ans->GainPoint, about);
        // A rank of 0 or less gives no entry.
        if (about.rankNumber > 0) add(T::TotalWarRank, 1, about);
      }
      break;
    case Id::CG_TryTameMountBabyReqPacketId:
      if (const auto* ans = Answered<CG::GCTryTameMountBabyAnsPacket>(out)) {
        add(T::GymTameTryCount, 1);
        // A success adds four entries in all and a miss just the try. The last two name the mount,
        // since its kind is known only once it is tamed.
        if (ans->Success) {
          add(T::GymTameSuccessCount, 1);
          add(T::GymTameCompleteCount, 1, {.mount = ans->RewardMountTableId});
          add(T::CharacterGet, 1, {.mount = ans->RewardMountTableId});
        }
      }
      break;
    case Id::CG_BuildingFountainRouletteReqPacketId:
      if (Answered<CG::GCBuildingFountainRouletteAnsPacket>(out)) add(T::FountainDailyRouletteCount, 1);
      break;
    case Id::CG_BuildingCompleteReqPacketId:
      // Every level after the first passes through its completion.
      if (const auto* ans = Answered<CG::GCBuildingCompleteAnsPacket>(out))
        add(T::BuildingLevelUp, 1, {.building = ans->BuildingTableId, .buildingLevel = ans->Level});
      break;
    case Id::CG_BuildingAssignReqPacketId:
      if (const auto* ans = Answered<CG::GCBuildingAssignAnsPacket>(out))
        add(T::CharacterAssign, 1, {.building = ans->BuildingTableId});
      break;
    case Id::CG_BuildingProduceGainReqPacketId:
      if (const auto* ans = Answered<CG::GCBuildingProduceGainAnsPacket>(out)) {
        // A harvest without item info still counts as one harvest, with item 0, but adds no
        // amount.
        const Facts about{.item = ans->ItemInfo ? ans->ItemInfo->ItemTableId : 0, .building = ans->BuildingTableId};
        add(T::HarvestCount, 1, about);
        if (ans->ItemInfo) add(T::HarvestAmount, ans->ItemInfo->ItemAmount, about);
      }
      break;
    case Id::CG_EndMissionReqPacketId:
      // The slot index starts at 0 while the fact counts from 1, so index 0 is reported as slot 1.
      if (const auto* req = dynamic_cast<const CG::CGEndMissionReqPacket*>(&request);
          req && Answered<CG::GCEndMissionAnsPacket>(out))
        add(T::StationMissionClear, 1, {.missionSlot = req->SlotIndex + 1});
      break;
    case Id::CG_BuildingBankDepositReqPacketId:
      if (const auto* req = dynamic_cast<const CG::CGBuildingBankDepositReqPacket*>(&request)) {
        const auto* ans = Answered<CG::GCBuildingBankDepositAnsPacket>(out);
        if (!ans) break;
        const Facts about{.deposit = req->DepositTableId};
        add(T::BankDepositCount, 1, about);
        // Without data the deposit is still counted, just without an amount. The withdrawal below
        // differs: it takes the deposit id from the data and so counts nothing without it.
        if (ans->data) add(T::BankDepositAmount, ans->data->DepositAmount, about);
      }
      break;
    case Id::CG_BuildingBankWithdrawalReqPacketId:
      if (const auto* ans = Answered<CG::GCBuildingBankWithdrawalAnsPacket>(out); ans && ans->data) {
        const Facts about{.deposit = ans->data->DepositTableId};
        add(T::BankWithdrawCount, 1, about);
        add(T::BankWithdrawAmount, ans->data->ReturnAmount, about);
      }
      break;
    case Id::CG_EndCraftReqPacketId:
      if (const auto* ans = Answered<CG::GCEndCraftAnsPacket>(out))
        add(T::ForgeCraftCount, 1,
            {.item = ans->CraftResultItem ? ans->CraftResultItem->ItemTableId : 0, .craft = ans->CraftId});
      break;
    case Id::CG_RegisterEquipmentReqPacketId:
      // The number of pieces comes from the request, the slot level reached from the answer.
      if (const auto* req = dynamic_cast<const CG::CGRegisterEquipmentReqPacket*>(&request)) {
        if (const auto* ans = Answered<CG::GCRegisterEquipmentAnsPacket>(out))
          add(T::EquipGrowthCollectionRegisterCount, req->RegisterCount,
              {.equipment = ans->EquipmentTableId, .collectionLevel = ans->EquipmentSlotLevel});
      }
      break;
    case Id::CG_RegisterEquipmentAllReqPacketId:
      // Each piece listed was registered at least once.
      if (const auto* ans = Answered<CG::GCRegisterEquipmentAllAnsPacket>(out))
        for (const auto& piece : ans->EquipmentRegisterResultList)
          add(T::EquipGrowthCollectionRegisterCount, 1,
              {.equipment = piece.TableId, .collectionLevel = ans->EquipmentSlotLevel});
      break;
    case Id::CG_ElevateEquipmentReqPacketId:
      if (const auto* ans = Answered<CG::GCElevateEquipmentAnsPacket>(out))
        add(T::EquipGrowthCollectionUpgradeCount, 1,
            {.equipment = ans->EquipmentTableId, .collectionGrade = ans->NewGrade});
      break;
    case Id::CG_RegisterMountReqPacketId:
      if (const auto* req = dynamic_cast<const CG::CGRegisterMountReqPacket*>(&request)) {
        if (const auto* ans = Answered<CG::GCRegisterMountAnsPacket>(out))
          add(T::MountGrowthCollectionRegisterCount, req->RegisterCount,
              {.mount = ans->MountTableId, .collectionLevel = ans->MountSlotLevel});
      }
      break;
    case Id::CG_RegisterMountAllReqPacketId:
      if (const auto* ans = Answered<CG::GCRegisterMountAllAnsPacket>(out))
        for (const auto& mount : ans->MountRegisterResultList)
          add(T::MountGrowthCollectionRegisterCount, 1,
              {.mount = mount.TableId, .collectionLevel = ans->MountSlotLevel});
      break;
    case Id::CG_ElevateMountReqPacketId:
      // The new grade is given under two facts, so a condition on either of them can be judged.
      if (const auto* ans = Answered<CG::GCElevateMountAnsPacket>(out))
        add(T::MountGrowthCollectionUpgradeCount, 1,
            {.mount = ans->MountTableId, .grade = ans->NewGrade, .collectionGrade = ans->NewGrade});
      break;
    default:
      break;
  }
  return counted;
}

std::vector<Counted> CountedByGrants(const std::vector<GameContext::Granted>& granted) {
  using T = PellowBase::QuestObjectType;
  std::vector<Counted> counted;
  for (const GameContext::Granted& g : granted) {
    // Nothing is counted for an amount of 0 or less; this list is not built through `add`, so it
    // needs its own test.
    if (g.amount <= 0) continue;
    counted.push_back({T::ItemGet, g.amount, {.item = g.itemTableId}});
    // Equipment counts twice, under different types: three pieces give an `ItemGet` of 3 and an
    // `EquipGetCount` of 3.
    if (g.type == PellowBase::ItemType::Equipment) counted.push_back({T::EquipGetCount, g.amount, {.equipment = g.itemTableId}});
  }
  return counted;
}

namespace {

// Every request `CountedBy` reads: its counters rise behind the answer.
constexpr CGPacketId kCountedRequests[] = {
    CGPacketId::CG_EndStageReqPacketId,
    CGPacketId::CG_ReceiveRewardReqPacketId,
    CGPacketId::CG_ReceiveManyRewardReqPacketId,
    CGPacketId::CG_ReceiveMainQuestRewardReqPacketId,
    CGPacketId::CG_CompletePassEventQuestReqPacketId,
    CGPacketId::CG_ManyCompletePassEventQuestReqPacketId,
    CGPacketId::CG_StartSearchReqPacketId,
    CGPacketId::CG_SearchRefreshReqPacketId,
    CGPacketId::CG_SearchTicketDiamondChargeReqPacketId,
    CGPacketId::CG_StartCaptureReqPacketId,
    CGPacketId::CG_TryCaptureReqPacketId,
    CGPacketId::CG_RetrySearchReqPacketId,
    CGPacketId::CG_UpdateHeroLevelReqPacketId,
    CGPacketId::CG_UpdateCharacterLevelReqPacketId,
    CGPacketId::CG_UpdateCharacterSkillLevelReqPacketId,
    CGPacketId::CG_UpdateDeckReqPacketId,
    CGPacketId::CG_UseItemReqPacketId,
    CGPacketId::CG_StartTotalWarReqPacketId,
    CGPacketId::CG_EndTotalWarReqPacketId,
    CGPacketId::CG_TryTameMountBabyReqPacketId,
    CGPacketId::CG_BuildingFountainRouletteReqPacketId,
    CGPacketId::CG_BuildingCompleteReqPacketId,
    CGPacketId::CG_BuildingAssignReqPacketId,
    CGPacketId::CG_BuildingProduceGainReqPacketId,
    CGPacketId::CG_EndMissionReqPacketId,
    CGPacketId::CG_BuildingBankDepositReqPacketId,
    CGPacketId::CG_BuildingBankWithdrawalReqPacketId,
    CGPacketId::CG_EndCraftReqPacketId,
    CGPacketId::CG_RegisterEquipmentReqPacketId,
    CGPacketId::CG_RegisterEquipmentAllReqPacketId,
    CGPacketId::CG_ElevateEquipmentReqPacketId,
    CGPacketId::CG_RegisterMountReqPacketId,
    CGPacketId::CG_RegisterMountAllReqPacketId,
    CGPacketId::CG_ElevateMountReqPacketId,
};

}  // namespace

void Install(StandInServer& server) {
  // Each handler that needs the tables captures this pointer by value, so they live as long as any
  // of those handlers does.
  auto tables = std::make_shared<ClaimTables>();
  // Counters the server raises itself, behind the answer of the turn that counts.
  for (CGPacketId request : kCountedRequests)
    server.AddAfterBuiltIn(static_cast<int>(request),
                           [tables](GameContext& c, const PellowBase::PacketBase& req, std::vector<PacketPtr>& out) {
                             // The list is built in full before the loop body runs, so notifies
                             // appended to `out` are not themselves read for counting.
                             for (Counted& counted : CountedBy(req, out)) {
                               // Must come before `RaiseCounters`, because it completes `about`,
                               // which the conditions are then judged by.
                               QuestCounting::AddStoredFacts(c, counted.type, counted.about);
                               for (auto& p : RaiseCounters(c, *tables, counted.type, counted.by, counted.about))
                                 out.push_back(std::move(p));
                             }
                           });
  // Items and equipment pieces got, whichever answer granted them; a refusal
  // grants nothing that stands, so it counts nothing.
  server.AddAfterEveryBuiltIn([tables](GameContext& c, const PellowBase::PacketBase&, std::vector<PacketPtr>& out) {
    // The list is taken and emptied before the refusal test, so that the items of a refused turn
    // don't stay behind in the context. The explicit clear is needed because a moved-from vector
    // has no guaranteed content.
    std::vector<GameContext::Granted> granted = std::move(c.granted);
    c.granted.clear();
    // One packet with an error code is enough to drop the count for the whole turn.
    if (std::any_of(out.begin(), out.end(), [](const PacketPtr& p) {
          const auto* e = dynamic_cast<const PellowBase::ErrorCodePackeBase*>(p.get());
          return e && e->ErrorCode != ContentsErrorCode::SUCCESS;
        }))
      return;
    for (Counted& counted : CountedByGrants(granted)) {
      QuestCounting::AddStoredFacts(c, counted.type, counted.about);
      for (auto& p : RaiseCounters(c, *tables, counted.type, counted.by, counted.about)) out.push_back(std::move(p));
    }
  });
  // A station mission and a craft are counted at their end, which no longer knows what was started.
  for (CGPacketId request : {CGPacketId::CG_StartMissionReqPacketId, CGPacketId::CG_StartCraftReqPacketId})
    server.AddAfterBuiltIn(static_cast<int>(request),
                           [](GameContext& c, const PellowBase::PacketBase&, std::vector<PacketPtr>& out) {
                             // Works from the reply to the start request and keeps what the later
                             // end request will need, so it has to run when the start is answered.
                             QuestCounting::RememberStart(c, out);
                           });
  // The three claim handlers load the tables on their first valid request, not at installation.
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ReceiveRewardReqPacketId),
                    [tables](GameContext& c, const PellowBase::PacketBase& r) { return ReceiveReward(c, *tables, r); });
  server.AddBuiltIn(
      static_cast<int>(CGPacketId::CG_ReceiveManyRewardReqPacketId),
      [tables](GameContext& c, const PellowBase::PacketBase& r) { return ReceiveManyReward(c, *tables, r); });
  server.AddBuiltIn(
      static_cast<int>(CGPacketId::CG_QuestCompleteReceiveRewardReqPacketId),
      [tables](GameContext& c, const PellowBase::PacketBase& r) { return ReceiveCompleteReward(c, *tables, r); });
}

}  // namespace VantrelPuzzle::StandIn::QuestClaims
