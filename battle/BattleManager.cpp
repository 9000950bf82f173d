/*
 * Runs one battle from loading its mode to the result pose, and turns the puzzle board's match and
 * hit reports into attacks and heals. InitBattle fills CurrentMode and subscribes to the board,
 * LoadResource then loads the teams and that mode, and StartBattle sets State to Playing. An
 * attack record is taken from a pool, filled by _GetAttackData, flown by _LaunchAttackTrail and
 * handed to the user team by _LandAttack, which shows the answer and gives it back. State gates
 * match attacks, deaths and pausing. Work that waits holds a Ref to the battle and checks it again
 * afterwards, since the battle may be destroyed meanwhile.
 */
#include "battle/BattleManager.h"

#include <cmath>
#include <limits>

#include "PellowEnums.h"
#include "battle/BattlePuzzleServices.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "battle/modes/BaseBattleMode.h"
#include "battle/modes/BattleInfo.h"
#include "battle/modes/BattleMode_Prologue.h"
#include "battle/modes/BattleMode_Stage.h"
#include "battle/staging/BattleCameraController.h"
#include "battle/staging/BattleResultPosePoint.h"
#include "battle/staging/PuzzleFxManager.h"
#include "battle/staging/WinnerPosePoint.h"
#include "battle/ui/BattleWindows.h"
#include "battle/ui/EnemyHud.h"
#include "battle/ui/PuzzleUIManager.h"
#include "battle/ui/TrailMove.h"
#include "battle/ui/UserHud.h"
#include "data/ConfigTables.h"
#include "data/DataTable.h"
#include "data/MonsterTable.h"
#include "data/SkillPartsRegistry.h"
#include "engine/LayerMask.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/RenderPipelineAsset.h"
#include "engine/fsm/FsmRunner.h"
#include "framework/core/ParticleObject.h"
#include "framework/core/PoolManager.h"
#include "framework/core/Utils.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/character/AnimationEventLinker.h"
#include "gameui/character/CharacterAnimationController.h"
#include "gameui/character/MountBase.h"
#include "gameui/character/RiderBase.h"
#include "puzzle/PuzzleBlock.h"
#include "puzzle/PuzzleBlockParam.h"
#include "puzzle/PuzzleBoard.h"
#include "puzzle/PuzzleEffectObjects.h"
#include "puzzle/PuzzleManager.h"
#include "puzzle/PuzzleMatch.h"
#include "puzzle/PuzzleMatchGroup.h"
#include "puzzle/PuzzleSquare.h"
#include "skill/SkillTriggerEventListener.h"

namespace VantrelPuzzle::Battle {

using Skill::RaiseSkillEvent;
using Skill::SkillTriggerEventType;

namespace {

// Float to integer without undefined behaviour: saturates, NaN gives 0.
int64_t SaturatingRound(float value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(static_cast<double>(value));  // halves to even
  // The literal is 2^63 as a double. The largest int64_t, 2^63 - 1, has no exact double, so the
  // test must be >= to keep 2^63 itself away from the cast, which is undefined outside the range.
  if (rounded >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (rounded <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(rounded);
}

// Used for single ordinary blocks in _OnBlockHit; a block type outside the five colours attacks
// with the all-element. The list in _DoBlockAttack pairs the same colours and elements, so the two
// must change together.
CharacterElementType ElementOf(Puzzle::PuzzleBlockType blockType) {
  using B = Puzzle::PuzzleBlockType;
  switch (blockType) {
    case B::Red:
      return CharacterElementType::Fire;
    case B::Blue:
      return CharacterElementType::Ice;
    case B::Green:
      return CharacterElementType::Wind;
    case B::Yellow:
      return CharacterElementType::Light;
    case B::Purple:
      return CharacterElementType::Dark;
    default:
      return CharacterElementType::ALL;
  }
}

// An empty string means the mode has no template. _InitMode then leaves CurrentMode unset instead
// of failing, which is why uses of CurrentMode test for null.
std::string ModeAsset(const BattleManager& m, Puzzle::BattleModeType mode) {
  switch (mode) {
    case Puzzle::BattleModeType::MountCapture:
      return m.mountCaptureModeAsset;
    case Puzzle::BattleModeType::Stage:
      return m.stageModeAsset;
    case Puzzle::BattleModeType::TotalWar:
      return m.totalWarModeAsset;
    case Puzzle::BattleModeType::Prologue:
      return m.prologueModeAsset;
    default:
      return {};
  }
}

// Clears the model's local offset, rotation and scale after parenting, so its place in the world
// comes from the spawn point alone. A missing model or spawn point leaves things as they are.
void PlaceUnder(Engine::Component* model, Engine::Transform* parent) {
  if (!model || !parent) return;
  Engine::Transform* t = model->transform();
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(Engine::Quaternion::identity());
  t->SetLocalScale(Engine::Vector3::one());
}

Puzzle::PuzzleBoard* MainBoard() {
  auto* puzzle = Puzzle::PuzzleManager::Instance();
  return puzzle ? puzzle->mainPuzzleBoard.Get() : nullptr;
}

}  // namespace

BattleManager::BattleManager() = default;

// Copies only the settings and scene references. The teams, flights, board tokens and State belong
// to one running battle and start fresh in the copy. A new setting must be added to this list, and
// to RemapReferences as well if it refers to a scene object.
BattleManager::BattleManager(const BattleManager& other)
    : Engine::Component(other),
      battleConfig(other.battleConfig),
      mountCaptureModeAsset(other.mountCaptureModeAsset),
      stageModeAsset(other.stageModeAsset),
      totalWarModeAsset(other.totalWarModeAsset),
      prologueModeAsset(other.prologueModeAsset),
      worldCamera(other.worldCamera),
      puzzleCamera(other.puzzleCamera),
      riderSpawnPoint(other.riderSpawnPoint),
      mountSpawnPoint(other.mountSpawnPoint),
      enemyCharacterTarget(other.enemyCharacterTarget),
      hudRoot(other.hudRoot),
      userHud(other.userHud),
      enemyHud(other.enemyHud),
      battleCameraController(other.battleCameraController),
      defaultCameraPosition(other.defaultCameraPosition),
      trails(other.trails),
      dangerIndicator(other.dangerIndicator),
      resultPosePoint(other.resultPosePoint),
      pauseButton(other.pauseButton) {}

// Points the copied references at the clone's own objects. The mode assets are address strings and
// need no remapping.
void BattleManager::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(worldCamera);
  map.Remap(puzzleCamera);
  map.Remap(riderSpawnPoint);
  map.Remap(mountSpawnPoint);
  map.Remap(enemyCharacterTarget);
  map.Remap(hudRoot);
  map.Remap(userHud);
  map.Remap(enemyHud);
  map.Remap(battleCameraController);
  map.Remap(defaultCameraPosition);
  for (auto& [type, info] : trails) {
    map.Remap(info.trailMove);
    map.Remap(info.trailHit);
  }
  map.Remap(dangerIndicator);
  map.Remap(resultPosePoint);
  map.Remap(pauseButton);
}

BattlePuzzleServices& BattleManager::PuzzleServices() {
  if (!_puzzleServices) _puzzleServices = std::make_unique<BattlePuzzleServices>(*this);
  return *_puzzleServices;
}
// The unique_ptr members need complete types to be deleted, and the headers that define the teams
// and the puzzle services are included here.
BattleManager::~BattleManager() = default;

void BattleManager::Awake() {
  _instance = this;
  // The mount's hit signals reach the running battle; each hook checks for one.
  using GameItem::AnimationEventLinker;
  // The hooks set in Awake capture nothing and look up Instance() on each call, so they can
  // outlive this battle and fall back to a neutral answer when none is running.
  AnimationEventLinker::isBattlePlaying = [] {
    BattleManager* battle = Instance();
    return battle && battle->State == BattleState::Playing;
  };
  AnimationEventLinker::onMountHit = [](float ratio) {
    if (BattleManager* battle = Instance()) battle->OnMountAttack(ratio);
  };
  AnimationEventLinker::mountFootFxHitRatio = [] {
    BattleManager* battle = Instance();
    return battle ? battle->battleConfig.mountFootFxHitRatio : 1.0f;
  };
  GameItem::CharacterPartsHolder::hitColor = []() -> std::optional<Engine::Color> {
    BattleManager* battle = Instance();
    if (!battle) return std::nullopt;
    return battle->battleConfig.hitColor;
  };
  // Loaded skills hang under the running battle.
  Data::SkillPartsRegistry::Instance().BattleTransform = []() -> Engine::Transform* {
    BattleManager* battle = Instance();
    return battle ? battle->transform() : nullptr;
  };
  // The result and exit windows leave, resume and pose through the running battle.
  BattleWindows::exitGame = [](BattleExitType type) {
    if (BattleManager* battle = Instance()) battle->ExitGame(std::any(type));
  };
  BattleWindows::resumeGame = [] {
    if (BattleManager* battle = Instance()) battle->ResumeGame();
  };
  BattleWindows::setBattleResultPose = [](bool win) {
    if (BattleManager* battle = Instance()) battle->SetBattleResultPose(win);
  };
  // The manager owns both teams, while the links between them are raw pointers. Both must
  // therefore be built before they are linked, and neither may be replaced alone without setting
  // the other's links again.
  userTeam = std::make_unique<UserTeam>(userHud.Get());
  enemyTeam = std::make_unique<EnemyTeam>(enemyHud.Get());
  userTeam->enemyTeam = enemyTeam.get();
  userTeam->Enemy = enemyTeam.get();
  enemyTeam->userTeam = userTeam.get();
  enemyTeam->Enemy = userTeam.get();
  if (auto* danger = dangerIndicator.Get()) danger->SetActive(false);
  if (auto* hud = hudRoot.Get()) hud->SetActive(false);
  Engine::GameObject* listener = Engine::GameObject::Create("SkillTriggerEventListener");
  // The listener is parented beside the battle object, not under it.
  listener->transform()->SetParent(transform()->parent(), false);
  listener->AddComponent<Skill::SkillTriggerEventListener>();
}

void BattleManager::OnEnable() {
  if (auto pipeline = Engine::GraphicsSettings::currentRenderPipeline()) pipeline->shadowDistance = 40.0f;
}

void BattleManager::OnDisable() {
  if (auto pipeline = Engine::GraphicsSettings::currentRenderPipeline()) pipeline->shadowDistance = 200.0f;
}

void BattleManager::OnDestroy() {
  // InitBattle stores both tokens together, so a size other than two means the subscription was
  // never made and there is nothing to remove. Index 0 is the match listener and index 1 the hit
  // listener, in the order InitBattle stores them.
  if (Puzzle::PuzzleBoard* board = MainBoard(); board && _boardTokens.size() == 2) {
    board->OnMatch.Remove(static_cast<uint64_t>(_boardTokens[0]));
    board->OnBlockHit.Remove(static_cast<uint64_t>(_boardTokens[1]));
  }
  if (Drovane::UIManager::IsAssigned() && _exitToken)
    Drovane::UIManager::Instance()->CallExitGameUI.RemoveListener(_exitToken);
  // Another battle's Awake may already have taken over the instance, and that one must not be
  // cleared by the old battle's end.
  if (_instance.Get() == this) _instance.Reset();
}

void BattleManager::OnApplicationPause(bool paused) {
  // Only losing focus is acted on. Coming back does not resume the game; that waits for
  // ResumeGame.
  if (paused) StopGame();
}

Engine::Routine BattleManager::InitBattle(Puzzle::BattleModeType mode, int timeLimit) {
  (void)timeLimit;
  Engine::Ref<BattleManager> self(this);
  _initFailed = false;
  if (auto* ui = Drovane::UIManager::Instance())
    _exitToken = ui->CallExitGameUI.AddListener([self] {
      if (self) self->ExitBackFun();
    });
  ModeType = mode;
  Pause(true);
  bool complete = false;
  // The lambda captures nothing and receives the battle and the flag as parameters, because a
  // coroutine copies its parameters into its frame but reaches captures through the closure
  // object.
  auto init = [](Engine::Ref<BattleManager> manager, bool* done) -> Engine::Task<> {
    try {
      auto load = manager->_InitMode();
      co_await load;
    } catch (const std::exception& ex) {
      // The failure is logged and flagged, not rethrown, so the done flag is still set below and
      // the waiting loop ends for a failed load too.
      Engine::Log::Error(std::string("battle: the battle mode did not load: ") + ex.what());
      if (manager) manager->_initFailed = true;
    }
    *done = true;
  };
  auto task = init(self, &complete);
  while (!complete) co_yield nullptr;
  // Nothing below runs after a failed load, so a battle without its mode never subscribes to the
  // board or sets up teams.
  if (!self || _initFailed) co_return;
  if (Puzzle::PuzzleBoard* board = MainBoard()) {
    _boardTokens = {static_cast<int>(board->OnMatch.Add([self](Puzzle::PuzzleMatch* match) {
                      if (self) self->_OnBlockMatch(match);
                    })),
                    static_cast<int>(board->OnBlockHit.Add([self](Puzzle::PuzzleBlock* block, Puzzle::MatchType type) {
                      if (self) self->_OnBlockHit(block, type);
                    }))};
  }
  try {
    userTeam->Init();
    enemyTeam->Init();
  } catch (const std::exception& ex) {
    Engine::Log::Error(std::string("battle: the teams could not be set up: ") + ex.what());
    _initFailed = true;
    co_return;
  }
  const int quality = Engine::QualitySettings::GetQualityLevel();
  // The pools are registered before the battle starts, so the first trails already have instances
  // to spawn. The quality level is read once and shared by all entries.
  for (const auto& [type, info] : trails) info.RegistPool(quality);
  if (auto* hud = userHud.Get()) hud->Init();
  if (auto* hud = enemyHud.Get()) hud->Init();
}

Engine::Task<> BattleManager::_InitMode() {
  const std::string address = ModeAsset(*this, ModeType);
  if (address.empty()) {
    // None is a valid choice and passes silently; another mode with no address is only worth a
    // warning.
    if (ModeType != Puzzle::BattleModeType::None)
      Engine::Log::Warning("battle: no template for the battle mode; the battle runs without one");
    co_return;
  }
  Engine::Ref<BattleManager> self(this);
  auto handle = Engine::Assets::InstantiateAsync(address);
  Engine::GameObject* go = co_await handle;
  // Errors thrown in this task end up in InitBattle's catch, which sets _initFailed.
  if (!go) throw Engine::Error("battle mode template " + address + " did not load");
  if (!self) co_return;
  auto* mode = go->GetComponent<BaseBattleMode>();
  if (!mode) throw Engine::Error("battle mode template " + address + " has no battle mode");
  go->transform()->SetParent(transform(), false);
  if (auto* prologue = dynamic_cast<BattleMode_Prologue*>(mode)) {
    // InitPrologueData is awaited, so the mode object can be destroyed while it runs even if the
    // battle survives. Both are checked before the mode is used.
    Engine::Ref<BaseBattleMode> loaded(mode);
    auto init = prologue->InitPrologueData();
    co_await init;
    if (!self || !loaded) co_return;
  }
  // Set last, so the rest of the battle sees no mode until it is attached and, for the prologue,
  // has its data.
  CurrentMode = mode;
}

Engine::Task<> BattleManager::LoadResource(std::function<void(float)> onProgress, std::function<void()> onLoadEnd,
                                           std::function<void(const std::string&)> onLoadFailed) {
  Engine::Ref<BattleManager> self(this);
  // Captures onProgress by reference, which works because it is a by-value parameter and so lives
  // in this coroutine's frame for the whole load.
  auto progress = [&onProgress](float p) {
    if (onProgress) onProgress(p);
  };
  try {
    if (auto* camera = worldCamera.Get()) camera->SetEnabled(false);
    const Data::DataTable* tables = Data::DataTable::Instance();
    if (!tables || !tables->battleConfigTable) throw Engine::Error("battle: no battle config table");
    const auto& config = tables->battleConfigTable->keyValues;
    // A missing key stops the load with an error that names it, instead of letting the battle run
    // with a default factor.
    auto read = [&config](Data::BattleConfigKey key) {
      auto it = config.find(key);
      if (it == config.end())
        throw Engine::Error("battle: the battle config table has no " + std::string(Data::EnumName(key)));
      return it->second;
    };
    // These three are statics of the team base class, so both teams share them. The stack block
    // and match rates below are kept in the manager, which applies them itself.
    BattleTeamBase::DefenseConstValue = read(Data::BattleConfigKey::DefenseFactor);
    BattleTeamBase::DefenseThreshold = read(Data::BattleConfigKey::DefenseThreshold);
    BattleTeamBase::MonsterFinalDamageRatio = read(Data::BattleConfigKey::DamageTotalRevision);
    _stackBlockDamageRate = read(Data::BattleConfigKey::StackBlockDamageRevision);
    _stackBlockHealRate = read(Data::BattleConfigKey::StackBlockHealRevision);
    _guildedMissileDamageRate = read(Data::BattleConfigKey::GuidedMissileRevision);
    _colorBombDamageRate = read(Data::BattleConfigKey::ColorBombRevision);
    _bombLinkDamageRate = read(Data::BattleConfigKey::BombLinkRevision);
    StackBlockToElementalShieldDamageRate = read(Data::BattleConfigKey::StackBlockElementalShieldRevision);

    // Both teams finish LoadAssets before either starts LoadEnemyRelatedAssets, so the second
    // stage can count on the opponent being loaded. Keep the two stages apart when adding work.
    auto user = userTeam->LoadAssets();
    co_await user;
    if (!self) co_return;
    PlaceUnder(userTeam->Avatar.Get(), riderSpawnPoint.Get());
    progress(0.25f);
    auto enemy = enemyTeam->LoadAssets();
    co_await enemy;
    if (!self) co_return;
    PlaceUnder(enemyTeam->Avatar.Get(), mountSpawnPoint.Get());
    progress(0.5f);
    if (enemyTeam->MonsterData && tables->monsterPatternTable) {
      // The pattern is looked up by the enemy's monster data, so this has to follow the enemy's
      // load. It is given to the rider's controller as well as the mount's.
      const Data::MonsterAttackPatternData& pattern =
          tables->monsterPatternTable->GetMonsterAttackPatternData(enemyTeam->MonsterData->AttackPatternId);
      for (GameItem::CharacterBase* model : {userTeam->CharacterBase(), enemyTeam->CharacterBase()})
        if (model)
          if (auto* controller = model->animationController.Get()) controller->SetAttackPattern(pattern);
    }
    auto userRelated = userTeam->LoadEnemyRelatedAssets();
    co_await userRelated;
    if (!self) co_return;
    progress(0.75f);
    auto enemyRelated = enemyTeam->LoadEnemyRelatedAssets();
    co_await enemyRelated;
    if (!self) co_return;
    // This is the last progress value reported; the end of the load is signalled by onLoadEnd, not
    // by 1.0.
    progress(0.9f);
    if (BaseBattleMode* mode = CurrentMode.Get()) {
      auto modeLoad = mode->Load();
      co_await modeLoad;
      if (!self) co_return;
    }
    if (auto* camera = worldCamera.Get()) camera->SetEnabled(true);
  } catch (const std::exception& ex) {
    const std::string message = std::string("battle: loading failed: ") + ex.what();
    Engine::Log::Error(message);
    // A failed load calls onLoadFailed and returns, so onLoadEnd is not called as well. If the
    // battle is destroyed during a wait, neither runs.
    if (onLoadFailed) onLoadFailed(message);
    co_return;
  }
  // Called outside the try block, so an exception from the callback is not reported as a loading
  // failure.
  if (onLoadEnd) onLoadEnd();
}

void BattleManager::StartBattle() {
  Pause(false);
  if (auto* hud = hudRoot.Get()) hud->SetActive(true);
  Engine::Fsm::FsmRunner::BroadcastEvent("StartBattle");
  userTeam->OnBattleStart();
  enemyTeam->OnBattleStart();
  if (BaseBattleMode* mode = CurrentMode.Get()) mode->OnBattleEvent(BattleEventType::Start);
  // The teams and the mode get their start calls before State becomes Playing, and GameStart is
  // raised after it. Skill listeners therefore see a running battle, while matches reported
  // earlier are dropped by _OnBlockAttack.
  State = BattleState::Playing;
  if (auto* button = pauseButton.Get()) button->SetActive(true);
  _Observe("StartBattle");
  RaiseSkillEvent(SkillTriggerEventType::GameStart);
}

// Stops only the mode's timer. Freezing the whole game is done through the time scale in StopGame.
// Without a mode or a timer this does nothing.
void BattleManager::Pause(bool value) {
  BaseBattleMode* mode = CurrentMode.Get();
  if (!mode) return;
  if (Drovane::BaseTimer* timer = mode->Timer.Get()) timer->Pause(value);
}

void BattleManager::CharacterReadyIntro() {
  if (ModeType == Puzzle::BattleModeType::TotalWar) return;
  _Observe("CharacterReadyIntro");
  userTeam->PlayIntroReady();
  enemyTeam->PlayIntroReady();
}

void BattleManager::CharacterAppearance() {
  _Observe("CharacterAppearance");
  userTeam->PlayAppearance();
  enemyTeam->PlayAppearance();
}

void BattleManager::MountRoar() {
  _Observe("MountRoar");
  enemyTeam->PlayRoar();
}

void BattleManager::OnMountAttack(float hitSignalRatio) { enemyTeam->DoAttack(hitSignalRatio); }

void BattleManager::OnCharacterDeath(BattleTeamBase* deadCharacter) {
  // Counted before the state check, so reports that are ignored because the battle is not in play
  // are included.
  ++_deathReports;
  // The first death moves State away from Playing, so if the other side's death is reported
  // afterwards it changes nothing. Only one of the two death events reaches the mode.
  if (State != BattleState::Playing) return;
  Pause(true);
  ShowDanger(false);
  BaseBattleMode* mode = CurrentMode.Get();
  if (deadCharacter == userTeam.get()) {
    _Observe("UserDeath");
    if (mode) mode->OnBattleEvent(BattleEventType::UserDeath);
    enemyTeam->OnUserDeath();
  } else {
    _Observe("EnemyDeath");
    if (mode) mode->OnBattleEvent(BattleEventType::EnemyDeath);
  }
  // The mode's death event may already have ended the battle; an ended battle stays ended.
  if (State == BattleState::Playing) State = BattleState::Death;
  if (auto* button = pauseButton.Get()) button->SetActive(false);
}

void BattleManager::ShowDanger(bool show) {
  Engine::GameObject* danger = dangerIndicator.Get();
  // Returns when the indicator is already as asked, so callers may repeat the call freely and
  // observers hear only real changes.
  if (!danger || danger->activeSelf() == show) return;
  if (!show) {
    BaseBattleMode* mode = CurrentMode.Get();
    Drovane::BaseTimer* timer = mode ? mode->Timer.Get() : nullptr;
    // Low remaining time is a reason of its own for the warning, so a request to hide it is
    // refused until more than DangerTime is left.
    if (timer && timer->RemainTime() <= DangerTime) return;
  }
  danger->SetActive(show);
  _Observe(show ? "ShowDanger" : "HideDanger");
}

void BattleManager::UserRevive(float reviveHP) {
  userTeam->SetHP(reviveHP);
  enemyTeam->OnUserRevive();
  // Back in Playing, match attacks are accepted again and a later death is handled like the first.
  State = BattleState::Playing;
  if (auto* button = pauseButton.Get()) button->SetActive(true);
}

void BattleManager::PlayBattleEnd(bool userWin) {
  // The end can be requested more than once; only the first call counts, so the first winner
  // stands and the mode's end sequence starts once.
  if (State == BattleState::Ended) return;
  State = BattleState::Ended;
  _Observe(userWin ? "PlayBattleEnd win" : "PlayBattleEnd lose");
  if (auto* button = pauseButton.Get()) button->SetActive(false);
  if (auto* camera = battleCameraController.Get()) camera->gameObject()->SetActive(false);
  if (BaseBattleMode* mode = CurrentMode.Get()) mode->PlayEndBattleAsync(userWin).Forget();
}

void BattleManager::PlayWinnerPose(bool userWin) {
  if (auto* point = Engine::FindObjectOfType<WinnerPosePoint>()) {
    // The world position is kept, so the models do not jump when they are moved under the pose
    // point.
    for (GameItem::CharacterBase* model : {userTeam->CharacterBase(), enemyTeam->CharacterBase()})
      if (model) model->transform()->SetParent(point->transform(), true);
  }
  // The two branches have unrelated pointer types, so one is cast to the shared base to give the
  // conditional a common type.
  BattleTeamBase* winner = userWin ? static_cast<BattleTeamBase*>(userTeam.get()) : enemyTeam.get();
  Engine::Ref<BattleManager> self(this);
  _Observe(userWin ? "PlayWinnerPose user" : "PlayWinnerPose enemy");
  // Runs when the pose is over, which may be after the battle object is gone, hence the Ref. The
  // mode is looked up at that moment, not now.
  winner->PlayWinnerPose([self, userWin] {
    if (!self) return;
    self->_Observe(userWin ? "BattleWinCutsceneEnd" : "BattleLoseCutsceneEnd");
    if (BaseBattleMode* mode = self->CurrentMode.Get())
      mode->OnBattleEvent(userWin ? BattleEventType::BattleWinCutsceneEnd : BattleEventType::BattleLoseCutsceneEnd);
  });
  if (auto* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(userWin ? 600 : 601, Drovane::AssetCacheType::Ingame, 0.0f, 1.0f, false);
}

void BattleManager::SetBattleResultPose(bool userWin) {
  if (auto* camera = battleCameraController.Get()) camera->gameObject()->SetActive(false);
  GameItem::RiderBase* rider = userTeam->Avatar.Get();
  auto* controller = rider ? rider->animationController.Get() : nullptr;
  // The result animator is put in place before the victory or defeat animation is played at the
  // end of this method.
  if (controller) controller->SetBattleResultAnimator();
  if (BattleResultPosePoint* point = resultPosePoint.Get()) {
    // Unlike in PlayWinnerPose, the world position is not kept: the rider keeps its local
    // transform and so moves into the pivot's space. The camera is treated the same way.
    if (rider && point->characterPivot) rider->transform()->SetParent(point->characterPivot.Get(), false);
    if (auto* camera = worldCamera.Get(); camera && point->cameraPivot)
      camera->transform()->SetParent(point->cameraPivot.Get(), false);
    point->SelectBackboard(userWin);
  }
  if (auto* camera = worldCamera.Get())
    camera->cullingMask = Engine::LayerMask::GetMask({"Character", "Battle Result"}).value;
  if (controller) {
    if (userWin)
      controller->PlayBattleVictory();
    else
      controller->PlayBattleDefeat();
  }
  _Observe(userWin ? "SetBattleResultPose win" : "SetBattleResultPose lose");
}

void BattleManager::ProcessResult() {
  if (auto* puzzle = Puzzle::PuzzleManager::Instance()) puzzle->HidePuzzle();
  if (Puzzle::PuzzleBoard* board = MainBoard()) board->DisableLockObjects();
  if (GameItem::MountBase* mount = enemyTeam->Avatar.Get()) mount->gameObject()->SetActive(false);
  if (BattleInfo::Instance().battleMode == Puzzle::BattleModeType::TotalWar)
    if (GameItem::RiderBase* rider = userTeam->Avatar.Get()) rider->gameObject()->SetActive(false);
}

void BattleManager::StopGame() {
  // Outside Playing and in the prologue the request is dropped before the time scale or
  // _gamePaused is touched.
  if (State != BattleState::Playing || ModeType == Puzzle::BattleModeType::Prologue) return;
  Engine::Time::SetTimeScale(0.0f);
  if (BaseBattleMode* mode = CurrentMode.Get()) mode->OnBattleEvent(BattleEventType::StopGame);
  _gamePaused = true;
}

void BattleManager::SlowGame() {
  // Leaves _gamePaused as it was, unlike StopGame, so after a slowdown alone the back button can
  // still open a normal pause.
  Engine::Time::SetTimeScale(0.0001f);
  if (BaseBattleMode* mode = CurrentMode.Get()) mode->OnBattleEvent(BattleEventType::SystemStopGame);
}

void BattleManager::ResumeGame() {
  Engine::Time::SetTimeScale(1.0f);
  _gamePaused = false;
}

void BattleManager::ExitGame(const std::any& eventParam) {
  // Restored before the test-battle return, so time runs again even when the mode is not told
  // about the exit.
  Engine::Time::SetTimeScale(1.0f);
  if (BattleInfo::Instance().IsTestBattle) return;
  if (BaseBattleMode* mode = CurrentMode.Get()) mode->OnBattleEvent(BattleEventType::ExitBattleScene, eventParam);
}

void BattleManager::ExitBackFun() {
  if (!_gamePaused) StopGame();
}

void BattleManager::SetCameraPositionDefault() {
  Engine::Camera* camera = worldCamera.Get();
  Engine::Transform* target = defaultCameraPosition.Get();
  if (!camera || !target) return;
  camera->transform()->SetPositionAndRotation(target->position(), target->rotation());
}

// ---- The board's reports become attacks ----

void BattleManager::_OnBlockMatch(Puzzle::PuzzleMatch* matchInfo) {
  if (!matchInfo) return;
  for (const auto& group : matchInfo->matchingGroups)
    if (group && !group->isEmpty) _DoBlockAttack(group.get());
}

void BattleManager::_DoBlockAttack(Puzzle::PuzzleMatchGroup* group) {
  // _healBlockList is shared between calls. It is emptied here, filled by _GetAttackData while the
  // attacks are built, and paid out once at the end, so heals from several colours in a group are
  // handled together.
  _healBlockList.clear();
  const std::pair<const std::vector<Puzzle::PuzzleBlock*>*, CharacterElementType> lists[] = {
      {&group->blocksSpecial, CharacterElementType::ALL},  {&group->blocksRed, CharacterElementType::Fire},
      {&group->blocksBlue, CharacterElementType::Ice},     {&group->blocksGreen, CharacterElementType::Wind},
      {&group->blocksYellow, CharacterElementType::Light}, {&group->blocksPurple, CharacterElementType::Dark}};
  // Each non-empty list becomes one attack. A group with three red and four blue blocks launches a
  // Fire attack and an Ice attack, not seven hits; special blocks go first with the all-element.
  for (const auto& [blocks, element] : lists)
    if (!blocks->empty()) _OnBlockAttack(element, *blocks, group->matchType);
  if (!_healBlockList.empty()) _ProcessHealBlockInfo();
}

void BattleManager::_OnBlockAttack(CharacterElementType blockElement,
                                   const std::vector<Puzzle::PuzzleBlock*>& blockList, Puzzle::MatchType matchType) {
  // Checked before a record is taken from the pool, so a dropped match leaves nothing to give
  // back.
  if (State != BattleState::Playing) return;
  _LaunchAttackTrail(_GetAttackData(blockList, blockElement, matchType));
}

// Builds one attack from a set of blocks and uses up their enhancers on the way, so calling it
// twice for the same blocks does not give the same attack. The caller takes over the record and
// must launch it.
AttackInfo* BattleManager::_GetAttackData(const std::vector<Puzzle::PuzzleBlock*>& blocks,
                                          CharacterElementType elementType, Puzzle::MatchType matchType) {
  AttackInfo* info = AttackInfoPool.Get();
  info->elementType = elementType;
  info->attacker = userTeam.get();
  info->target = userTeam->Enemy;
  Engine::Vector3 origin{};
  const Puzzle::PuzzleBlock* originBlock = nullptr;
  for (const Puzzle::PuzzleBlock* block : blocks)
    if (block && block->IsSelected) {
      originBlock = block;
      break;
    }
  // The attack starts from the first selected block, or from the first in the list if none is
  // selected. With no usable block the origin stays at zero.
  if (!originBlock && !blocks.empty()) originBlock = blocks.front();
  if (originBlock) origin = originBlock->Position();

  // A member reused for each attack, so its storage is not allocated again every time. Its
  // contents are valid only until the next call.
  _blockScratch.clear();
  for (Puzzle::PuzzleBlock* block : blocks) {
    if (!block) continue;
    AttackBlock entry;
    entry.specialType = block->SpecialBlockType();
    entry.cracked = block->IsCracked;
    // Read through a reference: a copy of the pointer costs two atomic counts a block.
    if (const std::shared_ptr<const Puzzle::BlockEnhancer>& enhancer = block->Enhancer) {
      entry.enhanced = true;
      entry.enhanceType = enhancer->EnhanceBlockType;
      entry.enhanceValue = enhancer->EnhanceBlockValue;
      // Heal blocks need the team's stats, so they are gathered here.
      if (enhancer->EnhanceBlockType == Puzzle::BlockEnhanceType::Heal) {
        // The heal number is placed in the HP bar's local space, while the attack itself keeps the
        // world origin.
        Engine::Vector3 local = origin;
        if (UserHud* hud = userHud.Get())
          if (auto* bar = hud->hpSlider.Get()) local = bar->transform()->InverseTransformPoint(origin);
        // The heal is the stat's total times the enhancer's value: a total of 2000 with a value of
        // 0.05 heals 100.
        _healBlockList.push_back(
            {local, userTeam->Stat(enhancer->EnhanceStatType).TotalStat() * enhancer->EnhanceBlockValue});
      }
      // Must follow the reads above, because enhancer refers to the block's own pointer and is not
      // a copy that would keep the object alive.
      block->EnhanceDisable();
    }
    _blockScratch.push_back(entry);
  }
  ApplyBlockRates(*info, _blockScratch);
  // The braces fill MatchTypeRevisions by position: color bomb, bomb link, guided missile. All
  // three are floats, so swapping two of them would compile without a warning.
  ApplyMatchTypeRate(*info, matchType, {_colorBombDamageRate, _bombLinkDamageRate, _guildedMissileDamageRate});
  info->hitBlockpos = origin;
  return info;
}

void BattleManager::_OnBlockHit(Puzzle::PuzzleBlock* block, Puzzle::MatchType matchType) {
  if (!block) return;
  std::vector<Puzzle::PuzzleBlock*> list{block};
  _healBlockList.clear();
  AttackInfo* info = nullptr;
  // A special block hits with the all-element and is marked as a Skill attack. An ordinary block
  // uses its own colour's element and keeps the attack type it was given while the record was
  // built.
  if (block->SpecialBlockType() != Puzzle::PuzzleSpecialBlockType::None) {
    info = _GetAttackData(list, CharacterElementType::ALL, matchType);
    info->attackType = AttackType::Skill;
  } else {
    info = _GetAttackData(list, ElementOf(block->BlockType), matchType);
  }
  _LaunchAttackTrail(info);
  if (!_healBlockList.empty()) _ProcessHealBlockInfo();
}

void BattleManager::_ProcessHealBlockInfo() {
  for (const HealBlockInfo& heal : _healBlockList) {
    // The number shown is what TakeHeal returned, not the amount asked for.
    const float healed = userTeam->TakeHeal(heal.healPoint);
    if (PuzzleUIManager* ui = PuzzleUIManager::Instance())
      ui->ShowDamage({heal.hitBlockpos.x, heal.hitBlockpos.y}, Puzzle::DamageType::Heal,
                     Drovane::Utils::ToDamageString(healed), CharacterElementType::ALL);
  }
}

void BattleManager::_LaunchAttackTrail(AttackInfo* info) {
  // Only a forced critical is known at launch. One decided by the damage roll still flies its
  // element's trail and shows up when it lands.
  const TrailType type =
      ToTrailType(static_cast<PellowBase::CharacterElementType>(info->elementType), info->forceCritical);
  auto entry = trails.find(type);
  auto* pools = Drovane::PoolManager::Instance();
  InGameUI::TrailMove* trail = nullptr;
  InGameUI::TrailTargetArea* const area = enemyCharacterTarget.Get();
  if (entry != trails.end() && entry->second.trailMove && pools)
    trail = pools->Spawn<InGameUI::TrailMove>(entry->second.trailMove.Get(), area ? area->transform() : nullptr);
  if (!trail) {
    // No trail template: the attack lands at once.
    _LandAttack(info, type, info->hitBlockpos);
    return;
  }
  // Flights live in reused slots, so the arrival callback holds only a slot
  // number and a frame of trails allocates nothing.
  uint32_t slot = 0;
  if (_freeFlights.empty()) {
    slot = static_cast<uint32_t>(_flights.size());
    _flights.emplace_back();
  } else {
    // Example: with slots 0, 1 and 2 in flight, the arrival of 1 puts it on the free list, and the
    // next launch takes 1 again while _flights stays three long.
    slot = _freeFlights.back();
    _freeFlights.pop_back();
  }
  // Filled before the trail is told to move, because the arrival callback finds its attack only
  // through this slot.
  _flights[slot] = {info, type, trail};
  trail->transform()->SetPosition(info->hitBlockpos);
  auto onArrive = [slot] {
    if (BattleManager* battle = Instance()) battle->_OnTrailArrive(slot);
  };
  if (area)
    trail->MoveToArea(*area, onArrive);
  else
    trail->MoveToPosition(info->hitBlockpos, onArrive);
}

void BattleManager::_OnTrailArrive(uint32_t slot) {
  // An emptied slot has no info, so a repeated arrival for it is ignored and the attack cannot
  // land twice.
  if (slot >= _flights.size() || !_flights[slot].info) return;
  // Taken as a copy, and the slot is freed before landing. A hit that launches another trail could
  // grow _flights, which would leave a reference into it dangling.
  const Flight flight = _flights[slot];
  _flights[slot] = {};
  _freeFlights.push_back(slot);
  InGameUI::TrailMove* trail = flight.trail.Get();
  _LandAttack(flight.info, flight.type, trail ? trail->transform()->position() : Engine::Vector3{});
}

void BattleManager::_LandAttack(AttackInfo* info, TrailType type, Engine::Vector3 at) {
  // DoAttack takes over the record, so info must not be used after this line. With no result there
  // is nothing to show or give back.
  AttackResult* result = userTeam->DoAttack(info);
  if (!result) return;
  // The result decides the effect, so a Fire trail whose damage roll came out critical ends in the
  // critical hit effect.
  auto hitEntry = trails.find(result->isCritical ? TrailType::Critical : type);
  if (hitEntry != trails.end() && hitEntry->second.trailHit)
    if (auto* pools = Drovane::PoolManager::Instance())
      if (auto* hit = pools->Spawn<Drovane::ParticleObject>(hitEntry->second.trailHit.Get()))
        hit->transform()->SetPosition(at);
  if (auto* sound = Drovane::SoundManager::Instance.Get())
    sound->PlaySound(4486, Drovane::AssetCacheType::Overall, 0.0f, 1.0f, false);
  const bool hurt = result->finalDamage > 0.0f;
  if (PuzzleUIManager* ui = PuzzleUIManager::Instance()) {
    const Engine::Vector2 local = ui->ToUpperCanvas(at);
    // A hit without damage is shown as a plain 0, even if it was critical.
    ui->ShowDamage(local, hurt && result->isCritical ? Puzzle::DamageType::Critical : Puzzle::DamageType::Hit,
                   hurt ? Drovane::Utils::ToDamageString(result->finalDamage) : std::string("0"), result->elementType);
  }
  // Tested here so the text is not built when nobody is observing.
  if (onObserve)
    _Observe("Hit " + std::to_string(static_cast<int>(result->elementType)) + " " +
             Drovane::Utils::ToDamageString(result->finalDamage) + (result->isCritical ? " critical" : ""));
  // Comes last because the result is read up to this point; the pool may hand it out again
  // straight away.
  AttackResultPool.Release(result);
}

// ---- Stack blocks ----

void BattleManager::LaunchStackBlock(Puzzle::StackBlockParam* stackBlockParam, Puzzle::PuzzleSquare* square) {
  if (!stackBlockParam) return;
  userTeam->OnSkillUse(nullptr);
  Engine::Vector3 at = square ? square->transform()->position() : Engine::Vector3{};
  if (auto* use = stackBlockParam->SpawnUseFx()) use->transform()->SetPosition({at.x, at.y, at.z - 1.0f});
  Drovane::MonoBehaviourPoolObject* text = stackBlockParam->SpawnFx();
  if (text)
    if (PuzzleUIManager* ui = PuzzleUIManager::Instance(); ui && ui->upperCanvasRoot)
      text->transform()->SetParent(ui->upperCanvasRoot.Get(), true);
  // The block's values are copied now, since the effect may land later and must not depend on the
  // parameter object still being unchanged. The square is held as a Ref for the same reason.
  const StackBlockUse use{stackBlockParam->type, stackBlockParam->level, stackBlockParam->grade,
                          stackBlockParam->GetDamage(), Engine::Ref<Puzzle::PuzzleSquare>(square)};
  auto* uiText = dynamic_cast<Puzzle::ParticleObject_UIText*>(text);
  if (!uiText) {
    // Without a text object there is no moment to wait for, so the effect is applied at once.
    _ApplyStackBlock(use, nullptr);
    return;
  }
  // The effect lands with its number: when the text shows, in the fight as it stands then.
  Engine::Ref<BattleManager> self(this);
  Engine::Ref<Puzzle::ParticleObject_UIText> shown(uiText);
  uiText->onTextShow = [self, shown, use] {
    if (self) self->_ApplyStackBlock(use, shown.Get());
  };
}

void BattleManager::_ApplyStackBlock(const StackBlockUse& use, Puzzle::ParticleObject_UIText* text) {
  float amount = 0.0f;
  // Every type other than Attack heals, so a newly added type would heal until it gets a branch of
  // its own.
  if (use.type != Puzzle::StackBlockType::Attack) {
    amount = userTeam->TakeHeal(userTeam->Attack() * use.factor * _stackBlockHealRate *
                                (1.0f - enemyTeam->GetDefenseRate(userTeam->DefenseBreak())));
  } else {
    AttackInfo* info = AttackInfoPool.Get();
    info->attacker = userTeam.get();
    info->target = enemyTeam.get();
    // Attack and defence are read when the effect lands, not at launch. With attack 1000, a
    // defence rate of 0.2, a factor of 0.5 and a damage rate of 1.2, the skill damage is 1000 *
    // 0.8 * 0.5 * 1.2 = 480.
    info->skillDamage = userTeam->Attack() * (1.0f - enemyTeam->GetDefenseRate(userTeam->DefenseBreak())) * use.factor *
                        _stackBlockDamageRate;
    info->attackType = AttackType::StackBlock;
    // With no result the amount stays 0, and the text and the event below still go out.
    if (AttackResult* result = userTeam->DoAttack(info)) {
      amount = result->finalDamage;
      AttackResultPool.Release(result);
    }
  }
  // Only the text is rounded: 1234.5 is shown from 1234, while the event carries 1234.5.
  const std::string shown = Drovane::Utils::ToCountString(SaturatingRound(amount));
  if (text) text->text = shown;
  _Observe("StackBlockUse " + std::to_string(static_cast<int>(use.type)) + " " + shown);
  // The parameter is borrowed from a pool for this one event and released right after it, so a
  // listener must copy what it needs instead of keeping the pointer.
  auto* param = Skill::EventParamPool<Skill::EventParam_StackBlockUse>::Get();
  param->stackBlockType = use.type;
  param->square = use.square.Get();
  param->stackBlockLevel = use.level;
  param->stackBlockGrade = use.grade;
  param->damage = amount;
  RaiseSkillEvent(SkillTriggerEventType::StackBlockUse, param);
  Skill::EventParamPool<Skill::EventParam_StackBlockUse>::Release(param);
}

}  // namespace VantrelPuzzle::Battle
