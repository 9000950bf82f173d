/*
 * Drives the ranch forge: its crafting slots, its recipe grid and the window that starts a craft.
 * Opening the forge asks the server for the craft data, and the answer builds both lists, whose
 * callbacks fill rows from ServerDataContainer and the data tables. Clicks send requests; the
 * answers change ServerDataContainer first and refresh the open UIs afterwards, so rows are
 * redrawn from the new state. List rows begin as inactive templates built in code, and their
 * buttons are bound once the list hands out an item. Answers may arrive after a row or window has
 * gone, so their handlers test an Engine::Ref or carry plain values.
 */
#include "ranch/building/ui/BuildingForgeUI.h"

#include <algorithm>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "data/BuildingTables.h"
#include "data/DataTable.h"
#include "data/IItem.h"
#include "data/SimpleRewardItem.h"
#include "data/TableEnums.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/GameObjectSelector.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/AssetPanelUI.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/BaseItemComponent.h"
#include "gameui/item/ComplexItemComponent.h"
#include "gameui/item/ItemViewType.h"
#include "gameui/item/RewardUI.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "gameui/presentation/WrappedClickEventListener.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/ui/TimeReduceUI.h"
#include "ranch/world/BuildingManager.h"
#include "story/DialogueManager.h"
#include "story/trigger/TriggerTouchButton.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace CG = PellowShare::Packet::CGPacket;
using PellowShare::Packet::CGPacketId;

namespace {

// Adds a new child on each call, without looking for one of the same name. The parent must not be
// null.
Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// The order of the names fixes the indices used elsewhere: with {"empty", "crafting"}, Select(0)
// means empty and Select(1) means crafting. Reordering a list here changes what those calls show.
Drovane::GameObjectSelector* Selector(Engine::GameObject* parent, const std::string& name,
                                      std::initializer_list<const char*> states) {
  Engine::GameObject* go = Child(parent, name);
  auto* selector = go->AddComponent<Drovane::GameObjectSelector>();
  for (const char* state : states) selector->selectObjects.emplace_back(Child(go, state));
  return selector;
}

// Row needs a static Build that fills a game object. The rowTemplate name must be the same
// constant the item callback passes to NewListViewItem, since that is how the callback asks for
// this template.
template <class Row>
Engine::LoopGridView* BuildList(Engine::GameObject* parent, const std::string& name, const char* rowTemplate,
                                int columns) {
  Engine::GameObject* list = Child(parent, name);
  auto* grid = list->AddComponent<Engine::LoopGridView>();
  grid->ColumnCount = columns;
  Engine::GameObject* row = Child(list, rowTemplate);
  Row::Build(row);
  // The template is a real child of the list, so it is switched off to keep it from showing as a
  // row of its own.
  row->SetActive(false);
  grid->ItemPrefabList.emplace_back(row);
  grid->content = Child(list, "content")->rectTransform();
  return grid;
}

// Builds the grid on the first call and changes just its item count on later ones. The init flag
// belongs to the caller and must stay paired with one grid; a null grid leaves it false, so a
// later call can still build.
void ShowList(Engine::LoopGridView* grid, bool& init, int count, Engine::LoopGridView::GetItemByRowColumn get) {
  if (!grid) return;
  // From the second call on, the new callback is dropped and the first stays in use. Callbacks
  // must therefore read the window's current fields and not capture data that belongs to one call.
  if (init) {
    grid->SetListItemCount(count, false);
    return;
  }
  init = true;
  grid->InitGridView(count, std::move(get));
}

// Gives null while the tables are not there, so callers test the result before using it.
const Data::BuildingCraftRecipeData* RecipeOf(int32_t id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->buildingCraftRecipeTable ? tables->buildingCraftRecipeTable->GetCraftRecipeData(id)
                                                    : nullptr;
}

Network::GameSession* Session() {
  auto* controller = Network::NetworkController::Instance();
  return controller ? controller->GetGameSession() : nullptr;
}

void RefreshOpenUIs() {
  if (BuildingManager* manager = BuildingManager::TryInstance()) manager->RefreshOpenUIs();
}

// Counts as 0 without server data, so a material that needs at least one then shows as short.
int64_t Owned(int32_t itemId) {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  return mirror ? mirror->GetItemCount(itemId) : 0;
}

}  // namespace

// ---- crafting slot ----

BuildingForgeCraftListItem* BuildingForgeCraftListItem::Build(Engine::GameObject* go) {
  // Works on the template, so it creates the parts but binds no click handlers; BindButtons does
  // that for each row the list hands out.
  auto* row = go->AddComponent<BuildingForgeCraftListItem>();
  row->slotState = Selector(go, "slotState", {"empty", "crafting"});
  row->nextSlotRoot = Child(go, "nextSlotRoot");
  Engine::GameObject* counter = Child(go, "timeComponent");
  auto* time = counter->AddComponent<UITimeCounterAutoFillComponent>();
  time->timeText = Child(counter, "timeText")->AddComponent<Engine::Text>();
  time->imageAutoFillAmount = Child(counter, "fill")->AddComponent<Engine::Image>();
  row->timeComponent = time;
  row->buttonState = Selector(go, "buttonState", {"inProgress", "finished"});
  // One button per state object: BindButtons takes the button it finds beneath each object and
  // does not look at its name.
  Child(row->buttonState->selectObjects[0].Get(), "btnTimeReduce")->AddComponent<Engine::Button>();
  Child(row->buttonState->selectObjects[1].Get(), "btnComplete")->AddComponent<Engine::Button>();
  row->itemComponent = Child(go, "itemComponent")->AddComponent<GameItem::ComplexItemComponent>();
  return row;
}

// Called once per list item, from _OnCraftingListItem, so the captured reference is to the row in
// use and not to the template. The handlers read _craftData at click time, which lets a recycled
// row keep its bindings.
void BuildingForgeCraftListItem::BindButtons() {
  Drovane::GameObjectSelector* state = buttonState.Get();
  if (!state || state->selectObjects.size() < 2) return;
  Engine::Ref<BuildingForgeCraftListItem> self(this);
  auto bind = [&](Engine::GameObject* parent, const char* handler, void (BuildingForgeCraftListItem::*fn)()) {
    Engine::Button* button = parent ? parent->GetComponentInChildren<Engine::Button>(true) : nullptr;
    // The handler outlives this call, so it copies self and fn even though the surrounding helper
    // captures by reference.
    Drovane::ButtonBinding::Bind(button, handler, [self, fn] {
      if (BuildingForgeCraftListItem* me = self.Get()) (me->*fn)();
    });
  };
  bind(state->selectObjects[0].Get(), "ClickTimeReduce", &BuildingForgeCraftListItem::ClickTimeReduce);
  bind(state->selectObjects[1].Get(), "ClickCraftComplete", &BuildingForgeCraftListItem::ClickCraftComplete);
}

// Also serves as the reset for a recycled row: it drops the old craft, the finished flag and the
// running counter. The value of isNext decides whether the row is marked as the next free slot.
void BuildingForgeCraftListItem::SetEmpty(bool isNext) {
  if (Drovane::GameObjectSelector* s = slotState.Get()) s->Select(0);
  if (Engine::GameObject* go = nextSlotRoot.Get()) go->SetActive(isNext);
  if (Drovane::GameObjectSelector* s = buttonState.Get()) s->HideAll();
  _craftData.reset();
  _finished = false;
  if (UITimeCounterAutoFillComponent* counter = timeComponent.Get()) counter->ClearData();
}

// Leaves nextSlotRoot as it is, so a row that was the next free slot has to go through
// SetEmpty(false) first.
void BuildingForgeCraftListItem::SetData(const PellowBase::CraftData& craftData) {
  if (Drovane::GameObjectSelector* s = slotState.Get()) s->Select(1);
  _craftData = craftData;
  OnUpdateUI();
}

// Rebuilds the row from its stored copy of the craft and starts the countdown again. That copy is
// not reloaded here; new times reach the row through SetData.
void BuildingForgeCraftListItem::OnUpdateUI() {
  if (!_craftData) return;
  UITimeCounterAutoFillComponent* counter = timeComponent.Get();
  // Cleared before the recipe lookup, so a craft whose recipe is unknown does not keep the
  // countdown of the craft shown before it.
  if (counter) counter->ClearData();
  const Data::BuildingCraftRecipeData* recipe = RecipeOf(_craftData->RecipeId);
  if (!recipe) {
    Engine::Log::Warningf("ranch: craft {} names recipe {} without a row", _craftData->CraftId, _craftData->RecipeId);
    return;
  }
  if (GameItem::ComplexItemComponent* view = itemComponent.Get())
    view->SetItem(recipe->CraftResultItemID, recipe->CraftResultItemCount);
  // The in-progress state is set before the counter gets its data. If the craft has already ended,
  // the counter's callback can then switch the row to finished without being overwritten.
  _finished = false;
  if (Drovane::GameObjectSelector* s = buttonState.Get()) s->Select(0);
  if (counter) {
    Engine::Ref<BuildingForgeCraftListItem> self(this);
    counter->SetData(BuildingForgeUI::BarStart(*_craftData), _craftData->EndTime, {}, [self](bool expired) {
      if (BuildingForgeCraftListItem* me = self.Get()) me->_OnTimeEnd(expired);
    });
  }
}

// The flag is ignored because a craft that ended before the row was shown looks the same as one
// that ends while it is on screen.
void BuildingForgeCraftListItem::_OnTimeEnd(bool) {
  _finished = true;
  if (Drovane::GameObjectSelector* s = buttonState.Get()) s->Select(1);
  if (UITimeCounterAutoFillComponent* counter = timeComponent.Get()) {
    if (Engine::Text* t = counter->timeText.Get())
      t->SetText(Localization::GetLocalString("Ranch/Forge_Craft_Finished_Time"));
    counter->SetFillAmount(1.0f);
  }
}

void BuildingForgeCraftListItem::ClickTimeReduce() {
  if (_craftData) BuildingForgeUI::ShowCraftRecipeTimeReduce(*_craftData);
}

// Asks the server to hand over the result. The row changes only when the answer comes, through the
// refresh at its end.
void BuildingForgeCraftListItem::ClickCraftComplete() {
  if (!_craftData) return;
  Network::GameSession* session = Session();
  if (!session) {
    Engine::Log::Error("ranch: no game session; the craft is not collected");
    return;
  }
  auto req = std::make_unique<CG::CGEndCraftReqPacket>();
  req->CraftId = _craftData->CraftId;
  // Copied out because the answer handler captures no row: the row may be recycled or gone by
  // then, and the dialogue trigger still needs the recipe.
  const int32_t recipeId = _craftData->RecipeId;
  session->SendPacketAutoLockT<CG::GCEndCraftAnsPacket>(
      std::move(req), CGPacketId::GC_EndCraftAnsPacketId,
      std::function<void(CG::GCEndCraftAnsPacket&)>([recipeId](CG::GCEndCraftAnsPacket& ans) {
        // The craft is removed before the refresh below; otherwise the refreshed list would still
        // show it in its slot.
        if (auto* mirror = Network::ServerDataContainer::TryInstance()) mirror->DeleteCraftData(ans.CraftId);
        if (ans.CraftResultItem) {
          Network::SimpleRewardItem item;
          item.ItemTableId = ans.CraftResultItem->ItemTableId;
          item.ItemAmount = ans.CraftResultItem->ItemAmount;
          GameItem::RewardUI::ShowReward(&item, nullptr);
        }
        if (auto* dialogue = Story::DialogueManager::TryInstance()) dialogue->TriggerCraftComplete(recipeId);
        RefreshOpenUIs();
      }));
}

// Points the references of a cloned row at the clone's own parts. A new Ref field to a child needs
// a line here too, or the clone would go on using the template's object.
void BuildingForgeCraftListItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(slotState);
  map.Remap(nextSlotRoot);
  map.Remap(timeComponent);
  map.Remap(buttonState);
  map.Remap(itemComponent);
}

// ---- recipe cell ----

BuildingForgeRecipeListItem* BuildingForgeRecipeListItem::Build(Engine::GameObject* go) {
  auto* cell = go->AddComponent<BuildingForgeRecipeListItem>();
  cell->slotState = Selector(go, "slotState", {"empty", "recipe"});
  cell->itemComponent = Child(go, "itemComponent")->AddComponent<GameItem::ComplexItemComponent>();
  cell->locked = Child(go, "locked");
  cell->unlockLevel = Child(cell->locked.Get(), "unlockLevel")->AddComponent<Engine::Text>();
  cell->wrappedClick = go->AddComponent<WrappedClickEventListener>();
  // Not a ray-cast target: a finger reaches the cell's listener, never this button.
  Child(go, ClickForceName)->AddComponent<Engine::Button>();
  return cell;
}

// Reads the lock from the visible overlay, so the answer is as fresh as the last SetRecipe or
// SetEmpty. A cell without an overlay counts as unlocked.
bool BuildingForgeRecipeListItem::IsLocked() const {
  const Engine::GameObject* go = locked.Get();
  return go && go->activeSelf();
}

// Fills the cell and works out its lock from the forge's present level. The recipe pointer is kept
// and not owned, so the table row must outlive its use here.
void BuildingForgeRecipeListItem::SetRecipe(const ForgeRecipeData& forgeRecipe) {
  _recipeData = forgeRecipe.recipeData;
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const Network::BuildingDataContainer* forge =
      mirror ? mirror->FindBuilding(BuildingForgeUI::ForgeBuildingId) : nullptr;
  // A forge not found counts as level 0. With craftLevel 3, level 2 is locked and level 3 is open;
  // with no forge, a recipe of level 1 is locked.
  const bool isLocked = (forge ? forge->Level : 0) < forgeRecipe.craftLevel;
  if (Engine::GameObject* go = locked.Get()) go->SetActive(isLocked);
  // The label is a child of the locked overlay, so its text matters only while the overlay is
  // shown.
  if (Engine::Text* t = unlockLevel.Get(); t && isLocked)
    t->SetText(Localization::GetLocalString("Ranch/Craft_Recipe_UnlockLevel", forgeRecipe.craftLevel));
  if (Drovane::GameObjectSelector* s = slotState.Get()) s->Select(1);
  if (GameItem::ComplexItemComponent* view = itemComponent.Get(); view && _recipeData)
    view->SetItem(_recipeData->CraftResultItemID, -1);
  if (WrappedClickEventListener* listener = wrappedClick.Get()) {
    Engine::Ref<BuildingForgeRecipeListItem> self(this);
    // Both handlers hold the cell and not the recipe, so they act on whatever recipe the cell has
    // when touched.
    listener->SetEventListener(
        [self](Engine::GameObject*) {
          if (BuildingForgeRecipeListItem* me = self.Get()) me->OnClickForce();
        },
        [self](Engine::GameObject*) {
          if (BuildingForgeRecipeListItem* me = self.Get()) me->OnLongPress();
        });
  }
}

void BuildingForgeRecipeListItem::SetEmpty() {
  // Clearing the recipe is what disables the cell: listeners from an earlier recipe stay attached,
  // but a tap and a long press both do nothing while this is null.
  _recipeData = nullptr;
  if (Drovane::GameObjectSelector* s = slotState.Get()) s->Select(0);
  if (Engine::GameObject* go = locked.Get()) go->SetActive(false);
}

void BuildingForgeRecipeListItem::OnClickForce() {
  // Recipe and lock are copied now because the window is filled in a callback, and the cell may
  // hold another recipe by the time it runs.
  const Data::BuildingCraftRecipeData* recipe = _recipeData;
  if (!recipe) return;
  const bool isLocked = IsLocked();
  if (Drovane::UIManager* manager = Drovane::UIManager::TryInstance())
    manager->Show<BuildingForgeRecipeUI>(
        [recipe, isLocked](BuildingForgeRecipeUI* window) { window->SetRecipe(recipe, isLocked); });
}

void BuildingForgeRecipeListItem::OnLongPress() {
  if (_recipeData)
    GameItem::BaseItemComponent::OpenItemInfo(
        GameItem::BaseItemComponent::FindItem(_recipeData->CraftResultItemID, "a forge recipe"), -1,
        GameItem::ItemViewType::Reward);
}

void BuildingForgeRecipeListItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(slotState);
  map.Remap(wrappedClick);
  map.Remap(itemComponent);
  map.Remap(locked);
  map.Remap(unlockLevel);
}

// ---- material row ----

BuildingForgeMaterialListItem* BuildingForgeMaterialListItem::Build(Engine::GameObject* go) {
  auto* row = go->AddComponent<BuildingForgeMaterialListItem>();
  Engine::GameObject* asset = Child(go, "assetPanel");
  auto* panel = asset->AddComponent<AssetPanelUI>();
  panel->assetCostAmount = Child(asset, "assetCostAmount")->AddComponent<Engine::Text>();
  row->assetPanel = panel;
  row->enoughObject = Child(go, "enoughObject");
  go->AddComponent<Engine::Button>();
  return row;
}

void BuildingForgeMaterialListItem::SetMaterial(int32_t itemId, int64_t count) {
  _itemId = itemId;
  _itemNeedCount = count;
  if (AssetPanelUI* panel = assetPanel.Get()) panel->SetAsset(itemId, count);
  // An exact match is enough: owning 5 of 5 shows the mark, 4 of 5 hides it. A need of 0 shows it
  // even when nothing is owned.
  if (Engine::GameObject* go = enoughObject.Get()) go->SetActive(Owned(itemId) >= count);
}

void BuildingForgeMaterialListItem::ClickItem() {
  GameItem::BaseItemComponent::OpenItemInfo(GameItem::BaseItemComponent::FindItem(_itemId, "a forge material"),
                                            _itemNeedCount, GameItem::ItemViewType::Requirement);
}

void BuildingForgeMaterialListItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(assetPanel);
  map.Remap(enoughObject);
}

// ---- recipe window ----

Drovane::BaseUI* BuildingForgeRecipeUI::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<BuildingForgeRecipeUI>();
  Engine::Ref<BuildingForgeRecipeUI> self(ui);
  ui->title = Child(go, "title")->AddComponent<Engine::Text>();
  ui->craftItem = Child(go, "craftItem")->AddComponent<GameItem::ComplexItemComponent>();
  ui->materialList = BuildList<BuildingForgeMaterialListItem>(go, "materialList", MaterialTemplate, 1);
  Engine::GameObject* time = Child(go, "craftTime");
  auto* timeComponent = time->AddComponent<UITimeComponent>();
  timeComponent->timeText = time->AddComponent<Engine::Text>();
  ui->craftTime = timeComponent;
  Engine::GameObject* gold = Child(go, "goldCost");
  auto* goldPanel = gold->AddComponent<AssetPanelUI>();
  goldPanel->assetCostAmount = Child(gold, "assetCostAmount")->AddComponent<Engine::Text>();
  ui->goldCost = goldPanel;
  auto* button = Child(go, "craftButton")->AddComponent<Drovane::DisableStateButton>();
  // The press goes through the button's own click: normal or disabled.
  Drovane::ButtonBinding::Bind(button, "ClickCraft", [] {});
  // DisableStateButton picks one of two clicks by its state, so the disabled press can explain why
  // the craft cannot start. SetRecipe chooses the state.
  button->OnClickNoraml().AddPersistentListener([self] {
    if (BuildingForgeRecipeUI* w = self.Get()) w->ClickCraft();
  });
  button->OnClickDisable().AddPersistentListener([self] {
    if (BuildingForgeRecipeUI* w = self.Get()) w->ClickCraftDisable();
  });
  ui->craftButton = button;
  Engine::GameObject* craftStart = Child(button->gameObject(), "triggerBtn_craftStart");
  // Starts hidden, because no recipe is set yet; SetRecipe shows it together with an enabled
  // button.
  craftStart->SetActive(false);
  ui->triggerBtn_craftStart = craftStart->AddComponent<Trigger::TriggerTouchButton>();
  ui->triggerBtn_craftStart->triggerEventId = Trigger::TriggerEventId::터치_대장간_제작_제작시작;
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (BuildingForgeRecipeUI* w = self.Get()) w->Close();
  });
  return ui;
}

void BuildingForgeRecipeUI::RemapReferences(const Engine::CloneMap& map) {
  RanchUI::RemapReferences(map);
  map.Remap(title);
  map.Remap(craftItem);
  map.Remap(materialList);
  map.Remap(craftTime);
  map.Remap(goldCost);
  map.Remap(craftButton);
  map.Remap(triggerBtn_craftStart);
}

// Read from the config table on each call. It sets both the number of rows in the forge's slot
// list and the limit at which SetRecipe reports no free slot, so the two stay in step.
int32_t BuildingForgeRecipeUI::SlotCount() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  const int32_t count =
      tables && tables->buildingConfigTable
          ? tables->buildingConfigTable->GetConfigData(Data::C_BuildingConfigType::ForgeBaseCraftSlotCount)
          : -1;
  // A missing key reads -1; a negative count would break the slot list.
  return std::max(count, 0);
}

void BuildingForgeRecipeUI::SetRecipe(const Data::BuildingCraftRecipeData* recipeData, bool isLocked) {
  // Stored before the null test, so after a null recipe ClickCraft and _OnMaterial also find
  // nothing to work on.
  _recipeData = recipeData;
  if (!recipeData) return;
  if (Engine::Text* t = title.Get()) t->SetText(recipeData->LocalizedName());
  if (GameItem::ComplexItemComponent* view = craftItem.Get())
    view->SetItem(recipeData->CraftResultItemID, recipeData->CraftResultItemCount);
  // The recipe and the count must be in place before ShowList, since _OnMaterial reads both as it
  // fills rows.
  _materialCount = recipeData->CraftMaterialItemID_array.size();
  if (_materialCount != recipeData->CraftMaterialItemCount_array.size()) {
    Engine::Log::Warningf("ranch: recipe {} pairs {} materials with {} counts; the shorter holds", recipeData->Id,
                          _materialCount, recipeData->CraftMaterialItemCount_array.size());
    // Ids and counts are paired by index, so a row without a partner is left out. With 3 ids and 2
    // counts the list has 2 rows, and neither array is read past its end.
    _materialCount = std::min(_materialCount, recipeData->CraftMaterialItemCount_array.size());
  }
  Engine::Ref<BuildingForgeRecipeUI> self(this);
  ShowList(materialList.Get(), _materialInit, static_cast<int>(_materialCount),
           [self](Engine::LoopGridView* g, int index, int, int) {
             BuildingForgeRecipeUI* w = self.Get();
             return w ? w->_OnMaterial(g, index) : nullptr;
           });
  if (UITimeComponent* time = craftTime.Get())
    time->SetTextToRemainTime(static_cast<int64_t>(recipeData->CraftRequireTime));
  if (AssetPanelUI* gold = goldCost.Get()) gold->SetAsset(PellowBase::ItemType::Gold, recipeData->GoldCostValue);
  auto* mirror = Network::ServerDataContainer::TryInstance();
  // The conditional yields a temporary copy, which the const reference keeps alive to the end of
  // the function.
  const auto& crafts = mirror ? mirror->BuildingCraftDatas : std::optional<std::vector<PellowBase::CraftData>>{};
  // A missing material is reported ahead of a full forge. With 2 slots, 2 running crafts give
  // NotEnoughSlot and 1 gives Enough. The separate test for 0 slots covers the case where no craft
  // list has been received, which otherwise counts as having room.
  if (!recipeData->IsEnoughMaterial())
    _craftState = CraftState::NotEnoughMaterial;
  else if ((crafts && static_cast<int32_t>(crafts->size()) >= SlotCount()) || SlotCount() == 0)
    _craftState = CraftState::NotEnoughSlot;
  else
    _craftState = CraftState::Enough;
  // The lock is kept out of _craftState, so a locked recipe with materials and a free slot is
  // Enough and yet disabled. ClickCraftDisable relies on that combination.
  const bool enabled = _craftState == CraftState::Enough && !isLocked;
  if (Drovane::DisableStateButton* button = craftButton.Get()) button->SetDisableState(!enabled);
  if (Trigger::TriggerTouchButton* trigger = triggerBtn_craftStart.Get()) trigger->gameObject()->SetActive(enabled);
}

Engine::LoopGridViewItem* BuildingForgeRecipeUI::_OnMaterial(Engine::LoopGridView* list, int index) {
  // Checked against the shortened pair count, not the array sizes, which may differ.
  if (!_recipeData || index < 0 || static_cast<size_t>(index) >= _materialCount) return nullptr;
  Engine::LoopGridViewItem* item = list->NewListViewItem(MaterialTemplate);
  if (!item) return nullptr;
  auto* row = item->gameObject()->GetComponent<BuildingForgeMaterialListItem>();
  // List items are reused, so the click is bound once per item. ClickItem reads the material last
  // set on the row, so the binding stays right after reuse.
  if (row && !item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    Engine::Ref<BuildingForgeMaterialListItem> ref(row);
    Drovane::ButtonBinding::Bind(item->gameObject()->GetComponent<Engine::Button>(), "ClickItem", [ref] {
      if (BuildingForgeMaterialListItem* r = ref.Get()) r->ClickItem();
    });
  }
  if (row)
    row->SetMaterial(_recipeData->CraftMaterialItemID_array[static_cast<size_t>(index)],
                     _recipeData->CraftMaterialItemCount_array[static_cast<size_t>(index)]);
  return item;
}

// Sends just the recipe id. The craft's own id and its times come back in the answer, and the
// window stays open until then.
void BuildingForgeRecipeUI::ClickCraft() {
  if (!_recipeData) return;
  Network::GameSession* session = Session();
  if (!session) {
    Engine::Log::Error("ranch: no game session; the craft is not started");
    return;
  }
  auto req = std::make_unique<CG::CGStartCraftReqPacket>();
  req->RecipeId = _recipeData->Id;
  Engine::Ref<BuildingForgeRecipeUI> self(this);
  session->SendPacketAutoLockT<CG::GCStartCraftAnsPacket>(
      std::move(req), CGPacketId::GC_StartCraftAnsPacketId,
      std::function<void(CG::GCStartCraftAnsPacket&)>([self](CG::GCStartCraftAnsPacket& ans) {
        // The craft is recorded even if this window has closed meanwhile, and before the refresh,
        // so the forge's slot list can show it at once.
        if (auto* mirror = Network::ServerDataContainer::TryInstance())
          mirror->AddCraftData(ans.CraftId, ans.RecipeId, ans.StartTime, ans.EndTime, ans.OriginEndTime);
        if (BuildingForgeRecipeUI* w = self.Get()) w->Close();
        RefreshOpenUIs();
      }));
}

// Explains a disabled button from the state the last SetRecipe left.
void BuildingForgeRecipeUI::ClickCraftDisable() {
  switch (_craftState) {
    case CraftState::NotEnoughSlot:
      UIMessageBox::ShowOK(Localization::GetLocalString("Ranch/Forge_Cannot_Start_No_Slot"));
      return;
    case CraftState::NotEnoughMaterial:
      UIToastMessage::Show(Localization::GetLocalString("Ranch/Forge_Cannot_Start_Need_Material"));
      return;
    // Materials and slots are fine here, so the only thing that can have disabled the button is
    // the forge level.
    case CraftState::Enough:
      UIToastMessage::Show(Localization::GetLocalString("Ranch/Craft_Recipe_NeedCraftLevel"));
      return;
  }
}

// ---- forge window ----

Drovane::BaseUI* BuildingForgeUI::Make(Engine::GameObject* go, const nlohmann::json&) {
  // Creates both lists without items: they get their counts and callbacks in Prepare, after the
  // craft data has arrived.
  auto* ui = go->AddComponent<BuildingForgeUI>();
  Engine::Ref<BuildingForgeUI> self(ui);
  ui->craftingList = BuildList<BuildingForgeCraftListItem>(go, "craftingList", CraftTemplate, 1);
  ui->recipeList = BuildList<BuildingForgeRecipeListItem>(go, "recipeList", RecipeTemplate, 4);
  Engine::GameObject* slot = Child(go, "trigger1Slot");
  slot->SetActive(false);
  ui->trigger1Slot = slot->AddComponent<Trigger::TriggerTouchButton>();
  ui->trigger1Slot->triggerEventId = Trigger::TriggerEventId::터치_대장간_팝업_1슬롯;
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (BuildingForgeUI* w = self.Get()) w->Close();
  });
  return ui;
}

void BuildingForgeUI::RemapReferences(const Engine::CloneMap& map) {
  RanchUI::RemapReferences(map);
  map.Remap(craftingList);
  map.Remap(recipeList);
  map.Remap(trigger1Slot);
}

// Moves the start back by the time saved, so the bar keeps its full length. A craft from 10:00 to
// 11:00 cut to 10:40 gives 10:00 + (10:40 - 11:00) = 9:40, and 9:40 to 10:40 is still 60 minutes.
// An unreduced craft gives StartTime itself.
Engine::DateTime BuildingForgeUI::BarStart(const PellowBase::CraftData& craft) {
  return craft.StartTime + (craft.EndTime - craft.OriginEndTime);
}

void BuildingForgeUI::OnOpen() {
  RanchUI::OnOpen();
  Network::GameSession* session = Session();
  if (!session) {
    Engine::Log::Error("ranch: no game session; the forge cannot ask for its crafts");
    return;
  }
  // Hidden until the crafts arrive and the lists are built.
  for (Engine::LoopGridView* list : {craftingList.Get(), recipeList.Get()})
    if (list) list->gameObject()->SetActive(false);
  Engine::Ref<BuildingForgeUI> self(this);
  // The answer only signals that the data is there; the rows read the crafts from
  // ServerDataContainer. If the window has gone by then, nothing is built.
  session->SendPacketAutoLockT<CG::GCCraftDataAnsPacket>(
      std::make_unique<CG::CGCraftDataReqPacket>(), CGPacketId::GC_CraftDataAnsPacketId,
      std::function<void(CG::GCCraftDataAnsPacket&)>([self](CG::GCCraftDataAnsPacket&) {
        if (BuildingForgeUI* w = self.Get()) w->Prepare();
      }));
}

// May run more than once for a window: the lists are created the first time and just resized
// afterwards, while the recipes are collected afresh.
void BuildingForgeUI::Prepare() {
  Engine::Ref<BuildingForgeUI> self(this);
  // Must come before the closing OnUpdateUI, which skips lists that are inactive.
  for (Engine::LoopGridView* list : {craftingList.Get(), recipeList.Get()})
    if (list) list->gameObject()->SetActive(true);
  ShowList(craftingList.Get(), _craftInit, BuildingForgeRecipeUI::SlotCount(),
           [self](Engine::LoopGridView* g, int index, int, int) {
             BuildingForgeUI* w = self.Get();
             return w ? w->_OnCraftingListItem(g, index) : nullptr;
           });
  // Filled before the recipe list is shown, since both the cell count and the cell callback read
  // it.
  _craftRecipes.clear();
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (tables && tables->buildingCraftTable)
    for (const Data::BuildingCraftData& row : tables->buildingCraftTable->datas)
      for (int32_t id : row.CraftRecipeID_array) {
        const Data::BuildingCraftRecipeData* recipe = RecipeOf(id);
        if (!recipe) {
          Engine::Log::Warningf("ranch: craft row {} names recipe {} without a row; skipped", row.Id, id);
          continue;
        }
        // Each recipe takes the level group of the craft row that names it. One named by two rows
        // appears twice, once with each level.
        _craftRecipes.push_back({row.CraftLevelGroupIndex, recipe});
      }
  // The grid has at least as many cells as the recipe table has rows. With 12 table rows and 9
  // recipes collected, the last 3 cells are empty; with 14 collected, there are 14 cells, so none
  // is cut off.
  const int cells =
      tables && tables->buildingCraftRecipeTable ? static_cast<int>(tables->buildingCraftRecipeTable->datas.size()) : 0;
  ShowList(recipeList.Get(), _recipeInit, std::max(cells, static_cast<int>(_craftRecipes.size())),
           [self](Engine::LoopGridView* g, int index, int, int) {
             BuildingForgeUI* w = self.Get();
             return w ? w->_OnRecipeListItem(g, index) : nullptr;
           });
  OnUpdateUI();
}

// Refreshes only what is shown and keeps the item counts. Lists still hidden while waiting for the
// craft data are left alone.
void BuildingForgeUI::OnUpdateUI() {
  for (Engine::LoopGridView* list : {craftingList.Get(), recipeList.Get()})
    if (list && list->gameObject()->activeSelf()) list->RefreshAllShownItem();
}

Engine::LoopGridViewItem* BuildingForgeUI::_OnCraftingListItem(Engine::LoopGridView* list, int index) {
  if (index < 0) return nullptr;
  Engine::LoopGridViewItem* item = list->NewListViewItem(CraftTemplate);
  if (!item) return nullptr;
  // Rows follow their index in the hierarchy, so a recycled one never reads as first.
  item->transform()->SetAsLastSibling();
  auto* row = item->gameObject()->GetComponent<BuildingForgeCraftListItem>();
  if (!row) return item;
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    row->BindButtons();
  }
  // Wipes what a recycled row showed before, including the next-slot mark, which SetData does not
  // touch.
  row->SetEmpty(false);
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const auto* crafts = mirror && mirror->BuildingCraftDatas ? &*mirror->BuildingCraftDatas : nullptr;
  // Crafts fill the slots from the front, and the first index after them is the next free one.
  // With 2 crafts in 4 slots, rows 0 and 1 show crafts, row 2 is marked as next and row 3 is
  // plainly empty. Without craft data, row 0 is the next.
  if (crafts && index < static_cast<int>(crafts->size()))
    row->SetData((*crafts)[static_cast<size_t>(index)]);
  else
    row->SetEmpty(index == (crafts ? static_cast<int>(crafts->size()) : 0));
  return item;
}

Engine::LoopGridViewItem* BuildingForgeUI::_OnRecipeListItem(Engine::LoopGridView* grid, int index) {
  if (index < 0) return nullptr;
  Engine::LoopGridViewItem* item = grid->NewListViewItem(RecipeTemplate);
  if (!item) return nullptr;
  item->transform()->SetAsLastSibling();
  auto* cell = item->gameObject()->GetComponent<BuildingForgeRecipeListItem>();
  if (!cell) return item;
  Engine::Ref<BuildingForgeRecipeListItem> ref(cell);
  if (!item->IsInitHandlerCalled) {
    item->IsInitHandlerCalled = true;
    // Bound once per item and to the cell, not to a recipe, so the button still opens the right
    // recipe after the cell is reused.
    Engine::Transform* force = item->transform()->Find(BuildingForgeRecipeListItem::ClickForceName);
    Drovane::ButtonBinding::Bind(force ? force->gameObject()->GetComponent<Engine::Button>() : nullptr, "OnClickForce",
                                 [ref] {
                                   if (BuildingForgeRecipeListItem* c = ref.Get()) c->OnClickForce();
                                 });
  }
  if (index < static_cast<int>(_craftRecipes.size()))
    cell->SetRecipe(_craftRecipes[static_cast<size_t>(index)]);
  else
    cell->SetEmpty();
  Trigger::TriggerTouchButton* trigger = trigger1Slot.Get();
  // The single touch trigger is moved onto whichever item now serves as the first cell. This is
  // repeated each time that cell is filled, because the list may use a different object for it.
  if (index == 0 && trigger) {
    trigger->gameObject()->SetActive(true);
    trigger->transform()->SetParent(item->transform(), false);
    if (Engine::RectTransform* rect = trigger->gameObject()->rectTransform())
      rect->SetAnchoredPosition(Engine::Vector2{0.0f, 0.0f});
    // The handler is the tap itself: passing the touch on as well would open the recipe twice.
    trigger->sendClickEventToUnderUI = false;
    // Replaced on each fill, so the tap goes to the cell that holds index 0 now and not to one
    // that held it earlier.
    trigger->customClickHandler = [ref] {
      if (BuildingForgeRecipeListItem* c = ref.Get()) c->OnClickForce();
    };
    item->transform()->SetAsLastSibling();
  } else if (trigger && trigger->gameObject()->activeSelf() && !grid->GetShownItemByItemIndex(0)) {
    // The trigger is still a child of the item that was the first cell. Once that cell has
    // scrolled away the item may be reused for another recipe, so the trigger is hidden until
    // index 0 is filled again.
    trigger->gameObject()->SetActive(false);
  }
  return item;
}

// Input is locked until the window is ready, and both ways out of here, a missing manager and the
// window's callback, release the lock. A new early return after this point must release it too.
void BuildingForgeUI::ShowCraftRecipeTimeReduce(const PellowBase::CraftData& craftData) {
  Drovane::UIInputLockManager::StartLock(InputLockKey, -1.0f, true);
  Drovane::UIManager* manager = Drovane::UIManager::TryInstance();
  if (!manager) {
    Drovane::UIInputLockManager::CancelLock(InputLockKey);
    return;
  }
  // The id and times are copied because craftData may refer to a row's own copy, which can change
  // before the window opens or an item is chosen.
  const int64_t craftId = craftData.CraftId;
  const Engine::DateTime start = BarStart(craftData), end = craftData.EndTime;
  manager->Show<TimeReduceUI>([craftId, start, end](TimeReduceUI* window) {
    Drovane::UIInputLockManager::CancelLock(InputLockKey);
    // Runs when an item is picked in the window. It captures only the craft id, so it needs
    // neither the row nor the forge window to be still there.
    window->SetData(start, end, [craftId](const Data::IItem& item) {
      Network::GameSession* session = Session();
      if (!session) return;
      auto req = std::make_unique<CG::CGCraftReduceEndTimeReqPacket>();
      req->CraftId = craftId;
      req->ItemTableId = item.ItemID();
      session->SendPacketAutoLockT<CG::GCCraftReduceEndTimeAnsPacket>(
          std::move(req), CGPacketId::GC_CraftReduceEndTimeAnsPacketId,
          std::function<void(CG::GCCraftReduceEndTimeAnsPacket&)>(
              [](CG::GCCraftReduceEndTimeAnsPacket& ans) { AnsCraftReduce(ans); }));
    });
  });
}

void BuildingForgeUI::AnsCraftReduce(const CG::GCCraftReduceEndTimeAnsPacket& ans) {
  // The new end time is stored first, so the refresh at the end draws the slots with it.
  if (auto* mirror = Network::ServerDataContainer::TryInstance()) mirror->UpdateCraftTime(ans.CraftId, ans.EndTime);
  if (Drovane::UIManager* manager = Drovane::UIManager::TryInstance())
    if (TimeReduceUI* open = manager->GetUI<TimeReduceUI>())
      open->ChangeTimeData(ans.StartTime + (ans.EndTime - ans.OriginEndTime), ans.EndTime);
  RefreshOpenUIs();
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
