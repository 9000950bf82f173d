#pragma once

namespace VantrelPuzzle::Battle {

class StageIntroSelector;

// What a battle mode reads of the battle scene that starts it; the scene
// itself lives in the composition root above the battle.
class IPuzzleBattleScene {
 public:
  virtual ~IPuzzleBattleScene() = default;
  // The scene's intro selector (set on its template); empty when it has none.
  virtual StageIntroSelector* IntroSelector() const = 0;
};

}  // namespace VantrelPuzzle::Battle
