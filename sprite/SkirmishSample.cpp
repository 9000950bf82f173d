/*
 * Builds a small battle, steps it to its end and returns the result as an Outcome. Run resets the
 * world, fixes the time step and seed, prepares inactive templates, then creates one fighter per
 * table row through MakeFighter. Listeners write the hit log while the world is stepped, and
 * references to the fighters are used to count who still stands.
 */
#include "sprite/SkirmishSample.h"

#include <fmt/format.h>

#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "sprite/BakedSpriteSet.h"
#include "sprite/SkirmishEffects.h"

namespace Quill::TwoD {

namespace {

Engine::SpriteRenderer* Layer(Engine::GameObject* parent, const char* name) {
  auto* go = Engine::GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go->AddComponent<Engine::SpriteRenderer>();
}

// The fields are filled after AddComponent, while Init derives the frame count and times from
// them, so callers hold a DeferAwake or must call Init afterwards.
SpriteAnimator* Animator(Engine::GameObject* go, const std::string& name, const std::vector<SpriteDirection>& dirs,
                         Engine::SpriteRenderer* body, Engine::SpriteRenderer* shadow, Engine::SpriteRenderer* color) {
  auto* a = go->AddComponent<SpriteAnimator>();
  a->m_AnimationName = name;
  a->m_AnimationDuration = 1.0f;
  a->directionSprites = dirs;
  a->SetBodyRenderer(body);
  a->SetShadowRenderer(shadow);
  a->SetColorRenderer(color);
  return a;
}

// An inactive template: copies are taken through the object cache.
Engine::GameObject* Effect(const char* name, float lifetime) {
  auto* go = Engine::GameObject::Create(name);
  go->SetActive(false);
  // The lifetime is set before ParticleAutoDestroy is added, as that component copies it in Awake.
  go->AddComponent<Engine::ParticleSystem>()->main.startLifetime = lifetime;
  go->AddComponent<ParticleAutoDestroy>();
  return go;
}

}  // namespace

MovingCharacter* SkirmishSample::MakeFighter(const std::string& name, int team, Character::RangeType range,
                                             const std::vector<SpriteDirection>& idle,
                                             const std::vector<SpriteDirection>& move,
                                             const std::vector<SpriteDirection>& attack) {
  Engine::DeferAwake defer;
  auto* go = Engine::GameObject::Create(name);
  auto* body = Layer(go, "Body");
  auto* shadow = Layer(go, "Shadow");
  auto* color = Layer(go, "Color");
  // The three animators draw into the same three renderers, so just one of them should play at a
  // time.
  Animator(go, "Idle", idle, body, shadow, color);
  Animator(go, "Move", move, body, shadow, color);
  // One hit per attack cycle, when its middle frame shows.
  Animator(go, "Attack", attack, body, shadow, color)->m_AnimationFrameEvents = {1};
  go->AddComponent<SpriteRendererEffect>();
  auto* agent = go->AddComponent<Engine::NavMeshAgent>();
  agent->speed = 2.0f;
  agent->radius = 0.3f;
  auto* c = go->AddComponent<MovingCharacter>();
  c->m_TeamIndex = team;
  c->m_RangeType = range;
  c->m_ArmLength = 0.3f;
  return c;
}

SkirmishSample::Outcome SkirmishSample::Run(const std::filesystem::path& spriteFolder, int seed, int maxSteps) {
  Engine::World::Reset();
  Engine::Time::SetFixedDeltaTime(1.0f / 64);
  Engine::Random::InitState(seed);
  const auto idle = BakedSpriteSet::Load(spriteFolder / "Knight" / "Idle").directions;
  const auto move = BakedSpriteSet::Load(spriteFolder / "Knight" / "Move").directions;
  const auto attack = BakedSpriteSet::Load(spriteFolder / "Knight" / "Attack").directions;

  Engine::GameObject* explosion = Effect("Explosion", 0.5f);
  Engine::GameObject* death = Effect("Death", 1.0f);
  Engine::GameObject* arrow = Engine::GameObject::Create("Arrow");
  arrow->SetActive(false);
  auto* shot = arrow->AddComponent<TargetSkill>();
  shot->m_Speed = 6.0f;
  shot->m_ExplosionTemplate = explosion;
  Engine::GameObject* zone = Effect("Zone", 1.0f);
  auto* area = zone->AddComponent<AreaSkill>();
  // Must stay below the zone's 1.0 s lifetime, or ParticleAutoDestroy could remove the object
  // before it strikes.
  area->m_DamageTime = 0.25f;
  area->m_Radius = 1.0f;

  Outcome out;
  int step = 0;
  std::vector<Character*> all;
  struct Spec {
    const char* name;
    int team;
    Character::RangeType range;
    float reach;
    int hp, damage;
  };
  const Spec specs[] = {
      {"Knight", 0, Character::RangeType::Melee, 0.15f, 30, 4},
      {"Archer", 0, Character::RangeType::RangeTarget, 3.0f, 20, 3},
      {"Mage", 0, Character::RangeType::Area, 1.0f, 20, 3},
      {"Raider A", 1, Character::RangeType::Melee, 0.15f, 12, 2},
      {"Raider B", 1, Character::RangeType::Melee, 0.15f, 12, 2},
      {"Raider C", 1, Character::RangeType::Melee, 0.15f, 12, 2},
  };
  int slot[2] = {0, 0};
  for (const Spec& s : specs) {
    MovingCharacter* c;
    {
      // This guard outlasts the one in MakeFighter, so stats, skill template and position are set
      // before the fighter wakes.
      Engine::DeferAwake defer;
      c = MakeFighter(s.name, s.team, s.range, idle, move, attack);
      c->m_AttackRange = s.reach;
      c->m_MaxHp = s.hp;
      c->m_Damage = s.damage;
      c->m_DeathEffectTemplate = death;
      if (s.range == Character::RangeType::RangeTarget) c->m_SkillTemplate = arrow;
      if (s.range == Character::RangeType::Area) c->m_SkillTemplate = zone;
      // Slots 0, 1 and 2 centre on -1.2, 0 and 1.2; with shifts of up to 0.3 each way, neighbours
      // stay about 0.6 or more apart, twice the agent radius. Row order also sets the order of the
      // random draws, so reordering rows changes the placement for a given seed.
      const float x = static_cast<float>(slot[s.team]++) * 1.2f - 1.2f + Engine::Random::Range(-0.3f, 0.3f);
      const float z = s.team == 0 ? 0.0f : 6.0f + Engine::Random::Range(0.0f, 1.0f);
      c->transform()->SetPosition({x, 0.0f, z});
    }
    // Captures out and step by reference, so both must outlive the listeners; the loop below
    // advances this same step for the log.
    c->onDamaged.AddListener([&out, &step](Character* who, int dmg, int hp) {
      out.hits.push_back(fmt::format("step {}: {} -{} hp {}", step, who->gameObject()->name(), dmg, hp));
    });
    all.push_back(c);
  }
  // Sized for the six rows of specs, so a new row needs a larger array. Counting goes through
  // these references because a raw pointer in all may outlive its character.
  Engine::Ref<Character> refs[6];
  for (size_t i = 0; i < all.size(); ++i) refs[i] = all[i];
  auto standing = [&](int team) {
    int n = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      Character* c = refs[i].Get();
      if (c && c->teamIndex() == team && c->state() != Character::State::Die) ++n;
    }
    return n;
  };
  for (step = 1; step <= maxSteps; ++step) {
    Engine::World::Step(1.0f / 64);
    if (standing(0) == 0 || standing(1) == 0) break;
  }
  // Running out of steps leaves step one too high: with a limit of 100 it ends at 101 and is cut
  // to 100, while a break at 40 stays 40.
  out.steps = std::min(step, maxSteps);
  out.standing = {standing(0), standing(1)};
  // If both teams have fallen in the same step, neither test holds and standingTeam stays -1.
  if (out.standing[0] > 0 && out.standing[1] == 0) out.standingTeam = 0;
  if (out.standing[1] > 0 && out.standing[0] == 0) out.standingTeam = 1;
  Engine::World::Reset();
  return out;
}

}  // namespace Quill::TwoD
