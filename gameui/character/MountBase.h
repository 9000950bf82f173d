#pragma once
#include "PellowFwd.h"
#include "gameui/character/CharacterBase.h"

namespace VantrelPuzzle::GameItem {

// A mount or monster model: flashes when hit, sounds when it attacks.
class MountBase : public CharacterBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, MountBase)
  ENGINE_COMPONENT(MountBase)

  C_CharacterType CharacterType() const override { return C_CharacterType::Mount; }
  void OnAttack() override;
};

}  // namespace VantrelPuzzle::GameItem
