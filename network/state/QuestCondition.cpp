#include "network/state/QuestCondition.h"

#include <algorithm>

#include "data/DataTable.h"
#include "data/localization/Localization.h"
#include "engine/core/Log.h"
#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Quest {

namespace {

const Data::QuestTableData* QuestRow(int32_t id) {
  const Data::DataTable* root = Data::DataTable::Instance();
  return root && root->questTable ? root->questTable->FindTableData(id) : nullptr;
}

}  // namespace

void QuestCondition::CallHaveConditionEvent() { OnHaveCondition.Fire(); }

bool QuestCondition::CheckSubQuestSucces(int32_t id, int64_t succesCount) {
  Drovane::StandInLog::Announce("QuestCondition");
  const Data::QuestTableData* row = QuestRow(id);
  if (!row) {
    Engine::Log::Warning("quest: no quest row " + std::to_string(id) + "; objective not met");
    return false;
  }
  return succesCount >= row->CompleteCount;
}

std::string QuestCondition::QuestDecString(int32_t tableID, int64_t succesingCount) {
  const Data::QuestTableData* row = QuestRow(tableID);
  if (!row) return {};
  int64_t shown = std::min(succesingCount, row->CompleteCount);
  return Localization::GetLocalString(row->QuestMissionExplain) + " (" + std::to_string(shown) + "/" +
         std::to_string(row->CompleteCount) + ")";
}

}  // namespace VantrelPuzzle::Quest

namespace VantrelPuzzle::Quest {

std::string QuestCondition::MakeStringDecColor(Data::QuestProgressState state, const std::string& text, bool isTitle) {
  Drovane::StandInLog::Announce("QuestCondition");
  Drovane::StandInLog::Record("QuestCondition.MakeStringDecColor " + std::to_string(static_cast<int>(state)) +
                              (isTitle ? " title" : ""));
  return text;
}

void QuestCondition::ActionQuestEvent(const Data::QuestTableData& row) {
  Drovane::StandInLog::Announce("QuestCondition");
  Drovane::StandInLog::Record("QuestCondition.ActionQuestEvent " + std::to_string(row.Id));
}

void QuestCondition::ActionQuestMainLobby() {
  Drovane::StandInLog::Announce("QuestCondition");
  Drovane::StandInLog::Record("QuestCondition.ActionQuestMainLobby");
}

void QuestCondition::UnActionEvent() {
  Drovane::StandInLog::Announce("QuestCondition");
  Drovane::StandInLog::Record("QuestCondition.UnActionEvent");
}

}  // namespace VantrelPuzzle::Quest
