/*
 * Builds the two-sided battle that team and skill tests run in, and takes it down again. The
 * constructor works through shared state (the world, the battle info, the chance source and the
 * log's quiet flag), so two fixtures alive at once would overwrite each other's setup.
 */
#include "battle/testing/TestTeam.h"

#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "battle/modes/BattleInfo.h"
#include "battle/ui/CharacterHud.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "skill/SkillTriggerEventListener.h"

namespace VantrelPuzzle::Battle::Testing {

using Skill::StatData;
using Skill::StatOwnerStatType;

TestTeam::TestTeam(CharacterHud* hud, bool enemy, float hp, float attack) : BattleTeamBase(hud), _enemy(enemy) {
  // Each stat type gets an entry first; the two assignments after the loop then replace the zeros
  // of attack and HP.
  for (int t = 0; t < Skill::StatOwnerStatTypeCount; ++t)
    Stats().emplace(static_cast<StatOwnerStatType>(t), StatData(0));
  Stats()[StatOwnerStatType::Attack] = StatData(attack);
  Stats()[StatOwnerStatType::Hp] = StatData(hp);
  SetHP(hp);
}

Data::TotalCharacterType TestTeam::CharacterType() const { return Data::TotalCharacterType::None; }

BattleTeamFixture::BattleTeamFixture(Options options) {
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  BattleInfo::Instance().battleMode = Puzzle::BattleModeType::Stage;
  BattleRandom::Use(&random);
  battle = Engine::GameObject::Create("Battle")->AddComponent<BattleManager>();
  listener = Engine::GameObject::Create("Listener")->AddComponent<Skill::SkillTriggerEventListener>();
  if (options.huds) {
    userHud = Engine::GameObject::Create("UserHud")->AddComponent<CharacterHud>();
    enemyHud = Engine::GameObject::Create("EnemyHud")->AddComponent<CharacterHud>();
  }
  user = std::make_unique<TestTeam>(userHud, false, 1000.0f, options.attack);
  enemy = std::make_unique<TestTeam>(enemyHud, true, 1000.0f, options.attack);
  // The teams can point at each other only once both exist.
  user->Enemy = enemy.get();
  enemy->Enemy = user.get();
  battle->State = BattleState::Playing;
  BattleTeamBase::MonsterFinalDamageRatio = 1.0f;
}

BattleTeamFixture::~BattleTeamFixture() {
  Engine::World::Reset();
  user.reset();
  enemy.reset();
  // The chance source is this fixture's own member and dies right after this body, so the pointer
  // to it is withdrawn here.
  BattleRandom::Use(nullptr);
  Engine::Log::SetQuiet(false);
}

}  // namespace VantrelPuzzle::Battle::Testing
