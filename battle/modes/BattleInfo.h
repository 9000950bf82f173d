#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PellowRecords.h"
#include "data/StageTable.h"
#include "data/TotalWarTables.h"
#include "engine/core/DateTime.h"
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle {
class HeroBattleInfo;
}

namespace VantrelPuzzle::Battle {

// Which battle is about to be fought and what the running one has counted.
// One record for the whole run: its values survive scene changes, so a retry
// reloads the same battle from it. Each start overwrites only what it names.
class BattleInfo {
 public:
  static BattleInfo& Instance() {
    static BattleInfo info;
    return info;
  }

  Puzzle::BattleModeType battleMode = Puzzle::BattleModeType::None;
  bool isBossStage = false;
  int monsterId = 0;
  int timeLimit = -1;
  std::string sceneName;
  Engine::DateTime battleStartTime;
  int heroLevel = 1;
  // Copies: the mirror's records and the table rows may be replaced mid-battle.
  std::optional<PellowBase::HeroData> HeroData;
  std::shared_ptr<VantrelPuzzle::HeroBattleInfo> HeroBattleInfo;
  int retryCount = 0;
  int captureRetryCount = 0;
  bool captureSuccess = false;
  int captureRewardMountID = 0;
  std::vector<PellowBase::SimpleRewardItem> battleRewards;
  int searchMapID = 1;
  int searchLevel = 1;
  uint8_t selectedSeachIndex = 0;
  int searchMountId = 0;
  bool IsTestBattle = false;
  std::optional<Data::TotalWarBattleData> TotalWarBattleData;
  int totalWarRemainBossHP = 0;
  std::optional<Data::StageData> StageBattleData;
  int stageClearID = 0;
  int stageClearConditionResult = 0;
  int specialBlockUseCount = 0;
  int match4Count = 0;
  int match5Count = 0;
  // Set only by test drivers: when set, a side loads these skills in place of its own.
  struct SkillLoadout {
    std::optional<std::vector<std::pair<int32_t, int32_t>>> user;  // id, level
    std::optional<std::vector<int32_t>> enemy;                      // monster-skill ids
  };
  SkillLoadout testSkillLoadout;

  // False (logged) when the stage is unknown: then nothing changes and no scene loads.
  bool StartStageBattle(int stageId, int heroId, bool isBossMode);
  void StartSearchBattle(int monsterId, int mapId, int searchMapLevel, uint8_t searchIndex, int heroId,
                         bool isContinue);
  void StartTotalWarBattle(const Data::TotalWarBattleData& totalWarBattleData, int remainHP, int heroId);
  // The boot's prologue step keeps itself in `BattleMode_Prologue::prologueState`.
  void StartPrologueBattle();

  void ResetData();
  void IncreaseCount(Puzzle::BattleCounter counter);

 private:
  void _SetHeroTotalStat(int heroId);
  void _LoadBattleScene() const;
};

}  // namespace VantrelPuzzle::Battle
