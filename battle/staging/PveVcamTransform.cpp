#include "battle/staging/PveVcamTransform.h"

#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "gameui/character/CharacterBase.h"

namespace VantrelPuzzle::Battle {

namespace {

Engine::Transform* Bone(PveTargetType side, GameItem::CHARACTER_TRANSFORM_TYPE type) {
  BattleManager* battle = BattleManager::Instance();
  if (!battle) return nullptr;
  BattleTeamBase* team = side == PveTargetType::Rider ? static_cast<BattleTeamBase*>(battle->userTeam.get())
                                                      : static_cast<BattleTeamBase*>(battle->enemyTeam.get());
  GameItem::CharacterBase* character = team ? team->CharacterBase() : nullptr;
  GameItem::CharacterTransformHolder* holder = character ? character->characterTransformHolder.Get() : nullptr;
  return holder ? holder->GetTransformFirst(type) : nullptr;
}

}  // namespace

void PveVcamTransform::Awake() {
  if (!constraint.IsAssigned()) constraint = GetComponent<ParentFollowConstraint>();
}

void PveVcamTransform::FindTarget() {
  BattleManager* battle = BattleManager::Instance();
  if (targetType == PveTargetType::Rider && battle && battle->ModeType == Puzzle::BattleModeType::MountCapture)
    targetType = PveTargetType::Mount;
  if (_binding.IsRunning()) StopCoroutine(_binding);
  _binding = StartCoroutine(_Bind());
}

Engine::Routine PveVcamTransform::_Bind() {
  while (true) {
    if (Engine::Transform* bone = Bone(targetType, transformType)) {
      if (ParentFollowConstraint* c = constraint.Get()) c->target = bone;
      co_return;
    }
    co_yield nullptr;
  }
}

}  // namespace VantrelPuzzle::Battle
