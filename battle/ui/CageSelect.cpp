/*
 * Lets the player page through the cages, shows the capture rate of the current one and hands the
 * chosen one to a callback. Load binds the monster and the cage items to their table rows and
 * builds the models; StartCageSelect then opens one attempt and stores the callback. Paging
 * changes _cageIndex, and _Refresh derives the texts and the select permission from it. A click or
 * the timeout ends the attempt through _Select, which uses the callback up, so one attempt yields
 * at most one choice.
 */
#include "battle/ui/CageSelect.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "battle/modes/BattleInfo.h"
#include "data/DataTable.h"
#include "data/ItemTable.h"
#include "data/MonsterTable.h"
#include "data/SearchTables.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "framework/core/TimerManager.h"
#include "gameui/common/UIToastMessage.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::InGameUI {

namespace {

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
  if (Engine::Text* t = text.Get()) t->SetText(value);
}

// Missing tables, a missing key and a negative entry all read as no attempts.
int RetryCaptureCount() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->searchConfigTable) return 0;
  auto it = tables->searchConfigTable->keyValues.find(Data::SearchConfigKey::RetryCaptureCount);
  return it == tables->searchConfigTable->keyValues.end() ? 0 : std::max(it->second, 0);
}

}  // namespace

// A release entry has no item row, so it counts 0 and has to be allowed by other means in
// _Refresh.
int64_t CageInfo::Count() const {
  const auto* mirror = Network::ServerDataContainer::TryInstance();
  if (!ItemData || !mirror) return 0;
  return mirror->GetItemCount(ItemData->Id);
}

// Both table values are in ten-thousandths and multiply: a capture point of 5000 with a cage value
// of 15000 gives 0.5 * 1.5 = 0.75. The clamp matters for strong cages, as 8000 with 20000 would
// give 1.6.
float CageSelect::CaptureRate(const Data::MonsterData* monster, const Data::ItemTableData* cage) {
  if (!cage || !monster) return 0.0f;
  const float rate =
      (static_cast<float>(monster->CapturePoint) / 10000.0f) * (static_cast<float>(cage->Value) / 10000.0f);
  return std::clamp(rate, 0.0f, 1.0f);
}

// Takes a fraction, not a percentage: 0.75 becomes "75.00%".
std::string CageSelect::FormatRate(float rate) { return fmt::format("{:.2f}%", static_cast<double>(rate) * 100.0); }

void CageSelect::Load() {
  _animator = gameObject()->GetComponent<Engine::Animator>();
  const Data::DataTable* tables = Data::DataTable::Instance();
  _currentMonsterData = nullptr;
  if (tables && tables->monster) {
    // A monster without a row is logged and leaves the pointer null, so the screen still opens and
    // the rate reads 0.00%.
    try {
      _currentMonsterData = &tables->monster->GetMonsterData(Battle::BattleInfo::Instance().monsterId);
    } catch (const std::exception& ex) {
      Engine::Log::Error(std::string("battle: the cage screen has no monster row: ") + ex.what());
    }
  }
  for (CageInfo& info : cageInfos) {
    info.ItemData = nullptr;
    if (info.isRelease || !tables || !tables->itemTable) continue;
    // The first row with the cage type and the right grade wins. The entry keeps a pointer into
    // the table, so the rows must stay in place while the screen uses them.
    for (const Data::ItemTableData& row : tables->itemTable->datas)
      if (row.Type == _CageItemType && row.Grade == info.cageGrade) {
        info.ItemData = &row;
        break;
      }
  }
  _BuildCageModels();
  _cageIndex = 0;
  _Refresh();
  const bool prologue = Battle::BattleInfo::Instance().battleMode == Puzzle::BattleModeType::Prologue;
  for (const Engine::Ref<Engine::GameObject>& go : hideInPrologue)
    if (Engine::GameObject* o = go.Get()) o->SetActive(!prologue);
}

void CageSelect::_BuildCageModels() {
  if (cageModelPrefab.empty()) return;
  for (CageInfo& info : cageInfos) {
    // Entries that already have a model are skipped, so loading again does not build a second set.
    if (info.isRelease || info.CageModel) continue;
    Engine::GameObject* go = Engine::TemplateRegistry::Build(cageModelPrefab);
    auto* cage = go ? go->GetComponent<Battle::MountCaptureCage>() : nullptr;
    if (!cage) {
      Engine::Log::Error("battle: the cage model " + cageModelPrefab + " did not build; cages show without one");
      if (go) Engine::Object::Destroy(go);
      // The cages share one prefab, so after one failure the rest are not tried.
      return;
    }
    if (auto* variants = cage->cages.Get()) variants->Select(static_cast<int>(info.cageGrade));
    // Models start hidden by way of their animator's object; the play calls come later.
    if (auto* animator = cage->animator.Get()) animator->gameObject()->SetActive(false);
    info.CageModel = cage;
  }
}

void CageSelect::_PlayIn(const CageInfo* cage, bool fromRight) {
  Battle::MountCaptureCage* model = cage ? cage->CageModel.Get() : nullptr;
  if (!model) return;
  if (fromRight)
    model->PlayRightIn();
  else
    model->PlayLeftIn();
}

void CageSelect::_PlayOut(const CageInfo* cage, bool toRight) {
  Battle::MountCaptureCage* model = cage ? cage->CageModel.Get() : nullptr;
  if (!model) return;
  if (toRight)
    model->PlayRightOut();
  else
    model->PlayLeftOut();
}

// Null for an empty list or an index out of range; callers rely on this instead of checking the
// index themselves.
const CageInfo* CageSelect::CurrentCage() const {
  if (_cageIndex < 0 || _cageIndex >= static_cast<int>(cageInfos.size())) return nullptr;
  return &cageInfos[static_cast<size_t>(_cageIndex)];
}

void CageSelect::_Refresh() {
  const CageInfo* cage = CurrentCage();
  if (!cage) {
    _selectEnabled = false;
    return;
  }
  if (Engine::Image* image = cageImage.Get()) image->overrideSprite = cage->sprite;
  SetText(cageCount, fmt::format("X{}", cage->Count()));
  SetText(cageName, Localization::GetLocalString(cage->localKey));
  SetText(captureRateTxt, FormatRate(CaptureRate(_currentMonsterData, cage->ItemData)));
  const bool prologue = Battle::BattleInfo::Instance().battleMode == Puzzle::BattleModeType::Prologue;
  // Stock is needed only for a real cage outside the prologue; releasing the monster and the
  // prologue's pick work with a count of 0.
  _selectEnabled = cage->isRelease || prologue || cage->Count() > 0;
}

void CageSelect::StartCageSelect(std::function<void(const CageInfo&)> onCageSelect) {
  _onCageSelect = std::move(onCageSelect);
  gameObject()->SetActive(true);
  // The item counts may have changed since Load or the last attempt, so texts and permission are
  // worked out anew.
  _Refresh();
  const int total = RetryCaptureCount();
  const int used = Battle::BattleInfo::Instance().captureRetryCount;
  // With 3 attempts in all and 1 used this shows "2/3".
  SetText(captureRemainCount, fmt::format("{}/{}", total - used, total));
  // A later attempt shows the cages at once; the first waits for the screen's opening.
  if (used >= 1) {
    _ShowCageModels();
    _SetTrigger(_triggerSelectStart, "SelectStart");
    return;
  }
  Engine::Ref<CageSelect> self(this);
  // A pick made before then (an automatic one) hands the chosen cage to the
  // capture timeline, which must not see it slide in again.
  auto show = [self] {
    if (CageSelect* me = self.Get(); me && me->Waiting()) me->_ShowCageModels();
  };
  if (auto* timers = Drovane::TimerManager::Instance()) {
    timers->CallAfterDelay(_FirstShowDelay, show);
  } else {
    Engine::Log::Error("battle: no timer manager; the cages show at once");
    show();
  }
}

void CageSelect::_ShowCageModels() {
  // Only the current cage's model shows.
  for (const CageInfo& info : cageInfos)
    if (auto* model = info.CageModel.Get())
      if (auto* animator = model->animator.Get()) animator->gameObject()->SetActive(false);
  _PlayIn(CurrentCage(), false);
}

void CageSelect::ClickNext() {
  if (cageInfos.empty()) return;
  const CageInfo* before = CurrentCage();
  _prevIndex = _cageIndex;
  // Wraps at the end: with 3 cages, index 2 goes to (2 + 1) % 3 = 0.
  _cageIndex = (_cageIndex + 1) % static_cast<int>(cageInfos.size());
  _PlayIn(CurrentCage(), false);
  // With a single cage the paging lands on the same entry, and sending its model out would undo
  // the entrance just started.
  if (before != CurrentCage()) _PlayOut(before, false);
  _Refresh();
}

void CageSelect::ClickPrev() {
  if (cageInfos.empty()) return;
  const int n = static_cast<int>(cageInfos.size());
  const CageInfo* before = CurrentCage();
  _prevIndex = _cageIndex;
  // Adding n first keeps the result from going negative: with 3 cages, index 0 goes to (0 - 1 + 3)
  // % 3 = 2, while -1 % 3 is -1 in C++.
  _cageIndex = (_cageIndex - 1 + n) % n;
  _PlayIn(CurrentCage(), true);
  if (before != CurrentCage()) _PlayOut(before, true);
  _Refresh();
}

// Needs a stored callback, which both callers check. It is taken out and cleared before the call,
// so a second click or a timeout finds nothing to run, and a callback that starts a new attempt
// keeps the one it stores.
void CageSelect::_Select(const CageInfo& cage) {
  auto callback = std::move(_onCageSelect);
  _onCageSelect = nullptr;
  _SetTrigger(_triggerSelect, "Select");
  callback(cage);
}

void CageSelect::_SetTrigger(int hash, const char* name) {
  if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(hash);
  // The name is recorded even when there is no animator to trigger.
  _triggers.emplace_back(name);
}

void CageSelect::ClickSelect() {
  if (!_selectEnabled) {
    ClickSelectDisabled();
    return;
  }
  const CageInfo* cage = CurrentCage();
  if (!_onCageSelect || !cage) return;
  // The callback receives a reference, so it gets a copy that stays valid even if the list changes
  // during the call.
  const CageInfo chosen = *cage;
  _Select(chosen);
}

void CageSelect::ClickSelectDisabled() {
  VantrelPuzzle::UIToastMessage::Show(Localization::GetLocalString("Item/Not_Enough_Cage"));
}

// Running out of time chooses the first release entry, whatever cage is on show. After a choice
// the callback is empty and a late event does nothing; without a release entry the attempt stays
// open.
void CageSelect::OnAnimationEventTimeOut() {
  if (!_onCageSelect) return;
  for (const CageInfo& cage : cageInfos)
    if (cage.isRelease) {
      const CageInfo chosen = cage;
      _Select(chosen);
      return;
    }
}

void CageSelect::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(cageImage);
  map.Remap(cageName);
  map.Remap(cageCount);
  map.Remap(captureRemainCount);
  map.Remap(captureRateTxt);
  // Only the model belongs to the cloned hierarchy; the item row is table data and is left alone.
  for (CageInfo& info : cageInfos) map.Remap(info.CageModel);
  for (Engine::Ref<Engine::GameObject>& go : hideInPrologue) map.Remap(go);
  map.Remap(_animator);
}

}  // namespace VantrelPuzzle::InGameUI
