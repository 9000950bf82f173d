#pragma once
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Battle {

class BaseBattleMode;
class BattleCameraController;

// The running battle's manager; only set while a battle scene is loaded.
// The battle system completes it; until then its set-up and loading record
// their calls and finish at once.
class BattleManager : public Engine::Component {
 public:
  ENGINE_COMPONENT(BattleManager)

  static BattleManager* Instance() { return _instance.Get(); }

  // May be empty.
  Engine::Ref<BattleCameraController> battleCameraController;
  std::shared_ptr<BaseBattleMode> CurrentMode;

  Engine::Routine InitBattle(Puzzle::BattleModeType mode, int timeLimit);
  // Reports 0..1 through onProgress over a few frames, then calls onLoadEnd once.
  Engine::Task<> LoadResource(std::function<void(float)> onProgress, std::function<void()> onLoadEnd);

 protected:
  void Awake() override { _instance = this; }
  void OnDestroy() override {
    if (_instance.Get() == this) _instance.Reset();
  }

 private:
  static inline Engine::Ref<BattleManager> _instance;
};

}  // namespace VantrelPuzzle::Battle
