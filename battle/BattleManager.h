#pragma once
#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "battle/AttackInfo.h"
#include "battle/RecordPool.h"
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Battle {

class BaseBattleMode;
class BattleCameraController;
class BattleTeamBase;

// Where the fight stands; attacks, heals and skills act only while Playing.
enum class BattleState : int32_t { None = 0, Playing = 1, Death = 2, Ended = 3 };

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

  BattleState State = BattleState::None;
  // The attack records the whole battle shares: the combatant that takes a
  // hit gives its record back, whoever asked for a hit gives the result back.
  RecordPool<AttackInfo> AttackInfoPool{10, 10000};
  RecordPool<AttackResult> AttackResultPool{10, 10000};

  // The intro steps: both teams' appearance-ready and appearance triggers, the
  // enemy's roar. Least forms until the teams are the manager's: recorded.
  void CharacterReadyIntro();
  void CharacterAppearance();
  void MountRoar();

  // A combatant's HP reached 0; only a Playing fight moves to Death.
  void OnCharacterDeath(BattleTeamBase* deadCharacter);
  // Observation for tests and the battle log.
  int DeathReports() const { return _deathReports; }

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
  int _deathReports = 0;
};

}  // namespace VantrelPuzzle::Battle
