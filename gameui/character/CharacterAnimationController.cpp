/*
 * Plays a model's attack, victory and defeat animations by setting triggers on one animator, and
 * replaces that animator's controller. SetAttackPattern and AddAniList fill a list of trigger
 * names that AnimateNext walks in a circle, with _index as the shared position; StopAttackPattern
 * and RestartAttackPattern use the component's enabled flag to pause and resume the walk.
 * LoadRiderAnimatorContoller installs the riding controller and stores the result one, so it has
 * to get that far before SetBattleResultAnimator can switch to it.
 */
#include "gameui/character/CharacterAnimationController.h"

#include "data/MonsterTable.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/core/Utils.h"
#include "gameui/character/AnimationEventLinker.h"
#include "gameui/character/AnimatorControllerLoader.h"
#include "gameui/character/NextAnimationBehaviour.h"

namespace VantrelPuzzle::GameItem {

void CharacterAnimationController::Awake() {
  // Templates built before anyone registered the behaviour still loop.
  NextAnimationBehaviour::Register();
  _FindAnimator();
  if (Engine::Animator* a = animator.Get()) {
    // The linker goes on the animator's own object, which need not be this component's object; the
    // check keeps a second one from being added.
    if (!a->GetComponent<AnimationEventLinker>()) a->gameObject()->AddComponent<AnimationEventLinker>();
  }
}

// Both Awake and SetAttackPattern call this, so the pattern can be set first; an animator already
// assigned is kept.
void CharacterAnimationController::_FindAnimator() {
  if (!animator.IsAssigned()) animator = Drovane::Utils::FindComponent<Engine::Animator>(this);
}

void CharacterAnimationController::SetAttackPattern(const Data::MonsterAttackPatternData& attackPatternData) {
  _FindAnimator();
  for (const std::string& name : attackPatternData.Attacks) AddAniList(name);
}

void CharacterAnimationController::AddAniList(std::string animationNumber) {
  _animationList.push_back(std::move(animationNumber));
}

// The enabled check is what ends the loop after StopAttackPattern, even if a state still asks for
// the next attack.
void CharacterAnimationController::AnimateNext() {
  Engine::Animator* a = animator.Get();
  if (!enabled() || !a || _animationList.empty()) return;
  // _index is the next position and may equal the list size, so the wrap happens here on reading.
  // With three names and _index 3, index becomes 0 and _index 1. A name appended while _index is 3
  // plays next, before the wrap.
  const int index = _index < static_cast<int>(_animationList.size()) ? _index : 0;
  _index = index + 1;
  a->SetTrigger(_animationList[static_cast<size_t>(index)]);
}

void CharacterAnimationController::StopAttackPattern() {
  // Clears the triggers first so that an attack already requested is not left set while the
  // component is disabled.
  if (Engine::Animator* a = animator.Get())
    for (const std::string& name : _animationList) a->ResetTrigger(name);
  SetEnabled(false);
}

void CharacterAnimationController::RestartAttackPattern() {
  SetEnabled(true);
  // With an empty list the component is still enabled, so AnimateNext picks up names added later.
  if (_animationList.empty()) return;
  _index = 0;
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(_animationList.front());
}

std::string CharacterAnimationController::RiderAnimatorAddress(TotalCharacterType mountType) {
  switch (mountType) {
    case TotalCharacterType::Bull:
      return "rider_bull_animator";
    case TotalCharacterType::Horse:
      return "rider_horse_animator";
    case TotalCharacterType::Sheep:
      return "rider_sheep_animator";
    case TotalCharacterType::Boar:
      return "rider_boar_animator";
    default:
      return {};
  }
}

std::string CharacterAnimationController::BattleResultAddress(TotalCharacterType riderType) {
  switch (riderType) {
    case TotalCharacterType::MuscleMan:
      return "BattleResult_MuscleMan";
    case TotalCharacterType::Lady:
      return "BattleResult_Lady";
    default:
      return {};
  }
}

Engine::Task<> CharacterAnimationController::LoadRiderAnimatorContoller(TotalCharacterType riderType,
                                                                        TotalCharacterType mountType) {
  if (!animator.IsAssigned()) co_return;
  // The model may go while the loads run; every step after a wait checks.
  Engine::Ref<CharacterAnimationController> self(this);
  const std::string riderAddress = RiderAnimatorAddress(mountType);
  // This only logs. The routine goes on, so the rider's result poses are loaded whatever the mount
  // type.
  if (riderAddress.empty())
    Engine::Log::Warning("character: no rider animation controller for mount type " +
                         std::to_string(static_cast<int>(mountType)));
  auto riding = AnimatorControllerLoader::LoadAsync(riderAddress, Drovane::AssetCacheType::Ingame);
  Engine::AnimatorControllerPtr ridingController = co_await riding;
  // Both waits can outlast the component, so after each one members are reached through self and
  // only once it is known to be alive.
  if (!self) co_return;
  // A failed load leaves the animator with the controller it had.
  if (ridingController)
    if (Engine::Animator* a = self->animator.Get()) a->SetController(ridingController);

  const std::string resultAddress = BattleResultAddress(riderType);
  if (resultAddress.empty()) co_return;
  auto result = AnimatorControllerLoader::LoadAsync(resultAddress, Drovane::AssetCacheType::Ingame);
  Engine::AnimatorControllerPtr resultController = co_await result;
  if (!self) co_return;
  // Stored, not installed: the riding controller stays active until SetBattleResultAnimator is
  // called.
  if (resultController) self->_battleResultAnimator = std::move(resultController);
}

void CharacterAnimationController::SetBattleResultAnimator() {
  Engine::Animator* a = animator.Get();
  if (!a) return;
  if (_battleResultAnimator) {
    a->SetController(_battleResultAnimator);
  } else {
    Engine::Log::Warning("character: " + name() + " has no result-pose controller; the riding one stays");
  }
  // The reset runs whether or not the controller was swapped, and puts the animator's object at
  // its parent's origin, unrotated and at scale 1.
  Engine::Transform* t = a->transform();
  t->SetLocalPosition(Engine::Vector3(0, 0, 0));
  t->SetLocalRotation(Engine::Quaternion::identity());
  t->SetLocalScale(Engine::Vector3(1, 1, 1));
}

void CharacterAnimationController::PlayBattleVictory() {
  Engine::Animator* a = animator.Get();
  if (!a) return;
  a->SetTrigger(Engine::Random::Range(0, 2) == 0 ? _triggerBattleVictory1 : _triggerBattleVictory2);
}

void CharacterAnimationController::PlayBattleDefeat() {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(_triggerBattleDefeat);
}

void CharacterAnimationController::RemapReferences(const Engine::CloneMap& map) { map.Remap(animator); }

}  // namespace VantrelPuzzle::GameItem
