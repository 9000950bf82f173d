// The forge window on catalog-free layouts: its slots and next-slot marker,
// the craft bar under time reductions, the recipe grid and the recipe
// window's states; the first cell's tutorial touch and a cell's long press
// through the window manager.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "data/DataFixture.h"
#include "data/GameTime.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/DateTime.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/scene/WindowTemplates.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/ItemInfoUI.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "gameui/presentation/WrappedClickEventListener.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/RanchBuildingTemplates.h"
#include "ranch/building/ui/BuildingForgeUI.h"
#include "ranch/world/BuildingManager.h"
#include "root/GameSceneSetup.h"
#include "story/trigger/TriggerTouchButton.h"

using namespace VantrelPuzzle::Ranch::Building::UI;
using nlohmann::json;
using VantrelPuzzle::Network::ServerDataContainer;

namespace {

// Collects the Row component of each shown cell in list order and skips cells without one. The
// pointers are borrowed from the cells and hold only while those exist.
template <class Row>
std::vector<Row*> Shown(Engine::LoopGridView* list) {
  std::vector<Row*> out;
  for (auto* item : list->ShownItems())
    if (auto* row = item->gameObject()->GetComponent<Row>()) out.push_back(row);
  return out;
}

}  // namespace

// A test calls Load first, then sets the wallet and the running crafts, and only then opens
// windows. Forge and RecipeWindow build a new window on each call, so what they show reflects the
// data set before it.
class ForgeScreenTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Both clocks read this member on each call, so a test moves time forward by assigning to it.
    // The local clock returns the same ticks marked as Local, which keeps the machine's time zone
    // out of the results.
    now = Engine::DateTime(2026, 5, 1, 12, 0, 0, 0, Engine::DateTimeKind::Utc);
    Engine::DateTime::SetClocks([this] { return now; },
                                [this] { return Engine::DateTime(now.Ticks(), Engine::DateTimeKind::Local); });
    VantrelPuzzle::GameTime::ResetForTests();
  }
  // Loads the tables, then the server mirror with a level 1 forge, then the building manager. With
  // withSlotKey false the slot count is left out of the config altogether, not set to zero.
  void Load(bool withSlotKey) {
    json ranch = json::array();
    json levels = json::array();
    // Level ids are the building id times ten plus the level, so the level 1 forge has row 161.
    // They stay unique because levels end at 3.
    for (int id = 1; id <= 17; ++id) {
      ranch.push_back({{"Id", id}, {"BuildingId", id}, {"Type", id}});
      for (int level = 0; level <= 3; ++level)
        levels.push_back({{"Id", id * 10 + level}, {"BuildingID", id}, {"Level", level}});
    }
    // Recipe 1 opens at forge level 1 and again at 2; recipe 2 at level 3; four recipe rows.
    json recipes =
        json::array({{{"Id", 1},
                      {"CraftResultItemID", 9001},
                      {"CraftResultItemCount", 1},
                      {"CraftMaterialItemID_array", {5001}},
                      {"CraftMaterialItemCount_array", {5}},
                      {"GoldCostValue", 100},
                      {"CraftRequireTime", 600}},
                     {{"Id", 2}, {"CraftResultItemID", 9001}, {"CraftResultItemCount", 2}, {"CraftRequireTime", 60}},
                     {{"Id", 3}, {"CraftResultItemID", 9001}},
                     {{"Id", 4}, {"CraftResultItemID", 9001}}});
    json crafts = json::array({{{"Id", 1}, {"CraftLevelGroupIndex", 1}, {"CraftRecipeID_array", {1, 77}}},
                               {{"Id", 2}, {"CraftLevelGroupIndex", 2}, {"CraftRecipeID_array", {1}}},
                               {{"Id", 3}, {"CraftLevelGroupIndex", 3}, {"CraftRecipeID_array", {2}}}});
    json config = json::object();
    if (withSlotKey) config["ForgeBaseCraftSlotCount"] = 2;
    json items = json::array({{{"Id", 1001}, {"Type", 1}}, {{"Id", 5001}, {"Type", 5}}, {{"Id", 9001}, {"Type", 9}}});
    MakeRoot({{"RanchBuildingTable", Rows("datas", ranch)},
              {"BuildingLevelTable", Rows("datas", levels)},
              {"BuildingCraftRecipeTable", Rows("datas", recipes)},
              {"BuildingCraftTable", Rows("datas", crafts)},
              {"BuildingConfigTable", json{{"keyValues", config}}.dump()},
              {"ItemTable", Rows("datas", items)}});
    mirror = ServerDataContainer::Instance();
    // Has to come before the forge is written: FindBuilding(16) is used below without a null
    // check, so the record must already exist.
    mirror->InitBuildingDataContainer();
    PellowBase::BuildingData forge;
    forge.TableId = 16;
    // The level decides which craft rows are open, so with 1 the rows for levels 2 and 3 are
    // locked.
    forge.Level = 1;
    mirror->FindBuilding(16)->OverwriteServerData(forge);
    Engine::GameObject::Create("Ranch")->AddComponent<VantrelPuzzle::Ranch::BuildingManager>();
    // The handler writes into this fixture, so TearDown must remove it before the fixture is gone.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = [this](const std::string& text) { toasts.push_back(text); };
  }
  void TearDown() override {
    // This handler and the clocks both capture the fixture. Left in place, they would be called on
    // a destroyed object by whatever runs next.
    VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
    Engine::DateTime::SetClocks({}, {});
    DataTest::TearDown();
  }
  // Recipe 1 costs 100 gold and five of item 5001, so Own(100, 5) is just enough and one less of
  // either is too little.
  void Own(int64_t gold, int64_t material) {
    // Food (5001) is a wallet kind.
    std::map<int32_t, int64_t> assets{{1001, gold}, {5001, material}};
    mirror->SetAssets(&assets);
    mirror->UpdateItemForTypeAll();
  }
  // The end is the time after reductions and originEnd the time before them, so the gap between
  // the two is the time saved.
  PellowBase::CraftData Craft(int64_t id, int32_t recipe, Engine::DateTime start, Engine::DateTime end,
                              Engine::DateTime originEnd) {
    PellowBase::CraftData c;
    c.CraftId = id;
    c.RecipeId = recipe;
    c.StartTime = start;
    c.EndTime = end;
    c.OriginEndTime = originEnd;
    return c;
  }
  BuildingForgeUI* Forge() {
    auto* ui =
        static_cast<BuildingForgeUI*>(BuildingForgeUI::Make(Engine::GameObject::CreateUI("BuildingForgeUI"), {}));
    // Prepare sets the window up, and the frame after it lets the lists lay out their cells before
    // a test reads them.
    ui->Prepare();
    Frame();
    return ui;
  }
  // Needs neither Prepare nor a frame, as the state is read right after SetRecipe. The caller
  // decides on locked; it is not worked out from the forge level here.
  BuildingForgeRecipeUI* RecipeWindow(int32_t id, bool locked) {
    auto* ui = static_cast<BuildingForgeRecipeUI*>(
        BuildingForgeRecipeUI::Make(Engine::GameObject::CreateUI("BuildingForgeRecipeUI"), {}));
    ui->SetRecipe(VantrelPuzzle::Data::DataTable::Instance()->buildingCraftRecipeTable->GetCraftRecipeData(id), locked);
    return ui;
  }

  Engine::DateTime now;
  ServerDataContainer* mirror = nullptr;
  std::vector<std::string> toasts;
};

TEST_F(ForgeScreenTest, SlotsShowTheCraftsAndMarkTheNextFreeOne) {
  Load(true);
  std::vector<PellowBase::CraftData> none;
  // An empty list, not a missing one: the mirror is told that no craft is running.
  mirror->OverwriteCraftDatas(&none);
  auto slots = Shown<BuildingForgeCraftListItem>(Forge()->craftingList.Get());
  // The two slots come from ForgeBaseCraftSlotCount in the config.
  ASSERT_EQ(slots.size(), 2u);
  // Only the first free slot is marked, although both are free.
  EXPECT_TRUE(slots[0]->nextSlotRoot->activeSelf());
  EXPECT_FALSE(slots[1]->nextSlotRoot->activeSelf());

  // A 600 s craft reduced by 120 s fills as if begun 120 s earlier.
  std::vector<PellowBase::CraftData> one{Craft(7, 1, now.AddSeconds(-60), now.AddSeconds(420), now.AddSeconds(540))};
  mirror->OverwriteCraftDatas(&one);
  BuildingForgeUI* forge = Forge();
  slots = Shown<BuildingForgeCraftListItem>(forge->craftingList.Get());
  ASSERT_EQ(slots.size(), 2u);
  ASSERT_TRUE(slots[0]->Craft());
  EXPECT_FALSE(slots[0]->IsFinished());
  // The saved time is 540 - 420 = 120 seconds, so the shown start moves from -60 to -180. The bar
  // then spans 180 + 420 = 600 seconds, the full length of the craft.
  EXPECT_TRUE(slots[0]->timeComponent->UtcStartTime == now.AddSeconds(-180));
  EXPECT_DOUBLE_EQ((slots[0]->timeComponent->UtcEndTime - slots[0]->timeComponent->UtcStartTime).TotalSeconds(), 600.0);
  // Slot 0 is now taken, so the mark has moved on to slot 1.
  EXPECT_TRUE(slots[1]->nextSlotRoot->activeSelf());

  // Its end passes: the collect button and the finished text.
  now = now.AddSeconds(421);
  // The clock stands one second past the reduced end at 420 but well before the original end at
  // 540, so finishing here shows that the reduced time counts. The frames give the open window
  // time to notice.
  Frame(3);
  EXPECT_TRUE(slots[0]->IsFinished());
  // Load supplies no string table, so the expected text is the key itself.
  EXPECT_EQ(slots[0]->timeComponent->timeText->text(), "Ranch/Forge_Craft_Finished_Time");
}

TEST_F(ForgeScreenTest, RecipesFollowTheCraftRowsAndLockAboveTheForgeLevel) {
  Load(true);
  BuildingForgeUI* forge = Forge();
  // Recipe 1 twice, 77 skipped (no row), recipe 2; four recipe rows make four cells.
  ASSERT_EQ(forge->Recipes().size(), 3u);
  auto cells = Shown<BuildingForgeRecipeListItem>(forge->recipeList.Get());
  ASSERT_EQ(cells.size(), 4u);
  // Cells 0 and 1 hold the same recipe, but the second comes from the craft row for level 2 and is
  // locked. The lock therefore follows the row a cell came from and not the recipe.
  EXPECT_FALSE(cells[0]->IsLocked());
  EXPECT_TRUE(cells[1]->IsLocked());
  EXPECT_EQ(cells[1]->unlockLevel->text(), "Ranch/Craft_Recipe_UnlockLevel");
  EXPECT_TRUE(cells[2]->IsLocked());
  EXPECT_EQ(cells[3]->Recipe(), nullptr) << "a cell past the collected recipes is empty";
}

TEST_F(ForgeScreenTest, TheRecipeWindowSaysWhyItCannotCraft) {
  Load(true);
  // Each row changes one thing against the first, which has exactly the gold and material needed,
  // no running craft and no lock. A lack of gold is reported with the same state and toast as a
  // lack of material.
  struct Case {
    int64_t gold, material;
    size_t crafts;
    bool locked;
    BuildingForgeRecipeUI::CraftState state;
    // Kept apart from state because the two can differ: the locked recipe has state Enough and
    // still cannot be started.
    bool enabled;
    const char* toast;  // of a tap on the disabled button; null: a message box or none
  } cases[] = {
      {100, 5, 0, false, BuildingForgeRecipeUI::CraftState::Enough, true, nullptr},
      {99, 5, 0, false, BuildingForgeRecipeUI::CraftState::NotEnoughMaterial, false,
       "Ranch/Forge_Cannot_Start_Need_Material"},
      {100, 4, 0, false, BuildingForgeRecipeUI::CraftState::NotEnoughMaterial, false,
       "Ranch/Forge_Cannot_Start_Need_Material"},
      {100, 5, 2, false, BuildingForgeRecipeUI::CraftState::NotEnoughSlot, false, nullptr},
      {100, 5, 0, true, BuildingForgeRecipeUI::CraftState::Enough, false, "Ranch/Craft_Recipe_NeedCraftLevel"},
  };
  for (const Case& c : cases) {
    Own(c.gold, c.material);
    std::vector<PellowBase::CraftData> crafts;
    // These crafts end at the present moment, yet both still take up a slot, so two of them fill
    // the forge.
    for (size_t i = 0; i < c.crafts; ++i) crafts.push_back(Craft(static_cast<int64_t>(i + 1), 1, now, now, now));
    mirror->OverwriteCraftDatas(&crafts);
    // Drops the toast of the previous case, which would otherwise be compared again.
    toasts.clear();
    // Built only after the wallet and the crafts are set, because its state is checked straight
    // away.
    BuildingForgeRecipeUI* window = RecipeWindow(1, c.locked);
    EXPECT_EQ(window->State(), c.state) << c.gold << "/" << c.material << "/" << c.crafts;
    EXPECT_EQ(!window->craftButton->Disabled(), c.enabled);
    EXPECT_EQ(window->triggerBtn_craftStart->gameObject()->activeSelf(), c.enabled) << "the craft-start touch";
    // The full-slot case taps too and must raise no toast, which the empty expected list checks.
    if (!c.enabled) window->ClickCraftDisable();
    EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    // One cell in each case, even when locked or short: the recipe has a single material and its
    // gold cost is not listed among the materials.
    EXPECT_EQ(Shown<BuildingForgeMaterialListItem>(window->materialList.Get()).size(), 1u);
  }
}

TEST_F(ForgeScreenTest, AMissingSlotCountGivesNoSlotsAndEveryRecipeWantsOne) {
  Load(false);
  // Gold and material are enough for recipe 1, so the missing slot is the only thing left to stop
  // the craft.
  Own(100, 5);
  EXPECT_EQ(BuildingForgeRecipeUI::SlotCount(), 0);
  EXPECT_TRUE(Shown<BuildingForgeCraftListItem>(Forge()->craftingList.Get()).empty());
  EXPECT_EQ(RecipeWindow(1, false)->State(), BuildingForgeRecipeUI::CraftState::NotEnoughSlot);
}

TEST_F(ForgeScreenTest, TheFirstCellCarriesTheTutorialTouchAndALongPressShowsTheResultItem) {
  Load(true);
  Own(100, 5);
  // The kinds and window classes are registered before the manager is asked to open anything,
  // since the entries below refer to the windows only by class name.
  Drovane::GameSceneSetup::RegisterAll();
  RanchBuildingTemplates::RegisterKinds();
  VantrelPuzzle::GameItem::ItemInfoUI::Register();
  // The address and the class parameter carry the same name. Both windows need an entry, as the
  // touch opens one and the long press the other.
  for (const char* name : {"BuildingForgeRecipeUI", "ItemInfoUI"}) {
    Engine::CatalogEntry e;
    e.address = name;
    e.type = Engine::AssetType::Template;
    e.kind = Drovane::WindowTemplates::Kind;
    e.params = json{{"class", name}};
    Engine::AssetCatalog::Register(e);
  }
  Drovane::UICanvasTemplate::Build({});
  Drovane::UIManager* manager = Drovane::UIManager::Instance();

  BuildingForgeUI* forge = Forge();
  auto cells = Shown<BuildingForgeRecipeListItem>(forge->recipeList.Get());
  ASSERT_FALSE(cells.empty());
  VantrelPuzzle::Trigger::TriggerTouchButton* touch = forge->trigger1Slot.Get();
  ASSERT_NE(touch, nullptr);
  EXPECT_TRUE(touch->gameObject()->activeSelf());
  EXPECT_EQ(touch->transform()->parent(), cells[0]->transform()) << "it sits on the first cell";
  touch->OnClick();
  // The window does not have to be there at once after the click; these frames give it time to
  // open before the manager is asked for it.
  Frame(6);
  auto* recipe = manager->GetUI<BuildingForgeRecipeUI>();
  ASSERT_NE(recipe, nullptr) << "the touch opens the first recipe as a tap would";
  // The state also depends on the recipe: Enough fits recipe 1 with exactly the 100 gold and five
  // items owned.
  EXPECT_EQ(recipe->State(), BuildingForgeRecipeUI::CraftState::Enough);
  EXPECT_TRUE(recipe->triggerBtn_craftStart->gameObject()->activeSelf());
  // Closed and given frames to go away, because the last check expects no recipe window and would
  // otherwise find this one.
  recipe->Close();
  Frame(6);

  // Held for a second and more: the result item's information, not the recipe.
  VantrelPuzzle::WrappedClickEventListener* listener = cells[0]->wrappedClick.Get();
  ASSERT_NE(listener, nullptr);
  listener->ClickEventListener()->onDown.Invoke();
  // The press is judged by how long it lasts, so the frames must pass between the down and up
  // events.
  Frame(80);
  listener->ClickEventListener()->onUp.Invoke();
  // The click still arrives after the release, as it does with a real pointer. The listener has to
  // swallow it after a long press, or the recipe window would open on top of the item information.
  listener->ClickEventListener()->onClick.Invoke();
  Frame(6);
  EXPECT_NE(manager->GetUI<VantrelPuzzle::GameItem::ItemInfoUI>(), nullptr);
  EXPECT_EQ(manager->GetUI<BuildingForgeRecipeUI>(), nullptr) << "the release after a long press opens no recipe";
}
