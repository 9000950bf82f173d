// Two teams, a playing battle, the event listener and a scripted chance
// source; skills are built from template params as the catalog builds them.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/BattleTeamBase.h"
#include "battle/modes/BattleInfo.h"
#include "battle/testing/TestTeam.h"
#include "battle/ui/CharacterHud.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/testing/ScriptedRandom.h"
#include "skill/SkillLogicBase.h"
#include "skill/SkillTemplates.h"
#include "skill/SkillTriggerEventListener.h"

namespace SkillTesting {

using namespace VantrelPuzzle::Battle;
using namespace VantrelPuzzle::Battle::Skill;

using Team = VantrelPuzzle::Battle::Testing::TestTeam;

// The shared battle of team tests with attack 500 and no HUDs; the battle
// log's lines are kept.
class SkillTest : public ::testing::Test, public VantrelPuzzle::Battle::Testing::BattleTeamFixture {
 protected:
  SkillTest() : BattleTeamFixture({500.0f, false}) {}
  void SetUp() override {
    battle->onObserve = [this](const std::string& line) { log.push_back(line); };
  }

  // Builds, wakes and binds a skill of `owner` from template params.
  template <typename L = SkillLogicBase>
  L* Make(const std::string& paramsJson, Team* owner = nullptr) {
    Engine::GameObject* go = VantrelPuzzle::Battle::Skill::SkillTemplates::Build("SkillPrefab/Test.prefab",
                                                                                 nlohmann::json::parse(paramsJson));
    go->transform()->SetParent(battle->transform());
    auto* logic = go->GetComponent<L>();
    EXPECT_NE(logic, nullptr);
    if (logic) {
      logic->SkillName = "Test";
      logic->SetOwner(owner ? owner : user.get());
    }
    return logic;
  }

  // A match record with one group per (grade, colour).
  struct Group {
    VantrelPuzzle::Puzzle::MatchGrade grade;
    VantrelPuzzle::Puzzle::PuzzleBlockType colour;
  };
  VantrelPuzzle::Puzzle::PuzzleMatch* Match(std::vector<Group> groups, bool user = true) {
    auto match = std::make_unique<VantrelPuzzle::Puzzle::PuzzleMatch>();
    match->IsUserControll = user;
    match->matchingGroups.clear();
    for (const Group& g : groups) {
      auto group = std::make_unique<VantrelPuzzle::Puzzle::PuzzleMatchGroup>();
      group->isEmpty = false;
      group->grade = g.grade;
      group->blockType = g.colour;
      match->matchingGroups.push_back(std::move(group));
    }
    matches.push_back(std::move(match));
    return matches.back().get();
  }
  void RaiseMatch(VantrelPuzzle::Puzzle::PuzzleMatch* match) {
    listener->TriggerEvent(SkillTriggerEventType::BlockMatch, match);
  }
  size_t Lines(const std::string& prefix) const {
    size_t n = 0;
    for (const std::string& l : log)
      if (l.rfind(prefix, 0) == 0) ++n;
    return n;
  }

  std::vector<std::unique_ptr<VantrelPuzzle::Puzzle::PuzzleMatch>> matches;
  std::vector<std::string> log;
};

}  // namespace SkillTesting
