// The hero, inventory and collection screens over the in-process stand-in:
// the shipped goals end to end and a second boot that finds every change, the
// collection's views, claim-all button, red dots and growth cells, and the
// collection's close back to an open hero screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PellowEnums.h"
#include "boot/BootFixture.h"
#include "data/DataTable.h"
#include "data/ItemTable.h"
#include "data/SearchTables.h"
#include "devtools/LobbyScript.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/GameObjectSelector.h"
#include "framework/ui/TabButton.h"
#include "gameui/common/CommonToggleButton.h"
#include "gameui/common/MonsterComponent.h"
#include "gameui/item/CharacterGrade.h"
#include "gameui/item/EquipItemComponent.h"
#include "gameui/item/MountItemComponent.h"
#include "gameui/item/RewardUI.h"
#include "hero/HeroLevelUp.h"
#include "hero/UIHero.h"
#include "hero/collection/CollectionCells.h"
#include "hero/collection/CollectionDataPresenter.h"
#include "hero/collection/CollectionFilters.h"
#include "hero/collection/CollectionInfo.h"
#include "hero/collection/UICollection.h"
#include "hero/collection/UICollectionDetail.h"
#include "hero/collection/UIVantrelDexMountHabitat.h"
#include "lobby/VantrelLobbyUI.h"
#include "network/BaseSession.h"
#include "network/PacketDump.h"
#include "network/state/DotAlarmController.h"
#include "network/state/ServerDataContainer.h"
#include "scenenav/GameSceneShotCut.h"

namespace {

using PellowBase::EquipmentSlotType;
using PellowBase::MountSlotType;
using VantrelPuzzle::Collection::BaseCategory;
using VantrelPuzzle::Collection::CollectionIcon;
using VantrelPuzzle::Collection::CollectionInfo;
using VantrelPuzzle::Collection::CollectionType;
using VantrelPuzzle::Collection::GrowthCategory;
using VantrelPuzzle::Collection::GrowthMenuItem;
using VantrelPuzzle::Collection::UICollection;
using VantrelPuzzle::Collection::UICollectionDetail_Equipment;
using VantrelPuzzle::DevTools::LobbyScript;
using VantrelPuzzle::Network::ServerDataContainer;

// Shared steps for the tests below, which all start with ToLobby and then read windows and the
// data mirror directly. Windows are found by type through the UI manager and held as raw pointers,
// so a pointer is good only while its window is open.
class HeroScreens : public BootTest {
 protected:
  // OnPacket is static and would outlive the test, so it is cleared before the base class takes
  // the rest down. TearDown also runs after a fatal assertion, which makes this the last point
  // where a leftover hook is dropped.
  void TearDown() override {
    VantrelPuzzle::Network::BaseSession::OnPacket = nullptr;
    BootTest::TearDown();
  }
  // Starts a run and waits for the lobby. ASSERT macros need a function returning void, so the
  // window is handed on through the lobby member instead of a return value. Calling it again in
  // one test boots again, which is how the second-boot check works.
  void ToLobby() {
    BeginRun();
    ASSERT_TRUE(Until(InLobby)) << "last state " << (states.empty() ? "-" : states.back());
    // The condition never holds, so Until simply runs to its limit of 300. The same idiom with
    // smaller limits is used below wherever the screens need time to settle without one event to
    // wait for.
    Until([] { return false; }, 300);
    lobby = UI()->GetUI<VantrelPuzzle::Lobby::VantrelLobbyUI>();
    ASSERT_NE(lobby, nullptr);
  }
  static Drovane::UIManager* UI() { return Drovane::UIManager::Instance(); }
  static ServerDataContainer* Mirror() { return ServerDataContainer::Instance(); }

  // Plays one goal script to its end and returns its final status. Packets and window openings are
  // passed to the script as they happen, since its commands can wait on them. A result still
  // Running means the 60000 limit ran out first.
  LobbyScript::Status RunGoal(const std::string& goal) {
    std::vector<LobbyScript::Command> commands;
    std::string error;
    EXPECT_TRUE(VantrelPuzzle::DevTools::LoadLobbyScript(std::string(LOBBY_SCRIPTS_PATH) + "/" + goal + ".txt",
                                                         commands, error))
        << error;
    LobbyScript script;
    script.Add(std::move(commands));
    // Error lines go to the member, not a local, so the test can still print the last one after
    // this function has returned.
    script.err = [this](const std::string& line) { failures.push_back(line); };
    // The hook holds the local script by reference, so it has to be gone before this function
    // returns. The two unnamed arguments are ignored: a packet is reported by its name alone.
    VantrelPuzzle::Network::BaseSession::OnPacket = [&script](const char*, bool, const PellowBase::PacketBase& p) {
      script.Heard("packet " + VantrelPuzzle::Network::PacketName(p));
    };
    const int token =
        UI()->OnUIOpen.AddListener([&script](Drovane::BaseUI* ui) { script.Heard("window open " + ui->ClassName()); });
    // Each check of the condition advances the script by one kFrame, so the script moves only
    // while this wait is running.
    Until([&] { return script.Step(kFrame) != LobbyScript::Status::Running; }, 60000);
    // Both listeners come off here because the script they refer to dies with this call; a later
    // window opening or packet would otherwise reach a dead object.
    UI()->OnUIOpen.RemoveListener(token);
    VantrelPuzzle::Network::BaseSession::OnPacket = nullptr;
    return script.status();
  }
  // The next goal starts from the lobby window on the ranch page.
  void BackToRanch() {
    // The lobby window is spared because the next goal needs it; everything else a goal left open
    // is closed before the ranch is entered.
    for (auto* ui : UI()->OpenWindows())
      if (ui->ClassName() != "VantrelLobbyUI") UI()->CloseUI(ui);
    Drovane::GameSceneShotCut::EnterRanch(Drovane::SceneLoadingUIType::None);
    ASSERT_TRUE(Until([] { return UI()->GetUI<VantrelPuzzle::Lobby::VantrelLobbyUI>() != nullptr; }));
    Until([] { return false; }, 100);
    // The pointer is fetched afresh after the scene change, so later calls do not depend on the
    // window found at boot still being the same object.
    lobby = UI()->GetUI<VantrelPuzzle::Lobby::VantrelLobbyUI>();
  }
  // Goes through the lobby's own button, then picks the equipment side, leaving the window on view
  // 1. Returns null if the window never appears, so callers assert on the result before using it.
  UICollection* OpenEquipmentCollection() {
    lobby->OnClickVantrelDex();
    Until([] { return UI()->GetUI<UICollection>() != nullptr; });
    UICollection* collection = UI()->GetUI<UICollection>();
    if (!collection) return nullptr;
    collection->ClickEquipmentCollection();
    Until([] { return false; }, 20);
    return collection;
  }
  // Collects icons from the rows the list is showing now. One row can hold several icons, hence
  // the inner loop. Rows that are filtered out or not on display contribute nothing.
  static std::vector<CollectionIcon*> ShownIcons(Engine::LoopGridView* list) {
    std::vector<CollectionIcon*> out;
    for (auto* item : list->ShownItems())
      for (auto* icon : item->gameObject()->GetComponentsInChildren<CollectionIcon>(false)) out.push_back(icon);
    return out;
  }
  // Null means the id is not on display. Tests use that both ways: as a failed lookup, and as
  // proof that a filter removed a piece.
  static CollectionIcon* IconOf(Engine::LoopGridView* list, int32_t id) {
    for (CollectionIcon* icon : ShownIcons(list))
      if (icon->TableId() == id) return icon;
    return nullptr;
  }

  // Null until ToLobby has run; BackToRanch renews it.
  VantrelPuzzle::Lobby::VantrelLobbyUI* lobby = nullptr;
  // Grows over all goals of one test and is not cleared between them, so back() is the most recent
  // line.
  std::vector<std::string> failures;
};

// What the goals change, as a new account starts: hero 2 wears 7 and 8 and
// rides 3, the hero level is 2, piece 1's first reward is taken and it stands
// at grade 1 with its one copy registered; box 14001 was used.
struct Kept {
  // Zero doubles as the value for a row or slot the mirror does not have, so a missing hero or
  // piece compares as zeros instead of stopping the read.
  int32_t hair = 0, acc = 0, mount = 0, level = 0, grade = 0, registered = 0, amount = 0, reward = 0;
  int64_t upgradeItems = 0, boxes = 0;
  int32_t hairLevel = 0;
  int64_t hairExp = 0;
  // Defaulted, so it covers every member: a field added here and filled in Read is checked across
  // the second boot without further code.
  bool operator==(const Kept&) const = default;
};

// Copies plain values out of the mirror. The snapshot holds no pointers into it, which is what
// lets the one taken before a reboot be compared with the one taken after.
Kept Read() {
  Kept k;
  ServerDataContainer* m = ServerDataContainer::Instance();
  if (const auto* hero = m->GetHeroData(2)) {
    // Generic because the equipment and mount maps have different key types. An empty slot gives
    // 0, as no entry exists for it.
    auto find = [](const auto& map, auto key) {
      auto it = map.find(key);
      return it == map.end() ? 0 : it->second;
    };
    k.hair = find(hero->EquipmentMap, EquipmentSlotType::Hair);
    k.acc = find(hero->EquipmentMap, EquipmentSlotType::Acc);
    k.mount = find(hero->MountMap, MountSlotType::Slot1);
  }
  k.level = m->HeroLevel;
  if (const auto* piece = m->GetEquipmentData(1)) {
    k.grade = piece->Grade;
    k.registered = piece->RegisteredCount;
    k.amount = piece->Amount;
    k.reward = piece->ReceivedReward;
  }
  k.upgradeItems = m->GetItemCount(25001);
  k.boxes = m->GetItemCount(14001);
  // The hair slot's growth track is kept apart from the pieces: registering a hair piece adds
  // experience here, not on the piece itself.
  if (const auto* track = m->GetEquipmentSlotData(EquipmentSlotType::Hair)) {
    k.hairLevel = track->Level;
    k.hairExp = track->Exp;
  }
  return k;
}

TEST_F(HeroScreens, TheGoalsChangesSurviveASecondBoot) {
  ToLobby();
  // Spent and gained amounts are checked against this snapshot, so those checks hold whatever
  // stock the account starts with. Worn items, grade and copies are checked as absolute values.
  const Kept before = Read();
  for (const char* goal : {"hero", "inventory", "collection"}) {
    SCOPED_TRACE(goal);
    // The empty check comes first because back() on an empty vector is undefined.
    EXPECT_EQ(RunGoal(goal), LobbyScript::Status::Done) << (failures.empty() ? "" : failures.back());
    BackToRanch();
  }
  const Kept after = Read();
  EXPECT_EQ(after.hair, 7);
  EXPECT_EQ(after.acc, 8);
  EXPECT_EQ(after.mount, 3);
  EXPECT_EQ(after.level, before.level + 1);
  EXPECT_EQ(after.grade, 1);
  // Registering moves the only copy out of Amount, and elevating then uses the registered copy up.
  // The path is amount 1, registered 0; then 0 and 1; then 0 and 0 with the grade raised from 0 to
  // 1.
  EXPECT_EQ(after.registered, 0);
  EXPECT_EQ(after.amount, 0);
  EXPECT_EQ(after.reward, 1);
  // These ten are the price of the one elevation; registering costs only the copy.
  EXPECT_EQ(after.upgradeItems, before.upgradeItems - 10);
  EXPECT_EQ(after.boxes, before.boxes - 1);
  EXPECT_EQ(after.hairExp, before.hairExp + 10) << "piece 1's CollectionExp";

  // A second boot in the same test. Read afterwards sees what the new run delivered, so a change
  // that lived only in the first run's mirror would show up as a difference.
  ToLobby();
  EXPECT_TRUE(Read() == after) << "the second boot reads every change back";
}

TEST_F(HeroScreens, TheCatalogueShowsCollectedItemsInColourAndDotsTheirRewards) {
  ToLobby();
  UICollection* collection = OpenEquipmentCollection();
  ASSERT_NE(collection, nullptr);
  // View 1 is a collection panel and view 0 the choice between collections, where no panel is
  // selected.
  EXPECT_EQ(collection->ViewIndex(), 1);
  CollectionInfo* info = collection->SelectedCollectionInfo();
  ASSERT_NE(info, nullptr);
  BaseCategory* base = info->baseCategory.Get();
  Engine::LoopGridView* list = base->loopListView.Get();
  // Hair: Epic header, piece 7; Rare header, piece 1.
  EXPECT_EQ(list->ItemTotalCount(), 4);
  // Collected pieces over all pieces under the current filter. Headers take up rows in the list
  // but are not counted here: four rows, two pieces.
  EXPECT_EQ(base->textCollectionCount->text(), "2/2");
  CollectionIcon* one = IconOf(list, 1);
  CollectionIcon* seven = IconOf(list, 7);
  ASSERT_TRUE(one && seven);
  // An equipment row holds equipment icons, each showing its piece in its item widget.
  auto* oneIcon = dynamic_cast<VantrelPuzzle::Collection::CollectionIconEquipment*>(one);
  ASSERT_NE(oneIcon, nullptr);
  ASSERT_NE(oneIcon->equipItem->ItemData(), nullptr);
  EXPECT_EQ(oneIcon->equipItem->ItemData()->LocalizedName(), one->nameText->text());
  // Feeds the icon the wrong kind of id on purpose; it must keep the piece it already shows.
  one->SetMountData(2);
  EXPECT_EQ(one->TableId(), 1) << "an equipment icon shows no mount";
  EXPECT_FALSE(one->Grayscale());
  EXPECT_TRUE(one->RedDotShown()) << "piece 1's reward waits";
  EXPECT_FALSE(seven->RedDotShown()) << "piece 7's reward was taken";
  // One waiting reward in the slot is enough to enable the button, and piece 1 supplies it.
  EXPECT_FALSE(base->getAllButton->Disabled());

  // Pants: piece 4 (hero 1) and 10 (hero 2), neither collected.
  info->baseCategory->equipmentFilter->ClickPants();
  Until([] { return false; }, 5);
  CollectionIcon* four = IconOf(list, 4);
  ASSERT_NE(four, nullptr);
  EXPECT_TRUE(four->Grayscale());
  EXPECT_FALSE(four->RedDotShown());
  EXPECT_EQ(base->textCollectionCount->text(), "0/2");
  // Nothing in this slot is collected, so there is no reward to claim and the button goes off.
  EXPECT_TRUE(base->getAllButton->Disabled());
  // The hero filter keeps one hero's pieces.
  info->baseCategory->equipmentFilter->dropdownHero->ClickDropdownButton(2);
  Until([] { return false; }, 5);
  EXPECT_EQ(base->textCollectionCount->text(), "0/1");
  EXPECT_EQ(IconOf(list, 4), nullptr);

  // The set view: no claim-all button; a slot again brings it back.
  info->baseCategory->equipmentFilter->ClickSet();
  Until([] { return false; }, 5);
  EXPECT_FALSE(base->getAllButton->gameObject()->activeSelf());
  // The hero filter set above still applies in the set view, which is why one row is expected and
  // not one for each hero.
  EXPECT_EQ(list->ItemTotalCount(), 1) << "hero 2's set only";
  info->baseCategory->equipmentFilter->ClickHair();
  Until([] { return false; }, 5);
  EXPECT_TRUE(base->getAllButton->gameObject()->activeSelf());

  // The back key returns to the choice, then closes the window for the ranch.
  EXPECT_TRUE(collection->OnBackButton());
  EXPECT_EQ(collection->ViewIndex(), 0);
  EXPECT_EQ(collection->SelectedCollectionInfo(), nullptr);
}

TEST_F(HeroScreens, TheLastHairRewardClearsItsDotsAndTheClaimAllButton) {
  ToLobby();
  auto* alarms = VantrelPuzzle::Lobby::DotAlarmController::Instance();
  ASSERT_NE(alarms, nullptr);
  using VantrelPuzzle::Lobby::DotALARM_TYPE;
  // Checked before the claim, so that the inactive alarm at the end proves a change and not a dot
  // that was never lit.
  EXPECT_TRUE(alarms->IsAlarmActive(DotALARM_TYPE::도감_장비_획득_보상_머리));
  UICollection* collection = OpenEquipmentCollection();
  ASSERT_NE(collection, nullptr);
  BaseCategory* base = collection->SelectedCollectionInfo()->baseCategory.Get();
  // Hair holds pieces 7 and 1, and 7's reward is already taken. Claiming all therefore takes just
  // piece 1's and leaves the slot with nothing waiting.
  base->OnClickGetAllReward();
  ASSERT_TRUE(Until([] { return UI()->GetUI<VantrelPuzzle::GameItem::RewardUI>() != nullptr; }));
  // The reward window marks the answer's arrival; the extra time lets the catalogue behind it
  // redraw before its icon and button are read.
  Until([] { return false; }, 20);
  EXPECT_FALSE(alarms->IsAlarmActive(DotALARM_TYPE::도감_장비_획득_보상_머리));
  EXPECT_TRUE(base->getAllButton->Disabled());
  CollectionIcon* one = IconOf(base->loopListView.Get(), 1);
  ASSERT_NE(one, nullptr);
  EXPECT_FALSE(one->RedDotShown());
  EXPECT_EQ(Mirror()->GetEquipmentData(1)->ReceivedReward, 1);
}

TEST_F(HeroScreens, TheMountCatalogueShowsMountIconsUnderRarityPictures) {
  ToLobby();
  UICollection* collection = OpenEquipmentCollection();
  ASSERT_NE(collection, nullptr);
  // Switches straight from the equipment panel without going back to the choice. The list is read
  // only after this, so that it belongs to the panel now in use.
  collection->ClickCharacterCollection();
  Until([] { return false; }, 5);
  Engine::LoopGridView* list = collection->SelectedCollectionInfo()->baseCategory->loopListView.Get();
  // Here 1 is a mount id. Mounts and equipment are numbered separately, so this has nothing to do
  // with piece 1.
  CollectionIcon* fire = IconOf(list, 1);
  ASSERT_NE(fire, nullptr);
  auto* mountIcon = dynamic_cast<VantrelPuzzle::Collection::CollectionIconMount*>(fire);
  ASSERT_NE(mountIcon, nullptr);
  ASSERT_NE(mountIcon->mountItem->ItemData(), nullptr);
  EXPECT_EQ(mountIcon->mountItem->ItemData()->LocalizedName(), fire->nameText->text());
  fire->SetEquipmentData(7);
  EXPECT_EQ(fire->TableId(), 1) << "a mount icon shows no equipment";
  // Each header shows the one picture of its rarity.
  int headers = 0;
  for (auto* item : list->ShownItems()) {
    auto* header = item->gameObject()->GetComponent<VantrelPuzzle::Collection::CollectionItem_Rarity>();
    // Rows without the rarity component hold icons and are passed over.
    if (!header) continue;
    ++headers;
    ASSERT_EQ(header->raritySelector.size(), 4u);
    // Exactly one picture may be active: with selected at 2, index 2 is on and 0, 1 and 3 are off.
    // A selected value outside 0 to 3 fails too, as no picture could then match.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(header->raritySelector[static_cast<size_t>(i)]->activeSelf(), i == header->selected);
  }
  // Without this the loop would pass on a list that shows no header at all.
  EXPECT_GT(headers, 0);

  // The panel's selectors follow the type and the category; the tab in view shows as chosen.
  CollectionInfo* info = collection->SelectedCollectionInfo();
  EXPECT_EQ(info->collectionFilterSelector->SelectedIndex, 1) << "the mount bar";
  EXPECT_EQ(info->categoryObjectSelector->SelectedIndex, 0);
  // The chosen tab is the disabled one, so it cannot be pressed again; after the change below, the
  // two tabs swap states.
  EXPECT_TRUE(info->categoryTab->buttons[0]->Disabled());
  info->ClickGrowthCategory();
  Until([] { return false; }, 3);
  EXPECT_EQ(info->categoryObjectSelector->SelectedIndex, 1);
  EXPECT_EQ(info->SelectedCategoryInfo(), info->growthCategory.Get());
  EXPECT_TRUE(info->categoryTab->buttons[1]->Disabled());
  EXPECT_FALSE(info->categoryTab->buttons[0]->Disabled());
  collection->ClickBackToSelect();
  EXPECT_EQ(collection->stateSelector->SelectedIndex, 0);
  EXPECT_EQ(collection->SelectedCollectionInfo(), nullptr) << "no panel in use on the choice";
}

TEST_F(HeroScreens, AGrowthCellRegistersThenElevatesAndTheAnswersMoveTheTrack) {
  ToLobby();
  UICollection* collection = OpenEquipmentCollection();
  ASSERT_NE(collection, nullptr);
  CollectionInfo* info = collection->SelectedCollectionInfo();
  info->ClickGrowthCategory();
  Until([] { return false; }, 5);
  GrowthCategory* growth = info->growthCategory.Get();
  // The register-all button depends on copies in store over the whole slot, so piece 1's single
  // copy enables it although piece 7 has none.
  EXPECT_TRUE(growth->RegistAllEnabled()) << "piece 1 has a copy in store";
  // Finds a cell among the rows on display; null when the piece has none there.
  auto cellOf = [&](int32_t id) -> GrowthMenuItem* {
    for (auto* item : growth->loopListView->ShownItems())
      for (auto* cell : item->gameObject()->GetComponentsInChildren<GrowthMenuItem>(false))
        if (cell->TableId() == id) return cell;
    return nullptr;
  };
  GrowthMenuItem* one = cellOf(1);
  GrowthMenuItem* seven = cellOf(7);
  ASSERT_TRUE(one && seven);
  // Two separate sprite objects, so comparing pointers tells which one the gauge took. They are
  // set before registering because the cell picks one when it redraws.
  auto full = std::make_shared<const Engine::Sprite>();
  auto notFull = std::make_shared<const Engine::Sprite>();
  one->enoughSliderImage = full;
  one->notEnoughSliderImage = notFull;
  // Registered copies over the number the next elevation needs. Piece 1 needs one copy at grade 0
  // and two once it is at grade 1, as the last gauge check shows.
  EXPECT_EQ(one->textGauge->text(), "0/1");
  EXPECT_FALSE(one->registButton->Disabled());
  EXPECT_TRUE(seven->registButton->Disabled()) << "no copy in store";
  EXPECT_EQ(seven->textGauge->text(), "0/2");
  EXPECT_EQ(growth->collectionLevelInfo->expText->text(), "0/100");

  one->ClickRegist();
  // Waits on the mirror first, since that is where the server's answer lands, and then gives the
  // cell a few frames to redraw.
  ASSERT_TRUE(Until([&] { return Mirror()->GetEquipmentData(1)->RegisteredCount == 1; }));
  Until([] { return false; }, 5);
  EXPECT_EQ(Mirror()->GetEquipmentData(1)->Amount, 0);
  // The cell shows one of two buttons: register while the gauge is short, elevate once it is full.
  EXPECT_FALSE(one->registButton->gameObject()->activeSelf()) << "the elevate state";
  EXPECT_TRUE(one->upgradeButton->gameObject()->activeSelf());
  EXPECT_FALSE(one->upgradeButton->Disabled()) << "the account's 10 of 25001 cover the cost";
  EXPECT_TRUE(one->enoughSlider);
  EXPECT_EQ(one->sliderImage->sprite, full) << "a full gauge shows the full picture";
  const auto* upgradeItem = VantrelPuzzle::Data::DataTable::Instance()->itemTable->TryGetItem(25001);
  ASSERT_NE(upgradeItem, nullptr);
  EXPECT_EQ(one->UpgradeItemIconAddress(), upgradeItem->IconPath()) << "the elevation's item icon is asked for";
  // Registering alone moves the slot's track by 10; the elevation still to come is not part of it.
  EXPECT_EQ(growth->collectionLevelInfo->expText->text(), "10/100");
  // The only copy in store has just been used, so there is nothing left to register.
  EXPECT_FALSE(growth->RegistAllEnabled());

  one->ClickUpgrade();
  ASSERT_TRUE(Until([&] { return Mirror()->GetEquipmentData(1)->Grade == 1; }));
  Until([] { return false; }, 5);
  // Elevating empties the gauge and raises the need, so the cell falls back to its register state
  // with 0/2 and the short-gauge picture.
  EXPECT_EQ(Mirror()->GetEquipmentData(1)->RegisteredCount, 0);
  EXPECT_TRUE(one->registButton->gameObject()->activeSelf());
  EXPECT_TRUE(one->registButton->Disabled()) << "no copy left";
  EXPECT_EQ(one->textGauge->text(), "0/2");
  EXPECT_EQ(one->sliderImage->sprite, notFull);
}

TEST_F(HeroScreens, ClosingTheCollectionOverTheHeroScreenRefreshesItInstead) {
  ToLobby();
  lobby->OnClickCharacter();
  ASSERT_TRUE(Until([] { return UI()->GetUI<VantrelPuzzle::Hero::UIHero>() != nullptr; }));
  VantrelPuzzle::Hero::UIHero* hero = UI()->GetUI<VantrelPuzzle::Hero::UIHero>();
  EXPECT_EQ(hero->SelectedHeroId(), 2) << "no stored choice: hero 2";
  // Opened directly and not through the lobby, so the hero screen stays open beneath it.
  UI()->Show<UICollection>();
  ASSERT_TRUE(Until([] { return UI()->GetUI<UICollection>() != nullptr; }));
  UI()->GetUI<UICollection>()->Close();
  // The wait gives a close that wrongly left the hero screen the time to do so before the checks.
  Until([] { return false; }, 50);
  EXPECT_NE(UI()->GetUI<VantrelPuzzle::Hero::UIHero>(), nullptr) << "the hero screen stays";
  EXPECT_EQ(UI()->GetUI<UICollection>(), nullptr);
}

TEST_F(HeroScreens, TheHeroScreenOpensOnHeroTwoWithOneSelectedTabAtATime) {
  ToLobby();
  lobby->OnClickCharacter();
  ASSERT_TRUE(Until([] { return UI()->GetUI<VantrelPuzzle::Hero::UIHero>() != nullptr; }));
  Until([] { return false; }, 20);
  VantrelPuzzle::Hero::UIHero* hero = UI()->GetUI<VantrelPuzzle::Hero::UIHero>();
  // rfind with position 0 tests only the start of the line, so the text after the slash is free to
  // vary.
  EXPECT_EQ(hero->StatsLine().rfind("hero: 2 Lv. 1/", 0), 0u) << hero->StatsLine();
  ASSERT_EQ(hero->bottomTabs.size(), 4u);
  // One digit per tab, in order, with 0 for a tab that cannot be pressed. The selected tab is that
  // one, so moving from the first to the fourth turns 0111 into 1110, and a second selected tab
  // would show as a second 0.
  auto pressable = [&] {
    std::string out;
    for (auto& tab : hero->bottomTabs) out += tab->Button()->IsInteractable() ? "1" : "0";
    return out;
  };
  EXPECT_EQ(pressable(), "0111") << "the total tab is selected";
  hero->OnClickBottomBtn(3);
  EXPECT_EQ(pressable(), "1110");
  EXPECT_TRUE(hero->bottomTabs[3]->_selectTab->activeSelf());
  EXPECT_FALSE(hero->bottomTabs[0]->_selectTab->activeSelf());
}

// A script presses right after a tab opens and reads the hero line right after
// an answer: the level-up box is drawn in the frame of the tab change, again in
// the frame the experience arrives, and the stats in the frame of the level-up.
TEST_F(HeroScreens, TheLevelUpBoxAndTheStatsAreDrawnInTheFrameTheirDataChanges) {
  ToLobby();
  lobby->OnClickCharacter();
  ASSERT_TRUE(Until([] { return UI()->GetUI<VantrelPuzzle::Hero::UIHero>() != nullptr; }));
  VantrelPuzzle::Hero::UIHero* hero = UI()->GetUI<VantrelPuzzle::Hero::UIHero>();
  VantrelPuzzle::Hero::HeroLevelUp* box = hero->heroLevelUp.Get();
  ASSERT_NE(box, nullptr);
  Drovane::DisableStateButton* button = box->disableStateButton.Get();
  const int32_t level = Mirror()->HeroLevel;
  ASSERT_EQ(Mirror()->HeroExp, 0) << "a new account's experience comes with its first hero answer";
  // No wait follows: the checks run in the same frame as the press, so a box drawn one frame late
  // fails here.
  hero->bottomBtns[1]->Press();
  EXPECT_TRUE(button->gameObject()->activeInHierarchy());
  EXPECT_TRUE(button->Disabled());
  EXPECT_EQ(box->beforeLevel->text(), std::to_string(level));
  EXPECT_EQ(box->afterLevel->text(), std::to_string(level + 1));

  // Experience pushed on its own turns the button enabled at once.
  Mirror()->SetHeroExp(1000000);
  EXPECT_FALSE(button->Disabled());
  // Back to zero, so the wait below can only be satisfied by experience that comes from the
  // server.
  Mirror()->SetHeroExp(0);
  EXPECT_TRUE(button->Disabled());
  // The first answer brings the account's experience.
  hero->OnClickAllEquipAtOnce();
  ASSERT_TRUE(Until([&] { return Mirror()->HeroExp > 0; }));
  EXPECT_FALSE(button->Disabled());

  const std::string before = hero->StatsLine();
  button->Press();
  // The checks sit inside the condition so that they run at the first poll that sees the new
  // level. After the wait, a late redraw could already have hidden the delay. Returning true ends
  // the wait, so they run once.
  ASSERT_TRUE(Until([&] {
    if (Mirror()->HeroLevel == level) return false;
    EXPECT_NE(hero->StatsLine().find("Lv. " + std::to_string(level + 1) + "/"), std::string::npos) << hero->StatsLine();
    // Compares only from the power figure on. The whole line would differ by its level number
    // alone and prove nothing about the stats.
    EXPECT_NE(hero->StatsLine().substr(hero->StatsLine().find(" power")), before.substr(before.find(" power")))
        << "the stats of the new level";
    EXPECT_EQ(box->beforeLevel->text(), std::to_string(level + 1));
    EXPECT_EQ(box->afterLevel->text(), std::to_string(level + 2));
    return true;
  }));
}

// The mount detail page's habitat button opens the habitat window on that
// mount: its maps are the ones whose search groups give the mount.
TEST_F(HeroScreens, TheDetailWindowsPickTheSlotAndElementPicturesAndTheMountsGrade) {
  ToLobby();
  using VantrelPuzzle::Collection::UICollectionDetail_Mount;
  // Six separate objects with no content; the tests compare pointers, so each picture stands for
  // its index.
  std::vector<std::shared_ptr<const Engine::Sprite>> pictures;
  for (int i = 0; i < 6; ++i) pictures.push_back(std::make_shared<const Engine::Sprite>());

  // Opened with an empty callback, so no piece is set yet and the pictures can be put in place
  // before the first SetEquipmentData chooses among them.
  UI()->Show<UICollectionDetail_Equipment>([](UICollectionDetail_Equipment*) {});
  ASSERT_TRUE(Until([] { return UI()->GetUI<UICollectionDetail_Equipment>() != nullptr; }));
  UICollectionDetail_Equipment* equipment = UI()->GetUI<UICollectionDetail_Equipment>();
  equipment->slotIcons = pictures;
  // Pieces 1 (hair), 2 (accessory) and 3 (body): slot number minus 1.
  for (int32_t piece : {1, 2, 3}) {
    equipment->SetEquipmentData(piece, false, {});
    EXPECT_EQ(equipment->slotImage->sprite, pictures[static_cast<size_t>(piece - 1)]) << "piece " << piece;
    ASSERT_NE(equipment->equipComponent->ItemData(), nullptr);
    EXPECT_EQ(equipment->equipComponent->ItemData()->LocalizedName(), equipment->itemName->text());
  }
  // Piece 1's first reward waits: the button shows its amount; piece 7's was taken.
  equipment->SetEquipmentData(1, false, {});
  EXPECT_TRUE(equipment->rewardButton->gameObject()->activeSelf());
  EXPECT_EQ(equipment->rewardButton->textCount->text(), "10");
  equipment->SetEquipmentData(7, false, {});
  EXPECT_FALSE(equipment->rewardButton->gameObject()->activeSelf());

  UI()->Show<UICollectionDetail_Mount>([](UICollectionDetail_Mount*) {});
  ASSERT_TRUE(Until([] { return UI()->GetUI<UICollectionDetail_Mount>() != nullptr; }));
  UICollectionDetail_Mount* mount = UI()->GetUI<UICollectionDetail_Mount>();
  // The mount page gets the first five of the same pictures. They too must be in place before
  // SetMountData runs.
  mount->elementImages.assign(pictures.begin(), pictures.begin() + 5);
  struct Case {
    int32_t mount;
    size_t picture;
    bool gradeShown;
  };
  // Mount 3 (wind) is collected at grade 1; mount 4 (light) is not collected.
  for (const Case& c : {Case{3, 2, true}, Case{4, 3, false}, Case{1, 0, true}}) {
    mount->SetMountData(c.mount, false, {});
    EXPECT_EQ(mount->mountElement->sprite, pictures[c.picture]) << "mount " << c.mount;
    EXPECT_EQ(mount->mountGrade->gameObject()->activeSelf(), c.gradeShown) << "mount " << c.mount;
  }
  EXPECT_TRUE(mount->mountGrade->gradeObjects[0]->activeSelf()) << "mount 1's grade 1 shows one star";
  EXPECT_FALSE(mount->mountGrade->gradeObjects[1]->activeSelf());
}

TEST_F(HeroScreens, TheMountDetailPageOpensTheHabitatWindowOfItsMount) {
  ToLobby();
  using VantrelPuzzle::Collection::UICollectionDetail_Mount;
  using VantrelPuzzle::Dex::UIVantrelDexMountHabitat;
  UI()->Show<UICollectionDetail_Mount>([](UICollectionDetail_Mount* w) { w->SetMountData(3, true, {}); });
  ASSERT_TRUE(Until([] { return UI()->GetUI<UICollectionDetail_Mount>() != nullptr; }));
  UICollectionDetail_Mount* detail = UI()->GetUI<UICollectionDetail_Mount>();
  // Counts every opening of the habitat window up to the end of the test, so the final check can
  // prove that the second press opened none.
  int opened = 0;
  const int token = UI()->OnUIOpen.AddListener([&opened](Drovane::BaseUI* ui) {
    if (ui->ClassName() == "UIVantrelDexMountHabitat") ++opened;
  });
  // Finds the buttons through the name of the handler they are bound to. The size check must be
  // fatal, since buttons[0] is pressed next.
  const std::vector<Engine::Button*> buttons = Drovane::ButtonBinding::Find(detail->gameObject(), "ClickMountHabitat");
  ASSERT_EQ(buttons.size(), 1u);
  buttons[0]->Press();
  ASSERT_TRUE(Until([] { return UI()->GetUI<UIVantrelDexMountHabitat>() != nullptr; }));
  UIVantrelDexMountHabitat* habitat = UI()->GetUI<UIVantrelDexMountHabitat>();
  std::vector<int32_t> expected;
  const auto* tables = VantrelPuzzle::Data::DataTable::Instance();
  // Works out the expected maps from the tables independently of the window. Vector equality
  // compares order as well, so the window has to list its maps in table order.
  for (const auto& map : tables->searchMapTable->datas)
    if (const auto* rows = tables->searchGroupTable->GetMapDatas(map.SearchGroupId))
      for (const auto* row : *rows)
        if (row->RewardMountId == 3) {
          expected.push_back(map.Id);
          // One matching row is enough: a map whose group gives mount 3 in two rows must still be
          // listed once.
          break;
        }
  EXPECT_EQ(habitat->HabitatMaps(), expected);
  EXPECT_EQ(habitat->SelectedSearchMapIndex(), 0);
  EXPECT_GT(habitat->SearchLevelCount(), 0);
  // Closed first, so that a second press which opened the window would raise a new opening event
  // and be counted.
  habitat->Close();
  Until([] { return false; }, 50);

  // A page showing no mount row opens nothing.
  detail->SetMountData(999999, true, {});
  buttons[0]->Press();
  Until([] { return false; }, 50);
  EXPECT_EQ(opened, 1);
  // The listener refers to the local counter, so it is removed before the counter goes out of
  // scope.
  UI()->OnUIOpen.RemoveListener(token);
}

}  // namespace
