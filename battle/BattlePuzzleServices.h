#pragma once
#include "puzzle/PuzzleServices.h"

namespace VantrelPuzzle::Battle {

class BattleManager;

// What the board reaches of the running battle: the manager, the effect
// manager, the damage numbers, the camera shake, the skill events, the stack
// block skill and the combo counter. The battle scene installs it before the
// board is set up.
class BattlePuzzleServices final : public Puzzle::IPuzzleBattle,
                                   public Puzzle::IPuzzleSkills,
                                   public Puzzle::IPuzzleCombo {
 public:
  explicit BattlePuzzleServices(BattleManager& manager) : _manager(manager) {}

  Puzzle::PuzzleServices Services();

  // IPuzzleBattle
  Puzzle::BattleModeType battleMode() const override;
  void IncreaseCount(Puzzle::BattleCounter counter) override;
  void LaunchStackBlock(Puzzle::StackBlockParam* stackBlockParam, Puzzle::PuzzleSquare* square) override;
  float TakeDamage(float skillDamage) override;
  void ShowDamage(Engine::Vector2 startPos, int damageType, std::string_view damageStr,
                  std::function<void()> endCall) override;
  void StartShake() override;
  int colorBombLaunchCount() const override;
  float colorBombLaunchDelay() const override;
  Engine::Vector2 ToUpperCanvas(Engine::Vector3 world) const override;

  // IPuzzleSkills
  void TriggerEvent(Puzzle::SkillTriggerEventType eventType, const void* eventParam) override;
  // Without a stack-block skill the stack is always full: nothing grows it.
  bool IsMax() const override;
  StackBlockTemplate StackTemplate() const override;
  void AddStackBlock(Puzzle::PuzzleBlock* block) override;
  void RemoveStackBlock(Puzzle::PuzzleBlock* block) override;

  // IPuzzleCombo
  void UpdateCombo(Engine::Vector3 comboPos, int addComboCount) override;
  void SetForceUpdateComboCount(bool force) override;
  void ResetComboCount() override;

 private:
  BattleManager& _manager;
};

}  // namespace VantrelPuzzle::Battle
