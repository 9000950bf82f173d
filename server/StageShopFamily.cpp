// Stages, shop catalogue and quests of the stand-in game server. The stage,
// quest and catalogue rows are StoredRows.h's (an account's own catalogue is
// read by ShopFamily.cpp: its rows replace the catalogue).
// The day, week and box claims (3331, 3367, 3384) live in QuestClaims.cpp.
// Stage starts and ends (3873, 3875) live in StageBattleFamily.cpp, the main
// quest's reward (3390) in LobbyEventsFamily.cpp.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "server/Families.h"
#include "server/QuestClaims.h"
#include "server/RequestPrologue.h"
#include "server/SeasonPass.h"
#include "server/StandInServer.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowShare::Packet::CGPacketId;
using PacketPtr = StandInServer::PacketPtr;

// One page (1-based) of a family's rows in key order.
template <class Row>
std::vector<Row> PageOf(const std::vector<Row>& all, int32_t page, int pageSize, bool& end) {
  // A page size of zero or less counts as 1, so the multiplication below moves forward and the
  // loop can return a row.
  const size_t size = static_cast<size_t>(std::max(pageSize, 1));
  // A page below 1 starts past the last row, which gives an empty page with end set. With 120 rows
  // and a page size of 50, page 3 starts at 100 and returns 20 rows.
  const size_t first = page < 1 ? all.size() : static_cast<size_t>(page - 1) * size;
  std::vector<Row> out;
  for (size_t i = first; i < all.size() && out.size() < size; ++i) out.push_back(all[i]);
  // Compares the page's far edge, not the rows returned: with 100 rows and a size of 50, page 2
  // already reports the end, so the client need not ask for an empty page 3. No rows at all also
  // means end.
  end = first + size >= all.size();
  return out;
}

// The row's key is the stage id. The list is built whole for each request, and PageOf then cuts
// the asked page from it.
std::vector<PellowBase::StageData> Stages(GameContext& c) {
  std::vector<PellowBase::StageData> out;
  for (auto& [key, row] : c.store.All(Stored::kStages, c.userId)) {
    PellowBase::StageData d;
    d.StageId = static_cast<int32_t>(key);
    // The stored count is 64 bits wide and the packet's is 32: clamping first keeps a huge count
    // at the limit, where a bare cast would wrap it.
    d.StageClearCount = static_cast<int32_t>(std::clamp<int64_t>(row.count, INT32_MIN, INT32_MAX));
    for (int64_t v : row.values) d.StageClearValueList.push_back(static_cast<uint8_t>(v));
    out.push_back(std::move(d));
  }
  return out;
}

// Returns exactly two packets, the quests and then the completion rewards, even for an account
// without rows. LoginQuestNotifies inserts by position and relies on that order.
std::vector<PacketPtr> QuestLists(GameContext& c) {
  std::vector<PacketPtr> out;
  auto quests = std::make_unique<CG::GCNotifyQuestListAnsPacket>();
  for (auto& [key, row] : c.store.All(Stored::kQuests, c.userId)) {
    PellowBase::QuestData q;
    q.QuestTableId = static_cast<int32_t>(key);
    q.QuestType = static_cast<PellowBase::QuestType>(row.type);
    q.Value = row.value;
    q.ReceiveReward = row.taken != 0;
    quests->QuestDatas.push_back(q);
  }
  out.push_back(std::move(quests));
  auto completes = std::make_unique<CG::GCNotifyQuestCompleteRewardListAnsPacket>();
  for (auto& [key, row] : c.store.All(Stored::kQuestBoxes, c.userId)) {
    PellowBase::QuestCompleteRewardData r;
    r.QuestCompleteRewardTableId = static_cast<int32_t>(key);
    r.QuestType = static_cast<PellowBase::QuestType>(row.type);
    r.ReceiveReward = row.taken != 0;
    completes->QuestCompleteRewardDatas.push_back(r);
  }
  out.push_back(std::move(completes));
  return out;
}

// Seeding runs before any list is read, so a new account's first login already shows its quests.
// The result is quests, achievements, the main quest if there is one, completion rewards,
// buildings.
std::vector<PacketPtr> LoginQuestNotifies(GameContext& c) {
  QuestClaims::SeedNewAccount(c);
  std::vector<PacketPtr> out = QuestLists(c);
  auto achievements = std::make_unique<CG::GCNotifyAchieveMentListAnsPacket>();
  for (auto& [key, row] : c.store.All(Stored::kAchievements, c.userId)) {
    PellowBase::AchievementData a;
    a.AcivementTableId = static_cast<int32_t>(key);
    a.QuestTableId = static_cast<int32_t>(row.quest);
    a.Value = row.value;
    a.IsLastStep = row.last != 0;
    achievements->AchievementDatas.push_back(a);
  }
  out.insert(out.begin() + 1, std::move(achievements));
  // The main quest is a single row under key 0. Without it no main quest packet goes out, and the
  // completion rewards follow the achievements directly.
  if (auto row = c.store.Get(Stored::kMainQuest, c.userId, 0)) {
    auto main = std::make_unique<CG::GCNotifyMainQuestAnsPacket>();
    PellowBase::MainQuestData q;
    q.MainQuestTableId = static_cast<int32_t>(row->main);
    q.QuestTableId = static_cast<int32_t>(row->quest);
    q.Value = row->value;
    q.IsLastStep = row->last != 0;
    main->MainQuestData = q;
    // Index 2 is right only after the achievements went in at index 1; swapping the two insertions
    // would change the order the client receives.
    out.insert(out.begin() + 2, std::move(main));
  }
  // The ranch's buildings arrive with the quests; the ranch family fills its rows.
  out.push_back(BuildingDataAll(c));
  return out;
}


}  // namespace

void InstallStageShopFamily(StandInServer& server) {
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_StageDataReqPacketId),
                    [](GameContext& c, const PellowBase::PacketBase& request) {
                      auto ans = std::make_unique<CG::GCStageDataAnsPacket>();
                      // Should the cast fail, the page becomes 0, which PageOf answers with an
                      // empty last page.
                      const auto* req = dynamic_cast<const CG::CGStageDataReqPacket*>(&request);
                      ans->Page = req ? req->Page : 0;
                      // The scripted error is taken before the rows are read: with an error set,
                      // the answer carries the page number and the code but no stages.
                      ans->ErrorCode = TakeScriptedError(c, CGPacketId::CG_StageDataReqPacketId);
                      if (ans->ErrorCode == PellowBase::ContentsErrorCode::SUCCESS)
                        ans->StageDataList = PageOf(Stages(c), ans->Page, c.options.pageSize, ans->End);
                      return Answer(std::move(ans));
                    });
  QuestClaims::Install(server);
  // The reset answers with the refreshed lists only.
  // The due resets first, then the lists as they now stand.
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_QuestResetListReqPacketId),
                    [](GameContext& c, const PellowBase::PacketBase&) {
                      QuestClaims::ApplyResets(c);
                      SeasonPass::ApplyResets(c);
                      // Read after both resets, since the lists are copies of the rows. The season
                      // pass's own list goes last.
                      std::vector<PacketPtr> out = QuestLists(c);
                      out.push_back(SeasonPass::QuestListNotify(c));
                      return out;
                    });
  server.AddBuiltIn(static_cast<int>(CGPacketId::CG_ShopMainTotalGachaLimitedWishPointReqPacketId),
                    [](GameContext& c, const PellowBase::PacketBase&) {
                      auto ans = std::make_unique<CG::GCShopMainTotalGachaLimitedWishPointAnsPacket>();
                      ans->ErrorCode =
                          TakeScriptedError(c, CGPacketId::CG_ShopMainTotalGachaLimitedWishPointReqPacketId);
                      // An account without a points row gets a successful answer with the packet's
                      // default total.
                      if (ans->ErrorCode == PellowBase::ContentsErrorCode::SUCCESS)
                        if (auto row = c.store.Get(Stored::kGachaPoints, c.userId, 0))
                          ans->TotalGachaPoint = row->total;
                      return Answer(std::move(ans));
                    });
  // Runs in the store batch the server opens for data step 1 after login, so the seeding is
  // committed as a whole.
  server.AddStepNotifies(1, [](GameContext& c) { return LoginQuestNotifies(c); });
  // The server's constructor does not install the stage battles itself; they depend on this call,
  // as the quest claims do on the one above.
  InstallStageBattleFamily(server);
}

}  // namespace VantrelPuzzle::StandIn
