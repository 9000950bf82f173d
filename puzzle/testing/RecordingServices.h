/*
 * Lets one object play six of the services a puzzle board calls, so a test sets its answers and
 * reads back the calls in one place. The getters defined inline return the public fields as they
 * stand at the moment of the call, so a test may change an answer between two steps. Services()
 * takes the random source as an argument, because this class does not implement IPuzzleRandom.
 */
#pragma once
#include <map>
#include <set>
#include <vector>

#include "engine/Ref.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/testing/BoardLog.h"
#include "puzzle/testing/RecordedFx.h"

namespace VantrelPuzzle::Puzzle::Testing {

// Every neighbour of the board as one recording fake. Tests set the answers
// the board reads (IsMax, TakeDamage, battleMode, prepared effects).
class RecordingServices final : public IPuzzleBattle,
                                public IPuzzleFx,
                                public IPuzzleSkills,
                                public IPuzzleCombo,
                                public IPuzzleSound,
                                public IPuzzleTrace {
 public:
  // The log is held by reference, not copied, so it must outlive this object. SpeedHost meets this
  // by declaring its log before its fakes: members are destroyed in reverse order.
  explicit RecordingServices(BoardLog& log) : log_(log) {}
  PuzzleServices Services(IPuzzleRandom* random);

  // Answers.
  bool isMax = false;
  float takeDamageResult = -1.0f;
  BattleModeType mode = BattleModeType::Stage;
  bool allFxPrepared = true;
  std::set<PuzzleFxType> preparedFx;
  int counters[3] = {0, 0, 0};
  int launchCount = 3;
  // 1/16 is a power of two, so float holds it exactly; at the 1/64 s frame of SpeedHost it spans 4
  // frames.
  float launchDelay = 1.0f / 16.0f;
  StackBlockTemplate stackTemplate{};
  // Plain pointers: an entry here does not keep its block alive.
  std::vector<PuzzleBlock*> stackBlocks;

  // Battle.
  BattleModeType battleMode() const override { return mode; }
  void IncreaseCount(BattleCounter counter) override;
  void LaunchStackBlock(StackBlockParam*, PuzzleSquare*) override;
  float TakeDamage(float skillDamage) override;
  void ShowDamage(Engine::Vector2, int, std::string_view, std::function<void()>) override;
  void StartShake() override;
  int colorBombLaunchCount() const override { return launchCount; }
  float colorBombLaunchDelay() const override { return launchDelay; }
  // Effects.
  void PrepareDefaultFx() override;
  Drovane::MonoBehaviourPoolObject* Spawn(PuzzleFxType type) override;
  // Skills.
  void TriggerEvent(SkillTriggerEventType eventType, const void* eventParam) override;
  bool IsMax() const override { return isMax; }
  StackBlockTemplate StackTemplate() const override { return stackTemplate; }
  void AddStackBlock(PuzzleBlock* block) override;
  void RemoveStackBlock(PuzzleBlock* block) override;
  // Combo.
  void UpdateCombo(Engine::Vector3 comboPos, int addComboCount) override;
  void SetForceUpdateComboCount(bool value) override;
  void ResetComboCount() override;
  // Sound.
  void PlaySound(int num, Drovane::AssetCacheType, float, float, bool) override;
  void PlaySfxOneShot(std::string_view clip, float volume, float pitch) override;
  // Trace.
  void AnimatorTrigger(const PuzzleBlock& block, std::string_view trigger) override;
  void SpriteChanged(const PuzzleBlock& block, const Engine::Sprite* sprite) override;
  void FxPlaced(const Drovane::MonoBehaviourPoolObject& fx) override;
  void MatchRaised(const PuzzleMatch& match) override;
  void Note(std::string_view text) override;

  // "kind grade colour main blocks lists" per group, as logged for OnMatch.
  static std::string Snapshot(const PuzzleMatch& match);

 private:
  BoardLog& log_;
  // Keyed by effect type, so there is at most one template for a type.
  std::map<PuzzleFxType, Engine::Ref<RecordedFx>> templates_;
};

}  // namespace VantrelPuzzle::Puzzle::Testing
