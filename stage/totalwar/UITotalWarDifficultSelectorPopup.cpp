/*
 * Builds and fills the list in which the player picks a difficulty of the season's boss. Make
 * assembles the popup around one inactive row template; UpdateUIAsync reads the season's battle
 * rows into _battleDatas, and the grid then asks _OnGetItemByIndex for cells, which passes each
 * row to UpdateUI. A click stores the row's difficulty in ServerDataContainer and opens
 * UITotalWarEnter, which reads it back from there. Cells are recycled while sprites load
 * asynchronously, so a generation number per item ties each load to the row that started it.
 */
#include "stage/totalwar/UITotalWarDifficultSelectorPopup.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "data/DataTable.h"
#include "data/MonsterTable.h"
#include "data/TotalWarTables.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/asset/AddressablesManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/GameObjectSelector.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/WindowParts.h"
#include "network/state/ServerDataContainer.h"
#include "stage/totalwar/TotalWarCommon.h"
#include "stage/totalwar/UITotalWar.h"
#include "stage/totalwar/UITotalWarEnter.h"

namespace VantrelPuzzle::Stage {

using Drovane::UIInputLockManager;
using Network::ServerDataContainer;
using WindowParts::Child;
using WindowParts::SetText;

// ---- UITotalWarDifficultItem ----

void UITotalWarDifficultItem::UpdateUI(const Data::TotalWarBattleData& row) {
  // Kept for OnClickUI, which runs later without access to the table row.
  _totalWarDifficult = row.Difficult;
  const ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  // Without the server data the row is still filled, with 0 kills.
  const int32_t kills = mirror ? mirror->TotalWarWinCountByDifficult(row.Difficult) : 0;
  if (const Data::MonsterData* boss = TotalWarCommon::Monster(row.BossId)) {
    SetText(recommendCp, Engine::Format::Number(boss->RecommendedCP, "#,##0"));
    SetText(monsterHp, Engine::Format::Number(boss->Hp, "#,##0"));
  }
  SetText(tryCountText, Localization::GetLocalString("TotalWar/KillCount", kills));
  if (auto* selector = difficultSelector.Get()) selector->Select(static_cast<int>(row.Difficult));
  // Both loads below share this number, so neither cancels the other, while loads of the row shown
  // earlier become outdated. If a cell started loads as 3 and is refilled as 4, a sprite arriving
  // for 3 is dropped.
  const uint64_t generation = ++_generation;
  Engine::Ref<UITotalWarDifficultItem> self(this);
  if (!row.BossBg.empty()) _LoadSprite(self, row.BossBg, true, generation).Forget();
  if (!row.BossIcon.empty()) _LoadSprite(self, row.BossIcon, false, generation).Forget();
}

// Static, with the item held by Ref and the address by value, because the coroutine can outlive
// both the cell and the caller's string.
Engine::Task<> UITotalWarDifficultItem::_LoadSprite(Engine::Ref<UITotalWarDifficultItem> self, std::string address,
                                                    bool background, uint64_t generation) {
  Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
  if (!assets) co_return;
  auto sprite = co_await assets->LoadAssetAsync<Engine::Sprite>(address, Drovane::AssetCacheType::OutGame);
  // The item is looked up again after the wait: it may be gone, refilled with another row, or the
  // load may have yielded no sprite.
  UITotalWarDifficultItem* item = self.Get();
  if (!item || item->_generation != generation || !sprite) co_return;
  if (Engine::Image* image = background ? item->bgImage.Get() : item->bossImage.Get()) image->sprite = sprite;
}

void UITotalWarDifficultItem::OnClickUI() {
  // Must come before the entry popup opens, since OpenTotalWarUI takes the difficulty from here to
  // find its battle row.
  if (ServerDataContainer* mirror = ServerDataContainer::TryInstance())
    mirror->TotalWarDifficultForLocalSelect = _totalWarDifficult;
  UIInputLockManager::StartLock(UITotalWar::LockKey, -1.0f, true);
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  if (!ui) {
    // Nothing will open on this path, so the lock just taken has to be released here or input
    // would stay blocked.
    UIInputLockManager::CancelLock(UITotalWar::LockKey);
    return;
  }
  ui->Show<UITotalWarEnter>(
      [](UITotalWarEnter* enter) {
        // The selector closes once the entry popup is ready.
        TotalWarCommon::OpenEnterThenUnlock(enter, [] {
          if (Drovane::UIManager* manager = Drovane::UIManager::TryInstance())
            if (auto* popup = manager->GetUI<UITotalWarDifficultSelectorPopup>()) popup->Close();
        }).Forget();
      },
      {}, false, [] { UIInputLockManager::CancelLock(UITotalWar::LockKey); });
}

void UITotalWarDifficultItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(bgImage);
  map.Remap(bossImage);
  map.Remap(difficultSelector);
  map.Remap(recommendCp);
  map.Remap(tryCountText);
  map.Remap(monsterHp);
}

// ---- UITotalWarDifficultSelectorPopup ----

Drovane::BaseUI* UITotalWarDifficultSelectorPopup::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UITotalWarDifficultSelectorPopup>();
  Engine::Ref<UITotalWarDifficultSelectorPopup> self(ui);
  Engine::GameObject* list = Child(go, "listView");
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = 1;
  // The child carries the name that _OnGetItemByIndex later passes to NewListViewItem; both use
  // ItemTemplate so that they cannot drift apart.
  Engine::GameObject* rowObject = Child(list, ItemTemplate);
  auto* row = rowObject->AddComponent<UITotalWarDifficultItem>();
  row->bgImage = WindowParts::AddImage(rowObject, "bgImage");
  row->bossImage = WindowParts::AddImage(rowObject, "bossImage");
  Engine::GameObject* difficulties = Child(rowObject, "difficultSelector");
  auto* selector = difficulties->AddComponent<Drovane::GameObjectSelector>();
  // The order matters: UpdateUI passes the difficulty's numeric value to Select, so each name must
  // sit at the position equal to its enum value, counted from 0. A new difficulty needs its entry
  // at the matching place.
  for (const char* name : {"None", "Normal", "Hard", "VeryHard"})
    selector->selectObjects.emplace_back(Child(difficulties, name));
  row->difficultSelector = selector;
  row->recommendCp = WindowParts::AddText(rowObject, "recommendCp");
  row->tryCountText = WindowParts::AddText(rowObject, "tryCountText");
  row->monsterHp = WindowParts::AddText(rowObject, "monsterHp");
  // Each copy binds its own button through the row it sits on.
  Drovane::ButtonBinding::Bind(WindowParts::AddButton(rowObject, "button"), "OnClickUI", [] {});
  // The template stays inactive, so it does not appear as a row of its own next to the copies.
  rowObject->SetActive(false);
  grid->ItemPrefabList.emplace_back(rowObject);
  grid->content = Child(list, "content")->rectTransform();
  ui->listView = grid;
  Drovane::ButtonBinding::Bind(WindowParts::AddButton(go, "closeButton"), "Close", [self] {
    if (UITotalWarDifficultSelectorPopup* w = self.Get()) w->Close();
  });
  return ui;
}

Engine::Task<> UITotalWarDifficultSelectorPopup::UpdateUIAsync(int32_t seasonId) {
  // Hidden while the data changes. If a table is missing or the season lookup throws, the popup
  // stays hidden, as the line that shows it again is not reached.
  gameObject()->SetActive(false);
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->totalWarSeasonTable || !tables->totalWarBattleTable)
    throw Engine::Error("totalwar: no season or battle table");
  const Data::TotalWarSeasonData& season = tables->totalWarSeasonTable->GetData(seasonId);
  // Replaced before the grid is told the new count, because the item callback indexes this vector.
  // It holds plain pointers into the battle table and does not own the rows.
  _battleDatas = tables->totalWarBattleTable->GetAllDifficultDatas(season.BattleGroupId);
  Engine::LoopGridView* grid = listView.Get();
  if (grid) {
    // The grid is set up once with its callback; a later call on the same popup changes the count
    // and redraws the shown cells from the new rows.
    if (grid->IsInited()) {
      grid->SetListItemCount(static_cast<int>(_battleDatas.size()), true);
      grid->RefreshAllShownItem();
    } else {
      Engine::Ref<UITotalWarDifficultSelectorPopup> self(this);
      grid->InitGridView(static_cast<int>(_battleDatas.size()),
                         [self](Engine::LoopGridView* g, int index, int, int) -> Engine::LoopGridViewItem* {
                           UITotalWarDifficultSelectorPopup* popup = self.Get();
                           return popup ? popup->_OnGetItemByIndex(g, index) : nullptr;
                         });
    }
  }
  gameObject()->SetActive(true);
  co_return;
}

Engine::LoopGridViewItem* UITotalWarDifficultSelectorPopup::_OnGetItemByIndex(Engine::LoopGridView* grid, int index) {
  // The grid's index is checked against the current rows, so an empty list or an index past the
  // end gives no cell.
  if (index < 0 || index >= static_cast<int>(_battleDatas.size())) return nullptr;
  Engine::LoopGridViewItem* cell = grid->NewListViewItem(ItemTemplate);
  if (!cell) return nullptr;
  cell->IsInitHandlerCalled = true;
  if (auto* row = cell->gameObject()->GetComponent<UITotalWarDifficultItem>()) {
    row->UpdateUI(*_battleDatas[static_cast<size_t>(index)]);
    Engine::Ref<UITotalWarDifficultItem> ref(row);
    // Found by the handler name that Make gave the template's button; renaming it in one place
    // alone would leave the rows without a click action.
    for (Engine::Button* button : Drovane::ButtonBinding::Find(cell->gameObject(), "OnClickUI")) {
      // A recycled cell drops the listener of the row it showed before.
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([ref] {
        if (UITotalWarDifficultItem* item = ref.Get()) item->OnClickUI();
      });
    }
  }
  return cell;
}

}  // namespace VantrelPuzzle::Stage
