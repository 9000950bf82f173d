/*
 * Gives every skill effect holder one Prepare call, so a battle can set up pools without knowing
 * which skill it deals with. Each holder keeps references to its templates and passes them through
 * the two protected helpers, which share one pool tag. Spawn methods return null when their
 * template is unassigned, so callers must check the result. Holders with only a sound have an
 * empty Prepare.
 */
#pragma once
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/TypeName.h"
#include "framework/core/MonoBehaviourPoolObject.h"
#include "framework/core/ParticleObject.h"

namespace VantrelPuzzle::Battle {

// Holders of a skill's own effect templates: Prepare() registers their pools
// under "BattlePool"; the spawns hand out copies (none before Prepare).
class SkillEffectFx : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, SkillEffectFx)

  virtual void Prepare() = 0;

 protected:
  // Registers `fx`'s pool; nothing without a template.
  static void _Regist(Drovane::MonoBehaviourPoolObject* fx, int defaultPoolSize, int increasementSize);
  // One copy from `fx`'s pool, or none.
  static Drovane::MonoBehaviourPoolObject* _Spawn(Drovane::MonoBehaviourPoolObject* fx);
};

// Two effects, thunder and hit, with the same pool sizes for both. The size is picked in Prepare,
// so a later change of quality level has no effect until Prepare runs again.
class BlockChangeFx final : public SkillEffectFx {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, BlockChangeFx)
  ENGINE_COMPONENT(BlockChangeFx)

  static constexpr int PoolSize = 10;
  static constexpr int PoolGrowth = 5;
  // Used at quality level 0 or below, to keep fewer idle copies in memory.
  static constexpr int PoolSizeAtLowestQuality = 3;
  static constexpr int PoolGrowthAtLowestQuality = 1;

  Engine::Ref<Drovane::ParticleObject> thunder;
  Engine::Ref<Drovane::ParticleObject> hit;
  Engine::AudioClipPtr audioClip;

  void Prepare() override;
  Drovane::MonoBehaviourPoolObject* SpawnThunder() { return _Spawn(thunder.Get()); }
  Drovane::MonoBehaviourPoolObject* SpawnHit() { return _Spawn(hit.Get()); }

  // Only the object references go through the map; the audio clip is an asset and not part of the
  // cloned hierarchy.
  void RemapReferences(const Engine::CloneMap& map) override {
    map.Remap(thunder);
    map.Remap(hit);
  }
};

// Its pool sizes are fixed and do not depend on the quality level.
class ShieldFx final : public SkillEffectFx {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, ShieldFx)
  ENGINE_COMPONENT(ShieldFx)

  Engine::Ref<Drovane::ParticleObject> shield;
  Engine::Ref<Drovane::ParticleObject> hit;

  // The shield 1 and 1, its hit 2 and 2.
  void Prepare() override {
    _Regist(shield.Get(), 1, 1);
    _Regist(hit.Get(), 2, 2);
  }
  Drovane::MonoBehaviourPoolObject* SpawnShield() { return _Spawn(shield.Get()); }
  Drovane::MonoBehaviourPoolObject* SpawnHit() { return _Spawn(hit.Get()); }

  void RemapReferences(const Engine::CloneMap& map) override {
    map.Remap(shield);
    map.Remap(hit);
  }
};

// For a skill with a single effect: the template is any pool object, not just a particle, and the
// pool sizes are set per instance.
class DefaultSkillEffectFx final : public SkillEffectFx {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, DefaultSkillEffectFx)
  ENGINE_COMPONENT(DefaultSkillEffectFx)

  Engine::Ref<Drovane::MonoBehaviourPoolObject> fxObject;
  // Read only in Prepare, so set it before that call.
  int defaultPoolSize = 1;
  int poolIncreaseSize = 1;

  void Prepare() override { _Regist(fxObject.Get(), defaultPoolSize, poolIncreaseSize); }
  Drovane::MonoBehaviourPoolObject* SpawnFx() { return _Spawn(fxObject.Get()); }

  void RemapReferences(const Engine::CloneMap& map) override { map.Remap(fxObject); }
};

// Sound holders only: nothing to prepare.
class BlockCrackFx final : public SkillEffectFx {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, BlockCrackFx)
  ENGINE_COMPONENT(BlockCrackFx)
  Engine::AudioClipPtr audioClip;
  // Prepare is pure virtual in the base, so even a holder without templates must define it.
  void Prepare() override {}
};

class SilenceFx final : public SkillEffectFx {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, SilenceFx)
  ENGINE_COMPONENT(SilenceFx)
  Engine::AudioClipPtr audioClip;
  void Prepare() override {}
};

class SpecialBlockRemoveFx final : public SkillEffectFx {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, SpecialBlockRemoveFx)
  ENGINE_COMPONENT(SpecialBlockRemoveFx)
  Engine::AudioClipPtr audioClip;
  void Prepare() override {}
};

}  // namespace VantrelPuzzle::Battle
