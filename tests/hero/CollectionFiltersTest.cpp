// The collection bars' dropdowns: their menus, defaults and notices, the bars
// reading their choice, and the bars' tab groups.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "data/DataFixture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/DropdownButton.h"
#include "framework/ui/TabButton.h"
#include "hero/collection/CollectionFilters.h"
#include "hero/collection/DropdownElement.h"
#include "hero/collection/DropdownHero.h"
#include "hero/collection/DropdownMount.h"

namespace {

using nlohmann::json;
using PellowBase::CharacterElementType;
using PellowBase::MountType;
using namespace VantrelPuzzle::Collection;

// A null parent skips the SetParent call, so the same helper makes the top-level bars and the
// widgets nested under them.
Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}

// A dropdown as the collection window builds one, woken once its fields are set.
template <class T>
T* MakeDropdown(Engine::GameObject* parent = nullptr) {
  // This lives until the return, so the dropdown's awake is held back past the last field
  // assignment. Without it the component could wake inside AddComponent, while currentText,
  // buttonRoot and baseButton are still unset.
  Engine::DeferAwake defer;
  Engine::GameObject* go = Child(parent, "Dropdown");
  auto* dropdown = go->AddComponent<T>();
  dropdown->currentText = Child(go, "CurrentText")->AddComponent<Engine::Text>();
  dropdown->buttonRoot = Child(go, "ButtonRoot");
  Engine::GameObject* base = Child(go, "BaseButton");
  base->AddComponent<Engine::Image>();
  base->AddComponent<Engine::Button>();
  auto* button = base->AddComponent<Drovane::DropdownButton>();
  button->buttonText = Child(base, "Text")->AddComponent<Engine::Text>();
  // The base button is switched off before it is handed over as baseButton, so the dropdown gets
  // an inactive button to work from.
  base->SetActive(false);
  dropdown->baseButton = button;
  return dropdown;
}

// The texts come out in the order of dropdownButtons, so a position in this list is also the index
// that ClickDropdownButton takes. For the hero dropdown, Menu(hero)[3] is "Hero/C" and clicking
// entry 3 chooses it.
std::vector<std::string> Menu(const Drovane::Dropdown* dropdown) {
  std::vector<std::string> out;
  for (const auto& b : dropdown->dropdownButtons()) out.push_back(b->buttonText->text());
  return out;
}

class CollectionFilters : public DataTest {
 protected:
  // The ids 3, 5 and 9 differ from the rows' places, so taking a menu index for a hero id would
  // show up at once: entry 2 must give 5, not 2. Only HeroTable is filled, as the mount and
  // element menus are checked without a table of their own.
  void SetUp() override {
    DataTest::SetUp();
    MakeRoot({{"HeroTable", Rows("datas", json::array({{{"Id", 3}, {"Name", "Hero/A"}, {"StatGroupId", 1}},
                                                       {{"Id", 5}, {"Name", "Hero/B"}, {"StatGroupId", 1}},
                                                       {{"Id", 9}, {"Name", "Hero/C"}, {"StatGroupId", 1}}}))}});
  }
};

TEST_F(CollectionFilters, EachDropdownOffersEveryThenItsEntriesAndTellsOnlyOfClicks) {
  auto* hero = MakeDropdown<DropdownHero>();
  auto* mount = MakeDropdown<DropdownMount>();
  auto* element = MakeDropdown<DropdownElement>();
  EXPECT_EQ(Menu(hero), (std::vector<std::string>{"Common/UI_All", "Hero/A", "Hero/B", "Hero/C"}));
  EXPECT_EQ(Menu(mount),
            (std::vector<std::string>{"Common/UI_All", "Character/MountType_Bull", "Character/MountType_Horse"}));
  // An ASSERT, because the lines below read the menu at 1 and 5, and six entries mean the indices
  // 0 to 5.
  ASSERT_EQ(element->EntryCount(), 6);
  EXPECT_EQ(Menu(element)[1], "Character/ElementType_Fire");
  EXPECT_EQ(Menu(element)[5], "Character/ElementType_Dark");
  for (Drovane::Dropdown* d : {static_cast<Drovane::Dropdown*>(hero), static_cast<Drovane::Dropdown*>(mount),
                               static_cast<Drovane::Dropdown*>(element)})
    EXPECT_EQ(d->currentText->text(), "Common/UI_All") << "the default shows at creation";
  // All three dropdowns show the same default text but store it differently: index 0 for heroes,
  // MountType::None for mounts and ALL for elements.
  EXPECT_EQ(element->SelectedElement, CharacterElementType::ALL);

  // One counter serves all three dropdowns. The callbacks are attached after the defaults were
  // checked, so whatever happens at creation is not part of the count.
  int heard = 0;
  for (Drovane::Dropdown* d : {static_cast<Drovane::Dropdown*>(hero), static_cast<Drovane::Dropdown*>(mount),
                               static_cast<Drovane::Dropdown*>(element)})
    d->SetChangedCallback([&heard] { ++heard; });

  // click is a place in the menu, neither a hero id nor an enum value. Entry 0 is every, so 3
  // means the third hero row, and 4 is Light because Fire stands at 1 and Dark at 5.
  struct Case {
    Drovane::Dropdown* dropdown;
    int click;
    std::string text;
  };
  for (const Case& c : {Case{hero, 3, "Hero/C"}, Case{mount, 2, "Character/MountType_Horse"},
                        Case{element, 4, "Character/ElementType_Light"}}) {
    SCOPED_TRACE(c.text);
    // Taken anew in each round, so every pick has to add exactly one: the count goes from 0 to 1,
    // 2 and 3.
    const int before = heard;
    // Through the menu, as the player picks.
    c.dropdown->ClickShowDropdown();
    Engine::Input::InjectClick(c.dropdown->dropdownButtons()[static_cast<size_t>(c.click)]->gameObject());
    // The click is injected as input rather than called, so frames must run before its result is
    // read. The direct ClickDropdownButton calls further down are checked without a frame.
    Frame(2);
    EXPECT_EQ(heard, before + 1);
    EXPECT_EQ(c.dropdown->currentText->text(), c.text);
    EXPECT_FALSE(c.dropdown->buttonRoot->activeSelf()) << "a choice closes the menu";
  }
  EXPECT_EQ(hero->SelectedIndex, 3);
  EXPECT_EQ(mount->SelectedMountType, MountType::Horse);
  EXPECT_EQ(element->SelectedElement, CharacterElementType::Light);

  // Entry 0 is every again, and tells.
  mount->ClickDropdownButton(0);
  EXPECT_EQ(mount->SelectedMountType, MountType::None);
  // Three picks through the menu plus this return to entry 0.
  EXPECT_EQ(heard, 4);
  // An entry the menu does not have is logged and changes nothing.
  errors.clear();
  // The element menu has six entries, so 5 is the last valid index and 6 the first one past it.
  // The error list was emptied just before, which ties the single error counted below to this
  // call.
  element->ClickDropdownButton(6);
  EXPECT_EQ(element->SelectedElement, CharacterElementType::Light);
  EXPECT_EQ(errors.size(), 1u);

  // Hiding restores the default quietly.
  for (Drovane::Dropdown* d : {static_cast<Drovane::Dropdown*>(hero), static_cast<Drovane::Dropdown*>(element)})
    d->gameObject()->SetActive(false);
  // The index goes back from 3 to 0 and the element from Light to ALL. The mount dropdown is left
  // out, as it already stands on its default.
  EXPECT_EQ(hero->SelectedIndex, 0);
  EXPECT_EQ(element->SelectedElement, CharacterElementType::ALL);
  EXPECT_EQ(hero->currentText->text(), "Common/UI_All");
  EXPECT_EQ(heard, 4);
}

TEST_F(CollectionFilters, TheBarsTakeTheirSecondChoiceFromTheirDropdowns) {
  Engine::GameObject* equipBar = Child(nullptr, "FilterEquipment");
  FilterEquipment* equipment = nullptr;
  {
    // This scope covers both the bar and the assignment of its dropdown, so the bar wakes with
    // dropdownHero in place. Moving the assignment below the brace would let the bar wake without
    // one.
    Engine::DeferAwake defer;
    equipment = equipBar->AddComponent<FilterEquipment>();
    equipment->dropdownHero = MakeDropdown<DropdownHero>(equipBar);
  }
  int changes = 0;
  // The clicks go to the dropdown but the count is taken at the bar, so it shows that the bar
  // passes its dropdown's change on.
  equipment->OnFilterChanged = [&changes] { ++changes; };
  equipment->dropdownHero->ClickDropdownButton(2);
  EXPECT_EQ(equipment->HeroId, 5) << "entry 2 is the second hero row";
  equipment->dropdownHero->ClickDropdownButton(0);
  // -1 means every hero. HeroId holds a row's Id and not a menu index, so entry 0 cannot simply be
  // stored as 0.
  EXPECT_EQ(equipment->HeroId, -1);
  equipment->dropdownHero->ClickDropdownButton(3);
  EXPECT_EQ(equipment->HeroId, 9);
  EXPECT_EQ(changes, 3);
  // Hidden, the bar and its dropdown both go back to every hero, without notice.
  equipBar->SetActive(false);
  EXPECT_EQ(equipment->HeroId, -1);
  EXPECT_EQ(equipment->dropdownHero->currentText->text(), "Common/UI_All");
  EXPECT_EQ(changes, 3);

  Engine::GameObject* mountBar = Child(nullptr, "FilterMount");
  FilterMount* mount = nullptr;
  {
    Engine::DeferAwake defer;
    mount = mountBar->AddComponent<FilterMount>();
    mount->dropdownMount = MakeDropdown<DropdownMount>(mountBar);
  }
  // The mount bar feeds the same counter, which therefore carries on from 3 and must reach 4 with
  // the one click below.
  mount->OnFilterChanged = [&changes] { ++changes; };
  mount->dropdownMount->ClickDropdownButton(1);
  EXPECT_EQ(mount->SelectedMountType(), MountType::Bull);
  EXPECT_EQ(changes, 4);
  mountBar->SetActive(false);
  EXPECT_EQ(mount->SelectedMountType(), MountType::None) << "read from the dropdown, back to every type";
  EXPECT_EQ(changes, 4);
}

// A bar's tab group as the collection window builds one: tab i presses PressTab(i).
template <class Filter>
std::vector<Drovane::DisableStateButton*> MakeTabs(Engine::GameObject* bar, Filter* filter, int count,
                                                   Engine::Ref<Drovane::TabButton>& slot) {
  // The group sits on the bar's own object, so hiding the bar hides the group too. The last test
  // relies on this when it expects the first tab back.
  auto* group = bar->AddComponent<Drovane::TabButton>();
  group->useCustomInit = true;
  std::vector<Drovane::DisableStateButton*> tabs;
  for (int i = 0; i < count; ++i) {
    auto* tab = Child(bar, "Tab")->AddComponent<Drovane::DisableStateButton>();
    // i is captured by value, so each tab keeps its own number after the loop. filter is a plain
    // pointer and must outlive the listener.
    tab->OnClickNoraml().AddListener([filter, i] { filter->PressTab(i); });
    // Tabs go into the group and into the returned list in the same order, so index i means the
    // same tab in both, and the same number in PressTab.
    group->buttons.emplace_back(tab);
    tabs.push_back(tab);
  }
  // slot refers to the bar's own member, equipSlotTab or elementTab. Callers run this under their
  // DeferAwake, so the bar wakes with its group already set.
  slot = group;
  return tabs;
}

// A chosen tab is the one that looks disabled. Returning a list instead of one index lets a test
// see no chosen tab, as in the set view, or more than one.
std::vector<int> Chosen(const std::vector<Drovane::DisableStateButton*>& tabs) {
  std::vector<int> chosen;
  for (size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i]->Disabled()) chosen.push_back(static_cast<int>(i));
  return chosen;
}

TEST_F(CollectionFilters, TheTabGroupsShowTheChoiceIgnoreARepeatAndGoBackToTheFirstTabWhenHidden) {
  using PellowBase::EquipmentSlotType;
  Engine::GameObject* equipBar = Child(nullptr, "FilterEquipment");
  FilterEquipment* equipment = nullptr;
  std::vector<Drovane::DisableStateButton*> slots;
  {
    Engine::DeferAwake defer;
    equipment = equipBar->AddComponent<FilterEquipment>();
    slots = MakeTabs(equipBar, equipment, 6, equipment->equipSlotTab);
  }
  int changes = 0;
  equipment->OnFilterChanged = [&changes] { ++changes; };
  slots[2]->OnClickForce();
  EXPECT_EQ(equipment->EquipSlot, EquipmentSlotType::Body);
  EXPECT_EQ(Chosen(slots), std::vector<int>{2});
  slots[2]->OnClickForce();
  EXPECT_EQ(changes, 1) << "the chosen tab looks disabled: pressing it again changes nothing";
  equipment->ClickSet();
  EXPECT_TRUE(equipment->IsSet);
  EXPECT_TRUE(Chosen(slots).empty()) << "the set view frees every slot tab";
  slots[0]->OnClickForce();
  EXPECT_EQ(equipment->EquipSlot, EquipmentSlotType::Hair);
  EXPECT_FALSE(equipment->IsSet);
  EXPECT_EQ(changes, 3) << "so the first tab leads back from the set view";
  equipment->PressTab(4);
  EXPECT_EQ(Chosen(slots), std::vector<int>{4}) << "a press from code shows the tab chosen too";
  equipBar->SetActive(false);
  // From here the marked tab and the stored value differ: the group marks tab 0 while EquipSlot
  // still holds Shoes from tab 4. Code that shows the bar again cannot read the slot off the
  // marked tab.
  EXPECT_EQ(Chosen(slots), std::vector<int>{0});
  EXPECT_EQ(equipment->EquipSlot, EquipmentSlotType::Shoes) << "hiding keeps the value";
  EXPECT_EQ(changes, 4);

  Engine::GameObject* mountBar = Child(nullptr, "FilterMount");
  FilterMount* mount = nullptr;
  std::vector<Drovane::DisableStateButton*> elements;
  {
    Engine::DeferAwake defer;
    mount = mountBar->AddComponent<FilterMount>();
    elements = MakeTabs(mountBar, mount, 5, mount->elementTab);
  }
  mount->OnFilterChanged = [&changes] { ++changes; };
  // Two presses on one tab, of which the second is ignored, so changes moves only from 4 to 5.
  elements[3]->OnClickForce();
  elements[3]->OnClickForce();
  // Light is tab 3 here but entry 4 in DropdownElement, whose entry 0 is every element. The two
  // indices must not be mixed.
  EXPECT_EQ(mount->SelectedElement, CharacterElementType::Light);
  EXPECT_EQ(changes, 5);
  mountBar->SetActive(false);
  EXPECT_EQ(Chosen(elements), std::vector<int>{0});
  EXPECT_EQ(mount->SelectedElement, CharacterElementType::Light);
}

}  // namespace
