/*
 * Sends the player from a quest to the screen where it can be worked on. CheckMoveToFunsOn tells
 * whether a go-to makes sense for a quest, and FromQuestMoveToPage carries it out: it tests the
 * content lock, picks a destination by quest type and condition, and hands it to _Go. A quest
 * about an achievement is followed to that achievement's own quest, and a set of visited ids ends
 * the chain if it leads back. Scene changes and window calls sit in the lambdas given to _Go, so a
 * test hook can replace them.
 */
#include "quest/QuestMoveToPage.h"

#include <string>

#include "data/DataTable.h"
#include "data/QuestTable.h"
#include "data/TableEnums.h"
#include "data/localization/Localization.h"
#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIToastMessage.h"
#include "lobby/ContentsUnlockManager.h"
#include "quest/QuestWindows.h"
#include "ranch/world/BuildingManager.h"
#include "scenenav/GameSceneShotCut.h"

namespace VantrelPuzzle::Quest {

namespace {

using OT = PellowBase::QuestObjectType;
using OC = PellowBase::QuestObjectCondition;
using Drovane::GameSceneShotCut;
using Loading = Drovane::BaseSceneManager::SceneLoadingUIType;

// Null when the tables are not loaded or the id has no row, so callers need a single test.
const Data::QuestTableData* QuestRow(int32_t id) {
  const Data::DataTable* root = Data::DataTable::Instance();
  return root && root->questTable ? root->questTable->FindTableData(id) : nullptr;
}

// Both ends are included, and the result rests on the numeric order of the enum: a value added
// between the two ends joins the range.
bool In(OT t, OT from, OT to) {
  return static_cast<int32_t>(t) >= static_cast<int32_t>(from) && static_cast<int32_t>(t) <= static_cast<int32_t>(to);
}

bool OneOf(OC c, std::initializer_list<OC> list) {
  for (OC x : list)
    if (x == c) return true;
  return false;
}

// Conditions whose Value1 is a search map id.
bool NamesMap(OC c) {
  return OneOf(c, {OC::MapID, OC::MapID_SearchLevel, OC::MapID_ElementType, OC::MapID_ElementType_Grade,
                   OC::MapID_Grade, OC::MapID_MountID});
}

// The area to open: Value1 only where the condition names a search map that exists, else the world view; a
// level, element, grade or mount id taken for an area would open an unrelated one.
int32_t SearchArea(const Data::QuestTableData& d) {
  // Zero stands for the world view: a SearchLevel condition with Value1 5 gives 0, not area 5.
  if (!NamesMap(d.QuestObjectCondition)) return 0;
  const Data::DataTable* root = Data::DataTable::Instance();
  // A missing table is treated like a missing row: both lead to the warning and the world view.
  if (root && root->searchMapTable && root->searchMapTable->GetData(d.Value1)) return d.Value1;
  Engine::Log::Warning("quest: quest " + std::to_string(d.Id) + " names search map " + std::to_string(d.Value1) +
                       ", which has no row; opening the world view");
  return 0;
}

}  // namespace

// With the hook set, the destination and its argument are reported and `real` is not run, so no
// screen opens. New destinations should go through here as well, or tests would not see them.
void QuestMoveToPage::_Go(std::string_view destination, int32_t arg, const std::function<void()>& real) {
  if (TestShortcut) {
    TestShortcut(destination, arg);
    return;
  }
  real();
}

// Resolves one link: quest, achievement, that achievement's quest. For quest 10 leading to 20 and
// 20 back to 10, the first call returns 20 with {10} visited; the second adds 20, finds 10 in the
// set and returns null. A quest that leads to itself is stopped in the first call.
const Data::QuestTableData* QuestMoveToPage::_AchievementQuest(const Data::QuestTableData& data,
                                                               std::set<int32_t>& visited) {
  // insert() reports in `second` whether the id was new. A chain must therefore start with a fresh
  // set; a reused one would look like a loop.
  if (!visited.insert(data.Id).second) {
    Engine::Log::Error("quest: achievement quests lead back to quest " + std::to_string(data.Id) + "; no move");
    return nullptr;
  }
  const Data::DataTable* root = Data::DataTable::Instance();
  const Data::AchievementTableData* achievement =
      root && root->achievementTable ? root->achievementTable->GetTableData(data.Value1) : nullptr;
  // A missing table, achievement or quest row all end up as a null target, with one error for the
  // three cases.
  const Data::QuestTableData* target = achievement ? QuestRow(achievement->QuestTableId) : nullptr;
  if (!target) {
    Engine::Log::Error("quest: quest " + std::to_string(data.Id) + " names achievement " + std::to_string(data.Value1) +
                       " without an achievement or quest row; no move");
    return nullptr;
  }
  if (visited.contains(target->Id)) {
    Engine::Log::Error("quest: achievement quests lead back to quest " + std::to_string(target->Id) + "; no move");
    return nullptr;
  }
  return target;
}

bool QuestMoveToPage::CheckMoveToFunsOn(int32_t id) {
  const Data::QuestTableData* row = QuestRow(id);
  if (!row) {
    Engine::Log::Warning("quest: no quest row " + std::to_string(id) + "; go-to disabled");
    return false;
  }
  // The set lives for this one question, so earlier checks have no influence on it.
  std::set<int32_t> visited;
  return _CheckMoveToFunsOn(*row, visited);
}

// Types listed with false have no screen to go to. The content lock is not looked at here: a
// locked quest can pass this check and then gets the toast from _Move.
bool QuestMoveToPage::_CheckMoveToFunsOn(const Data::QuestTableData& data, std::set<int32_t>& visited) {
  switch (data.QuestObjectType) {
    case OT::CharacterHave:
    case OT::CharacterGet:
    case OT::ItemUse:
    case OT::ItemGet:
    case OT::ItemHave:
    case OT::ExploreTicketGet:
    case OT::EquipGetCount:
      return false;
    case OT::QuestClear:
    case OT::BattleRevive:
      // These two count as reachable only when they carry a condition.
      return data.QuestObjectCondition != OC::None;
    case OT::AchievementHaveProgress:
      return _AchievementHaveProgress(data, visited);
    default:
      return true;
  }
}

// The target quest is judged by the same rules and may itself be about an achievement; the shared
// set keeps this recursion finite.
bool QuestMoveToPage::_AchievementHaveProgress(const Data::QuestTableData& qdata, std::set<int32_t>& visited) {
  const Data::QuestTableData* target = _AchievementQuest(qdata, visited);
  return target && _CheckMoveToFunsOn(*target, visited);
}

// Ties quest types to the content that must be unlocked first. Types without a rule pass, and so
// does an achievement quest, whose target is tested when _Move runs for it.
bool QuestMoveToPage::_CheckMoveToUnlock(const Data::QuestTableData& data) {
  using Data::ContentsType;
  const OT t = data.QuestObjectType;
  auto open = [](ContentsType c) { return Lobby::ContentsUnlockManager::IsUnlock(c); };
  if (In(t, OT::CharacterLevelUp, OT::CharacterSkillLevelUp) || t == OT::TeamOrganizeComplete)
    return open(ContentsType::Character);
  if (In(t, OT::Search, OT::MountCatchFail) || t == OT::ExploreTicketUse) return open(ContentsType::SearchMap);
  if (t == OT::VantrelStageClear || In(t, OT::VantrelStageClearHave, OT::VantrelStageGeneralClearHave))
    return open(ContentsType::Stage);
  if (In(t, OT::TotalWarBattleTry, OT::TotalWarScore)) return open(ContentsType::TotalWar);
  if (t == OT::RiderGachaCountHave) return open(ContentsType::Gacha);
  return true;
}

bool QuestMoveToPage::FromQuestMoveToPage(int32_t questTableId) {
  const Data::QuestTableData* row = QuestRow(questTableId);
  if (!row) {
    Engine::Log::Warning("quest: no quest row " + std::to_string(questTableId) + "; no move");
    return false;
  }
  return FromQuestMoveToPage(*row);
}

bool QuestMoveToPage::FromQuestMoveToPage(const Data::QuestTableData& data) {
  // A fresh set for each move, shared by the whole chain of achievement quests that it follows.
  std::set<int32_t> visited;
  return _Move(data, visited);
}

// True means that the type is handled here, not that a screen has opened: a QuestClear with a
// condition other than QuestID returns true and opens nothing.
bool QuestMoveToPage::_Move(const Data::QuestTableData& data, std::set<int32_t>& visited) {
  // Comes before any destination is chosen, so a locked quest shows the toast and leaves the
  // current screen alone.
  if (!_CheckMoveToUnlock(data)) {
    UIToastMessage::Show(Localization::GetLocalString("Common/ContentsUnlock_Warring_Text"));
    return false;
  }
  const OT t = data.QuestObjectType;
  const OC c = data.QuestObjectCondition;
  // Handled before the switch because it is a range of types, which standard case labels cannot
  // express.
  if (In(t, OT::CharacterLevelUp, OT::CharacterSkillLevelUp)) {
    _OpenCharaterUI(true);
    return true;
  }
  switch (t) {
    case OT::QuestClear:
      if (c == OC::QuestID) _OpenUIQuestPage(data.QuestType);
      return true;
    case OT::QuestRewardGet:
      if (c == OC::WeeklyQuestCompleteRewardOrder) _OpenUIQuestPage(PellowBase::QuestType::Week);
      if (c == OC::DailyQuestCompleteRewardOrder) _OpenUIQuestPage(PellowBase::QuestType::Day);
      return true;
    case OT::Search:
    case OT::SearchBattleTry:
    case OT::SearchBattleWin:
      if (OneOf(c, {OC::None, OC::MapID, OC::MapID_SearchLevel, OC::SearchLevel})) _OpenSearchMap(SearchArea(data));
      return true;
    case OT::MountCatchTry:
    case OT::MountCatchSuccess:
    case OT::MountCatchFail:
      // The wider list lets conditions on element, grade or mount through, yet SearchArea uses
      // Value1 only for those that name a map. MountID alone opens the world view, while
      // MapID_MountID opens the area in Value1.
      if (OneOf(c,
                {OC::None, OC::CharacterElementType, OC::CharacterGrade, OC::CharacterElementType_Grade, OC::MapID,
                 OC::MapID_ElementType, OC::MapID_ElementType_Grade, OC::MapID_Grade, OC::MapID_MountID, OC::MountID}))
        _OpenSearchMap(SearchArea(data));
      return true;
    case OT::BuildingLevelUp:
    case OT::BuildingHave:
    case OT::CharacterAssign:
    case OT::HarvestAmount:
    case OT::HarvestCount:
      if (OneOf(c, {OC::None, OC::ItemID, OC::BuildingID, OC::BuildingID_CharacterAssignAmount, OC::BuildingID_ItemID,
                    OC::BuildingID_Level, OC::CharacterAssignAmount}))
        _MoveBuildPostion(data.Value1);
      return true;
    case OT::StationMissionClear:
      _MoveBuildPostion(PellowBase::BuildingType::Station);
      return true;
    case OT::BankDepositAmount:
    case OT::BankWithdrawAmount:
    case OT::BankDepositCount:
    case OT::BankWithdrawCount:
      _MoveBuildPostion(PellowBase::BuildingType::Bank);
      return true;
    case OT::GymTameCompleteCount:
    case OT::GymTameTryCount:
    case OT::GymTameSuccessCount:
      _MoveBuildPostion(PellowBase::BuildingType::Gym);
      return true;
    case OT::ForgeCraftCount:
      _MoveBuildPostion(PellowBase::BuildingType::Forge);
      return true;
    case OT::FountainDailyRouletteCount:
      _MoveBuildPostion(PellowBase::BuildingType::Fountain);
      return true;
    case OT::VantrelStageClear:
    case OT::VantrelStageClearHave:
    case OT::VantrelStageGeneralClear:
    case OT::VantrelStageGeneralClearHave:
      _StageOpenPage(data.Value1);
      return true;
    case OT::TotalWarBattleTry:
    case OT::TotalWarBattleWin:
    case OT::TotalWarRank:
    case OT::TotalWarScore:
      _OpenTotalWar();
      return true;
    case OT::ExploreTicketUse:
      _OpenSearchMap(0);
      return true;
    case OT::TeamOrganizeComplete:
      _Go("EnterTeamManage", 0, [] { GameSceneShotCut::EnterTeamManage(Loading::Loading); });
      return true;
    case OT::AchievementHaveProgress:
      // The result is that of the target quest's move, so a broken or circular chain returns
      // false.
      return _AchievementHaveProgressGotoMove(data, visited);
    case OT::AllEquipWearHave:
    case OT::AllMountWearHave:
    case OT::HeroLevelUp:
    case OT::HeroLevelHave:
      // Passing false leaves the open windows as they are, unlike the level-up types above.
      _OpenCharaterUI(false);
      return true;
    case OT::EquipGrowthCollectionRegisterCount:
    case OT::EquipGrowthCollectionUpgradeCount:
    case OT::EquipGrowthCollectionGradeHave:
    case OT::EquipGrowthTotalCollectionLevelHave:
      _Go("EnterUIVantrelDexEquipItem", 0, [] { GameSceneShotCut::EnterUIVantrelDexEquipItem(); });
      return true;
    case OT::MountGrowthCollectionRegisterCount:
    case OT::MountGrowthCollectionUpgradeCount:
    case OT::MountGrowthCollectionGradeHave:
    case OT::MountGrowthTotalCollectionLevelHave:
      _Go("EnterUIVantrelDexMount", 0, [] { GameSceneShotCut::EnterUIVantrelDexMount(); });
      return true;
    case OT::RiderGachaCountHave:
      _Go("EnterCharacterGachaScene", 0, [] { GameSceneShotCut::EnterCharacterGachaScene(); });
      return true;
    default:
      return false;
  }
}

bool QuestMoveToPage::_AchievementHaveProgressGotoMove(const Data::QuestTableData& data, std::set<int32_t>& visited) {
  const Data::QuestTableData* target = _AchievementQuest(data, visited);
  // Goes through the whole of _Move again, so the target's own content lock is tested too.
  return target && _Move(*target, visited);
}

// Only the main, daily and weekly quests have a window here; for other quest types nothing
// happens.
void QuestMoveToPage::_OpenUIQuestPage(PellowBase::QuestType questType) {
  switch (questType) {
    case PellowBase::QuestType::Main:
      _Go("UIMainQuest", 0, [] {
        if (auto* ui = Drovane::UIManager::Instance()) {
          // Closing has to come before Show, or the new window would be closed with the rest.
          ui->CloseAllUI();
          ui->Show<UIMainQuest>();
        }
      });
      break;
    case PellowBase::QuestType::Day:
    case PellowBase::QuestType::Week: {
      const bool isDay = questType == PellowBase::QuestType::Day;
      _Go(isDay ? "UIDayWeekQuest day" : "UIDayWeekQuest week", 0, [isDay] {
        if (auto* ui = Drovane::UIManager::Instance()) {
          ui->CloseAllUI();
          // isDay is captured by value, so the callback stays valid even if it runs after this
          // function has returned.
          ui->Show<UIDayWeekQuest>([isDay](UIDayWeekQuest* w) { w->ForceMoveOpen(isDay); });
        }
      });
      break;
    }
    default:
      break;
  }
}

void QuestMoveToPage::_OpenSearchMap(int32_t value) {
  _Go("EnterSearchMap", value, [value] { GameSceneShotCut::EnterSearchMap(value, Loading::Loading); });
}

void QuestMoveToPage::_OpenCharaterUI(bool closeAll) {
  _Go(closeAll ? "EnterUICharacter closing all" : "EnterUICharacter", 0, [closeAll] {
    // Without a UI manager the closing is skipped, but the character screen is still requested.
    if (closeAll && Drovane::UIManager::IsAssigned()) Drovane::UIManager::Instance()->CloseAllUI();
    GameSceneShotCut::EnterUICharacter();
  });
}

void QuestMoveToPage::_MoveBuildPostion(int32_t param) {
  _Go("FocusToBuilding", param, [param] {
    // Does nothing when no building manager is assigned, though the caller still reports the move
    // as handled.
    if (Ranch::BuildingManager::IsAssigned()) Ranch::BuildingManager::Instance()->FocusToBuilding(param);
  });
}

// Turns the building type into its number and uses the overload above, so both forms reach the
// test hook in the same way.
void QuestMoveToPage::_MoveBuildPostion(PellowBase::BuildingType param) {
  _MoveBuildPostion(static_cast<int32_t>(param));
}

void QuestMoveToPage::_StageOpenPage(int32_t value) {
  // The stage is not preselected.
  _Go("EnterStage", value, [] { GameSceneShotCut::EnterStage(Loading::Loading); });
}

void QuestMoveToPage::_OpenTotalWar() {
  _Go("EnterTotalWarScene", 0, [] { GameSceneShotCut::EnterTotalWarScene(); });
}

}  // namespace VantrelPuzzle::Quest
