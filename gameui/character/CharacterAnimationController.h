#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeName.h"
#include "gameui/character/CharacterTypes.h"

namespace VantrelPuzzle::Data {
class MonsterAttackPatternData;
}

namespace VantrelPuzzle::GameItem {

// The model's own layer over its engine animator: walks the enemy's attack
// pattern (a list of trigger names) one attack after another, swaps in the
// rider's controllers for the mount it rides and for the result poses, and
// plays the victory or defeat pose.
//
// The attack loop: each time the animator enters a state carrying
// NextAnimationBehaviour, AnimateNext sets the pattern's next trigger.
class CharacterAnimationController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, CharacterAnimationController)
  ENGINE_COMPONENT(CharacterAnimationController)

  static inline const int _triggerBattleVictory1 = Engine::Animator::StringToHash("result_victory1");
  static inline const int _triggerBattleVictory2 = Engine::Animator::StringToHash("result_victory2");
  static inline const int _triggerBattleDefeat = Engine::Animator::StringToHash("result_defeat");

  // Set by the template, else found on the own object, children or parents.
  Engine::Ref<Engine::Animator> animator;

  // Appends; the list is never emptied.
  void SetAttackPattern(const Data::MonsterAttackPatternData& attackPatternData);
  void AddAniList(std::string animationNumber);
  void AnimateNext();
  // Resets every pattern trigger and disables the component.
  void StopAttackPattern();
  // Enables, and sets the first trigger with the index left at 0, so the
  // next AnimateNext sets the first trigger once more.
  void RestartAttackPattern();
  // Installs the rider's controller for that mount and keeps the rider's
  // result-pose controller; runs on by itself, missing assets change nothing.
  Engine::Task<> LoadRiderAnimatorContoller(TotalCharacterType riderType, TotalCharacterType mountType);
  void SetBattleResultAnimator();
  void PlayBattleVictory();
  void PlayBattleDefeat();

  static std::string RiderAnimatorAddress(TotalCharacterType mountType);
  // Empty for riders without result poses.
  static std::string BattleResultAddress(TotalCharacterType riderType);

  const std::vector<std::string>& AnimationList() const { return _animationList; }
  int Index() const { return _index; }
  const Engine::AnimatorControllerPtr& BattleResultAnimator() const { return _battleResultAnimator; }

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _FindAnimator();

  std::vector<std::string> _animationList;
  int _index = 0;
  Engine::AnimatorControllerPtr _battleResultAnimator;
};

}  // namespace VantrelPuzzle::GameItem
