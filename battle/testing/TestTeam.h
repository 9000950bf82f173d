#pragma once
#include <memory>

#include "battle/BattleTeamBase.h"
#include "battle/CombatInterfaces.h"
#include "puzzle/testing/ScriptedRandom.h"

namespace VantrelPuzzle::Battle {
class BattleManager;
class CharacterHud;
namespace Skill {
class SkillTriggerEventListener;
}
}  // namespace VantrelPuzzle::Battle

namespace VantrelPuzzle::Battle::Testing {

// A combatant of fixed stats: every stat 0 but attack and HP. As a skill
// owner it counts the runs it is told of.
class TestTeam final : public BattleTeamBase, public Skill::ISkillOwner {
 public:
  TestTeam(CharacterHud* hud, bool enemy, float hp, float attack);
  bool IsEnemySide() const override { return _enemy; }
  GameItem::CharacterBase* CharacterBase() const override { return nullptr; }
  Data::TotalCharacterType CharacterType() const override;
  void OnBattleStart() override {}
  Engine::Animator* Animator() const override { return nullptr; }
  void OnSkillUse(::VantrelPuzzle::Battle::Skill::SkillLogicBase*) override { ++uses; }
  void OnSkillUseToBlock(float, Puzzle::PuzzleSquare*) override { ++blockUses; }
  int uses = 0;
  int blockUses = 0;

 private:
  bool _enemy;
};

// The battle a team or skill test stands in: an empty world with a playing
// manager, the skill event listener, a scripted chance source and two teams
// of 1000 HP facing each other, optionally with HUDs. The world goes before
// the teams, so skill parts drop what they hold on them first.
class BattleTeamFixture {
 public:
  struct Options {
    float attack = 1000.0f;
    bool huds = false;
  };
  explicit BattleTeamFixture(Options options);
  ~BattleTeamFixture();
  BattleTeamFixture(const BattleTeamFixture&) = delete;
  BattleTeamFixture& operator=(const BattleTeamFixture&) = delete;

  Puzzle::Testing::ScriptedRandom random;
  BattleManager* battle = nullptr;
  Skill::SkillTriggerEventListener* listener = nullptr;
  CharacterHud* userHud = nullptr;
  CharacterHud* enemyHud = nullptr;
  std::unique_ptr<TestTeam> user;
  std::unique_ptr<TestTeam> enemy;
};

}  // namespace VantrelPuzzle::Battle::Testing
