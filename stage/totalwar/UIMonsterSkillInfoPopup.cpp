/*
 * Shows the skills of one monster as a single-column list. A table id or a monster row comes in,
 * its non-zero skill ids are turned into skill rows, and the grid then asks back by index for the
 * cells it needs. A cell fills its texts at once and its icon when the sprite has loaded. Make has
 * to run first, because the setters reach the grid through listView.
 */
#include "stage/totalwar/UIMonsterSkillInfoPopup.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "data/DataTable.h"
#include "data/MonsterTable.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Error.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/ui/ButtonBinding.h"
#include "gameui/common/VantrelString.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle::Stage {

using WindowParts::Child;

// Raises the icon generation before the load starts, so a load begun for the row's former skill no
// longer matches. For example, a row filled twice holds generation 2, and the late icon of
// generation 1 is dropped.
void UIMonsterSkillInfoListItem::UpdateUI(const Data::MonsterSkillData& row) {
  const uint64_t generation = ++_iconGeneration;
  _LoadIcon(Engine::Ref<UIMonsterSkillInfoListItem>(this), row.IconPath(), generation).Forget();
  WindowParts::SetText(skillNameText, row.LocalizedName());
  const std::array<Engine::FormatArg, 3> params{row.Param0, row.Param1, row.Param2};
  WindowParts::SetText(skillDescText, VantrelString::SpecifiersFormatter(row.LocalizedDescription(), params));
}

// Static, with the reference and the path held by value: the row may be destroyed and the caller's
// string gone while the load is awaited.
Engine::Task<> UIMonsterSkillInfoListItem::_LoadIcon(Engine::Ref<UIMonsterSkillInfoListItem> self, std::string path,
                                                     uint64_t generation) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return;
  std::shared_ptr<Engine::Sprite> sprite =
      co_await assets->LoadAssetAsync<Engine::Sprite>(path, Drovane::AssetCacheType::Overall);
  // A recycled row shows another skill by now.
  UIMonsterSkillInfoListItem* item = self.Get();
  if (!item || item->_iconGeneration != generation || !sprite) co_return;
  if (Engine::Image* image = item->icon.Get()) image->sprite = sprite;
}

// Make fills these references with the template's own children; a clone has to point at its own
// copies, or it would write into the template.
void UIMonsterSkillInfoListItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(icon);
  map.Remap(skillNameText);
  map.Remap(skillDescText);
}

Drovane::BaseUI* UIMonsterSkillInfoPopup::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UIMonsterSkillInfoPopup>();
  Engine::Ref<UIMonsterSkillInfoPopup> self(ui);
  Engine::GameObject* list = Child(go, "listView");
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 1;
  Engine::GameObject* rowObject = Child(list, ItemTemplate);
  auto* row = rowObject->AddComponent<UIMonsterSkillInfoListItem>();
  row->icon = WindowParts::AddImage(rowObject, "icon");
  row->skillNameText = WindowParts::AddText(rowObject, "skillNameText");
  row->skillDescText = WindowParts::AddText(rowObject, "skillDescText");
  // The template itself stays hidden. Its object name must equal ItemTemplate, the name by which
  // _OnGetItemByIndex asks the grid for a cell.
  rowObject->SetActive(false);
  grid->ItemPrefabList.emplace_back(rowObject);
  grid->content = Child(list, "content")->rectTransform();
  ui->listView = grid;
  // The handler holds a Ref instead of the raw pointer, so a press after the popup is gone does
  // nothing.
  Drovane::ButtonBinding::Bind(WindowParts::AddButton(go, "closeButton"), "Close", [self] {
    if (UIMonsterSkillInfoPopup* w = self.Get()) w->Close();
  });
  return ui;
}

void UIMonsterSkillInfoPopup::SetMonsterTableId(int32_t tableId) {
  _monsterTableId = tableId;
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->monster) throw Engine::Error("");
  SetMonsterData(&tables->monster->GetMonsterData(tableId));
}

void UIMonsterSkillInfoPopup::SetMonsterData(const Data::MonsterData* monsterData) {
  if (!monsterData) throw Engine::Error("");
  if (monsterData->Skill_array.empty()) return;
  const Data::DataTable* tables = Data::DataTable::Instance();
  // Counts the zero ids too: ids 5, 0, 7 give a length of 3 but two skill rows, so index 2 gets no
  // cell.
  _listItemLength = static_cast<int32_t>(monsterData->Skill_array.size());
  _skillDataArray.clear();
  for (int32_t id : monsterData->Skill_array) {
    if (id == 0) continue;
    if (!tables || !tables->monsterSkillTable)
      throw Engine::Error("MonsterSkillTable - 잘못된 몬스터 스킬 ID : " + std::to_string(id));
    // Keeps the address of the table's row, not a copy, so the row must stay alive as long as the
    // list may draw it.
    _skillDataArray.push_back(&tables->monsterSkillTable->GetMonsterSkillData(id));
  }
  Engine::LoopGridView* grid = listView.Get();
  if (!grid) return;
  // A grid that is already set up keeps its callback. That callback reads _skillDataArray through
  // the popup, so a new count and a refresh are enough to show another monster.
  if (grid->IsInited()) {
    grid->SetListItemCount(_listItemLength, true);
    grid->RefreshAllShownItem();
    return;
  }
  Engine::Ref<UIMonsterSkillInfoPopup> self(this);
  grid->InitGridView(_listItemLength,
                     [self](Engine::LoopGridView* g, int index, int, int) -> Engine::LoopGridViewItem* {
                       UIMonsterSkillInfoPopup* popup = self.Get();
                       return popup ? popup->_OnGetItemByIndex(g, index) : nullptr;
                     });
}

Engine::LoopGridViewItem* UIMonsterSkillInfoPopup::_OnGetItemByIndex(Engine::LoopGridView* grid, int index) {
  // The list is told every id, zeros included; the rows past the named skills stay empty.
  if (index < 0 || index >= static_cast<int>(_skillDataArray.size())) return nullptr;
  Engine::LoopGridViewItem* cell = grid->NewListViewItem(ItemTemplate);
  if (!cell) return nullptr;
  cell->IsInitHandlerCalled = true;
  if (auto* row = cell->gameObject()->GetComponent<UIMonsterSkillInfoListItem>())
    row->UpdateUI(*_skillDataArray[static_cast<size_t>(index)]);
  return cell;
}

}  // namespace VantrelPuzzle::Stage
