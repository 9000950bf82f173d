// The battle's music by mode and boss stage; a set custom track means the normal chain.
#include <gtest/gtest.h>

#include "battle/modes/BattleInfo.h"
#include "battle/staging/BattleBGM.h"
#include "framework/SoundFixture.h"

using namespace VantrelPuzzle::Battle;
using VantrelPuzzle::Puzzle::BattleModeType;

namespace {

class BattleBGMTest : public SoundTest {
 protected:
  // BattleInfo is a singleton that outlives the test, so the mode and boss flag go back to a plain
  // stage battle before the base cleans up.
  void TearDown() override {
    BattleInfo::Instance().battleMode = BattleModeType::Stage;
    BattleInfo::Instance().isBossStage = false;
    SoundTest::TearDown();
  }
  // The music a start gives: the chained intro and loop clips, or "event N" for a single event.
  std::vector<std::string> StartIn(BattleModeType mode, bool boss, bool custom) {
    // One test runs all the cases, so each starts from an empty world, no audio requests and a new
    // manager; otherwise music from the case before would be counted.
    Engine::World::Reset();
    Engine::AudioSource::ClearAllRequests();
    MakeManager();
    BattleInfo::Instance().battleMode = mode;
    BattleInfo::Instance().isBossStage = boss;
    auto* bgm = Engine::GameObject::Create("BattleBGM")->AddComponent<BattleBGM>();
    if (custom) bgm->customBGM = Drovane::AUDIO_EVENT_BGM::BGM_목장;
    // Only requests from this index on are reported, which leaves out whatever the manager held
    // before StartBGM.
    const size_t before = manager->requests.size();
    bgm->StartBGM();
    Frame(3);
    std::vector<std::string> out = Clips("BGM");
    for (size_t i = before; i < manager->requests.size(); ++i)
      out.push_back("event " + std::to_string(manager->requests[i].audioEventNum));
    return out;
  }
};

TEST_F(BattleBGMTest, ModeBossAndCustomTrackChooseTheMusic) {
  const std::vector<std::string> normal{"BGM_Battle_Normal_Intro", "BGM_Battle_Normal_Loop"};
  const std::vector<std::string> boss{"BGM_Battle_Boss_Intro", "BGM_Battle_Boss_Loop"};
  struct Case {
    BattleModeType mode;
    bool boss, custom;
    std::vector<std::string> music;
  };
  // TotalWar gives a single event instead of a chain, unless a custom track is set, which brings
  // back the normal chain. Prologue and None stay silent, None even with the boss flag on.
  // MountCapture sounds like a plain stage.
  const Case cases[] = {
      {BattleModeType::Stage, false, false, normal},
      {BattleModeType::Stage, true, false, boss},
      {BattleModeType::MountCapture, false, false, normal},
      {BattleModeType::TotalWar, true, false, {"event 7"}},
      {BattleModeType::TotalWar, false, true, normal},
      {BattleModeType::Prologue, false, false, {}},
      {BattleModeType::None, true, false, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StartIn(c.mode, c.boss, c.custom), c.music)
        << static_cast<int>(c.mode) << " boss " << c.boss << " custom " << c.custom;
}

}  // namespace
