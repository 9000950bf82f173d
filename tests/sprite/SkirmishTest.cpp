/*
 * Sets up fighters, a tower, a projectile and an area skill in a test world, checks targeting,
 * damage, death, jams and hit flashes, and finally runs a whole sample battle. Characters enrol by
 * team in a shared manager, whose FindTarget gives them opponents; their own updates then decide
 * what to do about them. Damage arrives through OnDamaged, which tells listeners and leads to
 * death once hit points drop below one. Maximum hit points are taken over on enabling, so a test
 * that changes them on an existing character disables and enables it again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "SpriteFixture.h"
#include "sprite/CacheKey.h"
#include "sprite/CacheManager.h"
#include "sprite/MovingCharacter.h"
#include "sprite/SkirmishEffects.h"
#include "sprite/SkirmishSample.h"

using namespace Quill::TwoD;
using Engine::GameObject;

namespace {

// The environment variable chooses the asset folder; without it the path is relative to the
// working directory.
std::filesystem::path Sprites() {
  const char* env = std::getenv("VANTREL_ASSETS");
  return std::filesystem::path(env ? env : "assets") / "sprites";
}

class SkirmishTest : public SpriteTest::SpriteWorld {
 protected:
  // The cache is static, so it is reset on both sides of a test. Twelve directions make each one a
  // 30 degree step.
  void SetUp() override {
    SpriteWorld::SetUp();
    Quill::Cache::CacheManager::Reset();
    dirs.assign(12, SpriteTest::MakeDirection("k", 0, 3));
  }
  void TearDown() override {
    Quill::Cache::CacheManager::Reset();
    SpriteWorld::TearDown();
  }
  // Arm length and position are set while Awake is held back, so the character wakes with its
  // final values. The inner block ends before the return, which means callers get a fighter that
  // is already awake.
  MovingCharacter* Fighter(const std::string& name, int team, Engine::Vector3 at,
                           Character::RangeType range = Character::RangeType::Melee) {
    MovingCharacter* c;
    {
      Engine::DeferAwake defer;
      c = SkirmishSample::MakeFighter(name, team, range, dirs, dirs, dirs);
      c->m_ArmLength = 1.0f;
      c->transform()->SetPosition(at);
    }
    return c;
  }
  std::vector<SpriteDirection> dirs;
};

TEST_F(SkirmishTest, OpposingCharactersTargetEachOtherOnTheFirstStep) {
  auto* a = Fighter("a", 0, {0, 0, 0});
  auto* b = Fighter("b", 1, {0, 0, 5});
  // Called directly so that targets are assigned without moving anybody, as a world step might.
  CharacterManager::instance()->FindTarget();
  EXPECT_EQ(a->target(), b->transform());
  EXPECT_EQ(b->target(), a->transform());
  ASSERT_NE(GameObject::Find("Character Manager"), nullptr);
  ASSERT_NE(GameObject::Find("TrafficJam Resolver"), nullptr);
}

// Both enemies are 2 away from a. e1 enrolled first, so a later candidate must be strictly nearer
// to replace it.
TEST_F(SkirmishTest, EqualDistancesPickTheFirstInTeamOrder) {
  auto* a = Fighter("a", 0, {0, 0, 0});
  auto* e1 = Fighter("e1", 1, {2, 0, 0});
  Fighter("e2", 1, {-2, 0, 0});
  CharacterManager::instance()->FindTarget();
  EXPECT_EQ(a->target(), e1->transform());
}

TEST_F(SkirmishTest, AStaticCharacterFightsOnlyWhatComesWithinItsRangeInTheGroundPlane) {
  struct Case {
    const char* name;
    Engine::Vector3 enemyAt;
    bool attacks;
  };
  // Reach (0.2 + 0.3 + 1)^2 = 2.25 around the tower at the origin.
  const Case cases[] = {
      {"within reach", {1.0f, 0.0f, 1.0f}, true},
      {"beyond reach", {1.2f, 0.0f, 1.2f}, false},
      {"within reach on the ground, high above", {1.0f, 5.0f, 1.0f}, false},
  };
  // The squared ground distance is 1 + 1 = 2 in the first case, inside 2.25, and 1.44 + 1.44 =
  // 2.88 in the second, outside it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one test body, so world and cache are emptied by hand to keep earlier
    // characters from being targeted.
    Engine::World::Reset();
    Quill::Cache::CacheManager::Reset();
    StaticCharacter* tower = nullptr;
    {
      // The tower's team, range and obstacle radius have to be in place before it wakes.
      Engine::DeferAwake defer;
      SpriteTest::Rig rig;
      rig.Add("Idle", 1.0f, 0.0f, {3, 3, 3, 3});
      rig.Add("Attack", 1.0f, 0.0f, {3, 3, 3, 3});
      rig.go->AddComponent<SpriteRendererEffect>();
      rig.go->AddComponent<Engine::NavMeshObstacle>()->radius = 0.2f;
      tower = rig.go->AddComponent<StaticCharacter>();
      tower->m_TeamIndex = 1;
      tower->m_AttackRange = 1.0f;
    }
    auto* enemy = Fighter("enemy", 0, c.enemyAt);
    CharacterManager::instance()->FindTarget();
    // FindTarget hands out a target whatever the range; the range is judged in the update that
    // follows.
    ASSERT_EQ(tower->target(), enemy->transform());
    tower->FixedUpdateMe();
    ASSERT_NE(tower->currentAnimation(), nullptr);
    if (c.attacks) {
      EXPECT_EQ(tower->target(), enemy->transform());
      EXPECT_EQ(tower->direction(), tower->GetDirectionByXZ(1.0f, 1.0f)) << "faces its target";
      EXPECT_EQ(tower->state(), Character::State::Attacking);
      EXPECT_EQ(*tower->currentAnimation(), "Attack");
    } else {
      EXPECT_EQ(tower->state(), Character::State::Idle);
      EXPECT_EQ(*tower->currentAnimation(), "Idle");
    }
    if (!c.attacks) {
      EXPECT_EQ(tower->target(), nullptr) << "idle drops the target";
    }
  }
}

TEST_F(SkirmishTest, TeamChangeMovesListsAndShowsTheColourOverlay) {
  auto* a = Fighter("a", 0, {0, 0, 0});
  Engine::SpriteRenderer* overlay = a->GetSpriteAnimator("Idle")->colorRenderer();
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
  // Removing the manager first shows that a team change does not depend on one being there.
  Engine::Object::Destroy(CharacterManager::instance()->gameObject());
  Engine::World::Step(1.0f / 64);
  a->SetTeamIndex(1);  // no manager: one is made
  ASSERT_NE(CharacterManager::instance(), nullptr);
  EXPECT_TRUE(overlay->gameObject()->activeSelf());
  auto& teams = CharacterManager::instance()->list;
  // The outer list is indexed by team, so a single member of team 1 still makes it two long.
  ASSERT_EQ(teams.size(), 2u);
  EXPECT_EQ(teams[1], (std::vector<Character*>{a}));
}

TEST_F(SkirmishTest, DamageKillsBelowOneAndLateHitsOnTheDeadAreIgnored) {
  auto* a = Fighter("a", 0, {0, 0, 0});
  a->m_MaxHp = 10;
  // Enabling again loads the new maximum of 10 into the current hit points.
  a->SetEnabled(false);
  a->SetEnabled(true);
  auto* fx = GameObject::Create("Death");
  fx->SetActive(false);
  a->m_DeathEffectTemplate = fx;
  int hits = 0;
  a->onDamaged.AddListener([&](Character*, int, int) { ++hits; });
  a->OnDamaged(9);
  EXPECT_EQ(a->hp(), 1);
  // This takes the hit points from 1 to 0, which is below one and therefore deadly.
  a->OnDamaged(1);
  EXPECT_EQ(a->state(), Character::State::Die);
  a->OnDamaged(5);
  // The hit on the dead character does not reach the listeners, and it must not spawn a second
  // death effect either.
  EXPECT_EQ(hits, 2);
  int deathEffects = 0;
  // The exact name leaves out the template, which is called "Death" without the suffix.
  for (GameObject* go : Engine::World::Objects()) deathEffects += go->name() == "Death(Clone)" ? 1 : 0;
  EXPECT_EQ(deathEffects, 1);
}

// Directions run clockwise from +z in 30 degree steps, so 0, 3, 6 and 9 point to +z, +x, -z and
// -x. With arm length 1 the ellipse reaches 1 along x but 0.71 along z, and the height is left
// alone.
TEST_F(SkirmishTest, HandPositionsLieOnTheHandEllipse) {
  auto* a = Fighter("a", 0, {0, 0, 0});
  struct Case {
    int direction;
    Engine::Vector3 offset;
  };
  for (Case c : {Case{0, {0, 0, 0.71f}}, {3, {1, 0, 0}}, {6, {0, 0, -0.71f}}, {9, {-1, 0, 0}}}) {
    a->SetDirection(c.direction);
    Engine::Vector3 p = a->GetHandPositionFromDirection({2, 1, 3});
    EXPECT_NEAR(p.x, 2 + c.offset.x, 1e-5f) << c.direction;
    EXPECT_NEAR(p.y, 1.0f, 1e-6f);
    EXPECT_NEAR(p.z, 3 + c.offset.z, 1e-5f) << c.direction;
  }
}

TEST_F(SkirmishTest, JammedWalkersAreRankedByDistanceToTheirTargets) {
  auto* e = Fighter("enemy", 1, {0, 0, 20});
  // The enemy is held in place too, so the distances the ranking depends on do not change.
  e->navAgent()->SetVelocityOverride(true);
  // Squared distances to the target 9, 1 and 4.
  MovingCharacter* w[3] = {Fighter("w1", 0, {0, 0, 17}), Fighter("w2", 0, {1, 0, 20}), Fighter("w3", 0, {2, 0, 20})};
  // Overriding the velocity keeps the walkers from advancing while they still want to walk. The 40
  // steps below last 0.625 s, longer than the 0.5 s needed.
  for (int i = 0; i < 3; ++i) w[i]->navAgent()->SetVelocityOverride(true);
  // Blocked for 0.5 s while trying to walk: jammed.
  for (int k = 0; k < 40; ++k) Engine::World::Step(1.0f / 64);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(w[i]->target(), e->transform());
    EXPECT_NE(w[i]->trafficJamState(), MovingCharacter::TrafficJamState::GOOD) << i;
  }
  EXPECT_EQ(w[0]->offsetPriority(), 3);
  EXPECT_EQ(w[1]->offsetPriority(), 1);
  EXPECT_EQ(w[2]->offsetPriority(), 2);
  // The avoidance priority is 5 plus the rank, so the nearest walker gets 6 and the farthest 8.
  EXPECT_EQ(w[0]->navAgent()->avoidancePriority, 8);
  EXPECT_EQ(w[1]->navAgent()->avoidancePriority, 6);
  EXPECT_EQ(w[2]->navAgent()->avoidancePriority, 7);
}

TEST_F(SkirmishTest, ProjectileWhoseTargetDiesExplodesAtTheLastAimPointWithoutDamage) {
  auto* victim = Fighter("victim", 1, {0, 0, 2});
  auto* explosion = GameObject::Create("Boom");
  explosion->SetActive(false);
  auto* go = GameObject::Create("Arrow");
  auto* shot = go->AddComponent<TargetSkill>();
  shot->m_Speed = 1.0f;
  shot->m_ExplosionTemplate = explosion;
  shot->damage = 3;
  shot->SetTarget(victim);
  int hits = 0;
  victim->onDamaged.AddListener([&](Character*, int, int) { ++hits; });
  // One step lets the shot aim at the living victim, so a last aim point is known when the victim
  // disappears.
  Engine::World::Step(1.0f / 64);
  Engine::Object::Destroy(victim->gameObject());
  // The shot removes itself once it has impacted: it is watched through a handle.
  const Engine::Ref<TargetSkill> watched(shot);
  bool impacted = false;
  // The limit of 256 steps, four seconds, ends the test if the shot never arrives. An empty handle
  // counts as an impact because the shot may already have removed itself.
  for (int k = 0; k < 64 * 4 && !impacted; ++k) {
    Engine::World::Step(1.0f / 64);
    impacted = !watched || watched->state() == TargetSkill::State::IMPACTED;
  }
  EXPECT_TRUE(impacted);
  EXPECT_EQ(hits, 0);
  GameObject* boom = GameObject::Find("Boom(Clone)");
  ASSERT_NE(boom, nullptr);
  EXPECT_LE((boom->transform()->position() - Engine::Vector3{0, 0, 2}).magnitude(), 0.05f);
}

// On the ground near1 and near2 are at 0.36 + 0.36 = 0.72 squared, inside the radius 1, and far is
// at 0.64 + 0.64 = 1.28. The height 5 of near1 does not count, and the friend on the same spot is
// spared for its team.
TEST_F(SkirmishTest, ZoneStrikesOtherTeamsWithinItsGroundRadiusEvenAsVictimsDie) {
  auto* near1 = Fighter("near1", 1, {0.6f, 5, 0.6f});
  auto* near2 = Fighter("near2", 1, {-0.6f, 0, 0.6f});
  auto* far = Fighter("far", 1, {0.8f, 0, 0.8f});
  auto* friendly = Fighter("friend", 0, {0.6f, 5, 0.6f});
  near1->m_MaxHp = 1;
  // Re-enrolled in this order, the one that dies is first in its team's list.
  for (Character* c : std::vector<Character*>{near1, near2, far}) {
    c->SetEnabled(false);
    c->SetEnabled(true);
  }
  // A cached copy leaves its team's list the moment it dies.
  near1->gameObject()->AddComponent<Quill::Cache::CacheKey>()->SetId(99);
  Quill::Cache::CacheManager::Add(near1->gameObject(), 99);
  auto* go = GameObject::Create("Zone");
  auto* zone = go->AddComponent<AreaSkill>();
  zone->m_Radius = 1.0f;
  zone->teamIndex = 0;
  zone->damage = 1;
  // Enabling again makes the zone start over with the radius, team and damage set above.
  zone->SetEnabled(false);
  zone->SetEnabled(true);
  std::vector<std::string> hit;
  for (Character* c : std::vector<Character*>{near1, near2, far, friendly})
    c->onDamaged.AddListener([&](Character* who, int, int) { hit.push_back(who->gameObject()->name()); });
  zone->Damage();
  // near1 dies and leaves the list while the zone is still walking it. If that shifted the walk,
  // near2 would be skipped.
  EXPECT_EQ(hit, (std::vector<std::string>{"near1", "near2"}));
  EXPECT_FALSE(near1->gameObject()->activeSelf());
}

TEST_F(SkirmishTest, HitFlashRampsToTheDamageColourThenFadesBack) {
  auto* a = Fighter("a", 0, {0, 0, 0});
  auto* fx = a->gameObject()->GetComponent<SpriteRendererEffect>();
  Engine::SpriteRenderer* body = a->GetSpriteAnimator("Idle")->bodyRenderer();
  // The damage colour shows at once, before any update; the first update then starts the ramp.
  fx->Damage();
  EXPECT_EQ(body->color, fx->damageColor());
  fx->FixedUpdateMe();
  EXPECT_EQ(body->color, Engine::Color::white());  // the ramp starts from normal
  // With the update above this makes eight, after which the fade back has begun.
  for (int k = 0; k < 7; ++k) fx->FixedUpdateMe();
  EXPECT_EQ(fx->state(), SpriteRendererEffect::State::DAMAGE_TO_NORMAL);
  // The bound of 20 keeps the loop from running forever if the state never returns to normal.
  for (int k = 0; k < 20 && fx->state() != SpriteRendererEffect::State::NORMAL; ++k) fx->FixedUpdateMe();
  EXPECT_EQ(fx->state(), SpriteRendererEffect::State::NORMAL);
  EXPECT_EQ(body->color, Engine::Color::white());
}

TEST(SkirmishSample, SeededSkirmishEndsWithTeamZeroStandingAndTheSameHitLog) {
  // The last argument allows 64 * 120 = 7680 steps, two minutes at 64 steps a second.
  auto first = SkirmishSample::Run(Sprites(), 7, 64 * 120);
  EXPECT_EQ(first.standingTeam, 0) << first.standing[0] << " vs " << first.standing[1] << " after " << first.steps;
  EXPECT_GE(first.hits.size(), 18u);  // three raiders of 12 hp
  // A second run with the same seed must repeat the hits and the step count, so nothing may leak
  // over from the first run.
  auto second = SkirmishSample::Run(Sprites(), 7, 64 * 120);
  EXPECT_EQ(first.hits, second.hits);
  EXPECT_EQ(first.steps, second.steps);
}

}  // namespace
