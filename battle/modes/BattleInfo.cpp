/*
 * Fills the shared battle record for the chosen kind of battle and asks the scene manager to load
 * that battle's scene. Each of the four starts writes its own fields, clears the counters through
 * ResetData and takes a fresh copy of the hero's data before it requests the scene, so the record
 * is complete by then. A row missing from the stage or search map table is logged and no scene is
 * loaded. During the fight, IncreaseCount adds to the counters.
 */
#include "battle/modes/BattleInfo.h"

#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/SearchTables.h"
#include "engine/core/Log.h"
#include "framework/scene/BaseSceneManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/HeroBattleInfo.h"
#include "gameui/common/VantrelUtils.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Battle {

// Clears what one battle adds up, so the next does not start with the last one's rewards and
// counts. The choice of battle, the retry counts and the hero stay as they are.
void BattleInfo::ResetData() {
  battleRewards.clear();
  specialBlockUseCount = 0;
  match4Count = 0;
  match5Count = 0;
}

void BattleInfo::IncreaseCount(Puzzle::BattleCounter counter) {
  switch (counter) {
    case Puzzle::BattleCounter::match4Count:
      ++match4Count;
      break;
    case Puzzle::BattleCounter::match5Count:
      ++match5Count;
      break;
    case Puzzle::BattleCounter::specialBlockUseCount:
      ++specialBlockUseCount;
      break;
  }
}

void BattleInfo::_SetHeroTotalStat(int heroId) {
  // Both are emptied before the early returns, so a failed lookup cannot leave the previous
  // battle's hero behind. heroLevel is updated once the data container exists, even when the hero
  // is not found.
  HeroData.reset();
  HeroBattleInfo.reset();
  if (!Network::ServerDataContainer::IsAssigned()) return;
  auto* mirror = Network::ServerDataContainer::Instance();
  heroLevel = mirror->HeroLevel;
  const PellowBase::HeroData* hero = mirror->GetHeroData(heroId);
  // A hero the player lacks leaves both empty; the user team then fights as hero 1.
  if (!hero) {
    Engine::Log::Errorf("battle: the player has no hero {}; the battle uses the default hero", heroId);
    return;
  }
  HeroData = *hero;
  HeroBattleInfo = VantrelUtils::GetHeroTotalStat(*HeroData, heroLevel);
  if (HeroBattleInfo) HeroBattleInfo->CalcBaseStatPercent();
}

void BattleInfo::_LoadBattleScene() const {
  auto* loader = Drovane::BaseSceneManager::Instance();
  if (!loader) {
    Engine::Log::Error("battle: no scene manager; battle scene " + sceneName + " not loaded");
    return;
  }
  loader->LoadScene(sceneName, nullptr, Drovane::SceneLoadingUIType::Loading, Drovane::AssetCacheType::Ingame, {});
}

bool BattleInfo::StartStageBattle(int stageId, int heroId, bool isBossMode) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::StageData* row = tables && tables->stage ? tables->stage->FindStageData(stageId) : nullptr;
  if (!row) {
    Engine::Log::Errorf("battle: stage {} is not in the stage table; no battle started", stageId);
    return false;
  }
  StageBattleData = *row;
  battleMode = Puzzle::BattleModeType::Stage;
  isBossStage = isBossMode;
  monsterId = row->StageMonsterId;
  sceneName = row->Scene;
  ResetData();
  _SetHeroTotalStat(heroId);
  _LoadBattleScene();
  if (Drovane::UIManager::IsAssigned()) Drovane::UIManager::Instance()->CloseAllUI();
  return true;
}

void BattleInfo::StartSearchBattle(int monster, int mapId, int searchMapLevel, uint8_t searchIndex, int hero,
                                   bool isContinue) {
  battleMode = Puzzle::BattleModeType::MountCapture;
  monsterId = monster;
  // Clears a limit left by an earlier total war battle, which shares this record.
  timeLimit = -1;
  retryCount = 0;
  captureRetryCount = 0;
  // A continued search takes its retry counts from the stored progress: with a RetryCount of 2 the
  // battle starts at 2, not 0. Without a mirror or progress both stay 0.
  if (isContinue) {
    auto* mirror = Network::ServerDataContainer::TryInstance();
    if (mirror && mirror->SearchProgress) {
      retryCount = mirror->SearchProgress->RetryCount;
      captureRetryCount = mirror->SearchProgress->CaptureRetryCount;
    }
  }
  captureSuccess = false;
  IsTestBattle = false;
  searchMapID = mapId;
  searchLevel = searchMapLevel;
  selectedSeachIndex = searchIndex;
  ResetData();
  _SetHeroTotalStat(hero);
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::SearchMapData* map = tables && tables->searchMapTable ? tables->searchMapTable->GetData(mapId) : nullptr;
  if (!map) {
    Engine::Log::Errorf("battle: search map {} is not in the search map table; no scene loaded", mapId);
    return;
  }
  sceneName = map->Scene;
  _LoadBattleScene();
}

void BattleInfo::StartTotalWarBattle(const Data::TotalWarBattleData& totalWarBattleData, int remainHP, int hero) {
  TotalWarBattleData = totalWarBattleData;
  battleMode = Puzzle::BattleModeType::TotalWar;
  monsterId = totalWarBattleData.BossId;
  timeLimit = totalWarBattleData.LimitTime;
  sceneName = totalWarBattleData.Scene;
  totalWarRemainBossHP = remainHP;
  ResetData();
  _SetHeroTotalStat(hero);
  _LoadBattleScene();
}

void BattleInfo::StartPrologueBattle() {
  ResetData();
  // monsterId is not set here: the prologue mode's template carries its own.
  battleMode = Puzzle::BattleModeType::Prologue;
  sceneName = "Field";
  // The new player's own hero 1 rather than whatever an earlier battle left:
  // after an account deletion the old account's rider must not fight here.
  _SetHeroTotalStat(1);
  _LoadBattleScene();
}

}  // namespace VantrelPuzzle::Battle
