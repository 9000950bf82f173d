/*
 * Supplies the services a board falls back on when pointers are left unset. WithDefaults copies
 * the struct and points each null slot except trace at one of the global objects here, and
 * Production does the same from an all-null struct. The globals are shared by all who receive
 * them, so they must not be deleted through those pointers.
 */
#include "puzzle/PuzzleServices.h"

#include "framework/sound/SoundManager.h"
#include "puzzle/PuzzleRandom.h"

namespace VantrelPuzzle::Puzzle {

namespace {

// Stand-ins until the battle, skill and combo adapters plug in.
class QuietBattle final : public IPuzzleBattle {
 public:
  BattleModeType battleMode() const override { return BattleModeType::None; }
  void IncreaseCount(BattleCounter) override {}
  void LaunchStackBlock(StackBlockParam*, PuzzleSquare*) override {}
  // The interface reads a negative result as no damage dealt, which 0 would not express.
  float TakeDamage(float) override { return -1.0f; }
  void ShowDamage(Engine::Vector2, int, std::string_view, std::function<void()>) override {}
  void StartShake() override {}
};

class QuietFx final : public IPuzzleFx {
 public:
  void PrepareDefaultFx() override {}
  Drovane::MonoBehaviourPoolObject* Spawn(PuzzleFxType) override { return nullptr; }
};

class QuietSkills final : public IPuzzleSkills {
 public:
  void TriggerEvent(SkillTriggerEventType, const void*) override {}
  bool IsMax() const override { return false; }
};

class QuietCombo final : public IPuzzleCombo {
 public:
  void UpdateCombo(Engine::Vector3, int) override {}
};

class FrameworkSound final : public IPuzzleSound {
 public:
  void PlaySound(int num, Drovane::AssetCacheType cache, float delay, float volume, bool force) override {
    // The manager is looked up on each call, so a sound asked for while there is none is dropped,
    // not queued.
    if (auto* manager = Drovane::StaticInstance<Drovane::SoundManager>::Instance.Get())
      manager->PlaySound(num, cache, delay, volume, force);
  }
};

EngineRandom gRandom;
QuietBattle gBattle;
QuietFx gFx;
QuietSkills gSkills;
QuietCombo gCombo;
FrameworkSound gSound;

}  // namespace

PuzzleServices PuzzleServices::Production() { return PuzzleServices{}.WithDefaults(); }

PuzzleServices PuzzleServices::WithDefaults() const {
  // Filling a copy leaves the caller's struct as it was, and services already set are kept.
  PuzzleServices s = *this;
  if (!s.random) s.random = &gRandom;
  if (!s.battle) s.battle = &gBattle;
  if (!s.fx) s.fx = &gFx;
  if (!s.skills) s.skills = &gSkills;
  if (!s.combo) s.combo = &gCombo;
  if (!s.sound) s.sound = &gSound;
  return s;
}

}  // namespace VantrelPuzzle::Puzzle
