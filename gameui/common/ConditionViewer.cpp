/*
 * Shows a list of conditions in a one-column grid. Make builds the window with a hidden row
 * template, and SetData stores the conditions and then starts or resizes the grid. The grid calls
 * back into _OnGetItemByIndex for its rows, which binds a new row's button and fills the row from
 * the stored list. That list is read by index, so it is replaced before the grid hears of the new
 * count.
 */
#include "gameui/common/ConditionViewer.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/WindowParts.h"

namespace VantrelPuzzle::Condition {

using WindowParts::AddImage;
using WindowParts::AddText;
using WindowParts::Child;

void ConditionViewerListItem::SetData(const Lobby::IRanchUICondition& condition) {
  if (Engine::Text* t = descText.Get()) t->SetText(condition.GetDescString());
  if (Engine::Text* t = progressText.Get()) t->SetText(condition.GetProgressString());
  if (Engine::GameObject* done = activeBg.Get()) done->SetActive(condition.IsComplete());
  if (Engine::Button* button = shotcutButton.Get()) {
    // Stored even when empty, so a reused row drops the previous condition's action and hides its
    // button.
    _shotcut = condition.ShotCut();
    button->gameObject()->SetActive(static_cast<bool>(_shotcut));
  }
}

// The handler reads _shotcut at the moment of the press, so one binding serves whichever condition
// the row shows by then.
void ConditionViewerListItem::BindButton() {
  Engine::Button* button = shotcutButton.Get();
  if (!button) return;
  Engine::Ref<ConditionViewerListItem> self(this);
  Drovane::ButtonBinding::Bind(button, "ClickShotcut", [self] {
    if (ConditionViewerListItem* item = self.Get()) item->ClickShotcut();
  });
}

void ConditionViewerListItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(descText);
  map.Remap(progressText);
  map.Remap(bg);
  map.Remap(activeBg);
  map.Remap(shotcutButton);
}

void ConditionViewerListItem::ClickShotcut() {
  if (_shotcut) _shotcut();
}

ConditionViewerListItem* ConditionViewerListItem::Build(Engine::GameObject* go) {
  auto* row = go->AddComponent<ConditionViewerListItem>();
  row->bg = AddImage(go, "bg");
  row->descText = AddText(go, "descText");
  row->progressText = AddText(go, "progressText");
  row->activeBg = Child(go, "activeBg");
  row->activeBg->SetActive(false);
  auto* button = Child(go, "shotcutButton")->AddComponent<Engine::Button>();
  row->shotcutButton = button;
  // Hidden until SetData finds a shortcut for the row.
  button->gameObject()->SetActive(false);
  return row;
}

void ConditionViewer::SetTitleText(const std::string& titleString) {
  if (Engine::Text* t = titleText.Get()) t->SetText(titleString);
}

void ConditionViewer::SetData(ConditionList items) {
  // Thrown before anything is stored, so the viewer keeps its earlier list when handed an empty
  // one.
  if (items.empty()) throw Engine::Error(EmptyMessage);
  _iConditionUIs = std::move(items);
  _listViewCount = static_cast<int>(_iConditionUIs.size());
  Engine::LoopGridView* grid = listView.Get();
  if (!grid) return;
  Engine::Ref<ConditionViewer> self(this);
  // Holds a Ref because the grid keeps the callback for later; once the viewer is gone it yields
  // no row.
  auto onGet = [self](Engine::LoopGridView* g, int index, int, int) -> Engine::LoopGridViewItem* {
    ConditionViewer* viewer = self.Get();
    return viewer ? viewer->_OnGetItemByIndex(g, index) : nullptr;
  };
  if (!grid->IsInited())
    grid->InitGridView(_listViewCount, onGet);
  else
    grid->SetListItemCount(_listViewCount, true);
}

void ConditionViewer::SetData(const std::vector<Lobby::RanchUIConditionCommon>& conditions) {
  ConditionList list;
  // Each condition is copied into its own shared object, so the caller's vector need not outlive
  // the call.
  for (const auto& c : conditions) list.push_back(std::make_shared<Lobby::RanchUIConditionCommon>(c));
  SetData(std::move(list));
}

Engine::LoopGridViewItem* ConditionViewer::_OnGetItemByIndex(Engine::LoopGridView* grid, int index) {
  // With 3 conditions, indices 0 to 2 get a row, while -1 and 3 return null.
  if (index < 0 || index >= _listViewCount || index >= static_cast<int>(_iConditionUIs.size())) return nullptr;
  Engine::LoopGridViewItem* item = grid->NewListViewItem(RowTemplate);
  if (!item) return nullptr;
  auto* row = item->gameObject()->GetComponent<ConditionViewerListItem>();
  // Each copy binds its own button once; the template's row has none.
  if (!item->IsInitHandlerCalled && row) row->BindButton();
  item->IsInitHandlerCalled = true;
  // Runs before SetData, so texts it sets on the row are overwritten by the condition's own; row
  // is null if the item lacks the component.
  if (_onGet) _onGet(index, row);
  if (row && _iConditionUIs[static_cast<size_t>(index)]) row->SetData(*_iConditionUIs[static_cast<size_t>(index)]);
  return item;
}

Drovane::BaseUI* ConditionViewer::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<ConditionViewer>();
  ui->titleText = AddText(go, "titleText");
  Engine::GameObject* list = Child(go, "listView");
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 1;
  grid->ShownRowCount = ShownRows;
  Engine::GameObject* row = Child(list, RowTemplate);
  ConditionViewerListItem::Build(row);
  // The template serves only as a source for copies, so it stays hidden itself.
  row->SetActive(false);
  grid->ItemPrefabList.emplace_back(row);
  grid->content = Child(list, "content")->rectTransform();
  ui->listView = grid;
  Engine::Ref<ConditionViewer> self(ui);
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (ConditionViewer* viewer = self.Get())
      if (auto* manager = Drovane::UIManager::Instance()) manager->CloseUI(viewer);
  });
  return ui;
}

}  // namespace VantrelPuzzle::Condition
