#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PellowFwd.h"
#include "battle/AttackInfo.h"
#include "battle/AttackTrailTable.h"
#include "battle/BattleConfig.h"
#include "battle/RecordPool.h"
#include "engine/Camera.h"
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Puzzle {
class PuzzleBlock;
class PuzzleMatch;
class PuzzleMatchGroup;
class ParticleObject_UIText;
class PuzzleSquare;
class StackBlockParam;
}  // namespace VantrelPuzzle::Puzzle

namespace VantrelPuzzle::InGameUI {
class TrailMove;
class TrailTargetArea;
}  // namespace VantrelPuzzle::InGameUI

namespace VantrelPuzzle::Battle {

class BaseBattleMode;
class BattleCameraController;
class BattlePuzzleServices;
class BattleResultPosePoint;
class BattleTeamBase;
class EnemyHud;
class EnemyTeam;
class UserHud;
class UserTeam;

// Where the fight stands; attacks, heals and skills act only while Playing.
enum class BattleState : int32_t { None = 0, Playing = 1, Death = 2, Ended = 3 };

// The battle scene's owner of the fight: the two teams, the mode, the attack
// pipeline from the board, the enemy's hits, and the battle's life from start
// to exit. One per battle scene.
class BattleManager : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, BattleManager)
  ENGINE_COMPONENT(BattleManager)

  static constexpr float DangerTime = 10.0f;

  static BattleManager* Instance() { return _instance.Get(); }

  BattleManager();
  // A copy takes the scene fields; the fight itself starts fresh.
  BattleManager(const BattleManager& other);
  BattleManager& operator=(const BattleManager&) = delete;
  ~BattleManager() override;
  void RemapReferences(const Engine::CloneMap& map) override;

  // Scene objects and templates, set by the scene.
  BattleConfig battleConfig;
  std::string mountCaptureModeAsset;
  std::string stageModeAsset;
  std::string totalWarModeAsset;
  std::string prologueModeAsset;
  Engine::Ref<Engine::Camera> worldCamera;
  Engine::Ref<Engine::GameObject> puzzleCamera;
  Engine::Ref<Engine::Transform> riderSpawnPoint;
  Engine::Ref<Engine::Transform> mountSpawnPoint;
  Engine::Ref<InGameUI::TrailTargetArea> enemyCharacterTarget;
  Engine::Ref<Engine::GameObject> hudRoot;
  Engine::Ref<UserHud> userHud;
  Engine::Ref<EnemyHud> enemyHud;
  Engine::Ref<BattleCameraController> battleCameraController;
  Engine::Ref<Engine::Transform> defaultCameraPosition;
  PuzzleBlockTrailDictionary trails;
  Engine::Ref<Engine::GameObject> dangerIndicator;
  Engine::Ref<BattleResultPosePoint> resultPosePoint;
  Engine::Ref<Engine::GameObject> pauseButton;

  Puzzle::BattleModeType ModeType = Puzzle::BattleModeType::None;
  BattleState State = BattleState::None;
  Engine::Ref<BaseBattleMode> CurrentMode;
  std::unique_ptr<UserTeam> userTeam;
  std::unique_ptr<EnemyTeam> enemyTeam;
  // The attack records the whole battle shares: the combatant that takes a
  // hit gives its record back, whoever asked for a hit gives the result back.
  RecordPool<AttackInfo> AttackInfoPool{10, 10000};
  RecordPool<AttackResult> AttackResultPool{10, 10000};
  float StackBlockToElementalShieldDamageRate = 1.0f;

  struct HealBlockInfo {
    Engine::Vector3 hitBlockpos;
    float healPoint = 0.0f;
  };

  // Set-up, by the scene flow. A failure is logged and reported through
  // `InitFailed` / `onLoadFailed`, so the scene does not wait for ever.
  Engine::Routine InitBattle(Puzzle::BattleModeType mode, int timeLimit);
  bool InitFailed() const { return _initFailed; }
  Engine::Task<> LoadResource(std::function<void(float)> onProgress, std::function<void()> onLoadEnd,
                              std::function<void(const std::string&)> onLoadFailed = {});

  void StartBattle();
  void Pause(bool value);
  void CharacterReadyIntro();
  void CharacterAppearance();
  void MountRoar();
  void OnMountAttack(float hitSignalRatio);
  void LaunchStackBlock(Puzzle::StackBlockParam* stackBlockParam, Puzzle::PuzzleSquare* square);
  void OnCharacterDeath(BattleTeamBase* deadCharacter);
  void ShowDanger(bool show);
  void UserRevive(float reviveHP);
  void PlayBattleEnd(bool userWin);
  void PlayWinnerPose(bool userWin);
  void SetBattleResultPose(bool userWin);
  void ProcessResult();
  void StopGame();
  void SlowGame();
  void ResumeGame();
  void ExitGame(const std::any& eventParam = {});
  void ExitBackFun();
  void SetCameraPositionDefault();
  bool GamePaused() const { return _gamePaused; }
  // The board's view of this battle; the scene installs it before the board is set up.
  BattlePuzzleServices& PuzzleServices();

  // The board's reports (subscribed at InitBattle; public for the board seam and tests).
  void _OnBlockMatch(Puzzle::PuzzleMatch* matchInfo);
  void _OnBlockHit(Puzzle::PuzzleBlock* block, Puzzle::MatchType matchType);
  AttackInfo* _GetAttackData(const std::vector<Puzzle::PuzzleBlock*>& blocks, CharacterElementType elementType,
                             Puzzle::MatchType matchType);
  const std::vector<HealBlockInfo>& HealBlocks() const { return _healBlockList; }

  // Observation for tests and the battle log.
  int DeathReports() const { return _deathReports; }
  std::function<void(const std::string&)> onObserve;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  Engine::Task<> _InitMode();
  void _DoBlockAttack(Puzzle::PuzzleMatchGroup* matchGroup);
  void _OnBlockAttack(CharacterElementType blockElement, const std::vector<Puzzle::PuzzleBlock*>& blockList,
                      Puzzle::MatchType matchType);
  void _ProcessHealBlockInfo();
  void _LaunchAttackTrail(AttackInfo* attackInfo);
  void _OnTrailArrive(uint32_t slot);
  void _LandAttack(AttackInfo* attackInfo, TrailType type, Engine::Vector3 at);
  // What a fired stack block keeps until its effect is worked out.
  struct StackBlockUse {
    Puzzle::StackBlockType type = Puzzle::StackBlockType::Attack;
    int level = 0;
    int grade = 0;
    float factor = 0.0f;
    Engine::Ref<Puzzle::PuzzleSquare> square;
  };
  void _ApplyStackBlock(const StackBlockUse& use, Puzzle::ParticleObject_UIText* text);
  struct Flight {
    AttackInfo* info = nullptr;
    TrailType type = TrailType::Fire;
    Engine::Ref<InGameUI::TrailMove> trail;
  };
  void _Observe(const std::string& line) const {
    if (onObserve) onObserve(line);
  }

  static inline Engine::Ref<BattleManager> _instance;
  bool _gamePaused = false;
  bool _initFailed = false;
  std::vector<HealBlockInfo> _healBlockList;
  std::vector<AttackBlock> _blockScratch;
  std::vector<Flight> _flights;
  std::vector<uint32_t> _freeFlights;
  float _stackBlockDamageRate = 1.0f;
  float _stackBlockHealRate = 1.0f;
  float _guildedMissileDamageRate = 1.0f;
  float _colorBombDamageRate = 1.0f;
  float _bombLinkDamageRate = 1.0f;
  int _deathReports = 0;
  int _exitToken = 0;
  std::vector<int> _boardTokens;
  std::unique_ptr<BattlePuzzleServices> _puzzleServices;
};

}  // namespace VantrelPuzzle::Battle
