/*
 * Checks whether items about to be received would go over a storage limit, and asks the player
 * before going on. Each entry point clears the check list, fills it with merged items and opened
 * boxes, and calls _CheckStart. That runs the action at once if everything fits, and otherwise
 * opens a window naming the full kinds of storage. In the force-enter layout the player may go on
 * anyway, while the block layout offers no such way. Closing without going on runs the declined
 * callback.
 */
#include "gameui/item/UIMaxStack.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "data/BuildingTables.h"
#include "data/DataTable.h"
#include "data/IItem.h"
#include "data/ItemTable.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/UIManager.h"
#include "network/state/ServerDataContainer.h"
#include "scenenav/GameSceneShotCut.h"

namespace VantrelPuzzle::GameItem {

using PellowBase::ItemType;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Adds and stops at the 64-bit limits. The test subtracts from the limit because signed overflow
// in a + b would be undefined: for a = kMax - 5 and b = 10, a is above kMax - 10, so the result is
// kMax.
int64_t SatAdd(int64_t a, int64_t b) {
  if (b > 0 && a > kMax - b) return kMax;
  if (b < 0 && a < kMin - b) return kMin;
  return a + b;
}

int64_t SatMul(int64_t a, int64_t b) {
  // Zero has to leave early, since the tests below divide by one of the factors.
  if (a == 0 || b == 0) return 0;
  const bool negative = (a < 0) != (b < 0);
  const int64_t limit = negative ? kMin : kMax;
  // With a = 5e18 and b = 2, kMax / 2 is about 4.6e18, so a is too large and kMax is returned.
  if (a > 0 && b > 0 && a > kMax / b) return limit;
  if (a < 0 && b < 0 && a < kMax / b) return limit;
  // For mixed signs kMin is divided by the positive factor; kMin / -1 would itself overflow.
  if (a > 0 && b < 0 && b < kMin / a) return limit;
  if (a < 0 && b > 0 && a < kMin / b) return limit;
  return a * b;
}

// Gives null both for an unknown id and when the tables are not there.
const Data::IItem* FindItem(int32_t itemId) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->itemTable ? tables->itemTable->TryGetItem(itemId) : nullptr;
}

}  // namespace

MaxStackType UIMaxStack::KindOf(const Data::IItem* itemData) {
  // A null item is treated as ItemType::None and so falls to the Inventory kind.
  switch (itemData ? itemData->ItemType() : ItemType::None) {
    case ItemType::Gold:
    case ItemType::CashDiamond:
    case ItemType::FreeDiamond:
      return MaxStackType::Asset;
    case ItemType::Iron:
    case ItemType::Crop:
      return MaxStackType::Warehouse;
    case ItemType::Mount:
      return MaxStackType::MountReady;
    default:
      return MaxStackType::Inventory;
  }
}

bool UIMaxStack::IsCharacterMaxStack(MaxStackType type, int64_t count) {
  // Only the MountReady kind has a limit of this sort; any other kind is reported as not full.
  if (type != MaxStackType::MountReady) return false;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const int64_t limit =
      tables && tables->buildingConfigTable
          ? tables->buildingConfigTable->GetConfigData(Data::C_BuildingConfigType::GymBaseTameWaitSlotCount)
          : -1;
  const auto* mirror = Network::ServerDataContainer::TryInstance();
  const int64_t used = mirror ? static_cast<int64_t>(mirror->MountReadySlotDatas.size()) : 0;
  // Filling the last slot is allowed. With a limit of 10 and 8 slots used, 2 more give 10 and fit,
  // while 3 more give 11 and do not.
  return limit < SatAdd(count, used);
}

bool UIMaxStack::CheckItemMaxStack(const Data::IItem* itemData, int64_t count) {
  if (!itemData) return false;
  const auto* mirror = Network::ServerDataContainer::TryInstance();
  switch (itemData->ItemType()) {
    case ItemType::Iron:
    case ItemType::Crop: {
      // Without warehouse data or a record for this item there is no limit to compare with, so the
      // item passes.
      if (!mirror || !mirror->BuildingWarehouseDatas) return false;
      auto it = mirror->BuildingWarehouseDatas->find(itemData->ItemID());
      if (it == mirror->BuildingWarehouseDatas->end()) return false;
      return it->second.MaxAmount < SatAdd(count, it->second.Amount);
    }
    case ItemType::Mount:
      return IsCharacterMaxStack(MaxStackType::MountReady, count);
    default: {
      const int64_t limit = itemData->StackLimit();
      // A stack limit below 1 means the item has none.
      if (limit < 1) return false;
      // Without the mirror nothing counts as held, so the new amount alone is compared with the
      // limit.
      const int64_t held = mirror ? mirror->GetItemCount(itemData->ItemID()) : 0;
      return limit < SatAdd(count, held);
    }
  }
}

// Adds an item to the check list, merging it with an equal one or replacing a box by its contents.
// It and _CheckBoxReward call each other, with depth counting the boxes opened so far.
void UIMaxStack::_AddCheckItem(const Data::IItem* itemData, int64_t amount, bool isInventory, int depth) {
  if (!itemData) return;
  for (RewardItemInfo& entry : _checkMaxItemIDList)
    if (entry.item && entry.item->ItemID() == itemData->ItemID()) {
      // Amounts must be merged before the check: with a limit of 10, two rewards of 6 each fit
      // alone, but their 12 do not.
      entry.amount = SatAdd(entry.amount, amount);
      return;
    }
  const ItemType type = itemData->ItemType();
  // An UnpackBox is always opened here, a Box only when the check comes from
  // CheckMaxStackForInventory.
  if (type == ItemType::UnpackBox || (type == ItemType::Box && isInventory)) {
    if (depth < MaxBoxDepth) {
      _CheckBoxReward(itemData, amount, isInventory, depth + 1);
      return;
    }
    // A box that holds itself would open without end.
    Engine::Log::Errorf("item: box {} is nested deeper than {}; checked as an item", itemData->ItemID(), MaxBoxDepth);
  }
  _checkMaxItemIDList.push_back({itemData, amount});
}

// Puts a box's contents on the list in place of the box. The box's ItemValue is the key to its
// reward rows.
void UIMaxStack::_CheckBoxReward(const Data::IItem* boxItemData, int64_t boxAmount, bool isInventory, int depth) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->rewardInfoTable) return;
  std::vector<RewardItemInfo> contents;
  // Contents that cannot be read are logged and skipped, so that box adds nothing to the check and
  // the rest goes on.
  try {
    contents = tables->rewardInfoTable->GetRewardItemInfos(boxItemData->ItemValue());
  } catch (const std::exception& ex) {
    Engine::Log::Error("item: the contents of box " + std::to_string(boxItemData->ItemID()) +
                       " cannot be read: " + ex.what());
    return;
  }
  // Content amounts are per box: 3 boxes holding 20 each add 60. The product saturates, so a huge
  // amount cannot wrap into a small or negative one.
  for (const RewardItemInfo& content : contents)
    _AddCheckItem(content.item, SatMul(content.amount, boxAmount), isInventory, depth);
}

void UIMaxStack::_AddById(int32_t itemId, int64_t amount) {
  // An unknown id never blocks an action.
  if (const Data::IItem* item = FindItem(itemId)) _AddCheckItem(item, amount, false, 0);
}

void UIMaxStack::CheckMaxStack(MaxStackUIType uiType, int32_t itemId, int64_t itemAmount,
                               const std::function<void()>& notMaxCallback,
                               const std::function<void()>& declinedCallback) {
  // The list is a member that outlives the call; without the clear, items from an earlier check
  // would count again.
  _checkMaxItemIDList.clear();
  _AddById(itemId, itemAmount);
  _CheckStart(uiType, notMaxCallback, declinedCallback);
}

void UIMaxStack::CheckMaxStack(MaxStackUIType uiType, const std::vector<int32_t>& itemIds,
                               const std::vector<int64_t>& itemAmounts, const std::function<void()>& notMaxCallback,
                               const std::function<void()>& declinedCallback) {
  _checkMaxItemIDList.clear();
  if (itemIds.size() != itemAmounts.size())
    Engine::Log::Errorf("item: {} item ids but {} amounts; the extra ones are not checked", itemIds.size(),
                        itemAmounts.size());
  // Lists of unequal length are paired up to the shorter one, which keeps both indexes in range.
  const size_t n = std::min(itemIds.size(), itemAmounts.size());
  for (size_t i = 0; i < n; ++i) _AddById(itemIds[i], itemAmounts[i]);
  _CheckStart(uiType, notMaxCallback, declinedCallback);
}

void UIMaxStack::CheckMaxStack(MaxStackUIType uiType, const std::vector<RewardInfo>& rewards,
                               const std::function<void()>& notMaxCallback,
                               const std::function<void()>& declinedCallback) {
  _checkMaxItemIDList.clear();
  for (const auto& reward : rewards) _AddById(reward.itemId, reward.amount);
  _CheckStart(uiType, notMaxCallback, declinedCallback);
}

void UIMaxStack::CheckMaxStack(MaxStackUIType uiType, const std::vector<PellowBase::SimpleRewardItem>& rewards,
                               const std::function<void()>& notMaxCallback,
                               const std::function<void()>& declinedCallback) {
  _checkMaxItemIDList.clear();
  for (const auto& reward : rewards) _AddById(reward.ItemTableId, reward.ItemAmount);
  _CheckStart(uiType, notMaxCallback, declinedCallback);
}

void UIMaxStack::CheckMaxStack(MaxStackUIType uiType, const std::vector<RewardItemInfo>& rewards,
                               const std::function<void()>& notMaxCallback,
                               const std::function<void()>& declinedCallback) {
  _checkMaxItemIDList.clear();
  // These entries already hold their rows, so no id lookup is needed; null rows are dropped by
  // _AddCheckItem.
  for (const auto& reward : rewards) _AddCheckItem(reward.item, reward.amount, false, 0);
  _CheckStart(uiType, notMaxCallback, declinedCallback);
}

void UIMaxStack::CheckMaxStackForInventory(const Data::IItem* itemData, int64_t itemCount,
                                           const std::function<void()>& notMaxCallback) {
  _checkMaxItemIDList.clear();
  // Passing true makes ordinary boxes count by what they hold, as opening them from the inventory
  // would.
  _AddCheckItem(itemData, itemCount, true, 0);
  _CheckStart(MaxStackUIType::ForceEnter, notMaxCallback);
}

// Reduces the list to the kinds of storage that would overflow, then either runs the action or
// opens the window.
void UIMaxStack::_CheckStart(MaxStackUIType uiType, const std::function<void()>& notMaxCallback,
                             const std::function<void()>& declinedCallback) {
  std::vector<MaxStackType> kinds;
  for (const RewardItemInfo& entry : _checkMaxItemIDList) {
    const MaxStackType kind = KindOf(entry.item);
    // One overflowing item is enough to mark a kind, so later items of that kind need no check.
    if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) continue;
    if (CheckItemMaxStack(entry.item, entry.amount)) kinds.push_back(kind);
  }
  // An empty check list ends here too, so the action runs at once, inside the caller's own call.
  if (kinds.empty()) {
    if (notMaxCallback) notMaxCallback();
    return;
  }
  auto* ui = Drovane::UIManager::Instance();
  if (!ui) {
    Engine::Log::Error("item: no window manager; the storage window is not shown and the action is dropped");
    if (declinedCallback) declinedCallback();
    return;
  }
  // Everything is captured by value, because kinds is a local and the callbacks are the caller's
  // references; the set-up stays valid even if it runs after this function returns.
  ui->Show<UIMaxStack>([uiType, kinds, notMaxCallback, declinedCallback](UIMaxStack* window) {
    window->SetDeclined(declinedCallback);
    // In block mode notMaxCallback is not handed over, so the window has no way to run the action.
    if (uiType == MaxStackUIType::Block)
      window->ShowMaxStackBlockMode(kinds);
    else
      window->ShowMaxStackForceEnterMode(kinds, notMaxCallback);
  });
}

void UIMaxStack::_ShowKinds(const std::vector<MaxStackType>& kinds) {
  // All marks go off first, so a window used again does not keep kinds from its last showing.
  for (auto& mark : maxStackTypeMark)
    if (Engine::GameObject* go = mark.Get()) go->SetActive(false);
  for (MaxStackType kind : kinds) {
    // The kind's numeric value is the index into the marks, so their order has to follow
    // MaxStackType. A value past the end is ignored.
    const auto index = static_cast<size_t>(kind);
    if (index < maxStackTypeMark.size())
      if (Engine::GameObject* go = maxStackTypeMark[index].Get()) go->SetActive(true);
  }
}

void UIMaxStack::ShowMaxStackForceEnterMode(const std::vector<MaxStackType>& maxStackTypes,
                                            std::function<void()> forceEnter) {
  _ShowKinds(maxStackTypes);
  _enter = std::move(forceEnter);
  // Layout 0 is the force-enter one, by the order in which Build fills selectObjects.
  if (Drovane::GameObjectSelector* layouts = typeSelector.Get()) layouts->Select(0);
}

void UIMaxStack::ShowMaxStackBlockMode(const std::vector<MaxStackType>& maxStackTypes) {
  _ShowKinds(maxStackTypes);
  // With no action stored, ClickYes would merely close the window, which then counts as declining.
  _enter = nullptr;
  if (Drovane::GameObjectSelector* layouts = typeSelector.Get()) layouts->Select(1);
}

void UIMaxStack::ClickYes() {
  // The action is moved out before it runs, so a second click or a call back into this window
  // cannot run it twice.
  auto enter = std::move(_enter);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  _enter = nullptr;
  // Going on: the close that follows is not a decline.
  if (enter) _declined = nullptr;
  // The action runs before Close, while the window is still open.
  if (enter) enter();
  Close();
}

void UIMaxStack::OnClose() {
  // Taken out before the base close, so the callback runs once at most, even if closing leads back
  // here. It is called last, after BaseUI has finished.
  auto declined = std::move(_declined);
  _declined = nullptr;
  BaseUI::OnClose();
  if (declined) declined();
}

// The shortcut buttons leave _declined set, so going off to make room counts as declining the
// action.
void UIMaxStack::ClickAsset() {
  Close();
  Drovane::GameSceneShotCut::EnterInventory();
}
void UIMaxStack::ClickInventory() {
  Close();
  Drovane::GameSceneShotCut::EnterInventory();
}
void UIMaxStack::ClickRider() {
  Close();
  Drovane::GameSceneShotCut::EnterUICharacter();
}
void UIMaxStack::ClickMount() {
  Close();
  Drovane::GameSceneShotCut::EnterUICharacter();
}
// Leads to the Gym, whose configuration also supplies the slot limit tested in
// IsCharacterMaxStack.
void UIMaxStack::ClickMountReady() {
  Close();
  Drovane::GameSceneShotCut::EnterRanchBuilding(PellowBase::BuildingType::Gym, Drovane::SceneLoadingUIType::Loading);
}
void UIMaxStack::ClickWarehouse() {
  Close();
  Drovane::GameSceneShotCut::EnterRanchBuilding(PellowBase::BuildingType::Warehouse,
                                                Drovane::SceneLoadingUIType::Loading);
}

// Builds the window's object tree in code; the JSON argument is not used. Six marks, each with its
// own button, come first, then the two layouts and the selector that switches between them.
Drovane::BaseUI* UIMaxStack::Build(Engine::GameObject* go, const nlohmann::json&) {
  auto* window = go->AddComponent<UIMaxStack>();
  const Engine::Ref<UIMaxStack> self(window);
  auto child = [](Engine::GameObject* parent, const char* name) {
    Engine::GameObject* c = Engine::GameObject::CreateUI(name);
    c->transform()->SetParent(parent->transform(), false);
    return c;
  };
  auto button = [&](Engine::GameObject* parent, const char* name, void (UIMaxStack::*click)()) {
    // The click goes through a reference, so a button that outlives its window does nothing.
    Drovane::ButtonBinding::Bind(child(parent, name)->AddComponent<Drovane::ButtonEx>(), name, [self, click] {
      if (UIMaxStack* w = self.Get()) (w->*click)();
    });
  };
  struct Row {
    const char* name;
    const char* handler;
    void (UIMaxStack::*click)();
  };
  // Row order decides which mark lights up, since _ShowKinds indexes by kind; inserting or moving
  // a row shifts every mark after it.
  static constexpr Row kRows[] = {{"Asset", "ClickAsset", &UIMaxStack::ClickAsset},
                                  {"Inventory", "ClickInventory", &UIMaxStack::ClickInventory},
                                  {"Rider", "ClickRider", &UIMaxStack::ClickRider},
                                  {"Mount", "ClickMount", &UIMaxStack::ClickMount},
                                  {"MountReady", "ClickMountReady", &UIMaxStack::ClickMountReady},
                                  {"Warehouse", "ClickWarehouse", &UIMaxStack::ClickWarehouse}};
  for (const Row& row : kRows) {
    Engine::GameObject* mark = child(go, row.name);
    // The button is a child of its mark, so it appears only when that kind is shown as full.
    button(mark, row.handler, row.click);
    mark->SetActive(false);
    window->maxStackTypeMark.emplace_back(mark);
  }
  auto* layouts = go->AddComponent<Drovane::GameObjectSelector>();
  Engine::GameObject* forceEnter = child(go, "ForceEnter");
  button(forceEnter, "ClickYes", &UIMaxStack::ClickYes);
  Engine::GameObject* block = child(go, "Block");
  // This order fixes the numbers used with Select: 0 for ForceEnter, 1 for Block.
  for (Engine::GameObject* layout : {forceEnter, block}) {
    layout->SetActive(false);
    layouts->selectObjects.emplace_back(layout);
  }
  window->typeSelector = layouts;
  return window;
}

// Makes Build available under the window's name; it has to run before the window is first shown
// from that template.
void UIMaxStack::Register() {
  Drovane::WindowTemplates::RegisterKind();
  Drovane::WindowTemplates::Register("UIMaxStack", &UIMaxStack::Build);
}

void UIMaxStack::RemapReferences(const Engine::CloneMap& map) {
  // The marks are remapped in place, so their order, and with it the link to MaxStackType, is
  // kept.
  for (auto& mark : maxStackTypeMark) map.Remap(mark);
  map.Remap(typeSelector);
}

}  // namespace VantrelPuzzle::GameItem
