#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Sprite.h"
#include "framework/asset/AssetCacheType.h"
#include "puzzle/PuzzleEnums.h"

namespace Drovane {
class MonoBehaviourPoolObject;
}

namespace VantrelPuzzle::Puzzle {

class PuzzleBlock;
class PuzzleSquare;
class PuzzleMatch;
class StackBlockParam;

// The one source of chance on the board, so a run replays from its seed.
class IPuzzleRandom {
 public:
  virtual ~IPuzzleRandom() = default;
  // Uniform in [a, b).
  virtual int Int(int a, int b) = 0;
  // Uniform in [a, b], both ends reachable.
  virtual float Float(float a, float b) = 0;
};

// What the board uses of the running battle.
class IPuzzleBattle {
 public:
  virtual ~IPuzzleBattle() = default;
  virtual BattleModeType battleMode() const = 0;
  // BattleInfo's match4Count, match5Count, specialBlockUseCount.
  virtual void IncreaseCount(BattleCounter counter) = 0;
  virtual void LaunchStackBlock(StackBlockParam* stackBlockParam, PuzzleSquare* square) = 0;
  // The player's team takes a skill attack; the damage dealt, or below 0 for none.
  virtual float TakeDamage(float skillDamage) = 0;
  virtual void ShowDamage(Engine::Vector2 startPos, int damageType, std::string_view damageStr,
                          std::function<void()> endCall) = 0;
  virtual void StartShake() = 0;
  // battleConfig; the board clamps what it reads.
  virtual int colorBombLaunchCount() const { return 1; }
  virtual float colorBombLaunchDelay() const { return 0.0f; }
  // A world position in the upper canvas's local space.
  virtual Engine::Vector2 ToUpperCanvas(Engine::Vector3 world) const { return {world.x, world.y}; }
};

// The battle's board-effect manager (PuzzleFxManager).
class IPuzzleFx {
 public:
  virtual ~IPuzzleFx() = default;
  virtual void PrepareDefaultFx() = 0;
  // A pooled effect of the type, or none when none is prepared.
  virtual Drovane::MonoBehaviourPoolObject* Spawn(PuzzleFxType skillFxType) = 0;
};

// The skill system: trigger listener and the stack block skill's state.
class IPuzzleSkills {
 public:
  virtual ~IPuzzleSkills() = default;
  virtual void TriggerEvent(SkillTriggerEventType eventType, const void* eventParam) = 0;
  // StackBlock_Create.IsMax.
  virtual bool IsMax() const = 0;
  struct StackBlockTemplate {
    StackBlockType type = StackBlockType::Attack;
    float ratio = 1.0f;
    bool autoRespawn = false;
  };
  // StackBlock_Create.Template and StackBlocks.
  virtual StackBlockTemplate StackTemplate() const { return {}; }
  virtual void AddStackBlock(PuzzleBlock*) {}
  virtual void RemoveStackBlock(PuzzleBlock*) {}
};

// The battle screen's combo counter.
class IPuzzleCombo {
 public:
  virtual ~IPuzzleCombo() = default;
  // `comboPos` is the main block's world position; the adapter converts it into
  // the combo anchor's space.
  virtual void UpdateCombo(Engine::Vector3 comboPos, int addComboCount) = 0;
  virtual void SetForceUpdateComboCount(bool) {}
  virtual void ResetComboCount() {}
};

class IPuzzleSound {
 public:
  virtual ~IPuzzleSound() = default;
  virtual void PlaySound(int audioEventNum, Drovane::AssetCacheType cacheType, float delayTime, float volumScale,
                         bool force) = 0;
  // One shot of a named clip on an effect channel (the speed board's clips).
  virtual void PlaySfxOneShot(std::string_view, float, float) {}
};

// Optional observer of what a renderer would show; none in production.
class IPuzzleTrace {
 public:
  virtual ~IPuzzleTrace() = default;
  virtual void AnimatorTrigger(const PuzzleBlock& block, std::string_view trigger) = 0;
  virtual void SpriteChanged(const PuzzleBlock& block, const Engine::Sprite* sprite) = 0;
  // Called once the effect stands where it plays.
  virtual void FxPlaced(const Drovane::MonoBehaviourPoolObject& fx) = 0;
  // Called during the raise of OnMatch, before any record is reused.
  virtual void MatchRaised(const PuzzleMatch& match) = 0;
  virtual void Note(std::string_view text) = 0;
};

// Everything the board reaches outside itself. The manager holds one; each
// pointer is never null (unset services are quiet stand-ins).
struct PuzzleServices {
  IPuzzleRandom* random = nullptr;
  IPuzzleBattle* battle = nullptr;
  IPuzzleFx* fx = nullptr;
  IPuzzleSkills* skills = nullptr;
  IPuzzleCombo* combo = nullptr;
  IPuzzleSound* sound = nullptr;
  IPuzzleTrace* trace = nullptr;  // may be null

  // Production services: the engine's generator, the framework's sound
  // manager, and quiet stand-ins until the battle and skills plug in.
  static PuzzleServices Production();
  // Fills every null pointer (but trace) with its production stand-in.
  PuzzleServices WithDefaults() const;
};

}  // namespace VantrelPuzzle::Puzzle
