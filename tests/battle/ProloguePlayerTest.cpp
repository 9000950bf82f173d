// The prologue's two-step animation: step 1's end pauses and hands over,
// step 2's end ends the boot's prologue step and removes the prologue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/modes/ProloguePlayer.h"
#include "battle/modes/BattleInfo.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

using namespace VantrelPuzzle::Battle;

namespace {

constexpr float Frame = 1.0f / 64;

class ProloguePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    ProloguePlayer::RegisterTemplateKind();
    Engine::AssetCatalog::Find("Prologue");
  }
  void TearDown() override {
    BattleInfo::Instance().endPrologue = nullptr;
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::Log::SetQuiet(false);
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Engine::World::Step(Frame);
  }
};

TEST_F(ProloguePlayerTest, StepOnePausesAndHandsOverThenStepTwoEndsThePrologue) {
  Engine::GameObject* go = Engine::GameObject::Instantiate("Prologue");
  ASSERT_NE(go, nullptr);
  auto* player = go->GetComponent<ProloguePlayer>();
  ASSERT_NE(player, nullptr);
  const Engine::Ref<ProloguePlayer> held(player);
  int pauses = 0;
  int ends = 0;
  std::vector<std::string> presented;
  ProloguePlayer::OnPresent() = [&](const std::string& line) { presented.push_back(line); };
  player->SetPauseCallback([&] { ++pauses; });
  BattleInfo::Instance().endPrologue = [&] { ++ends; };
  player->EnableSkipButton();
  player->PlayStep1();
  Steps(64 * 3);
  EXPECT_EQ(pauses, 0);
  Steps(64 * 2);
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(player->skipButton->activeSelf());
  EXPECT_EQ(player->_animator->currentStateName(), "pause");
  Steps(64 * 5);
  EXPECT_EQ(pauses, 1) << "the pause holds";
  player->PlayStep2();
  Steps(64 * 4);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(held) << "the prologue removes itself";
  EXPECT_EQ(presented, (std::vector<std::string>{"prologue step 1", "prologue pause", "prologue step 2", "prologue end"}));
  ProloguePlayer::OnPresent() = nullptr;
}

}  // namespace

TEST_F(ProloguePlayerTest, TheAnimatedChildsPauseEventEndsStepOne) {
  Engine::GameObject* go = Engine::GameObject::Instantiate("Prologue");
  ASSERT_NE(go, nullptr);
  auto* player = go->GetComponent<ProloguePlayer>();
  auto handlers = go->GetComponentsInChildren<PrologueAnimationEventHandler>(true);
  ASSERT_EQ(handlers.size(), 1u);
  PrologueAnimationEventHandler* handler = handlers[0];
  EXPECT_EQ(handler->_prologuePlayer.Get(), player);
  EXPECT_EQ(handler->Animator(), player->_animator.Get()) << "the handler's own animator drives the prologue";
  int pauses = 0;
  player->SetPauseCallback([&] { ++pauses; });
  player->EnableSkipButton();
  player->PlayStep1();
  Steps(4);
  handler->PauseAnimation();
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(player->skipButton->activeSelf());
}
