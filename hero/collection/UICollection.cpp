/*
 * Builds the collection screen's object tree in code and drives its two views: the choice between
 * equipment and mounts, and the info panel of the chosen collection. Make creates and wires the
 * objects and ends in the choice view. From then on the click handlers switch views through
 * _SetMainView and _ShowInfo, which keep `_view`, the selector and selectedCollectionInfo in step.
 * The base and growth panels share both filter bars and the Set button. Close leads back to the
 * hero screen if there is one, otherwise to the ranch.
 */
#include "hero/collection/UICollection.h"

#include <string>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GrayOutEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/DropdownButton.h"
#include "framework/ui/GameObjectSelector.h"
#include "framework/ui/TabButton.h"
#include "framework/ui/UIManager.h"
#include "gameui/item/EquipItemComponent.h"
#include "gameui/item/MountItemComponent.h"
#include "hero/EquipmentDetailInfo.h"
#include "hero/HeroWidgets.h"
#include "hero/UIHero.h"
#include "hero/collection/CollectionCells.h"
#include "hero/collection/CollectionFilters.h"
#include "hero/collection/CollectionInfo.h"
#include "hero/collection/CollectionRedDots.h"
#include "hero/collection/DropdownHero.h"
#include "hero/collection/DropdownMount.h"
#include "scenenav/GameSceneShotCut.h"
#include "story/DialogueManager.h"

namespace VantrelPuzzle::Collection {

namespace {

using Hero::UIChild;
using Lobby::DotALARM_TYPE;

// Adds a button to the named child and binds its click to `fn`. The closure holds a Ref instead of
// the raw pointer, so a click does nothing once the target no longer resolves.
template <class T, class Fn>
void Bind(Engine::GameObject* parent, const std::string& name, const std::string& handler, T* target, Fn fn) {
  Engine::Ref<T> self(target);
  Drovane::ButtonBinding::Bind(UIChild(parent, name)->AddComponent<Engine::Button>(), handler, [self, fn] {
    if (T* me = self.Get()) fn(me);
  });
}

// A filter bar's tab group: tab i runs the bar's PressTab(i) on a normal
// click; the filter starts the group when woken. Scripts press a tab by its name.
template <class T, size_t N>
Drovane::TabButton* FilterTabs(Engine::GameObject* bar, const char* const (&names)[N], T* filter) {
  auto* group = bar->AddComponent<Drovane::TabButton>();
  group->useCustomInit = true;
  Engine::Ref<T> self(filter);
  for (size_t i = 0; i < N; ++i) {
    Engine::GameObject* tab = UIChild(bar, names[i]);
    auto* button = tab->AddComponent<Drovane::DisableStateButton>();
    // The bound handler is empty because the binding just supplies the name; the action itself
    // hangs on the normal-click listener below.
    Drovane::ButtonBinding::Bind(button, names[i], [] {});
    // The index is captured by value, since the listener outlives the loop variable.
    button->OnClickNoraml().AddListener([self, index = static_cast<int>(i)] {
      if (T* me = self.Get()) me->PressTab(index);
    });
    group->buttons.emplace_back(button);
  }
  return group;
}

// A disabled-look button whose two clicks go to two handlers; scripts press it by `handler`.
template <class T>
Drovane::DisableStateButton* TwoStateButton(Engine::GameObject* parent, const std::string& name,
                                            const std::string& handler, T* target, void (T::*normal)(),
                                            void (T::*disabled)()) {
  auto* button = UIChild(parent, name)->AddComponent<Drovane::DisableStateButton>();
  Drovane::ButtonBinding::Bind(button, handler, [] {});
  Engine::Ref<T> self(target);
  button->OnClickNoraml().AddListener([self, normal] {
    if (T* me = self.Get()) (me->*normal)();
  });
  // A button in its disabled look still reports clicks, through this second event, so a screen can
  // react to a press on an unavailable action.
  button->OnClickDisable().AddListener([self, disabled] {
    if (T* me = self.Get()) (me->*disabled)();
  });
  return button;
}

// The icon's common parts; the kind adds its item widget.
void IconParts(CollectionIcon* icon, Engine::GameObject* go) {
  go->AddComponent<Engine::Button>();
  icon->nameText = UIChild(go, "Name")->AddComponent<Engine::Text>();
  icon->grayscaleEffects.emplace_back(go->AddComponent<Engine::GrayOutEffect>());
  Engine::GameObject* dot = UIChild(go, "RedDot");
  dot->SetActive(false);
  icon->redDotObject = dot;
}

// The common parts sit on the icon object, while the item widget gets a child of its own with the
// picture below it. The mount version differs just in its component types, its child name and the
// field it fills.
CollectionIconEquipment* MakeEquipmentIcon(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* icon = go->AddComponent<CollectionIconEquipment>();
  IconParts(icon, go);
  Engine::GameObject* itemObject = UIChild(go, "EquipItem");
  auto* item = itemObject->AddComponent<GameItem::EquipItemComponent>();
  item->itemIcon = UIChild(itemObject, "Image")->AddComponent<Engine::Image>();
  icon->equipItem = item;
  return icon;
}

CollectionIconMount* MakeMountIcon(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* icon = go->AddComponent<CollectionIconMount>();
  IconParts(icon, go);
  Engine::GameObject* itemObject = UIChild(go, "MountItem");
  auto* item = itemObject->AddComponent<GameItem::MountItemComponent>();
  item->itemIcon = UIChild(itemObject, "Image")->AddComponent<Engine::Image>();
  icon->mountItem = item;
  return icon;
}

// `mount` decides the icon kind and nothing else; both kinds share the buttons, gauge and texts.
// The cost text and the upgrade item are children of the upgrade button, so they are hidden along
// with it.
GrowthMenuItem* MakeGrowthCell(Engine::GameObject* parent, const std::string& name, bool mount) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* cell = go->AddComponent<GrowthMenuItem>();
  if (mount)
    cell->collectionIcon = MakeMountIcon(go, "Icon");
  else
    cell->collectionIcon = MakeEquipmentIcon(go, "Icon");
  cell->registButton = UIChild(go, "RegistButton")->AddComponent<Drovane::DisableStateButton>();
  cell->upgradeButton = UIChild(go, "UpgradeButton")->AddComponent<Drovane::DisableStateButton>();
  cell->textUpgradeItemCount = UIChild(cell->upgradeButton->gameObject(), "Cost")->AddComponent<Engine::Text>();
  Engine::GameObject* upgradeItem = UIChild(cell->upgradeButton->gameObject(), "UpgradeItem");
  upgradeItem->SetActive(false);
  cell->upgradeItem = upgradeItem->AddComponent<Engine::Image>();
  Engine::GameObject* gauge = UIChild(go, "Gauge");
  cell->upgradeSlider = gauge->AddComponent<Engine::Slider>();
  cell->sliderImage = UIChild(gauge, "Fill")->AddComponent<Engine::Image>();
  cell->textCount = UIChild(go, "Count")->AddComponent<Engine::Text>();
  cell->textGauge = UIChild(go, "GaugeText")->AddComponent<Engine::Text>();
  cell->textRegistExp = UIChild(go, "Exp")->AddComponent<Engine::Text>();
  return cell;
}

// Adds an inactive child and lists it among the grid's item prefabs. Inactive, the pattern itself
// does not show up among the rows. The list refers to the object, so components that the caller
// adds afterwards still belong to the template.
Engine::GameObject* Template(Engine::LoopGridView* grid, const std::string& name) {
  Engine::GameObject* go = UIChild(grid->gameObject(), name);
  go->SetActive(false);
  grid->ItemPrefabList.emplace_back(go);
  return go;
}

void MakeRarityTemplate(Engine::LoopGridView* grid) {
  Engine::GameObject* go = Template(grid, "Rarity");
  auto* view = go->AddComponent<CollectionItem_Rarity>();
  view->rarityText = UIChild(go, "Text")->AddComponent<Engine::Text>();
  // A marker's place in raritySelector follows this list: Normal is 0 and Legend is 3.
  for (const char* rarity : {"Normal", "Rare", "Epic", "Legend"}) view->raritySelector.emplace_back(UIChild(go, rarity));
}

void MakeBaseEquipmentTemplate(Engine::LoopGridView* grid) {
  Engine::GameObject* go = Template(grid, "BaseEquipment");
  auto* view = go->AddComponent<CollectionItem_BaseEquipment>();
  // Four icons make one catalogue row, Icon0 to Icon3; the mount row below has the same width.
  for (int i = 0; i < 4; ++i) view->equipmentItems.emplace_back(MakeEquipmentIcon(go, "Icon" + std::to_string(i)));
}

void MakeBaseMountTemplate(Engine::LoopGridView* grid) {
  Engine::GameObject* go = Template(grid, "BaseMount");
  auto* view = go->AddComponent<CollectionItem_BaseMount>();
  for (int i = 0; i < 4; ++i) view->mountItems.emplace_back(MakeMountIcon(go, "Icon" + std::to_string(i)));
}

// `Row` and `mount` must agree, because the flag alone picks the icon kind put into the row's
// cells. A growth row holds three cells, one fewer than a catalogue row has icons.
template <class Row>
void MakeGrowthRowTemplate(Engine::LoopGridView* grid, const std::string& name, bool mount) {
  Engine::GameObject* go = Template(grid, name);
  auto* view = go->AddComponent<Row>();
  for (int i = 0; i < 3; ++i)
    view->growthMenuItems.emplace_back(MakeGrowthCell(go, "Cell" + std::to_string(i), mount));
}

void MakeSetTemplate(Engine::LoopGridView* grid) {
  Engine::GameObject* go = Template(grid, "SetEquipment");
  auto* view = go->AddComponent<CollectionItem_SetEquipment>();
  view->textSetName = UIChild(go, "SetName")->AddComponent<Engine::Text>();
  // This order is the set row's own and differs from the slot tabs': Gloves is item 3 here but tab
  // 5 in the equipment filter.
  static const char* const kPieces[] = {"Hair", "Body", "Pants", "Gloves", "Shoes", "Acc"};
  for (const char* piece : kPieces) view->equipmentItems.emplace_back(MakeEquipmentIcon(go, piece));
  view->setSkillInfo = Hero::EquipmentSkillInfo::Create(go, "SetSkillInfo");
}

// A dropdown with its current text, its menu and the menu button template.
template <class T>
T* MakeDropdown(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* dropdown = go->AddComponent<T>();
  dropdown->currentText = UIChild(go, "CurrentText")->AddComponent<Engine::Text>();
  Engine::GameObject* menu = UIChild(go, "ButtonRoot");
  dropdown->buttonRoot = menu;
  Engine::GameObject* base = UIChild(go, "BaseButton");
  base->AddComponent<Engine::Image>();
  base->AddComponent<Engine::Button>();
  auto* button = base->AddComponent<Drovane::DropdownButton>();
  button->buttonText = UIChild(base, "Text")->AddComponent<Engine::Text>();
  // Hidden because it is the pattern for menu entries, not an entry itself.
  base->SetActive(false);
  dropdown->baseButton = button;
  go->AddComponent<Engine::Image>();
  // The dropdown's own object is the button that calls ClickShowDropdown, and it needs the Image
  // added above it as its visible surface.
  Drovane::ButtonBinding::Bind(go->AddComponent<Engine::Button>(), "ClickShowDropdown",
                               [self = Engine::Ref<T>(dropdown)] {
                                 if (T* d = self.Get()) d->ClickShowDropdown();
                               });
  return dropdown;
}

// Makes the parts common to both category panels. They receive the same two filter objects but
// separate grids. The rarity template goes in first, so it is prefab 0 in either grid; Make
// appends the row templates of the category afterwards.
template <class Category>
Category* MakeCategory(Engine::GameObject* parent, const std::string& name, FilterEquipment* equipment,
                       FilterMount* mount) {
  Engine::GameObject* go = UIChild(parent, name);
  auto* panel = go->AddComponent<Category>();
  panel->equipmentFilter = equipment;
  panel->mountFilter = mount;
  Engine::GameObject* count = UIChild(go, "CollectionCount");
  panel->rootCollectionCount = count;
  panel->textCollectionCount = count->AddComponent<Engine::Text>();
  auto* grid = UIChild(go, "List")->AddComponent<Engine::LoopGridView>();
  panel->loopListView = grid;
  MakeRarityTemplate(grid);
  return panel;
}

// Raises a dialogue trigger by its id, or does nothing when no DialogueManager exists.
void Trigger(const char* id) {
  if (Story::DialogueManager* dialogue = Story::DialogueManager::TryInstance()) dialogue->Trigger(id);
}

// Suspends once and runs `fn` when resumed. `fn` is taken by value so that it lives in the
// coroutine frame; a reference to the caller's temporary would dangle by then.
Engine::Routine NextFrame(std::function<void()> fn) {
  co_yield nullptr;
  fn();
}

}  // namespace

Drovane::BaseUI* UICollection::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<UICollection>();
  // View 0: the choice.
  Engine::GameObject* main = UIChild(go, "Main");
  auto* views = UIChild(go, "StateSelector")->AddComponent<Drovane::GameObjectSelector>();
  // The order of insertion gives the views their numbers: the choice is 0 and the info panel,
  // added further down, is 1. _SetMainView and _ShowInfo select by these numbers.
  views->selectObjects.emplace_back(main);
  ui->stateSelector = views;
  Bind(main, "Equipment", "ClickEquipmentCollection", ui, [](UICollection* u) { u->ClickEquipmentCollection(); });
  Bind(main, "Mount", "ClickCharacterCollection", ui, [](UICollection* u) { u->ClickCharacterCollection(); });
  Bind(go, "Close", "OnClose", ui, [](UICollection* u) { u->Close(); });

  // View 1: one collection.
  Engine::GameObject* infoObject = UIChild(go, "CollectionInfo");
  auto* info = infoObject->AddComponent<CollectionInfo>();
  ui->collectionInfo = info;
  views->selectObjects.emplace_back(infoObject);
  Bind(infoObject, "Back", "ClickBackToSelect", ui, [](UICollection* u) { u->ClickBackToSelect(); });
  // The category tabs: the tab in view shows its disabled look.
  auto* categoryTabs = infoObject->AddComponent<Drovane::TabButton>();
  categoryTabs->useCustomInit = true;
  // Base comes first and growth second, matching CollectionCategoryType's 0 and 1. The tab alarms
  // and the panel selector below keep the same order, so a change here has to be made there too.
  categoryTabs->buttons.emplace_back(TwoStateButton(infoObject, "BaseTab", "ClickBaseCategory", info,
                                                    &CollectionInfo::ClickBaseCategory, &CollectionInfo::ClickCategoryInView));
  categoryTabs->buttons.emplace_back(TwoStateButton(infoObject, "GrowthTab", "ClickGrowthCategory", info,
                                                    &CollectionInfo::ClickGrowthCategory, &CollectionInfo::ClickCategoryInView));
  info->categoryTab = categoryTabs;
  for (const char* tab : {"BaseTab", "GrowthTab"}) {
    (void)tab;
    auto* dot = UIChild(infoObject, "TabAlarm")->AddComponent<DotAlarmForCollection>();
    Engine::GameObject* root = UIChild(dot->gameObject(), "Dot");
    root->SetActive(false);
    dot->alarmRoot = root;
    info->tabAlarm.emplace_back(dot);
  }
  // Totals on the category tabs: the catalogue's first rewards, the growth tab's growth.
  info->tabAlarm[1]->equipAlarmType = DotALARM_TYPE::도감_장비_성장;
  // Entry 0 keeps the component's default types, the first-reward alarms; entry 1 alone is
  // switched over to growth.
  info->tabAlarm[1]->mountAlarmType = DotALARM_TYPE::도감_마운트_성장;

  Engine::GameObject* equipBar = UIChild(infoObject, "FilterEquipment");
  auto* equipment = equipBar->AddComponent<FilterEquipment>();
  auto* filters = UIChild(infoObject, "CollectionFilterSelector")->AddComponent<Drovane::GameObjectSelector>();
  // The equipment bar is entry 0 and the mount bar entry 1, the same numbers as
  // CollectionType::Equipment and CollectionType::Mount.
  filters->selectObjects.emplace_back(equipBar);
  info->collectionFilterSelector = filters;
  // The array position is the number that FilterEquipment::PressTab receives, from 0 for ClickHair
  // to 5 for ClickGloves, so reordering the names renumbers the tabs.
  static const char* const kSlots[] = {"ClickHair", "ClickAcc", "ClickBody", "ClickPants", "ClickShoes", "ClickGloves"};
  equipment->equipSlotTab = FilterTabs(equipBar, kSlots, equipment);
  equipment->dropdownHero = MakeDropdown<DropdownHero>(equipBar, "DropdownHero");
  Engine::GameObject* mountBar = UIChild(infoObject, "FilterMount");
  auto* mount = mountBar->AddComponent<FilterMount>();
  filters->selectObjects.emplace_back(mountBar);
  // Positions count here as well: PressTab gets 0 for ClickFire and 4 for ClickDark.
  static const char* const kElements[] = {"ClickFire", "ClickIce", "ClickWind", "ClickLight", "ClickDark"};
  mount->elementTab = FilterTabs(mountBar, kElements, mount);
  mount->dropdownMount = MakeDropdown<DropdownMount>(mountBar, "DropdownMount");

  auto* base = MakeCategory<BaseCategory>(infoObject, "BaseCategory", equipment, mount);
  info->baseCategory = base;
  // After these calls the base grid's prefabs are Rarity, BaseEquipment, BaseMount and
  // SetEquipment, in that order.
  MakeBaseEquipmentTemplate(base->loopListView.Get());
  MakeBaseMountTemplate(base->loopListView.Get());
  MakeSetTemplate(base->loopListView.Get());
  base->getAllButton = TwoStateButton(base->gameObject(), "GetAllButton", "OnClickGetAllReward", base,
                                      &BaseCategory::OnClickGetAllReward, &BaseCategory::OnClickGetAllDisable);
  // One button object is shared by the base panel, the growth panel and the equipment filter.
  // Whichever of them shows or hides it does so for the other two. As a child of the equipment bar
  // it also disappears whenever that bar is inactive.
  Engine::GameObject* set = UIChild(equipBar, "ClickSet");
  base->setButton = set;
  equipment->setButton = set;
  Drovane::ButtonBinding::Bind(set->AddComponent<Engine::Button>(), "ClickSet",
                               [ref = Engine::Ref<FilterEquipment>(equipment)] {
                                 if (FilterEquipment* f = ref.Get()) f->ClickSet();
                               });

  auto* growth = MakeCategory<GrowthCategory>(infoObject, "GrowthCategory", equipment, mount);
  info->growthCategory = growth;
  growth->setButton = set;
  MakeGrowthRowTemplate<CollectionItem_GrowthEquipment>(growth->loopListView.Get(), "GrowthEquipment", false);
  MakeGrowthRowTemplate<CollectionItem_GrowthMount>(growth->loopListView.Get(), "GrowthMount", true);
  // Sits on the grid object itself, unlike the row views, which sit on templates.
  growth->loopListView->gameObject()->AddComponent<CollectionItem_GrowthCategory>();
  growth->registAllButton = TwoStateButton(growth->gameObject(), "RegistAllButton", "ClickRegistAll", growth,
                                           &GrowthCategory::ClickRegistAll, &GrowthCategory::ClickRegistAllDisable);
  Engine::GameObject* levelObject = UIChild(growth->gameObject(), "LevelInfo");
  auto* level = levelObject->AddComponent<CollectionLevelInfo>();
  level->levelDesc = UIChild(levelObject, "LevelDesc")->AddComponent<Engine::Text>();
  level->expSlider = UIChild(levelObject, "ExpBar")->AddComponent<Engine::Slider>();
  level->expText = UIChild(levelObject, "ExpText")->AddComponent<Engine::Text>();
  Engine::GameObject* fx = UIChild(levelObject, "FxLevelUp");
  // The level-up effect starts hidden, so building the screen does not show it.
  fx->SetActive(false);
  level->fxLevelUp = fx;
  growth->collectionLevelInfo = level;
  auto* panels = UIChild(infoObject, "CategoryObjectSelector")->AddComponent<Drovane::GameObjectSelector>();
  // Base is panel 0 and growth panel 1, in step with the category tabs.
  panels->selectObjects.emplace_back(base->gameObject());
  panels->selectObjects.emplace_back(growth->gameObject());
  info->categoryObjectSelector = panels;
  // Leaves the base panel as the active one of the two until a category is selected.
  growth->gameObject()->SetActive(false);
  // Has to come after the wiring, because it selects view 0 through stateSelector. It also raises
  // the choice view's dialogue trigger, so that happens as part of building the screen.
  ui->_SetMainView();
  return ui;
}

void UICollection::_SetMainView() {
  _view = 0;
  // The selection belongs to view 1: _ShowInfo sets it, and both this method and Close clear it
  // together with `_view`.
  selectedCollectionInfo = nullptr;
  if (Drovane::GameObjectSelector* views = stateSelector.Get()) views->Select(0);
  // Raised on each return to the choice, the back button included, and not just when the screen is
  // first built.
  Trigger("열림_도감");
}

void UICollection::_ShowInfo() {
  _view = 1;
  if (Drovane::GameObjectSelector* views = stateSelector.Get()) views->Select(1);
  selectedCollectionInfo = collectionInfo.Get();
}

void UICollection::ClickEquipmentCollection() {
  // Comes before the type is set, because _ShowInfo stores the panel that the next line asks for.
  _ShowInfo();
  if (CollectionInfo* info = SelectedCollectionInfo()) info->SetCollectionType(CollectionType::Equipment);
  Trigger("열림_도감_장비도감");
}

// Opens the mount collection, although the method's name speaks of characters: the type passed on
// is Mount.
void UICollection::ClickCharacterCollection() {
  _ShowInfo();
  if (CollectionInfo* info = SelectedCollectionInfo()) info->SetCollectionType(CollectionType::Mount);
  Trigger("열림_도감_마운트도감");
}

// Direct entry to one item's growth cell, skipping the choice view. Unlike the two click handlers,
// it raises no dialogue trigger of its own.
void UICollection::ClickEquipmentCollectionGrowthCategory(bool isEquip, int32_t itemId) {
  _ShowInfo();
  if (CollectionInfo* info = collectionInfo.Get())
    info->SetCollectionType(isEquip ? CollectionType::Equipment : CollectionType::Mount);
  Engine::Ref<CollectionInfo> info(collectionInfo.Get());
  // The move waits one frame, so it runs after the panel has been shown and given its type. The
  // Ref is resolved again at that point, and if the panel is gone the move is dropped.
  StartCoroutine(NextFrame([info, isEquip, itemId] {
    if (CollectionInfo* panel = info.Get()) panel->MoveToGrowthItemPos(isEquip, itemId);
  }));
}

// Passes the refresh on to the open panel; with none selected there is nothing to update.
void UICollection::CheckBaseCategoryGetRewardButton() {
  if (CollectionInfo* info = SelectedCollectionInfo()) info->CheckBaseCategoryGetRewardButton();
}

bool UICollection::OnBackButton() {
  // The choice view leaves the back button to the base class. From the info view it steps back to
  // the choice and returns true; if the screen is not showing, it returns false and the view
  // stays.
  if (_view == 0) return BaseUI::OnBackButton();
  if (!NowShowing()) return false;
  _SetMainView();
  return true;
}

void UICollection::Close() {
  // While the flag is set, the call returns at once and neither the view state nor the hero screen
  // is touched.
  if (_blockClose) return;
  // Looked up before BaseUI::Close, so closing this screen cannot influence which hero screen is
  // found.
  Hero::UIHero* hero =
      Drovane::UIManager::IsAssigned() ? Drovane::UIManager::Instance()->GetUI<Hero::UIHero>() : nullptr;
  BaseUI::Close();
  // The state is reset by hand instead of through _SetMainView, which would also raise the choice
  // view's dialogue trigger while closing.
  _view = 0;
  selectedCollectionInfo = nullptr;
  // An existing hero screen is refreshed, so it picks up what changed in the collection. Without
  // one there is no screen to return to, and the ranch scene is entered without a loading UI.
  if (hero)
    hero->ReInitAfterHeroDataUpdate(true);
  else
    Drovane::GameSceneShotCut::EnterRanch(Drovane::SceneLoadingUIType::None);
}

// Points a cloned screen's references at the clone's own objects; unmapped, they would still lead
// to the source's panels. Any new Ref field to an object inside the screen needs a line here.
void UICollection::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(stateSelector);
  map.Remap(collectionInfo);
  map.Remap(selectedCollectionInfo);
}

}  // namespace VantrelPuzzle::Collection
