#pragma once
#include "PellowFwd.h"
#include "gameui/character/CharacterBase.h"

namespace VantrelPuzzle::GameItem {

// The hero's model. Hit reactions are the attack sound alone: no shake, no flash.
class RiderBase : public CharacterBase {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, RiderBase)
  ENGINE_COMPONENT(RiderBase)

  // Set per template; picks the rider's animation controllers.
  C_RiderType riderType = C_RiderType::None;

  C_CharacterType CharacterType() const override { return C_CharacterType::Rider; }
  void OnDamage() override;
};

}  // namespace VantrelPuzzle::GameItem
