#pragma once
#include <cstdint>
#include <optional>

#include "battle/BattleManager.h"
#include "battle/modes/IPuzzleBattleScene.h"
#include "battle/staging/StageIntro.h"
#include "data/DefsValue.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/scene/BaseScene.h"
#include "puzzle/PuzzleManager.h"

namespace Drovane {

// The scene component of every battle scene: sets the battle and the board
// up while the loading screen shows, starts the battle mode when it starts,
// and clears the battle pool and fades the music out when it ends.
class PuzzleBattleScene : public BaseScene, public VantrelPuzzle::Battle::IPuzzleBattleScene {
 public:
  ENGINE_TYPE_NAME_GLOBAL(PuzzleBattleScene)
  ENGINE_COMPONENT(PuzzleBattleScene)

  static constexpr const char* BattlePoolTag = VantrelPuzzle::Lobby::DefsValue::BattlePoolTag;
  // A run seed replays every battle of the run; without one the clock seeds it.
  static inline std::optional<uint64_t> runSeed;

  Engine::Ref<VantrelPuzzle::Puzzle::PuzzleManager> puzzleManager;
  Engine::Ref<VantrelPuzzle::Battle::BattleManager> battleManager;
  Engine::Ref<VantrelPuzzle::Battle::StageIntroSelector> introSelector;

  VantrelPuzzle::Battle::StageIntroSelector* IntroSelector() const override { return introSelector.Get(); }
  void Init() override;
  Engine::Routine _ResourceLoadRoutine(Operation loadingOperation, std::shared_ptr<BaseSceneParam> sceneParam) override;
  void OnSceneStart() override;
  void OnSceneEnd() override;
  bool LoadFailed() const { return _loadFailed; }

 private:
  // A battle that cannot be set up says so and goes back to the stage screen.
  void _OnLoadFailed(Operation loadingOperation);
  bool _loadFailed = false;
};

}  // namespace Drovane
