#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Battle {

class BattleTeamBase;

// Least form of a combatant's HUD: it knows its owner and its name label and
// counts the redraws its owner asks for. The HUD work completes it.
class CharacterHud : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, CharacterHud)
  ENGINE_COMPONENT(CharacterHud)

  void SetOwner(BattleTeamBase* owner) { _owner = owner; }
  BattleTeamBase* Owner() const { return _owner; }
  void OnHPValueChanged() { ++hpRedraws; }
  void OnShieldValueChanged() { ++shieldRedraws; }

  std::string nameText;
  int hpRedraws = 0;
  int shieldRedraws = 0;

 private:
  BattleTeamBase* _owner = nullptr;
};

}  // namespace VantrelPuzzle::Battle
