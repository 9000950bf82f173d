// The list filter bar: its two set-ups, tab and sort presses and what reaches
// the owner's callback; the character pop-up's header block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PellowEnums.h"
#include "data/DataFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "hero/FilterGroupItem.h"
#include "hero/HeroWidgets.h"
#include "hero/UICharPopupTopRiderGroup.h"

namespace {

using PellowBase::CharacterElementType;
using PellowBase::EquipmentRarityType;
using VantrelPuzzle::Hero::CharacterElementTypeTab;
using VantrelPuzzle::Hero::CharacterTypeTab;
using VantrelPuzzle::Hero::FilterGroupData;
using VantrelPuzzle::Hero::FilterGroupItem;
using VantrelPuzzle::Hero::RarityTypeTab;
using VantrelPuzzle::Hero::UIChild;

// Each test starts with a wired bar that has neither been set up nor given an owner. SetInit or
// SetInitWithOutSort, then Subscribe, are left to the test, because the order of these calls is
// part of what is tested.
class FilterBar : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    auto* root = Engine::GameObject::CreateUI("Filter");
    bar = root->AddComponent<FilterGroupItem>();
    auto mark = [root](const char* name) { return Engine::Ref<Engine::GameObject>(UIChild(root, name)); };
    bar->elementGroupObj = mark("Elements");
    bar->rarityGroupObj = mark("Rarities");
    bar->sortUp = mark("Up");
    bar->sortDown = mark("Down");
    bar->sortLevel = mark("Level");
    bar->sortGrad = mark("Grade");
    // The order fixes what an index means in the tests: 0 is ALL, 1 is Fire and 2 is Dark.
    // ElementTabsOn returns its flags in this order, so {false, true, false} reads as Fire chosen.
    for (CharacterElementType t : {CharacterElementType::ALL, CharacterElementType::Fire, CharacterElementType::Dark}) {
      auto* go = UIChild(bar->elementGroupObj.Get(), "Element");
      auto* tab = go->AddComponent<CharacterElementTypeTab>();
      tab->type = t;
      // ElementTabsOn reads OnGroup[0] without a check, so every tab needs at least this one
      // object. The rarity tabs below follow the same rule.
      tab->OnGroup.emplace_back(UIChild(go, "On"));
      bar->attributeTypeTabs.emplace_back(tab);
    }
    for (EquipmentRarityType r : {EquipmentRarityType::All, EquipmentRarityType::Rare, EquipmentRarityType::Legend}) {
      auto* go = UIChild(bar->rarityGroupObj.Get(), "Rarity");
      auto* tab = go->AddComponent<RarityTypeTab>();
      tab->rarityType = r;
      tab->OnGroup.emplace_back(UIChild(go, "On"));
      bar->rarityTypeTab.emplace_back(tab);
    }
  }
  // Call this after each set-up, since a set-up drops CallBackEvent. push_back stores a copy of
  // the record, so an entry in heard keeps the values of its own press even when the bar changes
  // later.
  void Subscribe() {
    bar->CallBackEvent = [this](const FilterGroupData& d) { heard.push_back(d); };
  }
  // An unset reference counts as hidden. The object's own active flag is read, so a mark is judged
  // by itself and not by the group around it.
  static bool Shown(const Engine::Ref<Engine::GameObject>& go) { return go && go->activeSelf(); }
  std::vector<bool> ElementTabsOn() const {
    std::vector<bool> on;
    for (auto& t : bar->attributeTypeTabs) on.push_back(Shown(t->OnGroup[0]));
    return on;
  }
  std::vector<bool> RarityTabsOn() const {
    std::vector<bool> on;
    for (auto& t : bar->rarityTypeTab) on.push_back(Shown(t->OnGroup[0]));
    return on;
  }

  FilterGroupItem* bar = nullptr;
  std::vector<FilterGroupData> heard;
};

TEST_F(FilterBar, SetUpResetsTheRecordAndTabsWithoutCallingAndDropsTheOwner) {
  // This must be set before the set-up, which reads it to decide whether the rarity group is shown
  // and its tabs count. It is off by default, and the Legend press below would then reach nobody.
  bar->rarityGroupTabsCheckOn = true;
  bar->SetInit();
  Subscribe();
  bar->attributeTypeTabs[1]->OnTabClick();
  bar->rarityTypeTab[2]->OnTabClick();
  bar->OnClickSortUpDown(true);
  bar->OnClickToSortToLevel();
  // Four presses move four values off their defaults: Fire, Legend, up and by level. Checking that
  // all of them arrived makes the reset below meaningful, since an untouched record would look the
  // same as a reset one.
  ASSERT_EQ(heard.size(), 4u);
  heard.clear();

  bar->SetInit();
  EXPECT_TRUE(heard.empty()) << "the set-up selects tabs without calling";
  EXPECT_FALSE(bar->CallBackEvent) << "the owner subscribes again";
  const FilterGroupData& d = bar->GetFilterData();
  EXPECT_EQ(d.elementType, CharacterElementType::ALL);
  EXPECT_EQ(d.rarityType, EquipmentRarityType::All);
  // The defaults after SetInit are both types on all, direction down and grade as the sort key.
  // The marks checked below must agree with these fields.
  EXPECT_FALSE(d.sortUp);
  EXPECT_FALSE(d.sortLevel);
  EXPECT_TRUE(d.sortGrade);
  EXPECT_EQ(ElementTabsOn(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(RarityTabsOn(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(Shown(bar->elementGroupObj));
  EXPECT_TRUE(Shown(bar->rarityGroupObj));
  EXPECT_TRUE(Shown(bar->sortDown));
  EXPECT_FALSE(Shown(bar->sortUp));
  EXPECT_TRUE(Shown(bar->sortGrad));
  EXPECT_FALSE(Shown(bar->sortLevel));

  // Without a sort key: both key marks hidden, the direction left as it was.
  bar->SetInit();
  Subscribe();
  // The direction is moved to up first. Down is the SetInit default, so starting from down could
  // not tell a direction that was kept from one that was reset.
  bar->OnClickSortUpDown(true);
  heard.clear();
  bar->SetInitWithOutSort();
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(bar->GetFilterData().sortGrade);
  EXPECT_FALSE(bar->GetFilterData().sortLevel);
  EXPECT_FALSE(Shown(bar->sortGrad));
  EXPECT_FALSE(Shown(bar->sortLevel));
  EXPECT_TRUE(Shown(bar->sortUp));
  EXPECT_FALSE(Shown(bar->sortDown));
}

TEST_F(FilterBar, EachPressHandsTheWholeRecordToTheOwnerOnceSetUp) {
  // Before any set-up a press changes the record but calls nobody.
  Subscribe();
  bar->ChangeAtttributeTabs(CharacterElementType::Fire, true);
  // The owner is subscribed and still hears nothing, so it is the missing set-up that keeps the
  // press quiet.
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(bar->IsInit());

  // The set-up also clears the Fire choice made above and drops the subscription, which is why
  // Subscribe has to be called a second time.
  bar->SetInit();
  Subscribe();
  // The fields state the whole record after the press, not just what the press changed. The cases
  // build on each other: "dark tab" expects up and by level because two earlier cases set them, so
  // reordering them breaks the expectations.
  struct Case {
    const char* what;
    std::function<void()> press;
    CharacterElementType element;
    bool sortUp, sortLevel, sortGrade;
    std::vector<bool> elementTabs;
  };
  // The second fire press is expected to call the owner again with an equal record. The bar does
  // not swallow a repeat, unlike the tab groups of the collection bars.
  const Case cases[] = {
      {"fire tab",
       [&] { bar->attributeTypeTabs[1]->OnTabClick(); },
       CharacterElementType::Fire,
       false,
       false,
       true,
       {false, true, false}},
      {"fire tab again",
       [&] { bar->attributeTypeTabs[1]->OnTabClick(); },
       CharacterElementType::Fire,
       false,
       false,
       true,
       {false, true, false}},
      {"up",
       [&] { bar->OnClickSortUpDown(true); },
       CharacterElementType::Fire,
       true,
       false,
       true,
       {false, true, false}},
      {"by level",
       [&] { bar->OnClickToSortToLevel(); },
       CharacterElementType::Fire,
       true,
       true,
       false,
       {false, true, false}},
      {"dark tab",
       [&] { bar->attributeTypeTabs[2]->OnTabClick(); },
       CharacterElementType::Dark,
       true,
       true,
       false,
       {false, false, true}},
      {"by grade",
       [&] { bar->OnClickSortToGrade(); },
       CharacterElementType::Dark,
       true,
       false,
       true,
       {false, false, true}},
      {"down",
       [&] { bar->OnClickSortUpDown(false); },
       CharacterElementType::Dark,
       false,
       false,
       true,
       {false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so that the size of 1 below counts this press alone and heard[0] is
    // its record.
    heard.clear();
    c.press();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].elementType, c.element);
    EXPECT_EQ(heard[0].sortUp, c.sortUp);
    EXPECT_EQ(heard[0].sortLevel, c.sortLevel);
    EXPECT_EQ(heard[0].sortGrade, c.sortGrade);
    EXPECT_EQ(heard[0].rarityType, EquipmentRarityType::All);
    EXPECT_EQ(ElementTabsOn(), c.elementTabs);
    EXPECT_EQ(Shown(bar->sortLevel), c.sortLevel);
    EXPECT_EQ(Shown(bar->sortGrad), c.sortGrade);
    EXPECT_EQ(Shown(bar->sortUp), c.sortUp);
    // Exactly one of the two direction marks shows at a time, so each must be the opposite of the
    // other.
    EXPECT_EQ(Shown(bar->sortDown), !c.sortUp);
  }
}

TEST_F(FilterBar, UnusedTabGroupsAreHiddenAndTheirTabsChangeNothing) {
  // Rarity tabs off by default: their group hides and a press reaches no one.
  bar->SetInit();
  Subscribe();
  EXPECT_FALSE(Shown(bar->rarityGroupObj));
  // The press is dropped altogether: besides the silent callback, the record still says All. That
  // differs from a press before any set-up, which does change the record.
  bar->rarityTypeTab[1]->OnTabClick();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(bar->GetFilterData().rarityType, EquipmentRarityType::All);

  // The equipment pop-up's bar: rarity only, no sort key.
  bar->elementGroupTabsCheckOn = false;
  bar->rarityGroupTabsCheckOn = true;
  // The same bar is set up a second time with both flags turned round, so the set-up must show the
  // group it hid before and hide the one it showed.
  bar->SetInitWithOutSort();
  Subscribe();
  EXPECT_FALSE(Shown(bar->elementGroupObj));
  EXPECT_TRUE(Shown(bar->rarityGroupObj));
  bar->rarityTypeTab[1]->OnTabClick();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].rarityType, EquipmentRarityType::Rare);
  EXPECT_EQ(RarityTabsOn(), (std::vector<bool>{false, true, false}));
}

TEST_F(FilterBar, ACharacterTypeTabHandsItsTypeAndAClickWithoutACallbackIsNothing) {
  auto* tab = Engine::GameObject::Create("Tab")->AddComponent<CharacterTypeTab>();
  tab->OnTabClick();  // no callback yet
  // The type is given only after the first click. The single Mount in the list at the end
  // therefore also shows that the earlier click was not kept and delivered later.
  tab->type = VantrelPuzzle::Network::C_CharacterType::Mount;
  std::vector<VantrelPuzzle::Network::C_CharacterType> types;
  tab->callback = [&types](VantrelPuzzle::Network::C_CharacterType t) { types.push_back(t); };
  tab->OnTabClick();
  EXPECT_EQ(types, (std::vector{VantrelPuzzle::Network::C_CharacterType::Mount}));
}

TEST_F(FilterBar, TheRiderHeaderShowsAndHidesAndItsFillChangesNoLabel) {
  auto* go = Engine::GameObject::CreateUI("Header");
  auto* header = go->AddComponent<VantrelPuzzle::Hero::UICharPopupTopRiderGroup>();
  header->tmprName = UIChild(go, "Name")->AddComponent<Engine::Text>();
  // A marker text: if the fill wrote to the label, the last check would no longer find it.
  header->tmprName->SetText("kept");
  header->SetViewOnOff(false);
  EXPECT_FALSE(go->activeSelf());
  header->SetViewOnOff(true);
  EXPECT_TRUE(go->activeSelf());
  // The returned task is already complete, so no frame has to run before the label is checked.
  Engine::Task<> fill = header->SetData(nullptr);
  EXPECT_TRUE(fill.IsCompletedSuccessfully());
  EXPECT_EQ(header->tmprName->text(), "kept");
}

}  // namespace
