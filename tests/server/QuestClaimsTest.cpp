// Day, week and achievement quest claims on the stand-in (3331 -> 3333,
// 3367 -> 3368) over loopback: completion from the account's count, the
// quest row's reward granted once, refusals grant nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

constexpr const char* kQuestTable = R"({"datas": [
  {"Id": 201, "QuestType": 2, "CompleteCount": 3, "RewardId": 1001, "RewardCount": 100},
  {"Id": 202, "QuestType": 2, "CompleteCount": 3, "RewardId": 7001, "RewardCount": 2},
  {"Id": 203, "QuestType": 2, "CompleteCount": 1, "RewardId": 1001, "RewardCount": 5},
  {"Id": 301, "QuestType": 3, "CompleteCount": 10, "RewardId": 1001, "RewardCount": 50}
]})";
constexpr const char* kBoxTable = R"({"datas": [
  {"Id": 11, "QuestType": 1, "ClearCount": 2, "RewardId": 1001, "RewardCount": 7}
]})";
constexpr const char* kItemTable = R"({"datas": [{"Id": 1001, "Type": 1}, {"Id": 7001, "Type": 7}]})";

class QuestClaimsTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("quest-claims", {{"QuestTable.json", kQuestTable},
                                 {"QuestCompleteRewardTable.json", kBoxTable},
                                 {"ItemTable.json", kItemTable}});
    StartServer(assets.string());
    link = Login("quest-player");
    auto& store = server->Store();
    store.PutRow(user, "assets", 1001, "10");
    store.PutRow(user, "quest", 201, "type=2;value=3;taken=0");
    store.PutRow(user, "quest", 202, "type=2;value=2;taken=0");
    store.PutRow(user, "quest", 203, "type=2;value=1;taken=0");
    store.PutRow(user, "quest", 301, "type=3;value=12;taken=0");
    store.PutRow(user, "questcomplete", 11, "type=2;taken=0");
  }
  void TearDown() override {
    link.reset();
    ServerFixture::TearDown();
  }
  std::string Row(const char* family, int64_t key) { return server->Store().GetRow(user, family, key).value_or("-"); }
  // Every packet of one turn, up to the answer, plus what follows it in the same turn.
  std::vector<PacketPtr> Turn(const PellowBase::PacketBase& req, CGPacketId answer, CGPacketId last) {
    link->Send(req);
    auto got = link->Until(answer);
    if (last != answer) {
      auto more = link->Until(last);
      for (auto& p : more) got.push_back(std::move(p));
    }
    return got;
  }
  static std::vector<int> Ids(const std::vector<PacketPtr>& packets) {
    std::vector<int> out;
    for (auto& p : packets) out.push_back(p->PacketId);
    return out;
  }
  std::unique_ptr<GameLink> link;
};

TEST_F(QuestClaimsTest, AClaimIsGrantedOnceAndRefusalsGrantNothing) {
  CG::CGReceiveRewardReqPacket req;
  req.Id = 201;
  req.QuestType = PellowBase::QuestType::Day;
  auto got = Turn(req, CGPacketId::GC_ReceiveRewardAnsPacketId, CGPacketId::GC_NotifyUpdateQuestAnsPacketId);
  ASSERT_EQ(Ids(got), (std::vector<int>{static_cast<int>(CGPacketId::GC_PlayerAssetNotifyPacketId),
                                        static_cast<int>(CGPacketId::GC_ReceiveRewardAnsPacketId),
                                        static_cast<int>(CGPacketId::GC_NotifyUpdateQuestAnsPacketId)}));
  auto& ans = dynamic_cast<CG::GCReceiveRewardAnsPacket&>(*got[1]);
  EXPECT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(ans.RewardItems.size(), 1u);
  EXPECT_EQ(ans.RewardItems[0].ItemTableId, 1001);
  EXPECT_EQ(ans.RewardItems[0].ItemAmount, 100);
  auto& update = dynamic_cast<CG::GCNotifyUpdateQuestAnsPacket&>(*got[2]);
  ASSERT_TRUE(update.UpdateQuestData);
  EXPECT_TRUE(update.UpdateQuestData->ReceiveReward);
  EXPECT_EQ(Row("assets", 1001), "110");

  struct Case {
    int32_t id;
    ContentsErrorCode code;
  };
  const Case refusals[] = {{201, ContentsErrorCode::ALREADY_RECEIVE_QUEST_REWARD},
                           {202, ContentsErrorCode::NOT_COMPLETE_QUEST},
                           {999, ContentsErrorCode::INVAILD_QUEST_ID}};
  for (const Case& c : refusals) {
    req.Id = c.id;
    auto refused = Turn(req, CGPacketId::GC_ReceiveRewardAnsPacketId, CGPacketId::GC_ReceiveRewardAnsPacketId);
    ASSERT_EQ(refused.size(), 1u) << c.id;
    auto& a = dynamic_cast<CG::GCReceiveRewardAnsPacket&>(*refused[0]);
    EXPECT_EQ(a.ErrorCode, c.code) << c.id;
    EXPECT_TRUE(a.RewardItems.empty());
  }
  EXPECT_EQ(Row("assets", 1001), "110");
  EXPECT_EQ(Row("items", 7001), "-");
}

TEST_F(QuestClaimsTest, ReceiveAllIsAllOrNothingWithRealTypesAndSummedRewards) {
  CG::CGReceiveManyRewardReqPacket req;
  // 202 is not done: nothing of the list is granted or marked.
  req.QuestInfoList[PellowBase::QuestType::Day] = {203, 202};
  auto refused = Turn(req, CGPacketId::GC_ReceiveManyRewardAnsPacketId, CGPacketId::GC_ReceiveManyRewardAnsPacketId);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(dynamic_cast<CG::GCReceiveManyRewardAnsPacket&>(*refused[0]).ErrorCode,
            ContentsErrorCode::NOT_COMPLETE_QUEST);
  EXPECT_EQ(Row("quest", 203), "type=2;value=1;taken=0");
  EXPECT_EQ(Row("assets", 1001), "10");

  // The weekly tab lists its ids under Day; the answer names the real types.
  req.QuestInfoList.clear();
  req.QuestInfoList[PellowBase::QuestType::Day] = {203, 301};
  auto got = Turn(req, CGPacketId::GC_ReceiveManyRewardAnsPacketId, CGPacketId::GC_ReceiveManyRewardAnsPacketId);
  auto updates = link->Until(CGPacketId::GC_NotifyUpdateQuestAnsPacketId);
  auto second = link->Until(CGPacketId::GC_NotifyUpdateQuestAnsPacketId);
  ASSERT_FALSE(got.empty());
  auto& ans = dynamic_cast<CG::GCReceiveManyRewardAnsPacket&>(*got.back());
  EXPECT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  using Info = std::pair<PellowBase::QuestType, int32_t>;
  EXPECT_EQ(ans.QuestInfoList,
            (std::vector<Info>{{PellowBase::QuestType::Day, 203}, {PellowBase::QuestType::Week, 301}}));
  ASSERT_EQ(ans.RewardItems.size(), 1u);
  EXPECT_EQ(ans.RewardItems[0].ItemAmount, 55);
  EXPECT_EQ(ans.SequenceId, 1);
  EXPECT_FALSE(updates.empty());
  EXPECT_FALSE(second.empty());
  EXPECT_EQ(Row("assets", 1001), "65");

  // Listing a taken quest again refuses the whole list.
  auto again = Turn(req, CGPacketId::GC_ReceiveManyRewardAnsPacketId, CGPacketId::GC_ReceiveManyRewardAnsPacketId);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(dynamic_cast<CG::GCReceiveManyRewardAnsPacket&>(*again.back()).ErrorCode,
            ContentsErrorCode::ALREADY_RECEIVE_QUEST_REWARD);
  EXPECT_EQ(Row("assets", 1001), "65");
}

TEST_F(QuestClaimsTest, AClearCountBoxOpensOnceItsTabsReceivedCountIsReached) {
  CG::CGQuestCompleteReceiveRewardReqPacket box;
  box.QuestCompleteRewardTableId = 11;
  auto code = [&](int32_t id) {
    box.QuestCompleteRewardTableId = id;
    auto got = Turn(box, CGPacketId::GC_QuestCompleteReceiveRewardAnsPacketId,
                    CGPacketId::GC_QuestCompleteReceiveRewardAnsPacketId);
    return got.empty() ? ContentsErrorCode::UNKNOWN
                       : dynamic_cast<CG::GCQuestCompleteReceiveRewardAnsPacket&>(*got.back()).ErrorCode;
  };
  EXPECT_EQ(code(11), ContentsErrorCode::NOT_COMPLETE_QUEST);  // no day quest received yet
  EXPECT_EQ(code(99), ContentsErrorCode::INVAILD_QUEST_ID);
  CG::CGReceiveManyRewardReqPacket all;
  all.QuestInfoList[PellowBase::QuestType::Day] = {201, 203, 301};
  ASSERT_FALSE(
      Turn(all, CGPacketId::GC_ReceiveManyRewardAnsPacketId, CGPacketId::GC_ReceiveManyRewardAnsPacketId).empty());
  for (int i = 0; i < 3; ++i) link->Until(CGPacketId::GC_NotifyUpdateQuestAnsPacketId);
  EXPECT_EQ(Row("assets", 1001), "165");

  box.QuestCompleteRewardTableId = 11;
  auto got = Turn(box, CGPacketId::GC_QuestCompleteReceiveRewardAnsPacketId,
                  CGPacketId::GC_NotifyUpdateQuestCompleteRewardAnsPacketId);
  ASSERT_GE(got.size(), 2u);
  auto& notify = dynamic_cast<CG::GCNotifyUpdateQuestCompleteRewardAnsPacket&>(*got.back());
  ASSERT_TRUE(notify.QuestCompleteRewardData);
  EXPECT_TRUE(notify.QuestCompleteRewardData->ReceiveReward);
  EXPECT_EQ(Row("assets", 1001), "172");
  EXPECT_EQ(code(11), ContentsErrorCode::ALREADY_RECEIVE_QUEST_REWARD);
  EXPECT_EQ(Row("assets", 1001), "172");
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
