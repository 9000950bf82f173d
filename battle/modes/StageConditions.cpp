/*
 * Tests and describes the conditions that open a stage, and shows the ones that earn its three
 * stars. Opening walks the stage row's paired type and value arrays, and the test that locks a
 * stage also sets the done flag in the popup's list, so the two agree for the types handled here.
 * The star panel joins the row's condition texts with the server's clear record by index; it
 * displays stored results and does not judge a battle itself.
 */
#include "battle/modes/StageConditions.h"

#include <algorithm>
#include <array>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/DataTable.h"
#include "data/QuestTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "gameui/common/VantrelString.h"
#include "gameui/common/WindowParts.h"
#include "network/state/ServerDataContainer.h"
#include "scenenav/GameSceneShotCut.h"

namespace VantrelPuzzle::Battle {

using PellowBase::StageClearConditionType;
using PellowBase::StageUnlockConditionType;

namespace {

Network::ServerDataContainer* Mirror() { return Network::ServerDataContainer::Instance(); }

// A missing table set, a missing stage table and an unknown id all give null, so callers have a
// single case to handle.
const Data::StageData* StageRow(int32_t stageID) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->stage ? tables->stage->FindStageData(stageID) : nullptr;
}

// A condition naming a missing row still gets a line: the id stands in for the name.
std::string StageName(int32_t stageID) {
  if (const Data::StageData* row = StageRow(stageID)) return row->LocalizedName();
  Engine::Log::Warningf("stage: unlock condition names stage {} without a row", stageID);
  return std::to_string(stageID);
}

// Works like StageName: a quest without a row is logged and shown by its number, so the popup line
// still reads as a condition.
std::string QuestName(int32_t questID) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::QuestTableData* row = tables && tables->questTable ? tables->questTable->FindTableData(questID) : nullptr;
  if (row) return row->QuestMissionNameLocal();
  Engine::Log::Warningf("stage: unlock condition names quest {} without a row", questID);
  return std::to_string(questID);
}

// The unlock test alone; types this client does not know never lock a stage.
bool OpenConditionHolds(StageUnlockConditionType type, int32_t value) {
  Network::ServerDataContainer* mirror = Mirror();
  switch (type) {
    case StageUnlockConditionType::TownHallLv: {
      // Without a mirror the level counts as -1, so even a condition of level 0 fails until server
      // data exists.
      const int32_t level =
          mirror ? mirror->GetBuildingLevel(static_cast<int32_t>(PellowBase::BuildingType::TownHall)) : -1;
      return level >= value;
    }
    case StageUnlockConditionType::StageClear:
      // A value below 1 names no stage to clear and so holds even without a mirror; any other
      // value needs the mirror to confirm the clear.
      return value < 1 || (mirror && mirror->CheckStageClear(value));
    case StageUnlockConditionType::QuestClear:
      return mirror && mirror->CheckMainQuestClearID(value, Data::QuestProgressState::COMPLET);
    default:
      return true;
  }
}

}  // namespace

// Every condition must hold, and the first that fails decides. A row with no conditions opens,
// while a stage without a row stays closed.
bool StageConditionCheck::CheckStageOpenCondition(int32_t stageID) {
  const Data::StageData* row = StageRow(stageID);
  if (!row) {
    Engine::Log::Errorf("stage: stage {} is not in the stage table; it does not open", stageID);
    return false;
  }
  // Types and values are paired by index, so the shorter array sets the count: three types with
  // two values test two conditions, and the third type is ignored.
  const size_t n = std::min(row->StageUnlockConditionType_Array.size(), row->StageUnlockConditionValue_Array.size());
  for (size_t i = 0; i < n; ++i) {
    if (!OpenConditionHolds(row->StageUnlockConditionType_Array[i], row->StageUnlockConditionValue_Array[i]))
      return false;
  }
  return true;
}

// Gives one condition's text and whether it is met now, so the result has to be fetched again
// after progress changes.
StageConditionState StageConditionCheck::GetOpenConditionString(StageUnlockConditionType type, int32_t value) {
  StageConditionState state;
  switch (type) {
    case StageUnlockConditionType::None:
      // None leaves the text empty but still reaches the test below, which reports it as complete.
      break;
    case StageUnlockConditionType::TownHallLv:
      state.des = Localization::GetLocalString("Stage/UnlockCondition_TownHallLv", value);
      break;
    case StageUnlockConditionType::StageClear:
      state.des = Localization::GetLocalString("Stage/UnlockCondition_StageClear", StageName(value));
      break;
    case StageUnlockConditionType::QuestClear:
      state.des = Localization::GetLocalString("Stage/UnlockCondition_QuestClear", QuestName(value));
      break;
    default:
      // Listed with no text and not done, though it does not lock the stage.
      return state;
  }
  // Uses the same test as CheckStageOpenCondition, so a line is ticked exactly when that condition
  // no longer locks the stage.
  state.complete = OpenConditionHolds(type, value);
  return state;
}

// Picks where the player can go to work on a condition. Only the type matters, so a StageClear
// shortcut opens the stage screen in general and not the particular stage the condition names.
// Other types get an empty function, which must be tested before it is called.
std::function<void()> StageConditionCheck::GetOpenConditionShortcut(StageUnlockConditionType type) {
  using Drovane::GameSceneShotCut;
  using Drovane::SceneLoadingUIType;
  switch (type) {
    case StageUnlockConditionType::TownHallLv:
      return
          [] { GameSceneShotCut::EnterRanchBuilding(PellowBase::BuildingType::TownHall, SceneLoadingUIType::Loading); };
    case StageUnlockConditionType::StageClear:
      return [] { GameSceneShotCut::EnterStage(SceneLoadingUIType::None); };
    case StageUnlockConditionType::QuestClear:
      return [] { GameSceneShotCut::EnterRanch(SceneLoadingUIType::Loading); };
    default:
      return {};
  }
}

// Lists the conditions in row order and keeps those already met, so the popup can show progress.
// An unknown stage gives an empty list, as does a row without conditions; only the former is
// logged.
std::vector<RanchUIConditionCommon> StageConditionCheck::BuildOpenConditionList(int32_t stageID) {
  std::vector<RanchUIConditionCommon> list;
  const Data::StageData* row = StageRow(stageID);
  if (!row) {
    Engine::Log::Errorf("stage: stage {} is not in the stage table; no open conditions to show", stageID);
    return list;
  }
  const size_t n = std::min(row->StageUnlockConditionType_Array.size(), row->StageUnlockConditionValue_Array.size());
  for (size_t i = 0; i < n; ++i) {
    const StageUnlockConditionType type = row->StageUnlockConditionType_Array[i];
    StageConditionState state = GetOpenConditionString(type, row->StageUnlockConditionValue_Array[i]);
    // Moving the text out leaves state.complete untouched, so reading it in the same initializer
    // is fine.
    list.push_back({std::move(state.des), std::string(), state.complete, GetOpenConditionShortcut(type)});
  }
  return list;
}

// The list is built before the hook is tested, so an unknown stage is logged even when no popup is
// wired.
void StageConditionCheck::ShowConditionPopup(int32_t stageID) {
  std::vector<RanchUIConditionCommon> list = BuildOpenConditionList(stageID);
  if (!openConditionPopup) {
    Engine::Log::Warning("stage: no condition popup is wired; the open conditions are not shown");
    return;
  }
  openConditionPopup(Localization::GetLocalString("Stage/Stage_Open_Condition_Title"), std::move(list));
}

// Types without a text, None among them, return an empty string; SetStageInfo uses that to blank a
// line.
std::string StageConditionCheck::GetStageClearConditionString(StageClearConditionType type, int32_t value) {
  switch (type) {
    case StageClearConditionType::StageClearCount:
      return Localization::GetLocalString("Stage/ClearCondition_StageClearCount", value);
    case StageClearConditionType::HpOver:
      return Localization::GetLocalString("Stage/ClearCondition_HpOver", value);
    case StageClearConditionType::OnlyMountType:
      // For the mount and element conditions the value is an enum number and not an amount, so it
      // is converted to a name before it goes into the text.
      return Localization::GetLocalString("Stage/ClearCondition_OnlyMountType",
                                          VantrelString::GetMountTypeString(static_cast<PellowBase::MountType>(value)));
    case StageClearConditionType::OnlyElementType:
      return Localization::GetLocalString(
          "Stage/ClearCondition_OnlyAttribute",
          VantrelString::GetCharacterElementString(static_cast<PellowBase::CharacterElementType>(value)));
    case StageClearConditionType::ExceptElementType:
      return Localization::GetLocalString(
          "Stage/ClearCondition_ExceptAttribute",
          VantrelString::GetCharacterElementString(static_cast<PellowBase::CharacterElementType>(value)));
    case StageClearConditionType::MatchSpecialBlock:
      return Localization::GetLocalString("Stage/ClearCondition_MatchSpecialBlock", value);
    case StageClearConditionType::MatchNum4:
      return Localization::GetLocalString("Stage/ClearCondition_MatchNum4", value);
    case StageClearConditionType::MatchNum5:
      return Localization::GetLocalString("Stage/ClearCondition_MatchNum5", value);
    default:
      return {};
  }
}

// ---- display ----

void StageClearConditionElement::SetCondition(StageClearConditionType type, int32_t value) {
  if (Engine::Text* text = conditionDesc.Get())
    text->SetText(StageConditionCheck::GetStageClearConditionString(type, value));
}

// The flag is stored even if the marker or the text is absent, so the state survives a partly
// built line.
void StageClearConditionElement::SetComplete(bool value) {
  _isComplete = value;
  if (complete) Drovane::Utils::SetObjectActive(complete, value);
  // The color is set both ways, so a line reused for an unearned condition returns to its original
  // color.
  if (Engine::Text* text = conditionDesc.Get()) text->color = value ? completeFontColor : originalFontColor;
}

// Creates the line and its parts under the parent, which holds the new object; the returned
// pointer is for wiring. SetComplete runs last because it acts on the text and marker assigned
// just above, and it makes the marker start hidden.
StageClearConditionElement* StageClearConditionElement::Build(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = WindowParts::Child(parent, name);
  auto* line = go->AddComponent<StageClearConditionElement>();
  line->conditionDesc = WindowParts::AddText(go, "ConditionDesc");
  line->complete = WindowParts::Child(go, "Complete");
  line->SetComplete(false);
  return line;
}

// After cloning, the copy must drive its own text and marker and not the template's.
void StageClearConditionElement::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(conditionDesc);
  map.Remap(complete);
}

// Same as the line's version but with no text to recolor: the star only shows or hides its marker.
void StageClearConditionStar::SetComplete(bool value) {
  _isComplete = value;
  if (complete) Drovane::Utils::SetObjectActive(complete, value);
}

StageClearConditionStar* StageClearConditionStar::Build(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = WindowParts::Child(parent, name);
  auto* star = go->AddComponent<StageClearConditionStar>();
  star->complete = WindowParts::Child(go, "Complete");
  // Called after the marker is assigned, or the new star would keep whatever active state the
  // child was created with.
  star->SetComplete(false);
  return star;
}

void StageClearConditionStar::RemapReferences(const Engine::CloneMap& map) { map.Remap(complete); }

// Fills the panel in two passes: first the condition texts from the stage row, then the earned
// marks from the server's record. Both passes rewrite the slots they find, so the panel can be
// reused for another stage.
void StageClearConditionInfo::SetStageInfo(const Data::StageData& stageData) {
  const std::array<StageClearConditionElement*, 3> lines = {clearCondition1.Get(), clearCondition2.Get(),
                                                            clearCondition3.Get()};
  const std::array<StageClearConditionStar*, 3> stars = {star1.Get(), star2.Get(), star3.Get()};
  const auto& types = stageData.StageClearConditionType_Array;
  const auto& values = stageData.StageClearConditionValue_Array;
  for (size_t i = 0; i < 3; ++i) {
    // A layout may lack some of the lines; the remaining ones are still filled, each by its own
    // index.
    if (!lines[i]) continue;
    if (i < types.size() && i < values.size()) {
      lines[i]->SetCondition(types[i], values[i]);
    } else {
      // Writing an empty text clears what an earlier stage left in this slot when the new row has
      // fewer than three conditions.
      lines[i]->SetCondition(StageClearConditionType::None, 0);
    }
  }
  Network::ServerDataContainer* mirror = Mirror();
  // A null record, from a missing mirror or a stage without clear data, makes all three slots show
  // as not earned.
  const PellowBase::StageData* record = mirror ? mirror->GetClearData(stageData.Id) : nullptr;
  for (size_t i = 0; i < 3; ++i) {
    // The server's list may be shorter than three; what it lacks was not earned.
    const bool earned = record && i < record->StageClearValueList.size() && record->StageClearValueList[i] != 0;
    // Star and line share one index and so always agree. A stored list of {1, 0} lights the first
    // star and line, and leaves the second dark for its 0 and the third dark for want of an entry.
    if (stars[i]) stars[i]->SetComplete(earned);
    if (lines[i]) lines[i]->SetComplete(earned);
  }
}

// Builds the whole panel, with stars and lines numbered in condition order. That pairing matters,
// since SetStageInfo matches star1 with clearCondition1 and so on purely by position.
StageClearConditionInfo* StageClearConditionInfo::Build(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = WindowParts::Child(parent, name);
  auto* info = go->AddComponent<StageClearConditionInfo>();
  info->star1 = StageClearConditionStar::Build(go, "Star1");
  info->star2 = StageClearConditionStar::Build(go, "Star2");
  info->star3 = StageClearConditionStar::Build(go, "Star3");
  info->clearCondition1 = StageClearConditionElement::Build(go, "ClearCondition1");
  info->clearCondition2 = StageClearConditionElement::Build(go, "ClearCondition2");
  info->clearCondition3 = StageClearConditionElement::Build(go, "ClearCondition3");
  return info;
}

// All six references need remapping; one left out would make a cloned panel update the template's
// star or line instead of its own.
void StageClearConditionInfo::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(star1);
  map.Remap(star2);
  map.Remap(star3);
  map.Remap(clearCondition1);
  map.Remap(clearCondition2);
  map.Remap(clearCondition3);
}

}  // namespace VantrelPuzzle::Battle
