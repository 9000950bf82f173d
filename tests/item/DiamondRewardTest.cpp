// The full-screen diamond payout: its amount, its sound and the one-second
// input lock that a second opening does not take again.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/World.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/item/FullScreenAniDiamondReward.h"

using VantrelPuzzle::GameItem::FullScreenAniDiamondReward;

namespace {

class DiamondRewardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(std::getenv("VANTREL_LOG") == nullptr);
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Drovane::WindowTemplates::RegisterKind();
    Drovane::UICanvasTemplate::RegisterKind();
    FullScreenAniDiamondReward::Register();
    Drovane::UICanvasTemplate::Build({});
    sound = Drovane::SoundManager::CreateInstance();
  }
  void TearDown() override {
    Engine::World::Reset();
    Engine::Assets::ResetForTests();
    Engine::Log::SetQuiet(false);
  }
  static void Frame(int n = 1) { Engine::World::StepFrames(n, 1.0f / 64.0f); }
  Drovane::SoundManager* sound = nullptr;
};

TEST_F(DiamondRewardTest, ShowsTheAmountPlaysItsSoundAndHoldsInputForOneSecondOnce) {
  FullScreenAniDiamondReward::ShowUI(1234567);
  Frame(2);
  auto* window = Drovane::UIManager::Instance()->GetUI<FullScreenAniDiamondReward>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->tmpAmount->text(), "1,234,567");
  ASSERT_EQ(sound->requests.size(), 1u);
  EXPECT_EQ(sound->requests[0].audioEventNum, FullScreenAniDiamondReward::OpenSound);
  EXPECT_EQ(sound->requests[0].cacheType, Drovane::AssetCacheType::Overall);
  const std::string& key = FullScreenAniDiamondReward::InputLockKey();
  EXPECT_NE(key.find("._inputLockKey."), std::string::npos) << key;
  EXPECT_TRUE(Drovane::UIInputLockManager::IsLock(key));

  Frame(32);  // half a second in, a second payout: the lock is not taken again
  FullScreenAniDiamondReward::ShowUI(5);
  Frame(2);
  EXPECT_EQ(sound->requests.size(), 2u);
  Frame(34);  // a second after the first opening
  EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(key));
}

}  // namespace
