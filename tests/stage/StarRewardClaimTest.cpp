// A star reward of the stage page claimed against a loopback stand-in whose
// answer each case scripts: the answer marks it collected in the mirror and
// on the row and shows the row's own reward; a refusal leaves it claimable.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/item/RewardUI.h"
#include "gameui/item/StageStarRewardItemComponent.h"
#include "network_state/ScreenMirrorFixture.h"

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using nlohmann::json;
using PellowShare::Packet::CGPacketId;
using VantrelPuzzle::GameItem::RewardUI;
using VantrelPuzzle::GameItem::StageStarRewardItemComponent;

// Both items have a row in the ItemTable built in SetUp, so either could be shown as a reward. The
// test tells them apart by id and amount.
constexpr int kGold = 1001, kPotion = 7001;

class StarRewardClaim : public ScreenMirrorTest {
 protected:
  void SetUp() override {
    ScreenMirrorTest::SetUp();
    // The tables are put in place before the screens are connected.
    MakeRoot(
        {{"ItemTable", Rows("datas", json::array({{{"Id", kGold}, {"Type", 1}}, {{"Id", kPotion}, {"Type", 7}}}))}});
    ConnectScreens();
  }
  // Builds a reward row by hand. The object stays inactive until all six references are set, so
  // whatever the component does on activation finds them there.
  static StageStarRewardItemComponent* Row() {
    Engine::GameObject* go = Engine::GameObject::CreateUI("StarReward");
    go->SetActive(false);
    auto* view = go->AddComponent<StageStarRewardItemComponent>();
    auto child = [go](const char* name) {
      Engine::GameObject* c = Engine::GameObject::CreateUI(name);
      c->transform()->SetParent(go->transform(), false);
      return c;
    };
    view->itemIcon = child("Icon")->AddComponent<Engine::Image>();
    view->count = child("Count")->AddComponent<Engine::Text>();
    view->idleState = child("Idle");
    view->canGetState = child("CanGet");
    view->endGetState = child("Got");
    view->needStarTxt = child("Need")->AddComponent<Engine::Text>();
    go->SetActive(true);
    return view;
  }
  // The order is idle, can get, got, so a claimable row reads {false, true, false}.
  static std::vector<bool> Looks(const StageStarRewardItemComponent* v) {
    return {v->idleState->activeSelf(), v->canGetState->activeSelf(), v->endGetState->activeSelf()};
  }
};

TEST_F(StarRewardClaim, TheAnswerMarksItCollectedAndShowsTheRowsRewardARefusalKeepsItClaimable) {
  struct Case {
    const char* what;
    bool refused;
    std::vector<bool> looks;
  };
  // The refusal has to come first. The mirror is not reset between cases, and an accepted claim
  // marks reward 4 as collected, which would leave nothing to refuse.
  const Case cases[] = {
      {"refused", true, {false, true, false}},
      {"answered", false, {false, false, true}},
  };
  VantrelPuzzle::Data::StageStarRewardData data;
  data.Id = 4;
  data.AreaId = 1;
  data.StarCountValue = 6;
  data.StarCountRewardId = kGold;
  data.StarCountRewardValue = 1500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The handler writes the list and the test reads it, so both sides take the lock. Each pass
    // starts with an empty list.
    std::mutex lock;
    std::vector<int32_t> asked;
    server->SetAnswer(static_cast<int>(CGPacketId::CG_ReceiveStageAreaRewardReqPacketId),
                      [&, refused = c.refused](const PellowBase::PacketBase& request) {
                        std::vector<PacketPtr> out;
                        const auto* req = dynamic_cast<const CG::CGReceiveStageAreaRewardReqPacket*>(&request);
                        // Returning the empty list means that a request of another type gets no
                        // answer.
                        if (!req) return out;
                        {
                          std::lock_guard<std::mutex> hold(lock);
                          asked.push_back(req->StageAreaRewardId);
                        }
                        auto answer = std::make_unique<CG::GCReceiveStageAreaRewardAnsPacket>();
                        answer->StageAreaRewardId = req->StageAreaRewardId;
                        // The answer's own list is not what the window shows.
                        PellowBase::SimpleRewardItem other;
                        // Item and amount both differ from the row, 9 of 7001 against 1500 of
                        // 1001, so the window checks show which source was used.
                        other.ItemTableId = kPotion;
                        other.ItemAmount = 9;
                        answer->RewardList.push_back(other);
                        // A refusal still carries the id and the reward list. Only the error code
                        // sets it apart from a success.
                        if (refused) answer->ErrorCode = PellowBase::ContentsErrorCode::NOT_MATCHED_UUID_PCINFO;
                        out.push_back(std::move(answer));
                        return out;
                      });
    StageStarRewardItemComponent* view = Row();
    view->Init(data, 1);
    view->OnClickGetReward();
    // A recorded request only shows that the handler has run, not that its answer has been dealt
    // with. The wait therefore also asks for the input lock to be free.
    ASSERT_TRUE(Pump([&] {
      std::lock_guard<std::mutex> hold(lock);
      return !asked.empty() && !Drovane::UIInputLockManager::IsLock();
    }));
    Frame(4);
    EXPECT_EQ(Looks(view), c.looks);
    // The mirror must agree with the look of the row: reward 4 counts as collected only after the
    // accepted claim.
    EXPECT_EQ(M()->CheckStarAreaRewardInfo(4), !c.refused);
    RewardUI* window = UI()->GetUI<RewardUI>();
    if (c.refused) {
      EXPECT_EQ(window, nullptr);
    } else {
      ASSERT_NE(window, nullptr);
      ASSERT_EQ(window->_rewards.size(), 1u);
      EXPECT_EQ(window->_rewards[0].itemInfo->ItemID(), kGold);
      EXPECT_EQ(window->_rewards[0].itemAmount, 1500);
      view->OnClickGetReward();  // collected: a second tap asks nothing
      // These frames give an unwanted second request time to reach the handler before the list is
      // checked.
      Frame(8);
    }
    std::lock_guard<std::mutex> hold(lock);
    // One request in either case. If the second tap had asked again, the list would read {4, 4}.
    EXPECT_EQ(asked, std::vector<int32_t>{4});
    // The handler holds references to this pass's lock and list, so it is removed before they go
    // out of scope.
    server->ClearAnswer(static_cast<int>(CGPacketId::CG_ReceiveStageAreaRewardReqPacketId));
  }
}

}  // namespace
