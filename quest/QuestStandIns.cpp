/*
 * Stands in for the season pass window by writing its calls to StandInLog instead of doing their
 * work. Close is the exception, as it also has UIManager close the window.
 */
#include <string>

#include "data/QuestTable.h"
#include "framework/scene/StandInLog.h"
#include "framework/ui/UIManager.h"
#include "quest/QuestWindows.h"

namespace VantrelPuzzle::Quest {

using Drovane::StandInLog;

// A hidden panel leaves no record.
void SeasonPassQuestPop::ResetQuestPanel() {
  if (!shown) return;
  StandInLog::Record("SeasonPassQuestPop.ResetQuestPanel");
}

void UISeasonPass::Init() {
  StandInLog::Announce("UISeasonPass");
  StandInLog::Record("UISeasonPass.Init");
}

void UISeasonPass::Close() {
  StandInLog::Announce("UISeasonPass");
  StandInLog::Record("UISeasonPass.Close");
  if (auto* ui = Drovane::UIManager::Instance()) ui->CloseUI(this);
}

void UISeasonPass::UpdateCurrentPassLeveInfo() {
  StandInLog::Announce("UISeasonPass");
  StandInLog::Record("UISeasonPass.UpdateCurrentPassLeveInfo");
}

}  // namespace VantrelPuzzle::Quest
