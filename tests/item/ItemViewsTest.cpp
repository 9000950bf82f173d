// The item views: count formats, the child chosen by item type, icon loads
// and their cancellation, unknown ids, the equipment, mount, mount-baby and
// costume views (ranking route included) and the popups their taps open.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "data/DataFixture.h"
#include "data/DefsValue.h"
#include "data/EnumNames.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/GrayOutEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/GetGameUIAtlasPath.h"
#include "gameui/item/ComplexItemComponent.h"
#include "gameui/item/ItemInfoUI.h"
#include "gameui/item/SearchItemComponent.h"
#include "gameui/item/StageRewardItemObject.h"
#include "gameui/item/StageStarRewardItemComponent.h"
#include "hero/CostumeItemComponent.h"
#include "hero/HeroItemPops.h"
#include "hero/UIHero.h"
#include "network/state/ServerDataContainer.h"
#include "root/GameSceneSetup.h"

using namespace VantrelPuzzle::GameItem;
using nlohmann::json;
using PellowBase::CharacterElementType;
using PellowBase::EquipmentSlotType;
using PellowBase::MountSlotType;
using Route = VantrelPuzzle::Lobby::HeroUIRoute;
using Mirror = VantrelPuzzle::Network::ServerDataContainer;
using Atlas = VantrelPuzzle::Hero::GetGameUIAtlasPath;

namespace {

// The combined ids add a per-kind offset to the row id of the kind's own table: 1000010 is
// EquipmentTable row 10, 2000020 is MountTable row 20, 3000040 is EquipCostumeTable row 40 and
// 4000030 is MountBabyTable row 30. Plain ItemTable ids carry no offset.
constexpr int kGold = 1, kFree = 3, kEquip = 1000010, kMount = 2000020, kCostume = 3000040, kBaby = 4000030;

// Fixture with a small set of tables, the sprites and popups those rows need, and hand-built
// views. It records log lines and the info popups that open, so a test can check a tap by
// comparing strings.
class ItemViewsTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // The route is static state that the ranking test changes, so it is set here and put back in
    // TearDown. Left at FromRanking, it would disable the buttons in the other tests.
    VantrelPuzzle::Lobby::DefsValue::heroUIEnterRoute = Route::FromLobby;
    opened.clear();
    // The listener captures this, so TearDown has to remove it before the fixture goes away.
    // Warnings are kept apart for counting, while lines takes every message for the failure dump.
    warnings_ = Engine::Log::AddListener([this](Engine::LogType type, std::string_view msg, std::string_view) {
      if (type == Engine::LogType::Warning) warnings.emplace_back(msg);
      lines.emplace_back(msg);
    });
    // Rows use the ids of their own table, without the kind offset. Gold has Type 1 and free has
    // Type 3, which is the difference the full-number test relies on. Rarity, SlotType and
    // ElementType here decide which sprites the views ask for.
    MakeRoot({{"ItemTable", Rows("datas", json::array({{{"Id", kGold}, {"Type", 1}, {"Icon", "gold"}},
                                                       {{"Id", kFree}, {"Type", 3}, {"Icon", "free"}}}))},
              {"EquipmentTable",
               Rows("datas", json::array({{{"Id", 10}, {"Rarity", 2}, {"SlotType", 1}, {"Icon", "hair10"}},
                                          {{"Id", 11}, {"Rarity", 4}, {"SlotType", 3}, {"Icon", "body11"}}}))},
              {"MountTable",
               Rows("datas", json::array({{{"Id", 20}, {"Rarity", 3}, {"ElementType", 16}, {"GameIcon", "m20"}}}))},
              {"MountBabyTable", Rows("datas", json::array({{{"Id", 30}, {"Rarity", 1}, {"Icon", "b30"}}}))},
              {"EquipCostumeTable", Rows("datas", json::array({{{"Id", 40}, {"Icon", "c40"}}}))}});
    // These are the addresses the rows above resolve to, for example rarity 2 gives
    // CommonUI[item_bg_Rare] and ElementType 16 gives the dark circle. A test that checks the
    // image of a new row needs its address added here.
    for (const char* address :
         {"Item[gold]", "Item[free]", "Item[c40]", "EquipmentIcon/hair10.png", "EquipmentIcon/body11.png",
          "CharacterIcon/m20.png", "CharacterIcon/b30.png", "CommonUI[item_bg_Rare]", "CommonUI[item_bg_rank_rare]",
          "CommonUI[item_bg_Epic]", "CommonUI[item_bg_rank_epic]", "CommonUI[icon_elemental_dark_medium_circle]",
          "CommonUI[item_bg_normal]", "CommonUI[item_bg_rank_normal]"}) {
      Engine::CatalogEntry e;
      e.address = address;
      e.type = Engine::AssetType::Sprite;
      Engine::AssetCatalog::Register(e);
    }
    // The level texts in the tests come from this format: slot level 7 becomes "Lv.7".
    VantrelPuzzle::Localization::ImportSheet("Key,ko,en\nCommon/UI_Level_Dot,Lv.{0},Lv.{0}\n", "ItemViews.csv");
    Drovane::GameSceneSetup::RegisterAll();
    // Each popup has to be registered before a tap can open it by name.
    RegisterPopup<VantrelPuzzle::Hero::EquipItemInfoPop>("EquipItemInfoPop");
    RegisterPopup<VantrelPuzzle::Hero::MountInfoPop>("MountInfoPop");
    RegisterPopup<VantrelPuzzle::Hero::MountBabyInfoPop>("MountBabyInfoPop");
    RegisterPopup<VantrelPuzzle::Hero::ChangeEquipItemPop>("ChangeEquipItemPop");
    RegisterPopup<VantrelPuzzle::Hero::CostumeInfoPop>("CostumeInfoPop");
    RegisterPopup<VantrelPuzzle::Hero::UIHero>("UIHero");
    // ItemInfoUI registers a build function in place of a type, but still needs the same catalog
    // entry as the others.
    Drovane::WindowTemplates::Register("ItemInfoUI", &ItemInfoUI::Build);
    RegisterEntry("ItemInfoUI");
    // The canvas is built before the UIManager listener is attached below.
    Drovane::UICanvasTemplate::Build({});
    // The pop-ups a tap opened, as they were set up, in order.
    opened_ = Drovane::UIManager::Instance()->OnUIOpen.AddListener([this](Drovane::BaseUI* ui) {
      using namespace VantrelPuzzle::Hero;
      auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
      // The text holds the values the popup was set up with, such as "EquipItemInfoPop.Init 10 7"
      // for table id 10 at slot level 7, or "none" where no level was passed. ChangeEquipItemPop,
      // ItemInfoUI and UIHero have no branch here, so tests look for those through GetUI, and an
      // empty list says nothing about them.
      if (auto* e = dynamic_cast<EquipItemInfoPop*>(ui))
        opened.push_back(e->RewardView ? "EquipItemInfoPop.InitRewardView " + std::to_string(e->ShownTableId)
                                       : "EquipItemInfoPop.Init " + std::to_string(e->ShownTableId) + " " +
                                             (e->ShownSlotLevel ? std::to_string(*e->ShownSlotLevel) : "none"));
      else if (auto* b = dynamic_cast<MountBabyInfoPop*>(ui))
        opened.push_back("MountBabyInfoPop.Init " + std::to_string(b->ShownTableId) + " " + flag(b->ShowButtons));
      else if (auto* m = dynamic_cast<MountInfoPop*>(ui))
        opened.push_back("MountInfoPop.Init " + std::to_string(m->ShownTableId) + " " +
                         std::string(VantrelPuzzle::Data::EnumName(m->SlotType())) + " " +
                         std::to_string(m->ShownLevel) + " " + flag(m->ShowButtons));
      else if (auto* c = dynamic_cast<CostumeInfoPop*>(ui))
        opened.push_back("CostumeInfoPop.Init " + std::to_string(c->ShownTableId));
    });
  }
  // The log is printed on failure, before the listeners are dropped and the base class tears down
  // what SetUp built.
  void TearDown() override {
    if (HasFailure())
      for (const auto& l : lines) std::fprintf(stderr, "  log: %s\n", l.c_str());
    VantrelPuzzle::Lobby::DefsValue::heroUIEnterRoute = Route::FromLobby;
    // TryInstance allows for a manager that is already gone or was not created, in which case
    // there is no listener to remove.
    if (auto* ui = Drovane::UIManager::TryInstance()) ui->OnUIOpen.RemoveListener(opened_);
    Engine::Log::RemoveListener(warnings_);
    DataTest::TearDown();
  }

  // Two registrations are needed: the template class itself, and a catalog entry whose "class"
  // parameter names it. The name passed in must therefore match the one T registers under.
  template <typename T>
  static void RegisterPopup(const std::string& name) {
    Drovane::WindowTemplates::Register<T>();
    RegisterEntry(name);
  }
  // The entry's address and its "class" parameter are the same string, so a popup is found and
  // built under one name.
  static void RegisterEntry(const std::string& name) {
    Engine::CatalogEntry e;
    e.address = name;
    e.type = Engine::AssetType::Template;
    e.kind = Drovane::WindowTemplates::Kind;
    e.params = json{{"class", name}};
    Engine::AssetCatalog::Register(e);
  }

  // The false passed to SetParent keeps the child's local placement instead of its world
  // placement. The views are checked by state and text, so layout plays no part.
  static Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
    auto* go = Engine::GameObject::CreateUI(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // Creates a child that carries just the one component asked for and returns the component; its
  // object is reached through gameObject().
  template <typename T>
  static T* Add(Engine::GameObject* parent, const std::string& name) {
    return Child(parent, name)->AddComponent<T>();
  }

  // Built inactive and then shown, as a template copy wakes with its fields set.
  static ItemComponent* MakeItem(Engine::GameObject* parent) {
    Engine::GameObject* go = Child(parent, "Item");
    // The object stays inactive until both fields are assigned. Otherwise the component could wake
    // without its count text, and the check that an unset view hides its count would not hold.
    go->SetActive(false);
    auto* view = go->AddComponent<ItemComponent>();
    view->itemIcon = Add<Engine::Image>(go, "Icon");
    view->count = Add<Engine::Text>(go, "Count");
    go->SetActive(true);
    return view;
  }
  // Five star objects are the highest grade this fixture can show. Stars() counts those switched
  // on, so grade 3 reads as three active children.
  static CharacterGrade* MakeGrade(Engine::GameObject* parent) {
    auto* grade = Add<CharacterGrade>(parent, "Grade");
    for (int i = 0; i < 5; ++i) grade->gradeObjects.emplace_back(Child(grade->gameObject(), "Star"));
    return grade;
  }
  // Unlike MakeItem, the component is added to an object that has not been switched off, and its
  // fields are filled in afterwards. Slot and Empty are the two looks: a piece is shown, or an
  // empty slot is.
  static EquipItemComponent* MakeEquip(Engine::GameObject* parent) {
    auto* view = Add<EquipItemComponent>(parent, "Equip");
    Engine::GameObject* go = view->gameObject();
    view->itemIcon = Add<Engine::Image>(go, "Icon");
    view->itemSlotObj = Child(go, "Slot");
    view->emptySlotObj = Child(go, "Empty");
    view->bgImg = Add<Engine::Image>(go, "Bg");
    view->rarityMarkImg = Add<Engine::Image>(go, "Rank");
    view->levelTxt = Add<Engine::Text>(go, "Level");
    view->grade = MakeGrade(go);
    view->equipBtn = Add<Drovane::ButtonEx>(go, "Button");
    return view;
  }
  // The layout follows MakeEquip, with an extra image for the element mark.
  static MountItemComponent* MakeMount(Engine::GameObject* parent) {
    auto* view = Add<MountItemComponent>(parent, "Mount");
    Engine::GameObject* go = view->gameObject();
    view->itemIcon = Add<Engine::Image>(go, "Icon");
    view->mountSlotObj = Child(go, "Slot");
    view->emptySlotObj = Child(go, "Empty");
    view->bgImg = Add<Engine::Image>(go, "Bg");
    view->rarityMarkImg = Add<Engine::Image>(go, "Rank");
    view->elementalTypeMarkImg = Add<Engine::Image>(go, "Element");
    view->levelTxt = Add<Engine::Text>(go, "Level");
    view->grade = MakeGrade(go);
    view->equipBtn = Add<Drovane::ButtonEx>(go, "Button");
    return view;
  }
  // A mount baby has no level text, stars or button here, so a tap is simulated by calling
  // OnClickEquip directly.
  static MountBabyItemComponent* MakeBaby(Engine::GameObject* parent) {
    auto* view = Add<MountBabyItemComponent>(parent, "Baby");
    Engine::GameObject* go = view->gameObject();
    view->itemIcon = Add<Engine::Image>(go, "Icon");
    view->mountSlotObj = Child(go, "Slot");
    view->emptySlotObj = Child(go, "Empty");
    view->bgImg = Add<Engine::Image>(go, "Bg");
    view->rarityMarkImg = Add<Engine::Image>(go, "Rank");
    return view;
  }
  // T lets a derived row, such as StageRewardItemObject, be built with the same four children.
  // There is no costume child: a costume id is shown in the plain item child.
  template <typename T = ComplexItemComponent>
  static T* MakeComplex() {
    auto* root = Engine::GameObject::CreateUI("Complex");
    auto* view = root->AddComponent<T>();
    view->item = MakeItem(root);
    view->equip = MakeEquip(root);
    view->mount = MakeMount(root);
    view->mountBaby = MakeBaby(root);
    return view;
  }
  // A mirror that owns equipment 10 at grade 3 and mount 20 at grade 2, with
  // the Hair slot at level 7 and the Dark mount slot at level 4.
  static Mirror* MakeMirror() {
    // This fills the shared instance in place, so the views see the data without being handed it.
    // Call it before setting an item, because grade and level are read from here when the item is
    // set.
    Mirror* mirror = Mirror::Instance();
    VantrelPuzzle::Network::ClientEquipData equip;
    equip.TableId = 10;
    equip.Grade = 3;
    // The dictionary is an optional that has to be created before it can be indexed. Grades are
    // keyed by table id, while levels are keyed by slot, so a level belongs to the slot and not to
    // the piece in it.
    mirror->EquipmentDictionary.emplace();
    (*mirror->EquipmentDictionary)[10] = equip;
    VantrelPuzzle::Network::ClientEquipmentSlotData hair;
    hair.SlotType = EquipmentSlotType::Hair;
    hair.Level = 7;
    mirror->EquipSlotDictionary.emplace();
    (*mirror->EquipSlotDictionary)[EquipmentSlotType::Hair] = hair;
    VantrelPuzzle::Network::ClientMountData mount;
    mount.TableId = 20;
    mount.Grade = 2;
    mirror->MountDataDictionary.emplace();
    (*mirror->MountDataDictionary)[20] = mount;
    // Mount levels are keyed by element. Mount 20 has ElementType 16, which is Dark, so it shows
    // level 4.
    VantrelPuzzle::Network::ClientMountSlotData dark;
    dark.SlotType = CharacterElementType::Dark;
    dark.Level = 4;
    mirror->MountSlotDictionary.emplace();
    (*mirror->MountSlotDictionary)[CharacterElementType::Dark] = dark;
    return mirror;
  }
  // Counts the active stars by adding each bool as 0 or 1.
  static int Stars(const CharacterGrade* grade) {
    int n = 0;
    for (auto& star : grade->gradeObjects) n += star->activeSelf();
    return n;
  }
  static std::string SpriteOf(const Engine::Ref<Engine::Image>& image) {
    return image->sprite ? image->sprite->name : std::string("<none>");
  }
  // Checked as well as the sprite, because an icon can be assigned while its object is still
  // hidden.
  static bool IconShown(const BaseItemComponent* view) { return view->itemIcon->gameObject()->activeSelf(); }
  const std::vector<std::string>& Calls() const { return opened; }
  // Matches by substring, so a short id also counts warnings for longer ids that contain it: "999"
  // is found in "1000999".
  size_t WarningsWith(const std::string& part) const {
    size_t n = 0;
    for (auto& w : warnings) n += w.find(part) != std::string::npos;
    return n;
  }

  // Warning messages alone, gathered from SetUp until the end of one test.
  std::vector<std::string> warnings;
  std::vector<std::string> lines;
  // Popup descriptions in the order they opened. Tests clear it between steps to compare one tap
  // at a time.
  std::vector<std::string> opened;
  // Handle for removing the OnUIOpen listener; the similarly named opened holds the recorded text.
  int opened_ = 0;

 private:
  int warnings_ = 0;
};

// SetItem shortens large counts for any item, while SetItemFullNumber writes all digits for the
// free row of Type 3 and still shortens gold.
TEST_F(ItemViewsTest, CountsAreAbbreviatedAndDiamondsShownInFull) {
  struct Case {
    int64_t amount;
    const char* text;  // null: the count is hidden
  };
  // Below 10000 the number is written with separators, and from there it is cut to whole K, M or
  // B. Digits are dropped, not rounded: 999999 gives "999K" and 2500000 gives "2M". B is the
  // largest unit, so 5000000000000 becomes "5,000B". Zero is shown, and -1 hides the count.
  const Case cases[] = {{9999, "9,999"},    {10000, "10K"}, {999999, "999K"}, {1000000, "1M"},          {2500000, "2M"},
                        {1000000000, "1B"}, {0, "0"},       {-1, nullptr},    {5000000000000, "5,000B"}};
  auto* root = Engine::GameObject::CreateUI("Root");
  ItemComponent* view = MakeItem(root);
  EXPECT_FALSE(view->count->gameObject()->activeSelf()) << "a view never set shows no count";
  EXPECT_EQ(view->ItemAmount(), -1);
  for (const Case& c : cases) {
    view->SetItem(kGold, c.amount);
    // The cases run on one view in sequence, so 5000000000000 after -1 also shows that a hidden
    // count comes back.
    EXPECT_EQ(view->count->gameObject()->activeSelf(), c.text != nullptr) << c.amount;
    if (c.text) {
      EXPECT_EQ(view->count->text(), c.text) << c.amount;
    }
  }
  // The same amount is tried on both items: free gives "1,234,567" and gold gives "1M", so the
  // item type makes the difference and not the method alone.
  view->SetItemFullNumber(kFree, 1234567);
  EXPECT_EQ(view->count->text(), "1,234,567");
  view->SetItemFullNumber(kGold, 1234567);
  EXPECT_EQ(view->count->text(), "1M");
  view->SetItemFullNumber(kGold, 123456);
  EXPECT_EQ(view->count->text(), "123K");
  view->SetItemFullNumber(kFree, -1);
  EXPECT_FALSE(view->count->gameObject()->activeSelf());
  // Icons load over several frames. After this wait the sprite must belong to kFree, the item set
  // last.
  Frame(3);
  EXPECT_EQ(SpriteOf(view->itemIcon), "Item[free]");
  EXPECT_TRUE(IconShown(view));
}

// Each id range picks one child, and the other three must be switched off. The costume is the
// special case: it uses the plain child with its own icon.
TEST_F(ItemViewsTest, ComplexShowsTheChildOfTheItemType) {
  struct Case {
    int id;
    const char* child;
    const char* icon;
  };
  const Case cases[] = {{kGold, "Item", "Item[gold]"},
                        {kEquip, "Equip", "EquipmentIcon/hair10.png"},
                        {kMount, "Mount", "CharacterIcon/m20.png"},
                        {kBaby, "Baby", "CharacterIcon/b30.png"},
                        {kCostume, "Item", "Item[c40]"}};
  for (const Case& c : cases) {
    // A new view per case keeps the state of an earlier item from hiding a wrong choice.
    auto* view = MakeComplex();
    view->SetItem(c.id, 12);
    Frame(8);
    BaseItemComponent* shown = view->SelectedItemComponent();
    ASSERT_NE(shown, nullptr) << c.id;
    EXPECT_EQ(shown->name(), c.child) << c.id;
    for (BaseItemComponent* child : std::vector<BaseItemComponent*>{view->item.Get(), view->equip.Get(),
                                                                    view->mount.Get(), view->mountBaby.Get()}) {
      EXPECT_EQ(child->gameObject()->activeSelf(), child == shown) << c.id << " " << child->name();
    }
    EXPECT_EQ(SpriteOf(shown->itemIcon), c.icon) << c.id;
    EXPECT_TRUE(IconShown(shown)) << c.id;
  }
  auto* costume = MakeComplex();
  costume->SetItem(kCostume, 7);
  EXPECT_EQ(costume->item->count->text(), "7") << "the costume shows its count in the plain child";
}

// An id without a row must clear what the view showed before, fall back to the plain child and log
// one warning however often it is set.
TEST_F(ItemViewsTest, UnknownIdsLogOnceShowNothingAndOpenNothing) {
  // One id for each range. 999 has to come first, since WarningsWith matches substrings and the
  // warnings for 1000999 and the rest would raise its count above one.
  const int ids[] = {999, 1000999, 2000999, 3000999, 4000999};
  for (int id : ids) {
    auto* view = MakeComplex();
    // Setting gold first gives the view an icon and a count, so the checks below prove that they
    // are taken away.
    view->SetItem(kGold, 5);
    Frame(3);
    view->SetItem(id, 5);
    // The second call has the same id and another count; it must not log again.
    view->SetItem(id, 6);
    Frame(3);
    EXPECT_EQ(view->ItemData(), nullptr) << id;
    EXPECT_EQ(view->SelectedItemComponent(), view->item.Get()) << id;
    EXPECT_FALSE(IconShown(view->item.Get())) << id;
    EXPECT_FALSE(view->item->count->gameObject()->activeSelf()) << id;
    EXPECT_EQ(WarningsWith(std::to_string(id)), 1u) << id;
    opened.clear();
    view->ShowItemInfo();
    Frame(3);
    EXPECT_TRUE(Calls().empty()) << id;
  }
  // The kind views given an unknown id of their own range show neither look and open nothing.
  auto* root = Engine::GameObject::CreateUI("Root");
  EquipItemComponent* equip = MakeEquip(root);
  // The empty look is switched on first, so the unknown id has to turn it off instead of merely
  // leaving it alone.
  equip->SetEmptySlot(EquipmentSlotType::Hair);
  equip->SetItem(1000777, 0);
  EXPECT_FALSE(equip->itemSlotObj->activeSelf());
  EXPECT_FALSE(equip->emptySlotObj->activeSelf());
  equip->OnClickEquip();
  MountItemComponent* mount = MakeMount(root);
  mount->SetItem(2000777, 0);
  mount->OnClickEquip();
  Frame(3);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(ItemViewsTest, SecondSetItemBeforeTheFirstIconLoadsKeepsTheSecondIcon) {
  // Delaying the gold sprite makes it finish after the free one. Without cancellation the late
  // load would overwrite the icon of the second item.
  Engine::Assets::InjectDelay("Item[gold]", 6);
  auto* root = Engine::GameObject::CreateUI("Root");
  ItemComponent* view = MakeItem(root);
  // Both tasks are held so their final states can be read: the second call cancels the first, and
  // ten frames are enough for the delayed load to have shown up.
  Engine::Task<> first = view->SetItemAsync(kGold, 1);
  Engine::Task<> second = view->SetItemAsync(kFree, 2);
  Frame(10);
  EXPECT_TRUE(first.IsCanceled());
  EXPECT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_EQ(SpriteOf(view->itemIcon), "Item[free]");
  EXPECT_TRUE(IconShown(view));
}

// ShowItemInfo goes to the popup of the item's kind: equipment opens its own info popup, and a
// plain item opens ItemInfoUI.
TEST_F(ItemViewsTest, ShowItemInfoOpensTheKindsPopupOrTheItemPopup) {
  MakeMirror();
  auto* equip = MakeComplex();
  equip->SetItem(kEquip, 1);
  // The equipment view ignores taps until its images are in, so the frames between SetItem and
  // ShowItemInfo are needed.
  Frame(8);
  equip->ShowItemInfo();
  Frame(8);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"EquipItemInfoPop.Init 10 7"}));

  opened.clear();
  // Both the complex and the plain view are tried without an item. This has to run before the gold
  // case, because GetUI would find the ItemInfoUI which that case opens.
  MakeComplex()->ShowItemInfo();
  auto* root = Engine::GameObject::CreateUI("Root");
  MakeItem(root)->ShowItemInfo();
  Frame(4);
  EXPECT_TRUE(Calls().empty()) << "a view never set opens nothing";
  EXPECT_EQ(Drovane::UIManager::Instance()->GetUI<ItemInfoUI>(), nullptr);

  auto* gold = MakeComplex();
  gold->SetItem(kGold, 5);
  gold->ShowItemInfo();
  Frame(4);
  ItemInfoUI* info = Drovane::UIManager::Instance()->GetUI<ItemInfoUI>();
  ASSERT_NE(info, nullptr) << "a plain item opens the item information popup";
  // Here itemIcon is an item view inside the popup, not an image; it must hold the same row as the
  // tapped view.
  ASSERT_TRUE(info->itemIcon.IsAssigned());
  EXPECT_EQ(info->itemIcon->ItemData(), gold->ItemData());
}

// Stars and level appear as soon as SetEquipment returns, but the images and the slot type arrive
// later, and taps wait for them.
TEST_F(ItemViewsTest, EquipmentShowsOwnedGradeSlotLevelAndRarityImages) {
  MakeMirror();
  auto* root = Engine::GameObject::CreateUI("Root");
  EquipItemComponent* view = MakeEquip(root);
  view->SetEquipment(10);
  // The mirror holds piece 10 at grade 3 and the Hair slot at level 7, so three stars and "Lv.7"
  // come from two different records.
  EXPECT_EQ(Stars(view->grade.Get()), 3);
  EXPECT_EQ(view->levelTxt->text(), "Lv.7");
  EXPECT_TRUE(view->equipBtn->interactable());
  EXPECT_EQ(view->SlotType(), EquipmentSlotType::None) << "the slot type comes with the images";
  // Tapped on purpose before any frame has passed. The list must stay empty even after the frames
  // below, so the tap is dropped and not put off.
  view->OnClickEquip();
  Frame(8);
  EXPECT_TRUE(Calls().empty()) << "taps are ignored until the images have loaded";
  EXPECT_EQ(SpriteOf(view->bgImg), "CommonUI[item_bg_Rare]");
  EXPECT_EQ(SpriteOf(view->rarityMarkImg), "CommonUI[item_bg_rank_rare]");
  EXPECT_EQ(view->SlotType(), EquipmentSlotType::Hair);

  // Not owned, and the Body slot has no record: no stars, no level text.
  view->SetEquipment(11);
  EXPECT_EQ(Stars(view->grade.Get()), 0);
  EXPECT_FALSE(view->levelTxt->gameObject()->activeSelf());
  view->SetEquipment(10);
  EXPECT_TRUE(view->levelTxt->gameObject()->activeSelf()) << "a slot with a record shows its level again";

  // A mount row is refused and the piece stays.
  view->SetItem(VantrelPuzzle::Data::DataTable::Instance()->itemTable->TryGetItem(kMount), 0);
  EXPECT_TRUE(LoggedError(EquipItemComponent::NotOursMessage));
  EXPECT_EQ(view->ItemData()->ItemID(), kEquip);

  // The reward look hides level and stars although the player owns the piece.
  view->SetRewardView();
  EXPECT_FALSE(view->levelTxt->gameObject()->activeSelf());
  EXPECT_FALSE(view->grade->gameObject()->activeSelf());
}

// An empty slot leads to the change popup for that slot, and a filled one to the info popup of its
// piece.
TEST_F(ItemViewsTest, EquipmentTapsOpenTheChangeOrInfoPopup) {
  MakeMirror();
  auto* root = Engine::GameObject::CreateUI("Root");
  EquipItemComponent* none = MakeEquip(root);
  // A view with slot None is tapped before the Hair one. The popup found below must carry Hair.
  none->SetEmptySlot(EquipmentSlotType::None);
  none->OnClickEquip();
  EquipItemComponent* hair = MakeEquip(root);
  hair->SetEmptySlot(EquipmentSlotType::Hair);
  hair->OnClickEquip();
  Frame(4);
  auto* change = Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::Hero::ChangeEquipItemPop>();
  ASSERT_NE(change, nullptr);
  EXPECT_FALSE(change->IsMountPop());
  EXPECT_EQ(change->EquipSlot(), EquipmentSlotType::Hair);
  // The same view turns from an empty slot into a filled one, so its next tap must take the other
  // path. The change popup is not recorded, which leaves one entry in the list.
  hair->SetEquipment(10);
  Frame(8);
  hair->OnClickEquip();
  Frame(4);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"EquipItemInfoPop.Init 10 7"}));
}

// A mount view remembers the slot type from SetEmptySlot through a later SetItem, and the info
// popup shows its action buttons when such a slot was given.
TEST_F(ItemViewsTest, MountKeepsItsSlotTypeAndOpensItsPopups) {
  MakeMirror();
  auto* root = Engine::GameObject::CreateUI("Root");
  MountItemComponent* view = MakeMount(root);
  view->SetItem(kMount, 0);
  Frame(10);
  // Grade 2 is stored under mount id 20, and level 4 under the Dark element.
  EXPECT_EQ(Stars(view->grade.Get()), 2);
  EXPECT_EQ(view->levelTxt->text(), "Lv.4");
  EXPECT_EQ(SpriteOf(view->bgImg), "CommonUI[item_bg_Epic]");
  EXPECT_EQ(SpriteOf(view->rarityMarkImg), "CommonUI[item_bg_rank_epic]");
  EXPECT_EQ(SpriteOf(view->elementalTypeMarkImg), "CommonUI[icon_elemental_dark_medium_circle]");
  view->OnClickEquip();  // never given a slot type: no action buttons

  MountItemComponent* slotted = MakeMount(root);
  slotted->SetEmptySlot(MountSlotType::Slot2);
  slotted->SetItem(kMount, 0);
  EXPECT_EQ(slotted->SlotType(), MountSlotType::Slot2);
  // No frame passes between SetItem and this tap, yet the popup is expected. A mount tap does not
  // wait for the images as an equipment tap does.
  slotted->OnClickEquip();

  MountItemComponent* empty = MakeMount(root);
  // An empty mount view opens the change popup even with slot None, and the popup then reports
  // None as its mount slot.
  empty->SetEmptySlot(MountSlotType::None);
  empty->OnClickEquip();
  Frame(6);
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"MountInfoPop.Init 20 None 4 false", "MountInfoPop.Init 20 Slot2 4 true"}));
  auto* change = Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::Hero::ChangeEquipItemPop>();
  ASSERT_NE(change, nullptr);
  EXPECT_TRUE(change->IsMountPop());
  EXPECT_EQ(change->MountSlot(), MountSlotType::None);

  view->SetRewardView();
  EXPECT_FALSE(view->levelTxt->gameObject()->activeSelf());
  EXPECT_FALSE(view->grade->gameObject()->activeSelf());
}

// The baby view has one look. SetRewardView leaves the slot object on, and the popup is set up
// without action buttons.
TEST_F(ItemViewsTest, MountBabyOpensItsPopupWithoutButtonsAndHasNoRewardLook) {
  auto* root = Engine::GameObject::CreateUI("Root");
  MountBabyItemComponent* view = MakeBaby(root);
  view->SetItem(kBaby, 0);
  Frame(8);
  EXPECT_EQ(SpriteOf(view->bgImg), "CommonUI[item_bg_normal]");
  EXPECT_EQ(SpriteOf(view->rarityMarkImg), "CommonUI[item_bg_rank_normal]");
  view->SetRewardView();
  EXPECT_TRUE(view->mountSlotObj->activeSelf());
  // The refused gold row must leave baby 30 in place, which the popup opened by the next tap
  // confirms.
  view->SetItem(kGold, 0);
  EXPECT_TRUE(LoggedError("MountBabyItemComponent - "));
  view->OnClickEquip();
  Frame(4);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"MountBabyInfoPop.Init 30 false"}));
}

// The stage reward row applies the reward look itself during SetItem, so its equip child hides
// level and stars although the mirror has both.
TEST_F(ItemViewsTest, StageRewardRowShowsEquipmentWithoutLevelAndStars) {
  MakeMirror();
  auto* row = MakeComplex<StageRewardItemObject>();
  row->SetItem(kEquip, 1);
  EXPECT_FALSE(row->equip->levelTxt->gameObject()->activeSelf());
  EXPECT_FALSE(row->equip->grade->gameObject()->activeSelf());
}

TEST_F(ItemViewsTest, RankingRouteMakesTheViewsReadOnly) {
  MakeMirror();
  // The route is set before the views are built and filled, so each of them sees FromRanking from
  // its first call.
  VantrelPuzzle::Lobby::DefsValue::heroUIEnterRoute = Route::FromRanking;
  auto* root = Engine::GameObject::CreateUI("Root");
  EquipItemComponent* equip = MakeEquip(root);
  equip->SetEquipment(10);
  EXPECT_FALSE(equip->equipBtn->interactable());
  MountItemComponent* mount = MakeMount(root);
  // The empty look is read-only too, not just a filled slot.
  mount->SetEmptySlot(MountSlotType::Slot1);
  EXPECT_FALSE(mount->equipBtn->interactable());

  // This costume view gets no icon and no gray effects, so setting a costume has to work without
  // them.
  auto* costume = Add<CostumeItemComponent>(root, "Costume");
  costume->itemSlotObj = Child(costume->gameObject(), "Slot");
  costume->emptySlotObj = Child(costume->gameObject(), "Empty");
  costume->equipBtn = Add<Drovane::ButtonEx>(costume->gameObject(), "Button");
  costume->showingMarkObj = {Child(costume->gameObject(), "On"), Child(costume->gameObject(), "Off")};
  costume->SetCostume(40);
  // The costume view disables the button component itself, while the equipment and mount views
  // clear interactable.
  EXPECT_FALSE(costume->equipBtn->enabled());
  // On the ranking route the request to show is not applied: both marks stay off and the state
  // remains false.
  costume->SetCostumeShowOnOff(true);
  EXPECT_FALSE(costume->showingMarkObj[0]->activeSelf());
  EXPECT_FALSE(costume->showingMarkObj[1]->activeSelf());
  EXPECT_FALSE(costume->IsCostumeShowOn());
}

// Walks one costume view through its states in order: no row, a known costume, gray, hidden,
// shown, empty slot and unknown id.
TEST_F(ItemViewsTest, CostumeMarksGrayLookAndTaps) {
  auto* root = Engine::GameObject::CreateUI("Root");
  auto* costume = Add<CostumeItemComponent>(root, "Costume");
  Engine::GameObject* go = costume->gameObject();
  costume->itemSlotObj = Child(go, "Slot");
  costume->emptySlotObj = Child(go, "Empty");
  costume->itemIcon = Add<Engine::Image>(go, "Icon");
  costume->equipBtn = Add<Drovane::ButtonEx>(go, "Button");
  // Index 0 is the mark for a costume being shown and index 1 the mark for it being hidden.
  costume->showingMarkObj = {Child(go, "On"), Child(go, "Off")};
  costume->grayEffects = {Add<Engine::GrayOutEffect>(go, "Gray1"), Add<Engine::GrayOutEffect>(go, "Gray2")};

  // This tap must open nothing. If it did, the list compared further down would have a second
  // entry.
  costume->OnClickShowCostumeInfo();  // no row yet
  costume->SetCostume(40);
  Frame(4);
  EXPECT_EQ(SpriteOf(costume->itemIcon), "Item[c40]");
  EXPECT_TRUE(costume->itemIcon->gameObject()->activeSelf());
  EXPECT_TRUE(costume->equipBtn->enabled());

  // Off is tested before on, so the later check shows a real change of the effect.
  costume->SetGrayEffect(false);
  EXPECT_FALSE(costume->grayEffects[0]->enabled());
  EXPECT_FALSE(costume->grayEffects[1]->enabled());
  costume->SetGrayEffect(true);
  EXPECT_TRUE(costume->grayEffects[1]->enabled());

  costume->SetCostumeShowOnOff(false);
  EXPECT_FALSE(costume->IsCostumeShowOn());
  EXPECT_TRUE(costume->showingMarkObj[1]->activeSelf());

  // The hero screen is opened first so that the toggle tap runs with the screen present.
  Drovane::UIManager::Instance()->Show<VantrelPuzzle::Hero::UIHero>();
  Frame(4);
  ASSERT_NE(Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::Hero::UIHero>(), nullptr);
  costume->OnClickCostumeShowOnOff(true);
  EXPECT_TRUE(costume->IsCostumeShowOn());
  costume->OnClickShowCostumeInfo();
  Frame(4);
  // The hero screen holds no hero with a costume: nothing to copy, nothing sent.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"CostumeInfoPop.Init 40"}));

  // Emptying the slot drops the costume row as well as changing the look.
  costume->SetEmptySlot();
  EXPECT_EQ(costume->CostumeTableData(), nullptr);
  EXPECT_TRUE(costume->emptySlotObj->activeSelf());
  // The empty look is on at this point, so an unknown id must switch it off and leave both looks
  // hidden.
  costume->SetCostume(41);  // no such costume
  EXPECT_FALSE(costume->emptySlotObj->activeSelf());
  EXPECT_FALSE(costume->itemSlotObj->activeSelf());
}

// The names returned here must equal the catalog addresses, including their mixed case: the Rare
// background is "item_bg_Rare" but its rank image is "item_bg_rank_rare". A difference in one
// letter would mean a sprite that is not found.
TEST_F(ItemViewsTest, AtlasSpriteNames) {
  using PellowBase::EquipmentRarityType;
  const auto c = Atlas::AtlasTypes::Common;
  struct Case {
    EquipmentRarityType rarity;
    const char* bg;
    const char* rank;
  };
  // None falls back to "item_bg_normal" for the rank as well, which is the background name and not
  // "item_bg_rank_normal".
  const Case cases[] = {{EquipmentRarityType::None, "item_bg_normal", "item_bg_normal"},
                        {EquipmentRarityType::Normal, "item_bg_normal", "item_bg_rank_normal"},
                        {EquipmentRarityType::Rare, "item_bg_Rare", "item_bg_rank_rare"},
                        {EquipmentRarityType::Epic, "item_bg_Epic", "item_bg_rank_epic"},
                        {EquipmentRarityType::Legend, "item_bg_legendary", "item_bg_rank_legendary"}};
  for (const Case& k : cases) {
    EXPECT_EQ(Atlas::GetItemRarityBgSpriteName(c, k.rarity), std::string("CommonUI[") + k.bg + "]");
    EXPECT_EQ(Atlas::GetItemRarityRankSpriteName(c, k.rarity), std::string("CommonUI[") + k.rank + "]");
  }
  EXPECT_EQ(Atlas::GetElementSpriteName(c, CharacterElementType::Wind), "CommonUI[icon_elemental_wind_medium_circle]");
  // ALL has no picture of its own and gets the fire one.
  EXPECT_EQ(Atlas::GetElementSpriteName(c, CharacterElementType::ALL), "CommonUI[icon_elemental_fire_medium_circle]");
}

// One view goes through gold, mount, baby and an unknown id, so each step also proves that the
// look of the step before is cleared.
TEST_F(ItemViewsTest, SearchPointViewShowsItsKindsLookAndLeavesAnUnknownIdEmpty) {
  Mirror* mirror = MakeMirror();
  Engine::GameObject* go = Engine::GameObject::CreateUI("SearchItem");
  auto* view = go->AddComponent<SearchItemComponent>();
  view->itemIcon = Add<Engine::Image>(go, "Icon");
  view->itemObj = Child(go, "Item");
  view->countTxt = Add<Engine::Text>(view->itemObj.Get(), "Count");
  view->mountObj = Child(go, "Mount");
  view->mountBabyObj = Child(go, "Baby");
  // The rank background sits beside the mount object and not inside it, so it has to be switched
  // separately. That is why it is the fourth flag in shown(). The count text lies under the item
  // object and disappears with it.
  view->mountRankBgImg = Add<Engine::Image>(go, "RankBg");
  view->mountElementalTypeMarkImg = Add<Engine::Image>(view->mountObj.Get(), "Element");
  view->mountLevelTxt = Add<Engine::Text>(view->mountObj.Get(), "Level");
  view->mountGrade = MakeGrade(view->mountObj.Get());
  auto shown = [&] {
    return std::vector<bool>{view->itemObj->activeSelf(), view->mountObj->activeSelf(),
                             view->mountBabyObj->activeSelf(), view->mountRankBgImg->gameObject()->activeSelf()};
  };

  view->SetItem(kGold, 1500);
  Frame(3);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(view->countTxt->text(), "1,500");
  EXPECT_EQ(SpriteOf(view->itemIcon), "Item[gold]");
  EXPECT_FALSE(view->IsMountItem());

  view->SetItem(kMount, 1);
  Frame(4);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, true})) << "no count for a mount";
  EXPECT_TRUE(view->IsMountItem());
  // Both values come from the mirror: grade 2 from the record of mount 20, level 4 from the Dark
  // slot.
  EXPECT_EQ(Stars(view->mountGrade.Get()), 2) << "the owned grade";
  EXPECT_EQ(view->mountLevelTxt->text(), "Lv.4");
  EXPECT_EQ(SpriteOf(view->mountRankBgImg), "CommonUI[item_bg_Epic]");
  EXPECT_EQ(SpriteOf(view->mountElementalTypeMarkImg), "CommonUI[icon_elemental_dark_medium_circle]");

  // Not owned and without a slot record: no stars, the level hidden.
  mirror->MountDataDictionary->clear();
  mirror->MountSlotDictionary->clear();
  view->SetItem(kMount, 1);
  EXPECT_EQ(Stars(view->mountGrade.Get()), 0);
  EXPECT_FALSE(view->mountLevelTxt->gameObject()->activeSelf());

  view->SetItem(kBaby, 1);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));
  EXPECT_FALSE(view->IsMountItem());

  // Set twice to check that the second call adds no warning. The baby look from the step before
  // must be gone too.
  view->SetItem(987654, 3);
  view->SetItem(987654, 3);
  EXPECT_EQ(view->ItemData(), nullptr);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(WarningsWith("987654"), 1u) << "logged once per id";
}

// The second argument of Init is the state: 0 is idle, 1 can be claimed and 2 is collected. A tap
// gives the item information in state 0 and nothing in state 2.
TEST_F(ItemViewsTest, StarRewardShowsItsStateAndAnIdleTapOpensTheRewardInfo) {
  Engine::GameObject* go = Engine::GameObject::CreateUI("StarReward");
  // Held inactive until the fields are assigned, as in MakeItem, so the view wakes complete.
  go->SetActive(false);
  auto* view = go->AddComponent<StageStarRewardItemComponent>();
  view->itemIcon = Add<Engine::Image>(go, "Icon");
  view->count = Add<Engine::Text>(go, "Count");
  view->idleState = Child(go, "Idle");
  view->canGetState = Child(go, "CanGet");
  view->endGetState = Child(go, "Got");
  view->needStarTxt = Add<Engine::Text>(go, "Need");
  go->SetActive(true);
  VantrelPuzzle::Data::StageStarRewardData row;
  row.Id = 4;
  row.AreaId = 2;
  // The star count goes to the "6" text and the reward value to the item count, where 1500 is
  // below the shortening limit and reads "1,500".
  row.StarCountValue = 6;
  row.StarCountRewardId = kGold;
  row.StarCountRewardValue = 1500;
  auto looks = [&] {
    return std::vector<bool>{view->idleState->activeSelf(), view->canGetState->activeSelf(),
                             view->endGetState->activeSelf()};
  };
  view->Init(row, 1);
  EXPECT_EQ(looks(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(view->needStarTxt->text(), "6");
  EXPECT_EQ(view->count->text(), "1,500");
  // State 7 follows state 1 on the same view, so the claimable look seen here is the one left from
  // before.
  view->Init(row, 7);
  EXPECT_EQ(looks(), (std::vector<bool>{false, true, false})) << "an unknown state leaves the looks";
  view->OnClickGetReward();  // no game session: logged, still claimable
  EXPECT_EQ(looks(), (std::vector<bool>{false, true, false}));

  // The collected case runs before the idle one because GetUI would find the popup that the idle
  // tap opens.
  view->Init(row, 2);
  view->OnClickGetReward();
  Frame(4);
  EXPECT_EQ(Drovane::UIManager::Instance()->GetUI<ItemInfoUI>(), nullptr) << "collected: nothing";
  view->Init(row, 0);
  view->OnClickGetReward();
  Frame(4);
  ItemInfoUI* info = Drovane::UIManager::Instance()->GetUI<ItemInfoUI>();
  ASSERT_NE(info, nullptr) << "idle: the reward's information";
  EXPECT_EQ(info->itemIcon->ItemData(), view->ItemData());
}

}  // namespace
