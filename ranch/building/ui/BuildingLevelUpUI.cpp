/*
 * Builds a building's level-up window in code, fills it from the server mirror and the data
 * tables, and sends the level-up request. Make creates the widgets and inactive row templates;
 * SetData then looks up the building's record, derives effects, conditions and costs, and from the
 * last two decides whether the button is enabled. The lists pull their rows through callbacks that
 * read the window's members by index, so those members must stay in step with the counts given to
 * the lists. A press sends the request, and the answer goes to the HUD before the window closes.
 */
#include "ranch/building/ui/BuildingLevelUpUI.h"

#include "PellowCore.h"
#include "PellowGameRequestsA.h"
#include <cstdio>

#include "data/BuildingTables.h"
#include "data/DataTable.h"
#include "data/TableEnums.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/GameObjectSelector.h"
#include "gameui/common/AssetPanelUI.h"
#include "gameui/common/ConditionViewer.h"
#include "gameui/common/UIAssetPanelData.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/VantrelString.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "lobby/ContentsUnlockManager.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/BuildingHud.h"
#include "ranch/building/BuildingUIDefine.h"
#include "story/trigger/TriggerTouchButton.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace CG = PellowShare::Packet::CGPacket;

namespace {
Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}
Engine::Text* Label(Engine::GameObject* parent, const std::string& name) {
  return Child(parent, name)->AddComponent<Engine::Text>();
}
// A one-column list whose row template `row` is built by `build`.
Engine::LoopGridView* List(Engine::GameObject* parent, const std::string& name, const std::string& row,
                           const std::function<void(Engine::GameObject*)>& build) {
  Engine::GameObject* list = Child(parent, name);
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 1;
  // The template lives under the list itself and is switched off once built, so it serves as a
  // source for rows and is not shown as one. Its name must be the same constant that the item
  // callbacks pass to NewListViewItem.
  Engine::GameObject* templ = Child(list, row);
  build(templ);
  templ->SetActive(false);
  grid->ItemPrefabList.emplace_back(templ);
  grid->content = Child(list, "content")->rectTransform();
  return grid;
}
// Hundredths as a percentage figure: 5 -> "0.05", 150 -> "1.5".
std::string Hundredths(int value) {
  // 32 characters are ample: the longest int result, "-21474836.48", takes 12.
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value) / 100.0);
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  // The point stops the zero stripping above, so zeros of the whole part survive: 1000 gives
  // "10.00", then "10.", then "10". Likewise 0 ends as "0", not as an empty string.
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}
}  // namespace

// Both labels hang below the row object, so one template object carries everything SetData writes
// to.
BuildingLevelUpEffectListItem* BuildingLevelUpEffectListItem::Build(Engine::GameObject* go) {
  auto* item = go->AddComponent<BuildingLevelUpEffectListItem>();
  item->effectName = Label(go, "effectName");
  item->increaseText = Label(go, "increaseText");
  return item;
}

// With showPercent, 500 and 750 read "5% -> 7.5%"; without it the same values read "500 -> 750".
// Each label is checked on its own, so a missing one does not stop the other from being filled.
void BuildingLevelUpEffectListItem::SetData(const std::string& name, int currentValue, int nextValue,
                                            bool showPercent) {
  if (Engine::Text* t = effectName.Get()) t->SetText(Localization::GetLocalString(name));
  if (Engine::Text* t = increaseText.Get())
    t->SetText(showPercent ? Engine::Format::Composite("{0}% -> {1}%", Hundredths(currentValue), Hundredths(nextValue))
                           : Engine::Format::Composite("{0} -> {1}", currentValue, nextValue));
}

// Rows come from a template, so a copied row has to point at its own labels; otherwise SetData on
// the copy would write to the labels of the object it was copied from.
void BuildingLevelUpEffectListItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(effectName);
  map.Remap(increaseText);
}

// Creates the structure only: no building is known yet, so texts, list rows and the button state
// wait for SetData. The parameters are ignored.
Drovane::BaseUI* BuildingLevelUpUI::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<BuildingLevelUpUI>();
  // The click handlers below capture this Ref instead of the raw pointer and test it at each
  // press, so a press after the window is gone does nothing.
  Engine::Ref<BuildingLevelUpUI> self(ui);
  Engine::GameObject* main = Child(go, "mainPanel");
  ui->mainPanelRectTr = main->rectTransform();
  Engine::GameObject* effects = Child(main, "lvUpEffectPanel");
  ui->lvUpEffectPanelRectTr = effects->rectTransform();
  ui->lvEffectBgObj = Child(effects, "lvEffectBgObj");
  ui->listView_Effect = List(effects, "listView_Effect", EffectTemplate,
                             [](Engine::GameObject* row) { BuildingLevelUpEffectListItem::Build(row); });
  ui->listView_Condition = List(main, "listView_Condition", ConditionTemplate, [](Engine::GameObject* row) {
    Condition::ConditionViewerListItem::Build(row);
  });
  ui->listView_Cost = List(main, "listView_Cost", CostTemplate, [](Engine::GameObject* row) {
    auto* panel = row->AddComponent<AssetPanelUI>();
    panel->assetCostAmount = Label(row, "assetCostAmount");
    Engine::GameObject* marks = Child(row, "enoughSelector");
    // The selector holds a single object at index 0, which _CostItem shows with Select(0) or hides
    // with HideAll.
    marks->AddComponent<Drovane::GameObjectSelector>()->selectObjects.emplace_back(Child(marks, "enough"));
  });
  ui->buildingName = Label(go, "buildingName");
  ui->lvCurrent = Label(go, "lvCurrent");
  ui->lvNext = Label(go, "lvNext");
  ui->lvMax = Label(go, "lvMax");
  ui->uiTimeComponent = Child(go, "uiTimeComponent")->AddComponent<UITimeComponent>();
  ui->noConditionTxtObj = Child(go, "noConditionTxtObj");
  auto* button = Child(go, "btnLevelUp")->AddComponent<Drovane::DisableStateButton>();
  // The press goes through the button's own click: normal or disabled.
  Drovane::ButtonBinding::Bind(button, "OnClick_LevelUp", [] {});
  button->OnClickNoraml().AddPersistentListener([self] {
    if (BuildingLevelUpUI* w = self.Get()) w->OnClick_LevelUp();
  });
  button->OnClickDisable().AddPersistentListener([self] {
    if (BuildingLevelUpUI* w = self.Get()) w->OnClick_LevelUpDisabled();
  });
  ui->btnLevelUp = button;
  Engine::GameObject* trigger = Child(button->gameObject(), "triggerBtn_levelUp");
  // Starts inactive because nothing has been checked yet; SetData switches it on together with the
  // button's enabled state.
  trigger->SetActive(false);
  ui->triggerBtn_levelUp = trigger->AddComponent<Trigger::TriggerTouchButton>();
  ui->triggerBtn_levelUp->triggerEventId = Trigger::TriggerEventId::터치_건물레벨업_레벨업;
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (BuildingLevelUpUI* w = self.Get()) w->Close();
  });
  return ui;
}

// The order matters here: the level rows are read before _SetCosts uses currentLevelData, and
// _SetConditions fills _iUIConditions before it is tested for completeness. Calling it again on an
// open window refreshes everything, since the lists are reused.
void BuildingLevelUpUI::SetData(int buildingId, BuildingHud* hud) {
  _hud = hud;
  _buildingId = buildingId;
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const Network::BuildingDataContainer* record = mirror ? mirror->FindBuilding(buildingId) : nullptr;
  // Without a record the window keeps whatever it showed before; only the HUD and the building id
  // have changed by this point.
  if (!record) {
    Engine::Log::Errorf("ranch: the level-up window has no record of building {}", buildingId);
    return;
  }
  const std::string name = record->BuildingTableData ? record->BuildingTableData->LocalizedName() : std::string();
  if (Engine::Text* t = buildingName.Get()) t->SetText(name);
  currentLevelData = record->CurrentLevelData();
  nextLevelData = record->NextLevelData();
  if (Engine::Text* t = lvCurrent.Get()) t->SetText(VantrelString::GetLevelDot(record->Level, false));
  if (Engine::Text* t = lvNext.Get()) t->SetText(VantrelString::GetLevelDot(record->Level + 1, false));
  if (Engine::Text* t = lvMax.Get()) t->SetText(VantrelString::GetLevelDot(record->MaxTableLevel, true));
  // The table row's own level is preferred for looking up conditions and costs; the record's level
  // stands in when there is no row.
  const int level = currentLevelData ? currentLevelData->Level : record->Level;
  _SetEffects(record->Level);
  _SetConditions(level);
  _SetCosts();
  _hasLvUpConditionFail = !Lobby::VantrelUIConditionUtil::IsCompleteAll(_iUIConditions.get());
  // The completeness test works on a condition list made for the costs, separate from the id and
  // count arrays that _SetCosts prepares for display.
  auto costs = BuildingUIDefine::GetBuildingLevelUpRequireCosts(buildingId, level);
  _hasLvUpCostNotEnough = !Lobby::VantrelUIConditionUtil::IsCompleteAll(costs.get());
  int64_t seconds = currentLevelData ? currentLevelData->RequireTime : 0;
  // A missing row and a required time below 1 are handled alike: a toast names the building and
  // level, and the time shown becomes 0. The rest of the window is still filled.
  if (seconds < 1) {
    UIToastMessage::Show(Engine::Format::Composite("{0}.{1}레벨.RequireTime 에러.", name, level));
    seconds = 0;
  }
  if (UITimeComponent* time = uiTimeComponent.Get()) time->SetTextToRemainTime(seconds);
  // One failed check is enough to disable the button. Which one it was stays in the two flags, so
  // that OnClick_LevelUpDisabled can explain the refusal.
  const bool enabled = !_hasLvUpConditionFail && !_hasLvUpCostNotEnough;
  if (Drovane::DisableStateButton* button = btnLevelUp.Get()) button->SetDisableState(!enabled);
  if (Trigger::TriggerTouchButton* trigger = triggerBtn_levelUp.Get()) trigger->gameObject()->SetActive(enabled);
  // Only the height is replaced; the width is read back and kept.
  if (Engine::RectTransform* rect = mainPanelRectTr.Get()) rect->SetSizeDelta({rect->sizeDelta().x, uiSize[0]});
  if (Engine::RectTransform* rect = lvUpEffectPanelRectTr.Get())
    rect->SetSizeDelta({rect->sizeDelta().x, lvEffectBgSize[0]});
  if (Engine::GameObject* bg = lvEffectBgObj.Get()) bg->SetActive(true);
  if (Engine::GameObject* none = noConditionTxtObj.Get()) none->SetActive(false);
}

void BuildingLevelUpUI::_FillList(Engine::LoopGridView* list, int count,
                                  std::function<Engine::LoopGridViewItem*(Engine::LoopGridView*, int)> item) {
  if (!list) return;
  list->gameObject()->SetActive(true);
  // An initialised grid gets just a new count, and the `item` passed this time is dropped. That
  // works because the callbacks from the first call look up the window's current members instead
  // of holding data of their own. A callback that captured row data would go on showing the first
  // building's values.
  if (list->IsInited()) {
    list->SetListItemCount(count, true);
    return;
  }
  list->InitGridView(count, [item = std::move(item)](Engine::LoopGridView* g, int index, int, int) {
    return item(g, index);
  });
}

// Pairs the effect rows of `level` with those of the next level by their position in the table.
// For level 3, the first row of level 3 is matched with the first row of level 4, so both levels
// must list their effects in the same order.
void BuildingLevelUpUI::_SetEffects(int level) {
  _lvUpEffectCurrent.clear();
  const Data::DataTable* tables = Data::DataTable::Instance();
  const auto* rows = tables && tables->buildingLevelEffectTable ? tables->buildingLevelEffectTable->GetData(_buildingId)
                                                                : nullptr;
  std::vector<const Data::BuildingLevelEffectData*> now, next;
  if (rows)
    for (const Data::BuildingLevelEffectData* row : *rows) {
      if (row->Level == level) now.push_back(row);
      if (row->Level == level + 1) next.push_back(row);
    }
  // Covers a building without effect rows, a last level with no successor, and two levels with
  // different numbers of effects. None of these can be paired, so the list is hidden, and
  // _lvUpEffectCurrent is already empty.
  if (now.empty() || now.size() != next.size()) {
    if (Engine::LoopGridView* list = listView_Effect.Get()) list->gameObject()->SetActive(false);
    return;
  }
  for (size_t i = 0; i < now.size(); ++i)
    _lvUpEffectCurrent.push_back({now[i]->Name, now[i]->EffectValueSum, next[i]->EffectValueSum,
                                  Data::BuildingLevelEffectTable::IsPercentageTextType(now[i]->BuildingEffectType)});
  Engine::Ref<BuildingLevelUpUI> self(this);
  _FillList(listView_Effect.Get(), static_cast<int>(_lvUpEffectCurrent.size()), [self](Engine::LoopGridView* g, int i) {
    BuildingLevelUpUI* w = self.Get();
    return w ? w->_EffectItem(g, i) : nullptr;
  });
}

// The bounds check runs against the vector as it is now, so an index left over from a longer list
// yields no row. The same guard opens the other two item callbacks.
Engine::LoopGridViewItem* BuildingLevelUpUI::_EffectItem(Engine::LoopGridView* list, int index) {
  if (index < 0 || index >= static_cast<int>(_lvUpEffectCurrent.size())) return nullptr;
  Engine::LoopGridViewItem* item = list->NewListViewItem(EffectTemplate);
  if (!item) return nullptr;
  const LvUpEffect& e = _lvUpEffectCurrent[static_cast<size_t>(index)];
  if (auto* row = item->GetComponent<BuildingLevelUpEffectListItem>())
    row->SetData(e.name, e.current, e.next, e.showPercent);
  return item;
}

// The list object is kept in a member because rows are filled later, when the grid asks for them,
// and SetData also tests it for completeness.
void BuildingLevelUpUI::_SetConditions(int level) {
  _iUIConditions = BuildingUIDefine::GetBuildingLevelUpConditions(_buildingId, level);
  _iUIConditionsCount = _iUIConditions ? static_cast<int>(_iUIConditions->size()) : 0;
  Engine::LoopGridView* list = listView_Condition.Get();
  if (_iUIConditionsCount == 0) {
    if (list) list->gameObject()->SetActive(false);
    return;
  }
  Engine::Ref<BuildingLevelUpUI> self(this);
  _FillList(list, _iUIConditionsCount, [self](Engine::LoopGridView* g, int i) {
    BuildingLevelUpUI* w = self.Get();
    return w ? w->_ConditionItem(g, i) : nullptr;
  });
}

Engine::LoopGridViewItem* BuildingLevelUpUI::_ConditionItem(Engine::LoopGridView* list, int index) {
  if (!_iUIConditions || index < 0 || index >= _iUIConditionsCount) return nullptr;
  Engine::LoopGridViewItem* item = list->NewListViewItem(ConditionTemplate);
  if (!item) return nullptr;
  // A null entry still produces a row, only without data set, so row indices keep matching the
  // positions in the condition list.
  const auto& condition = (*_iUIConditions)[static_cast<size_t>(index)];
  if (auto* row = item->GetComponent<Condition::ConditionViewerListItem>(); row && condition) row->SetData(*condition);
  return item;
}

// Copies ids and counts out of the level row into parallel arrays. Clearing first means a building
// without a level row ends with both empty and a hidden list, not with the previous building's
// costs.
void BuildingLevelUpUI::_SetCosts() {
  RequireCostItemId_array.clear();
  RequireValueItemCount_array.clear();
  if (currentLevelData) {
    RequireCostItemId_array = currentLevelData->RequireCostItemId_array;
    for (auto count : currentLevelData->RequireCostItemCount_array) RequireValueItemCount_array.push_back(count);
  }
  Engine::LoopGridView* list = listView_Cost.Get();
  if (RequireCostItemId_array.empty() || RequireValueItemCount_array.empty()) {
    _requireAssetsCount = 0;
    if (list) list->gameObject()->SetActive(false);
    return;
  }
  // The ids decide the number of rows. Three ids with two counts give three rows, the third with
  // cost 0; a completely empty count list has already hidden the list above.
  _requireAssetsCount = static_cast<int>(RequireCostItemId_array.size());
  Engine::Ref<BuildingLevelUpUI> self(this);
  _FillList(list, _requireAssetsCount, [self](Engine::LoopGridView* g, int i) {
    BuildingLevelUpUI* w = self.Get();
    return w ? w->_CostItem(g, i) : nullptr;
  });
}

Engine::LoopGridViewItem* BuildingLevelUpUI::_CostItem(Engine::LoopGridView* list, int index) {
  if (index < 0 || index >= _requireAssetsCount) return nullptr;
  Engine::LoopGridViewItem* item = list->NewListViewItem(CostTemplate);
  if (!item) return nullptr;
  const size_t i = static_cast<size_t>(index);
  // A count list shorter than the ids costs nothing for the rest.
  const int64_t cost = i < RequireValueItemCount_array.size() ? RequireValueItemCount_array[i] : 0;
  if (auto* panel = item->GetComponent<AssetPanelUI>()) {
    panel->SetAssetData(UIAssetPanelData(RequireCostItemId_array[i], cost));
    if (auto* marks = item->GetComponentInChildren<Drovane::GameObjectSelector>(true)) {
      // The mark is reset in both branches, because a reused row may still carry the state of the
      // cost it showed before.
      if (panel->IsEnough())
        marks->Select(0);
      else
        marks->HideAll();
    }
  }
  return item;
}

void BuildingLevelUpUI::OnClick_LevelUp() {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Error("ranch: no game session; the level-up is not sent");
    return;
  }
  auto req = std::make_unique<CG::CGLevelUpBuildingReqPacket>();
  BuildingHud* hud = _hud.Get();
  // The HUD's table id takes precedence; the id stored by SetData is used when the HUD is gone.
  req->BuildingTableId = hud ? hud->BuildingTableId() : _buildingId;
  Engine::Ref<BuildingLevelUpUI> self(this);
  // Held separately from the window, so the HUD still receives the answer if the window has been
  // closed in the meantime.
  Engine::Ref<BuildingHud> hudRef = _hud;
  session->SendPacketAutoLockT<CG::GCLevelUpBuildingAnsPacket>(
      std::move(req), PellowShare::Packet::CGPacketId::GC_LevelUpBuildingAnsPacketId,
      std::function<void(CG::GCLevelUpBuildingAnsPacket&)>([self, hudRef](CG::GCLevelUpBuildingAnsPacket& ans) {
        // Each target is checked on its own. The sound and the unlock update below therefore run
        // even when both the HUD and the window are gone.
        if (BuildingHud* h = hudRef.Get()) h->AnsPacket_LevelUpProgress(ans);
        if (BuildingLevelUpUI* w = self.Get()) w->Close();
        if (auto* sound = Drovane::SoundManager::Instance.Get())
          sound->PlaySound(4202, Drovane::AssetCacheType::Overall, 0, 1, false);
        // Building id 1 is the one whose level feeds the TownHallLv unlock condition, so other
        // buildings skip the update.
        if (ans.BuildingTableId == 1)
          Lobby::ContentsUnlockManager::UpdateUnlockCondition(Data::UnlockConditionType::TownHallLv);
      }));
}

// Reads the flags from the last SetData and checks nothing anew. If conditions and costs both
// fail, only the condition toast appears.
void BuildingLevelUpUI::OnClick_LevelUpDisabled() {
  if (_hasLvUpConditionFail) {
    UIToastMessage::Show(Localization::GetLocalString("Ranch/Toast_ConditionFail_LevelUpCondition"));
  } else if (_hasLvUpCostNotEnough) {
    UIToastMessage::Show(Localization::GetLocalString("Ranch/Toast_FailCondition_LevelUpCost"));
  } else {
    throw Engine::Error("ERROR. 조건을 만족하는데 버튼이 비활성화 인지 체크 필요.");
  }
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
