#include "stage/search/UIWorldMap.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/modes/StageConditions.h"
#include "data/DataTable.h"
#include "data/localization/Localization.h"
#include "engine/core/Log.h"
#include "framework/scene/StandInLog.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "network/state/ServerDataContainer.h"
#include "stage/SearchAreaUI.h"
#include "stage/UIStagePage.h"

namespace VantrelPuzzle::Stage {

using Drovane::StandInLog;

void UIWorldMap::OnClickSearchTab() {
  _mapStateType = WorldMapStateType::Search;
  StandInLog::Announce("UIWorldMap");
  StandInLog::Record("UIWorldMap.OnClickSearchTab");
}

const Data::SearchLevelData* UIWorldMap::LevelOneRow(int areaId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->searchLevelTable) return nullptr;
  const auto* rows = tables->searchLevelTable->GetSearchLevelDatas(areaId);
  if (!rows || rows->empty()) return nullptr;
  for (const Data::SearchLevelData* row : *rows)
    if (row && row->SearchLevel == 1) return row;
  return rows->front();
}

void UIWorldMap::OpenSearchArea(int areaId, bool, std::function<void()> openComplete) {
  StandInLog::Record("UIWorldMap.OpenSearchArea " + std::to_string(areaId));
  auto complete = [openComplete] {
    if (openComplete) openComplete();
  };
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::SearchMapData* area =
      tables && tables->searchMapTable ? tables->searchMapTable->GetData(areaId) : nullptr;
  const Data::SearchLevelData* levelOne = LevelOneRow(areaId);
  if (!area || !levelOne) {
    // Quest navigation may name ids that are no areas.
    Engine::Log::Warning("stage: world map has no search area " + std::to_string(areaId) + "; not opened");
    complete();
    return;
  }
  const int32_t stageId = levelOne->LevelUpCondition;
  const bool cleared = stageId < 1 || (Network::ServerDataContainer::IsAssigned() &&
                                       Network::ServerDataContainer::Instance()->CheckStageClear(stageId));
  if (!cleared) {
    const Data::StageData* stage = tables->stage ? tables->stage->FindStageData(stageId) : nullptr;
    Battle::RanchUIConditionCommon line;
    line.desc = Localization::GetLocalString("Stage/UnlockCondition_StageClear",
                                             stage ? stage->LocalizedName() : std::to_string(stageId));
    const std::string title = Localization::GetLocalString("World/AreaEnterCondition");
    StandInLog::Record("UIWorldMap.AreaEnterCondition " + std::to_string(areaId) + " " + line.desc);
    if (Battle::StageConditionCheck::openConditionPopup)
      Battle::StageConditionCheck::openConditionPopup(title, std::vector<Battle::RanchUIConditionCommon>{line});
    complete();
    return;
  }
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  if (!ui || Drovane::UIInputLockManager::IsLock(InputLockKey) || ui->GetUI<SearchAreaUI>()) {
    complete();
    return;
  }
  Drovane::UIInputLockManager::StartLock(InputLockKey, -1.0f, true);
  auto done = std::make_shared<bool>(false);
  auto finish = [done, complete] {
    if (*done) return;
    *done = true;
    Drovane::UIInputLockManager::CancelLock(InputLockKey);
    complete();
  };
  ui->Show<SearchAreaUI>([areaId, finish](SearchAreaUI* screen) { screen->SetData(areaId, finish); }, {}, false,
                         [finish] {
                           Engine::Log::Error("stage: the search area screen did not open");
                           finish();
                         });
}

void UIWorldMap::OpenStagePage(int areaId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::StageData* stage = tables && tables->stage ? tables->stage->GetAreaOpenData(areaId) : nullptr;
  if (!stage) {
    Engine::Log::Error("stage: no stage opens area " + std::to_string(areaId) + "; the stage page is not opened");
    return;
  }
  if (!Battle::StageConditionCheck::CheckStageOpenCondition(stage->Id)) {
    Battle::StageConditionCheck::ShowConditionPopup(stage->Id);
    return;
  }
  if (Drovane::UIManager* ui = Drovane::UIManager::TryInstance())
    ui->Show<UIStagePage>([](UIStagePage* page) { page->InitPage(); });
}

}  // namespace VantrelPuzzle::Stage
