#pragma once
#include <vector>

#include "battle/ui/HPIndicatorColor.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Battle {
class BattleTeamBase;
}

namespace VantrelPuzzle::InGameUI {

// The HP lead indicator both HUDs share: it warns while the user, at half HP
// or less, has fallen behind the enemy's HP share, fading its colours over
// half a second of game time and hiding once back to balanced.
class HPIndicator : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::InGameUI, HPIndicator)
  ENGINE_COMPONENT(HPIndicator)

  using State = HPIndicatorState;
  static constexpr float _ColorChangeTime = 0.5f;

  Engine::Ref<Engine::GameObject> root;
  std::vector<Engine::Ref<HPIndicatorColor>> colorSets;
  std::vector<Engine::Ref<Engine::GameObject>> playerLead;
  std::vector<Engine::Ref<Engine::GameObject>> enemyLead;
  // The two sides, set by their teams; they live as long as the battle.
  Battle::BattleTeamBase* Player = nullptr;
  Battle::BattleTeamBase* Enemy = nullptr;

  // Only while the battle is being fought.
  void OnHpChanged();
  // The lead rule on two HP shares.
  static State StateOf(float playerRatio, float enemyRatio);
  State CurrentState() const { return _state; }
  bool Fading() const { return _changeStartTime >= 0.0f; }

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void _Apply(State newState);

  float _changeStartTime = -1.0f;
  State _state = State::Balanced;
};

}  // namespace VantrelPuzzle::InGameUI
