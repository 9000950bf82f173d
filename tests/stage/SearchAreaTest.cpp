// The search area screen: capture-mission slots against the progress and
// reward records, where the points of a search land, the appear sequence in
// its order, a skip at any step, and the screen going away mid-sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "data/ConfigTables.h"
#include "data/DefsValue.h"
#include "data/EnumNames.h"
#include "data/GameTime.h"
#include "data/ItemTable.h"
#include "data/MountTable.h"
#include "data/SearchTables.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/settings/PlayerPrefs.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/ButtonEx.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/GameObjectSelector.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/RewardItemComponent.h"
#include "gameui/item/SearchItemComponent.h"
#include "hero/CharacterSetInfo.h"
#include "hero/UIHero.h"
#include "lobby/UIContentsUnlock.h"
#include "ranch/building/AttractEffect.h"
#include "stage/search/SearchAreaTargetMountSlot.h"
#include "stage/search/SearchAreaUI.h"
#include "stage/search/SearchInfoPopup.h"
#include "stage/search/SearchPointMonster.h"
#include "stage/search/SearchPointPopup.h"
#include "stage/search/SearchPoints.h"
#include "story/DialogueManager.h"

using namespace VantrelPuzzle::Search;
namespace Data = VantrelPuzzle::Data;

namespace {

class SearchAreaTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    SearchLog::Clear();
    tables->searchMapTable = std::make_shared<Data::SearchMapTable>();
    tables->searchMapTable->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 1, "Name": "Search/Map_1", "SearchGroupId": 1, "PrefabPath": "Search/Map_1"}]})"),
                                 "SearchMapTable");
    tables->searchLevelTable = std::make_shared<Data::SearchLevelTable>();
    tables->searchLevelTable->Load(nlohmann::json::parse(R"({"datas": [
        {"MapId": 1, "SearchLevel": 1, "LevelUpCondition": 0, "CaptureMission": 1},
        {"MapId": 1, "SearchLevel": 2, "LevelUpCondition": 6, "CaptureMission": 2}]})"),
                                   "SearchLevelTable");
    // Rows 1-3 items, 4 an ordinary mount, 5 and 6 special mounts.
    tables->searchGroupTable = std::make_shared<Data::SearchGroupTable>();
    tables->searchGroupTable->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 1, "MapId": 1, "SearchLevel": 1, "RewardItemId": 1001, "RewardItemAmount": 10},
        {"Id": 2, "MapId": 1, "SearchLevel": 1, "RewardItemId": 1001, "RewardItemAmount": 20},
        {"Id": 3, "MapId": 1, "SearchLevel": 1, "RewardMountBabyId": 7, "RewardItemId": 1001, "RewardItemAmount": 1},
        {"Id": 4, "MapId": 1, "SearchLevel": 1, "EnemyId": 1, "RewardMountId": 2, "RewardItemAmount": 1},
        {"Id": 5, "MapId": 1, "SearchLevel": 1, "EnemyId": 1, "RewardMountId": 8, "RewardItemAmount": 1},
        {"Id": 6, "MapId": 1, "SearchLevel": 1, "EnemyId": 1, "RewardMountId": 9, "RewardItemAmount": 1}]})"),
                                   "SearchGroupTable");
    tables->mountTable = std::make_shared<Data::MountTable>();
    tables->mountTable->Load(nlohmann::json::parse(R"({"datas": [
        {"Id": 2}, {"Id": 8, "CharEffectType": 1}, {"Id": 9, "CharEffectType": 1}]})"),
                             "MountTable");
    nlohmann::json search;
    for (auto k : Data::SearchConfigTable::RequiredKeys()) search["keyValues"][Data::EnumName(k)] = 1;
    search["keyValues"]["SearchTicketCount"] = 5;
    search["keyValues"]["SearchTicketConsume1"] = 1;
    search["keyValues"]["SearchTicketConsume2"] = 2;
    tables->searchConfigTable = std::make_shared<Data::SearchConfigTable>();
    tables->searchConfigTable->Load(search, "SearchConfigTable");
  }

  // The area's search: (spot index, group, clear) triples, running an hour more.
  void Search(const std::vector<std::array<int, 3>>& spots, int refreshes = 0) {
    PellowBase::SearchData data;
    data.SearchMapId = 1;
    data.SearchLevel = 1;
    data.SearchRefreshCount = refreshes;
    data.ExpireTime = VantrelPuzzle::GameTime::UtcNow().AddHours(1);
    for (auto [index, group, clear] : spots) {
      PellowBase::SearchSpotData s;
      s.SpotIndex = static_cast<uint8_t>(index);
      s.SearchGroupId = group;
      s.Clear = static_cast<uint8_t>(clear);
      data.ClearList.push_back(s);
    }
    std::vector<PellowBase::SearchData> all{data};
    mirror->InitSearchData(&all);
  }

  SearchAreaUI* OpenScreen() {
    UI()->Show<SearchAreaUI>([](SearchAreaUI* s) { s->SetData(1, {}); });
    Frame(4);
    return Newest<SearchAreaUI>();
  }

  static std::vector<int> Shown(SearchAreaUI* screen) {
    std::vector<int> out;
    for (SearchPointItem* p : screen->spotInstances())
      if (p->IsShown()) out.push_back(p->instanceIndex);
    return out;
  }

  static std::vector<std::string> Lines(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : SearchLog::Plain())
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

TEST_F(SearchAreaTest, MissionSlotsPairTheArraysAndFillFromTheRecords) {
  struct Case {
    const char* name;
    std::vector<int32_t> mounts, counts;
    std::vector<std::pair<int32_t, int32_t>> progress;  // none: no progress record
    int32_t rewardLevel;                                // 0: no reward record
    std::vector<std::string> expected;                  // mount:captured/max
  };
  const Case cases[] = {
      {"progress counts", {2, 6}, {1, 2}, {{2, 1}, {6, 1}}, 0, {"2:1/1", "6:1/2"}},
      {"unequal arrays pair to the shorter", {2, 6, 7}, {1, 2}, {}, 0, {"2:0/1", "6:0/2"}},
      {"missing mount, reward level reached", {2, 6}, {1, 2}, {{2, 1}}, 1, {"2:1/1", "6:2/2"}},
      {"missing mount, reward level below", {2, 6}, {1, 2}, {{2, 1}}, 0, {"2:1/1", "6:0/2"}},
  };
  for (const Case& c : cases) {
    Data::SearchCaptureMissionTableData mission;
    mission.Id = 1;
    mission.MountId_array = c.mounts;
    mission.Count_array = c.counts;
    PellowBase::SearchCaptureMissionData progress;
    for (auto [m, n] : c.progress) progress.CaptureMountMap[m] = n;
    PellowBase::SearchCaptureMissionRewardTimeData reward;
    reward.RewardSearchLevel = c.rewardLevel;
    std::vector<std::string> got;
    for (const TargetMountSlot& s : SearchAreaUI::MissionSlots(&mission, c.progress.empty() ? nullptr : &progress,
                                                               c.rewardLevel ? &reward : nullptr, 1))
      got.push_back(std::to_string(s.mountId) + ":" + std::to_string(s.captured) + "/" + std::to_string(s.max));
    EXPECT_EQ(got, c.expected) << c.name;
  }
  EXPECT_TRUE(SearchAreaUI::MissionSlots(nullptr, nullptr, nullptr, 1).empty());
  const TargetMountSlot none{2, 0, 0};
  EXPECT_TRUE(none.Complete());
  EXPECT_FLOAT_EQ(none.Fill(), 1.0f);
  EXPECT_FLOAT_EQ((TargetMountSlot{2, 1, 4}.Fill()), 0.25f);
}

TEST_F(SearchAreaTest, PointsLandOnTheirInstancesAndBadNumbersAreSkipped) {
  // Items 1-2 at spots 2-3, a mount at spot 1, two specials (first to 9, second to 8),
  // and numbers 0 and 11 that no locator holds.
  Search({{2, 1, 0}, {3, 2, 1}, {1, 4, 0}, {10, 5, 0}, {9, 6, 0}, {0, 1, 0}, {11, 2, 0}});
  SearchAreaUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->spotInstances().size(), 10u);
  EXPECT_EQ(Shown(screen), (std::vector<int>{0, 1, 2, 8, 9}));
  const auto& spots = screen->spotInstances();
  EXPECT_EQ(spots[9]->SearchEffectType, VantrelPuzzle::Defs::SearchEffectType::Special);
  EXPECT_EQ(spots[8]->SearchEffectType, VantrelPuzzle::Defs::SearchEffectType::Strong);
  EXPECT_EQ(spots[0]->shownItemId(), 2000002);
  EXPECT_TRUE(spots[2]->gray());
  EXPECT_TRUE(Logged("point 0 has no place"));
  EXPECT_TRUE(Logged("point 11 has no place"));
  // One collected point does not end the search's open rewards; its cost is the first one.
  EXPECT_TRUE(screen->CheckRemainSearchReward());
  EXPECT_EQ(screen->searchCost(), 1);
}

TEST_F(SearchAreaTest, ACollectedRewardSpraysWhatThePointShows) {
  // Spot 2 a row with both a baby and an item, spot 3 a plain item.
  Search({{2, 3, 0}, {3, 1, 0}, {1, 4, 0}});
  SearchAreaUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  const auto& spots = screen->spotInstances();
  struct Case {
    size_t instance;
    int32_t item;
    int particles;
  };
  // A mount baby flies as one icon; anything else as fifteen.
  for (const Case c : {Case{1, 4000007, 1}, Case{2, 1001, 15}}) {
    SearchPointItem* point = spots[c.instance];
    EXPECT_EQ(point->shownItemId(), c.item);
    ASSERT_NE(point->rewardAttract.Get(), nullptr);
    EXPECT_EQ(point->rewardAttract->TableId(), c.item);
    point->EmitRewardAttract();
    EXPECT_EQ(point->rewardAttract->EmittedCount(), c.particles);
    const std::vector<std::string> sprays = Lines("spray ");
    ASSERT_FALSE(sprays.empty());
    EXPECT_EQ(sprays.back(), "spray " + std::to_string(c.instance) + " " + std::to_string(c.item));
  }
}

TEST_F(SearchAreaTest, NeverSearchedShowsLevelOneNoPointsAndTheFirstCost) {
  SearchAreaUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->searchLevel(), 1);
  EXPECT_TRUE(Shown(screen).empty());
  EXPECT_FALSE(screen->CheckRemainSearchReward());
  EXPECT_EQ(screen->searchCost(), 1);
  Search({{1, 1, 0}}, 5);
  screen->UpdateAfterLevelChange();
  EXPECT_EQ(screen->searchCost(), 2);
}

TEST_F(SearchAreaTest, TheAppearSequenceRunsInOrderAndASkipAtAnyStepEndsTheSame) {
  // Four items and a mount: the fourth in order holds a second.
  Search({{2, 1, 0}, {3, 2, 0}, {4, 1, 0}, {5, 2, 0}, {1, 4, 0}});
  {
    SearchAreaUI* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    SearchLog::Clear();
    screen->TestPlayAppear(1);
    EXPECT_TRUE(screen->appearRunning());
    Seconds(12.0f);
    EXPECT_FALSE(screen->appearRunning());
    const auto sounds = Lines("sound ");
    ASSERT_GE(sounds.size(), 3u);
    EXPECT_EQ(sounds.front(), "sound 4726");
    // The end's sound comes after the last wait; the final selects sound after it.
    const auto plain = SearchLog::Plain();
    const auto end = std::find(plain.begin(), plain.end(), "sound 4728");
    ASSERT_NE(end, plain.end());
    EXPECT_EQ(std::find(end, plain.end(), "wait 100"), plain.end());
    EXPECT_EQ(Lines("flash ").size(), 10u);
    std::vector<std::string> waits = Lines("wait ");
    // Start clip, ten event steps, 100 ms, one per point (the fourth 1000 ms), 100 ms.
    std::vector<std::string> expected{"wait 400"};
    for (int i = 0; i < 10; ++i) expected.push_back("wait 120");
    expected.push_back("wait 100");
    for (int i = 0; i < 5; ++i) expected.push_back(i == 3 ? "wait 1000" : "wait 500");
    expected.push_back("wait 100");
    EXPECT_EQ(waits, expected);
  }
  SearchAreaUI* screen = Newest<SearchAreaUI>();
  ASSERT_NE(screen, nullptr);
  const std::vector<int> finalShown{0, 1, 2, 3, 4};
  for (float skipAt : {0.0f, 0.3f, 1.0f, 3.5f, 6.0f}) {
    screen->TestPlayAppear(1);
    Seconds(skipAt);
    screen->ClickSkipSearchAppear();
    Frame(2);
    EXPECT_FALSE(screen->appearRunning()) << skipAt;
    EXPECT_EQ(Shown(screen), finalShown) << skipAt;
    EXPECT_TRUE(screen->bottomMenus->activeSelf()) << skipAt;
    EXPECT_FALSE(screen->skipAppear->activeSelf()) << skipAt;
    for (SearchPointItem* p : screen->sortedSpots()) EXPECT_FALSE(p->dimmed()) << skipAt;
  }
}

TEST_F(SearchAreaTest, AScreenGoneMidSequenceRunsNothingMore) {
  Search({{2, 1, 0}, {1, 4, 0}});
  SearchAreaUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  screen->TestPlayAppear(1);
  Seconds(0.5f);
  Engine::GameObject::Destroy(screen->gameObject());
  Frame(2);
  SearchLog::Clear();
  Seconds(10.0f);
  EXPECT_TRUE(SearchLog::Lines().empty());
}

TEST_F(SearchAreaTest, TouchesOfCollectedFailedAndMountPoints) {
  // Spot 2 an item collected, spot 3 an item open, spot 1 a mount whose capture failed, spot 4 an open mount.
  Search({{2, 1, 1}, {3, 2, 0}, {1, 4, 2}, {4, 4, 0}});
  SearchAreaUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  const auto& spots = screen->spotInstances();
  struct Case {
    int instance;
    const char* box;
    const char* state;
  };
  const Case cases[] = {{1, "Search/Cannot_Reward_Again", ""},
                        {0, "Search/Cannot_Enter_Fail", "Stage_Search_Mount_Receive_Touch"}};
  for (const Case& c : cases) {
    screen->OnClick_PointPopup(spots[static_cast<size_t>(c.instance)]);
    Frame(2);
    EXPECT_EQ(VantrelPuzzle::UIMessageBox::LastMessage(), c.box) << c.instance;
    // A collected point stays still.
    EXPECT_EQ(spots[static_cast<size_t>(c.instance)]->animating(), c.state[0] != 0) << c.instance;
    if (c.state[0]) {
      EXPECT_EQ(spots[static_cast<size_t>(c.instance)]->lastState(), c.state);
    }
  }
  // An open mount point opens its popup on that point, and the story hears it.
  VantrelPuzzle::Dialogue::DialogueManager::Build(nullptr);
  Engine::PlayerPrefs::SetInt(SearchPointPopup::LastSelectHeroKey, 1);
  screen->OnClick_PointPopup(spots[3]);
  Frame(4);
  SearchPointPopup* popup = Newest<SearchPointPopup>();
  ASSERT_NE(popup, nullptr);
  // The lineup panel starts on the stored hero, and the rider sent is the panel's choice.
  ASSERT_NE(popup->characterSetInfo.Get(), nullptr);
  EXPECT_EQ(popup->HeroId(), 1);
  popup->characterSetInfo->OnClickSelectCharacter(1);
  EXPECT_EQ(popup->HeroId(), 2);
  EXPECT_EQ(VantrelPuzzle::Dialogue::DialogueManager::Instance()->Triggers(),
            std::vector<std::string>{"열림_탐색전투_준비창"});
  ASSERT_TRUE(popup->spotData());
  EXPECT_EQ(popup->spotData()->SpotIndex, 4);
  ASSERT_NE(popup->groupData(), nullptr);
  EXPECT_EQ(popup->groupData()->RewardMountId, 2);
  // The monster card has its parts: name, power, picture and four skill icons
  // (the fixture's tables lack the point's monster, so they stay empty here).
  ASSERT_NE(popup->monster.Get(), nullptr);
  EXPECT_NE(popup->monster->enemyName.Get(), nullptr);
  EXPECT_NE(popup->monster->enemyPower.Get(), nullptr);
  EXPECT_NE(popup->monster->enemy.Get(), nullptr);
  EXPECT_EQ(popup->monster->bgSkillIcons.size(), 4u);
  // The monster card's skill button is bound for scripts.
  EXPECT_EQ(Drovane::ButtonBinding::Find(popup->gameObject(), "OnClickSkill").size(), 1u);
  // While a start is out the popup stays; afterwards it closes.
  VantrelPuzzle::Lobby::DefsValue::battleStarted = true;
  popup->Close();
  Frame(2);
  EXPECT_EQ(Newest<SearchPointPopup>(), popup);
  VantrelPuzzle::Lobby::DefsValue::battleStarted = false;
  popup->Close();
  Frame(4);
  EXPECT_EQ(Newest<SearchPointPopup>(), nullptr);
  // A stored hero the player does not own gives way to hero 2.
  Engine::PlayerPrefs::SetInt(SearchPointPopup::LastSelectHeroKey, 77);
  EXPECT_EQ(SearchPointPopup::LastHeroId(), SearchPointPopup::DefaultHeroId);
}

TEST_F(SearchAreaTest, TheLineupButtonShowsTheLastOwnedHeroUnlessAStartIsOut) {
  struct Case {
    const char* name;
    std::vector<int32_t> owned;
    int stored;  // 0: nothing stored
    bool startOut;
    int32_t shown;  // 0: no hero screen
  };
  const Case cases[] = {
      {"owned stored hero", {1, 2}, 1, false, 1},
      {"stored hero not owned", {1, 2}, 7, false, 2},
      {"nothing stored", {1, 2}, 0, false, 2},
      {"a start is out", {1, 2}, 1, true, 0},
      {"neither the stored hero nor hero 2 owned", {1}, 7, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    std::vector<PellowBase::HeroData> heroes;
    for (int32_t id : c.owned) {
      PellowBase::HeroData hero;
      hero.HeroTableId = id;
      heroes.push_back(hero);
    }
    mirror->SetHeroList(heroes);
    if (c.stored) Engine::PlayerPrefs::SetInt(SearchPointPopup::LastSelectHeroKey, c.stored);
    UI()->Show<SearchPointPopup>();
    Frame(2);
    SearchPointPopup* popup = Newest<SearchPointPopup>();
    ASSERT_NE(popup, nullptr);
    VantrelPuzzle::Lobby::DefsValue::battleStarted = c.startOut;
    popup->OnClickEnterTeamManager();
    Frame(2);
    VantrelPuzzle::Lobby::DefsValue::battleStarted = false;
    auto* hero = Newest<VantrelPuzzle::Hero::UIHero>();
    if (!c.shown) {
      EXPECT_EQ(hero, nullptr);
      continue;
    }
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->ShownHero(), nullptr);
    EXPECT_EQ(hero->ShownHero()->HeroTableId, c.shown);
    EXPECT_EQ(VantrelPuzzle::Lobby::DefsValue::heroUIEnterRoute, VantrelPuzzle::Lobby::HeroUIRoute::FromCapture);
  }
  VantrelPuzzle::Lobby::DefsValue::heroUIEnterRoute = VantrelPuzzle::Lobby::HeroUIRoute::FromLobby;
}

TEST_F(SearchAreaTest, InfoPopupTabsFilterTheMountsByElement) {
  // Mount 2 fire, 8 and 9 ice; baby 7 grows into mount 9.
  tables->mountTable = std::make_shared<Data::MountTable>();
  tables->mountTable->Load(nlohmann::json::parse(R"({"datas": [
      {"Id": 2, "ElementType": 1, "Rarity": 1}, {"Id": 8, "ElementType": 2, "Rarity": 3},
      {"Id": 9, "ElementType": 2, "Rarity": 2}]})"),
                           "MountTable");
  tables->mountBabyTable = std::make_shared<Data::MountBabyTable>();
  tables->mountBabyTable->Load(nlohmann::json::parse(R"({"datas": [{"Id": 7, "SuccessMountId": 9, "Rarity": 1}]})"),
                               "MountBabyTable");
  UI()->Show<SearchInfoPopup>([](SearchInfoPopup* p) { p->SetData(1, 1); });
  Frame(4);
  SearchInfoPopup* popup = Newest<SearchInfoPopup>();
  ASSERT_NE(popup, nullptr);
  auto ids = [popup] {
    std::vector<int32_t> out;
    for (const Data::SearchGroupData* row : popup->shownRows()) out.push_back(row->Id);
    return out;
  };
  using E = PellowBase::CharacterElementType;
  EXPECT_EQ(popup->elementType(), E::ALL);
  // The baby first, then the mounts by rarity.
  EXPECT_EQ(ids(), (std::vector<int32_t>{3, 5, 6, 4}));
  struct Case {
    E type;
    std::vector<int32_t> rows;
  };
  const Case cases[] = {{E::Ice, {3, 5, 6}}, {E::Fire, {4}}, {E::Dark, {}}, {E::ALL, {3, 5, 6, 4}}};
  for (const Case& c : cases) {
    popup->ChageAtttributeTabs(c.type, true);
    EXPECT_EQ(ids(), c.rows) << static_cast<int>(c.type);
    int on = 0;
    for (const auto& tab : popup->attributeTypeTabs) {
      on += tab.isOn;
      EXPECT_EQ(tab.onMark->activeSelf(), tab.type == c.type);
    }
    EXPECT_EQ(on, 1);
  }
  // Paging keeps the filter: level 2 has no rows, level 1 again has the ice ones.
  popup->ChageAtttributeTabs(E::Ice, true);
  popup->OnClick_Right();
  EXPECT_TRUE(ids().empty());
  popup->OnClick_Right();
  EXPECT_EQ(ids(), (std::vector<int32_t>{3, 5, 6}));
}

namespace {

// The slots' item ids in grid order, the shown ones only.
std::vector<int32_t> SlotItems(SearchInfoPopup* popup) {
  std::vector<int32_t> out;
  Engine::Transform* grid = popup->gridRrectTr->transform();
  for (int i = 0; i < grid->childCount(); ++i) {
    Engine::GameObject* child = grid->GetChild(i)->gameObject();
    if (!child->activeSelf()) continue;
    auto* slot = child->GetComponent<VantrelPuzzle::GameItem::RewardItemComponent>();
    out.push_back(slot ? slot->ItemId() : -1);
  }
  return out;
}

}  // namespace

TEST_F(SearchAreaTest, InfoPopupSlotsShowTheRewardViewsAndReuseThePool) {
  tables->mountTable = std::make_shared<Data::MountTable>();
  tables->mountTable->Load(nlohmann::json::parse(R"({"datas": [
      {"Id": 2, "ElementType": 1, "Rarity": 1}, {"Id": 8, "ElementType": 2, "Rarity": 3},
      {"Id": 9, "ElementType": 2, "Rarity": 2}]})"),
                           "MountTable");
  tables->mountBabyTable = std::make_shared<Data::MountBabyTable>();
  tables->mountBabyTable->Load(nlohmann::json::parse(R"({"datas": [{"Id": 7, "SuccessMountId": 9, "Rarity": 1}]})"),
                               "MountBabyTable");
  UI()->Show<SearchInfoPopup>([](SearchInfoPopup* p) { p->SetData(1, 1); });
  Frame(4);
  SearchInfoPopup* popup = Newest<SearchInfoPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->originRewardItem->gameObject()->activeSelf()) << "the template stays hidden";
  // The baby's view first (baby 7), then the mounts by rarity, high first.
  EXPECT_EQ(SlotItems(popup), (std::vector<int32_t>{4000007, 2000008, 2000009, 2000002}));
  EXPECT_TRUE(popup->sortUpDownIcons[0]->activeSelf());
  EXPECT_FALSE(popup->sortUpDownIcons[1]->activeSelf());

  // The flip: low rarity first, the baby still first; the icons swap; no new slot is made.
  const int children = popup->gridRrectTr->transform()->childCount();
  popup->OnClicK_SortModeChange();
  EXPECT_EQ(SlotItems(popup), (std::vector<int32_t>{4000007, 2000002, 2000009, 2000008}));
  EXPECT_FALSE(popup->sortUpDownIcons[0]->activeSelf());
  EXPECT_TRUE(popup->sortUpDownIcons[1]->activeSelf());
  EXPECT_EQ(popup->gridRrectTr->transform()->childCount(), children);
  popup->OnClicK_SortModeChange();
  EXPECT_EQ(SlotItems(popup), (std::vector<int32_t>{4000007, 2000008, 2000009, 2000002}));
  EXPECT_TRUE(popup->sortUpDownIcons[0]->activeSelf());

  // A smaller list hides the rest in the pool; the next larger one takes them back.
  popup->ChageAtttributeTabs(PellowBase::CharacterElementType::Fire, true);
  EXPECT_EQ(SlotItems(popup), (std::vector<int32_t>{2000002}));
  EXPECT_EQ(popup->pooledSlotCount(), 3u);
  popup->ChageAtttributeTabs(PellowBase::CharacterElementType::Ice, true);
  EXPECT_EQ(SlotItems(popup), (std::vector<int32_t>{4000007, 2000008, 2000009}));
  EXPECT_EQ(popup->pooledSlotCount(), 1u);
  EXPECT_EQ(popup->gridRrectTr->transform()->childCount(), children);
}

TEST_F(SearchAreaTest, InfoPopupPagesBothWaysAndGatesTheLevelChange) {
  // Level 2 needs stage 6 cleared and level 1's capture mission complete.
  std::vector<std::string> toasts;
  VantrelPuzzle::UIToastMessage::OnShowRequested() = [&toasts](const std::string& t) { toasts.push_back(t); };
  UI()->Show<SearchInfoPopup>([](SearchInfoPopup* p) { p->SetData(1, 1); });
  Frame(4);
  SearchInfoPopup* popup = Newest<SearchInfoPopup>();
  ASSERT_NE(popup, nullptr);
  auto* button = popup->selectSearchLevelBtn.Get();
  EXPECT_EQ(popup->shownLevel(), 1);
  EXPECT_FALSE(button->gameObject()->activeSelf()) << "hidden on the player's own level";

  // Left from the first level shows the last, right from the last the first.
  popup->OnClick_Left();
  EXPECT_EQ(popup->shownLevel(), 2);
  EXPECT_TRUE(button->gameObject()->activeSelf());
  EXPECT_TRUE(button->Disabled()) << "neither condition met";
  EXPECT_NE(popup->textUnlockCondition->text().find('\n'), std::string::npos) << "both conditions listed";
  popup->OnClick_SearchLevelChangeDisable();
  EXPECT_EQ(toasts,
            (std::vector<std::string>{VantrelPuzzle::Localization::GetLocalString("World/NeedSearchLevelCondition")}));
  popup->OnClick_Right();
  EXPECT_EQ(popup->shownLevel(), 1);
  popup->OnClick_Right();
  EXPECT_EQ(popup->shownLevel(), 2);

  struct Case {
    const char* what;
    bool stage, mission, disabled;
  };
  const Case cases[] = {
      {"the mission alone", false, true, true},
      {"the stage alone", true, false, true},
      {"both", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mirror->StageDataList.clear();
    if (c.stage) Clear(6);
    std::vector<PellowBase::SearchCaptureMissionRewardTimeData> rewards;
    if (c.mission) {
      PellowBase::SearchCaptureMissionRewardTimeData r;
      r.SearchMapId = 1;
      r.RewardSearchLevel = 1;
      rewards.push_back(r);
    }
    mirror->SetSearchCaptureMissionRewardDatas(&rewards);
    popup->OnClick_Left();
    popup->OnClick_Right();
    EXPECT_EQ(popup->shownLevel(), 2);
    EXPECT_EQ(button->Disabled(), c.disabled);
  }
  VantrelPuzzle::UIToastMessage::OnShowRequested() = nullptr;
}

namespace {

// Which of a point's effects play: "normal <element>", "strong <element>", "special", each once.
std::vector<std::string> PlayingEffects(SearchPointItem* point) {
  std::vector<std::string> out;
  auto playing = [](const Engine::Ref<Engine::ParticleSystem>& fx) {
    return fx && fx->isPlaying() && fx->gameObject()->activeSelf();
  };
  for (auto [kind, fxs] : {std::pair{"normal ", &point->FxNormal}, std::pair{"strong ", &point->FxStrong}})
    for (auto& [element, value] : *fxs)
      if (value && playing(value->fxCast) && playing(value->fxLoop))
        out.push_back(kind + PellowBase::ToString(element));
  if (point->FxSpecial && playing(point->FxSpecial->fxCast) && playing(point->FxSpecial->fxLoopBack))
    out.push_back("special");
  return out;
}

}  // namespace

TEST_F(SearchAreaTest, ASelectedPointPlaysTheEffectOfItsKindAndElement) {
  // Mount 2 is an ice mount here; 8 and 9 are special mounts of fire.
  tables->mountTable = std::make_shared<Data::MountTable>();
  tables->mountTable->Load(nlohmann::json::parse(R"({"datas": [
      {"Id": 2, "ElementType": 2}, {"Id": 8, "ElementType": 1, "CharEffectType": 1},
      {"Id": 9, "ElementType": 1, "CharEffectType": 1}]})"),
                           "MountTable");
  // An item at spot 2, the ice mount at spot 1 (collected on the second run), two specials.
  Search({{2, 1, 0}, {1, 4, 0}, {10, 5, 0}, {9, 6, 0}});
  SearchAreaUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  const auto& spots = screen->spotInstances();
  for (SearchPointItem* point : spots) point->SetFinialSpotState();
  struct Case {
    size_t instance;
    std::vector<std::string> effects;
  };
  const Case cases[] = {
      {0, {"normal Ice"}},   // an ordinary mount: its element's normal effect
      {1, {}},               // an item point has no normal effect
      {9, {"special"}},      // the area's first special mount
      {8, {"strong Fire"}},  // the second one: the strong effect of its element
  };
  for (const Case& c : cases) EXPECT_EQ(PlayingEffects(spots[c.instance]), c.effects) << c.instance;
  EXPECT_EQ(spots[0]->SearchPointButton(), spots[0]->gameObject()->GetComponent<Drovane::ButtonEx>());
  EXPECT_NE(spots[0]->SearchPointButton(), spots[1]->SearchPointButton()) << "each copy holds its own button";
  EXPECT_TRUE(spots[0]->SearchPointButton()->interactable());

  // A reset switches every effect off and the button with it.
  for (SearchPointItem* point : spots) point->ResetData();
  for (SearchPointItem* point : spots) EXPECT_TRUE(PlayingEffects(point).empty());
  EXPECT_FALSE(spots[0]->SearchPointButton()->interactable());
  spots[0]->_TestDimmedOff();
  EXPECT_FALSE(spots[0]->dimmed());
  spots[0]->_TestDimmedOn();
  EXPECT_TRUE(spots[0]->dimmed());

  // A collected point is grey: its decoration goes.
  Search({{1, 4, 1}});
  SearchAreaUI* again = OpenScreen();
  ASSERT_NE(again, nullptr);
  SearchPointItem* collected = again->spotInstances()[0];
  EXPECT_TRUE(collected->gray());
  EXPECT_FALSE(collected->fxFrontObj->activeSelf());
  EXPECT_FALSE(collected->fxBackObj->activeSelf());
  EXPECT_TRUE(again->spotInstances()[1]->fxFrontObj->activeSelf()) << "a blank point keeps it";
}

TEST_F(SearchAreaTest, MountSlotRollsTwentyIconsWithoutRepeats) {
  Engine::GameObject* go = nullptr;
  SearchSpot* spot = nullptr;
  struct Case {
    size_t icons;
    size_t shown;
    int state;  // the state selected afterwards
  };
  // No icons does nothing; one repeats; two or more never repeat in a row.
  const Case cases[] = {{0, 0, SearchSpot::StateNormal},
                        {1, 20, SearchSpot::StateSlotMachine},
                        {2, 20, SearchSpot::StateSlotMachine},
                        {5, 20, SearchSpot::StateSlotMachine}};
  for (const Case& c : cases) {
    Engine::Random::InitState(11);
    if (go) Engine::GameObject::Destroy(go);
    go = Engine::GameObject::Create("spot");
    spot = go->AddComponent<SearchSpot>();
    auto* states = go->AddComponent<Drovane::GameObjectSelector>();
    for (int i = 0; i < 3; ++i) {
      Engine::GameObject* state = Engine::GameObject::Create("state");
      state->transform()->SetParent(go->transform());
      states->selectObjects.emplace_back(state);
    }
    spot->stateSelector = Engine::Ref<Drovane::GameObjectSelector>(states);
    spot->SetNormal();
    spot->mountIcons.resize(c.icons);
    auto roll = spot->PlayMountSlot();
    Frame(64 * 3);
    EXPECT_TRUE(roll.IsCompleted()) << c.icons;
    const std::vector<int>& shown = spot->shownIcons();
    EXPECT_EQ(shown.size(), c.shown) << c.icons;
    EXPECT_EQ(states->SelectedIndex, c.state) << c.icons;
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_LT(shown[i], static_cast<int>(std::max<size_t>(c.icons, 1))) << c.icons;
      if (c.icons > 1 && i > 0) {
        EXPECT_NE(shown[i], shown[i - 1]) << c.icons << " at " << i;
      }
    }
  }
  // A flash lasts 0.1 s, then the normal look is back.
  spot->PlayFlash();
  Frame(1);
  EXPECT_EQ(spot->stateSelector->SelectedIndex, SearchSpot::StateFlash);
  Frame(16);
  EXPECT_EQ(spot->stateSelector->SelectedIndex, SearchSpot::StateNormal);
  Engine::GameObject::Destroy(go);
}

}  // namespace

TEST_F(SearchAreaTest, APointShowsItsClearStateDimmingAndCollectionMark) {
  tables->itemTable = std::make_shared<Data::ItemTable>();
  tables->itemTable->Load(nlohmann::json::parse(R"({"datas": [{"Id": 1001, "Name": "Item/Gold", "Type": 1}]})"),
                          "ItemTable");
  // A collected item, a failed mount and an open mount.
  Search({{2, 1, 1}, {1, 4, 2}, {3, 2, 0}});
  SearchAreaUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  const auto& spots = screen->spotInstances();
  struct Case {
    size_t instance;
    int state;  // the clear picture selected
    bool gray;
  };
  for (const Case c : {Case{1, 1, true}, Case{0, 2, false}, Case{2, 0, false}}) {
    SearchPointItem* point = spots[c.instance];
    ASSERT_NE(point->clearStateSelector.Get(), nullptr);
    EXPECT_EQ(point->clearStateSelector->SelectedIndex, c.state) << c.instance;
    EXPECT_EQ(point->gray(), c.gray) << c.instance;
  }
  // The reward picture shows what the point shows (item 1001 at spot 2).
  ASSERT_NE(spots[1]->rewardItemComponent.Get(), nullptr);
  ASSERT_NE(spots[1]->rewardItemComponent->ItemData(), nullptr);
  EXPECT_EQ(spots[1]->rewardItemComponent->ItemData()->ItemID(), 1001);

  // A flash undims for its time, then dims again; a newer flash replaces a running one.
  SearchPointItem* open = spots[2];
  open->_TestDimmedOn();
  open->PlayFlash(0.5f);
  Frame(1);
  EXPECT_FALSE(open->dimmed());
  EXPECT_TRUE(open->notDimmedObjects[0]->activeSelf());
  EXPECT_FALSE(open->dimmedObjects[0]->activeSelf());
  EXPECT_TRUE(open->flashRunning());
  Frame(60);
  EXPECT_TRUE(open->dimmed());
  EXPECT_TRUE(open->dimmedObjects[0]->activeSelf());
  EXPECT_FALSE(open->notDimmedObjects[0]->activeSelf());
  EXPECT_FALSE(open->flashRunning());
  // Selecting the final state stops a flash before it can dim the point.
  open->PlayFlash(0.5f);
  Frame(1);
  open->SetFinialSpotState();
  EXPECT_FALSE(open->flashRunning());
  Frame(60);
  EXPECT_FALSE(open->dimmed());

  // A reset selects the open picture, hides the collection mark and dims.
  SearchPointItem* failed = spots[0];
  failed->collectionMark->SetActive(true);
  failed->ResetData();
  EXPECT_EQ(failed->clearStateSelector->SelectedIndex, 0);
  EXPECT_FALSE(failed->collectionMark->activeSelf());
  EXPECT_TRUE(failed->dimmedObjects[0]->activeSelf());
  // The start clip's length comes back from any state, from the point's clip table.
  EXPECT_EQ(failed->PlayAnimation("Stage_Search_Item_End"), SearchClips::PointStartMs);
  EXPECT_EQ(failed->AnimClipTimes().at(Engine::Animator::StringToHash("Stage_Search_Mount_End")),
            SearchClips::PointEndMs);
}

TEST_F(SearchAreaTest, TheTargetMountBoxSlidesInOnOpeningAndOutOnItsButton) {
  SearchAreaUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  Engine::RectTransform* box = screen->targetMountBox.Get();
  ASSERT_NE(box, nullptr);
  Frame(32);  // past the 0.3 s slide that starts one frame after the filling
  struct Case {
    bool show;
    float x;  // 0 shown; 90 less the width hidden
  };
  for (const Case c : {Case{false, 90.0f - box->sizeDelta().x}, Case{true, 0.0f}}) {
    if (!c.show) {
      EXPECT_FLOAT_EQ(box->anchoredPosition().x, 0.0f) << "slid in on opening";
    }
    screen->OnClickShowOrHideTargetMountBox(c.show);
    EXPECT_EQ(screen->showTargetBoxBtnObj->activeSelf(), !c.show);
    EXPECT_EQ(screen->hideTargetBoxBtnObj->activeSelf(), c.show);
    Frame(32);
    EXPECT_FLOAT_EQ(box->anchoredPosition().x, c.x) << c.show;
  }
  // The screen's flash pacing reads its clip table by state hash.
  EXPECT_EQ(screen->animClipLength().at(SearchAreaUI::_AnimationStateType1), SearchClips::ScreenType1Ms);
}

TEST_F(SearchAreaTest, APendingLevelUpShowsTheUnlockBannerAndThenTheLevelEffect) {
  mirror->AddSearchAreaLevelUpState(1);
  SearchAreaUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->stageSearchLevelFxObj->activeSelf());
  Frame(16);  // the 0.2 s before the banner
  auto* banner = UI()->GetUI<VantrelPuzzle::Lobby::UIContentsUnlock>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->unlockContentImg->sprite, screen->serachInfoIconSprite);
  EXPECT_EQ(banner->contentsName->text(),
            VantrelPuzzle::Localization::GetLocalString("World/UnlcokNextSearchAreaLevel", 2));
  EXPECT_FALSE(screen->stageSearchLevelFxObj->activeSelf()) << "the effect waits for the banner's end";
  Frame(64 * 4);
  EXPECT_EQ(UI()->GetUI<VantrelPuzzle::Lobby::UIContentsUnlock>(), nullptr);
  EXPECT_TRUE(screen->stageSearchLevelFxObj->activeSelf());
  EXPECT_FALSE(mirror->IsSearchAreaLevelUpOn(1)) << "the mark is taken once";
}

TEST_F(SearchAreaTest, MissionSlotsAreCopiesOfTheHiddenTemplateEachBoundToItself) {
  tables->searchCaptureMissionTable = std::make_shared<Data::SearchCaptureMissionTable>();
  tables->searchCaptureMissionTable->Load(
      nlohmann::json::parse(R"({"datas": [{"Id": 1, "MountId_array": [2, 8], "Count_array": [1, 2]}]})"),
      "SearchCaptureMissionTable");
  SearchAreaUI* screen = OpenScreen();
  ASSERT_NE(screen, nullptr);
  SearchAreaTargetMountSlot* origin = screen->originTargetMountSlot.Get();
  ASSERT_NE(origin, nullptr);
  Engine::RectTransform* grid = screen->targetMountSlotGridRectTr.Get();
  ASSERT_NE(grid, nullptr);
  auto slots = [grid] {
    std::vector<SearchAreaTargetMountSlot*> out;
    for (int i = 0; i < grid->childCount(); ++i)
      out.push_back(grid->GetChild(i)->gameObject()->GetComponent<SearchAreaTargetMountSlot>());
    return out;
  };
  for (int refresh = 0; refresh < 2; ++refresh) {
    const std::vector<SearchAreaTargetMountSlot*> made = slots();
    ASSERT_EQ(made.size(), 2u) << refresh;
    EXPECT_FALSE(origin->gameObject()->activeSelf());
    EXPECT_EQ(origin->gameObject()->GetComponent<Drovane::ButtonBinding>(), nullptr);
    EXPECT_EQ(origin->button->gameObject()->GetComponent<Drovane::ButtonBinding>(), nullptr)
        << "the template stays unbound";
    const std::string goals[] = {"0/1", "0/2"};
    for (size_t i = 0; i < made.size(); ++i) {
      ASSERT_NE(made[i], nullptr);
      EXPECT_TRUE(made[i]->gameObject()->activeSelf());
      // The copy's parts are its own, not the template's.
      EXPECT_EQ(made[i]->goalTxt->gameObject()->parent(), made[i]->gameObject());
      EXPECT_EQ(made[i]->goalTxt->text(), goals[i]);
      ASSERT_NE(made[i]->button->gameObject()->GetComponent<Drovane::ButtonBinding>(), nullptr);
      EXPECT_EQ(made[i]->button->gameObject()->GetComponent<Drovane::ButtonBinding>()->handler, "OnClickShowInfo");
    }
    ASSERT_NE(made[1]->mountTableData(), nullptr);
    EXPECT_EQ(made[1]->mountTableData()->Id, 8);
    // A refresh replaces the copies.
    std::vector<Engine::Ref<SearchAreaTargetMountSlot>> old(made.begin(), made.end());
    screen->UpdateTargetMountInfo(false);
    Frame(1);
    for (const auto& ref : old) EXPECT_FALSE(ref) << "a refresh destroys the earlier copies";
  }
}
