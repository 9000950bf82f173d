// The stage entry popup: the rewards the stage can still give, the ticket
// check of the start, the charge popup when tickets are short, and the enemy
// panel with its monster view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PellowGameNotify.h"
#include "StageFixture.h"
#include "battle/modes/StageConditions.h"
#include "data/DefsValue.h"
#include "data/EnumNames.h"
#include "data/MonsterTable.h"
#include "data/TableErrors.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/settings/PlayerPrefs.h"
#include "framework/ui/ButtonEx.h"
#include "gameui/common/CommonToggleButton.h"
#include "gameui/common/MonsterComponent.h"
#include "gameui/item/StageRewardItemObject.h"
#include "hero/CharacterSetInfo.h"
#include "hero/UIHero.h"
#include "stage/StageListDataMgr.h"
#include "stage/UIStageEnterPop.h"
#include "stage/search/UIChargeTicket.h"
#include "stage/totalwar/UIMonsterSkillInfoPopup.h"

using namespace VantrelPuzzle::Stage;
namespace Data = VantrelPuzzle::Data;

namespace {

// Adds ticket costs, stage 2's clear rewards and a balance of three tickets to the stage tables.
// Tests change tables and server records first and call OpenPopup afterwards, because the popup is
// handed an entry built at that moment.
class StageEnterPopTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    nlohmann::json config;
    // Each required key gets a filler value of 1 so that the table has them all; the two keys that
    // need their own value are overwritten afterwards, so this loop has to come first.
    for (auto k : Data::CommonConfigTable::RequiredKeys()) config["keyValues"][Data::EnumName(k)] = 1;
    config["keyValues"]["MaxStageTicketDefault"] = 0;
    config["keyValues"]["StageTicketConsume"] = 3;
    tables->commonConfigTable = std::make_shared<Data::CommonConfigTable>();
    tables->commonConfigTable->Load(config, "CommonConfigTable");
    // Rows are stored from stage 1 on, so index 1 is stage 2. Its second first-clear slot stays
    // empty (id 0) while both perfect-clear slots are filled.
    auto& row = tables->stage->datas[1];
    row.StageInitClearRewardId1 = 1001;
    row.StageInitClearRewardValue1 = 5;
    row.StageInitClearRewardId2 = 0;
    row.StagePerfectClearRewardId1 = 1002;
    row.StagePerfectClearRewardValue1 = 7;
    row.StagePerfectClearRewardId2 = 1003;
    row.StagePerfectClearRewardValue2 = 9;
    // Exactly the cost of one start (StageTicketConsume is 3), so a popup can start unless a test
    // lowers the balance.
    Tickets(3);
  }
  // Sets the balance the way the server does, through an update packet applied to the mirror. The
  // count is the new total, not an amount added: 3 followed by 2 leaves 2.
  void Tickets(int32_t count) {
    PellowShare::Packet::CGPacket::GCUpdateTicketPacket packet;
    packet.UpdateTicketMap[PellowBase::TicketType::Stage] = Packets::TimeCount{Engine::DateTime::UtcNow(), count};
    mirror->UpdateTicket(packet);
  }
  // Rebuilds the stage list before showing the popup, so records and table rows changed earlier in
  // the test are seen. Two frames let the popup appear; the result may be null, which callers
  // assert on before using it.
  UIStageEnterPop* OpenPopup(int stageId) {
    mgr.Init();
    UI()->Show<UIStageEnterPop>(
        [this, stageId](UIStageEnterPop* p) { p->InitData(mgr.GetSubStageDataByStageId(stageId)); });
    Frame(2);
    return Newest<UIStageEnterPop>();
  }
  // Keeps the popup's own order, so comparing with a list also checks that first-clear rewards
  // come before perfect-clear ones.
  static std::vector<int> Ids(const UIStageEnterPop& p) {
    std::vector<int> ids;
    for (const auto& r : p.rewardItems()) ids.push_back(r.id);
    return ids;
  }
  void OwnHeroes(std::vector<int32_t> ids) {
    std::vector<PellowBase::HeroData> heroes;
    for (int32_t id : ids) {
      PellowBase::HeroData hero;
      hero.HeroTableId = id;
      heroes.push_back(hero);
    }
    mirror->SetHeroList(heroes);
  }
  StageListDataMgr mgr;
};

TEST_F(StageEnterPopTest, RewardsAndMarksFollowTheStarsEarned) {
  // The column still lists the reward ids yet to be earned. Any clear takes 1001 out, and only
  // three stars take out 1002 and 1003, so two stars leave {1002, 1003}.
  struct Case {
    const char* name;
    std::vector<uint8_t> stars;
    bool record;
    std::vector<int> still;
    bool firstMark, perfectMark;
  };
  const Case cases[] = {
      // An empty reward slot (id 0) is hidden and never checked against the holding limits.
      {"not cleared", {}, false, {1001, 1002, 1003}, false, false},
      {"cleared with two stars", {1, 1, 0}, true, {1002, 1003}, true, false},
      {"cleared with three stars", {1, 1, 1}, true, {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already run SetUp once for the whole test, so each case tears that down and builds
    // a fresh scene; the last one is left for gtest's own TearDown. Records have to be added after
    // SetUp, which sets the mirror again.
    TearDown();
    SetUp();
    // Stage 2 opens only once stage 1 is cleared.
    Clear(1);
    if (c.record) Clear(2, c.stars);
    UIStageEnterPop* popup = OpenPopup(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Ids(*popup), c.still);
    EXPECT_FALSE(popup->itemFirst02->gameObject()->activeSelf());
    EXPECT_EQ(popup->itemFirst01->checkMark->activeSelf(), c.firstMark);
    EXPECT_EQ(popup->itemPerfect01->checkMark->activeSelf(), c.perfectMark);
    // The cost is shown as a negative amount, taken from StageTicketConsume.
    EXPECT_EQ(popup->needStageStaminaTxt->text(), "-3");
    // Opening the popup is enough to select the stage battle mode; no start button is pressed
    // here.
    EXPECT_EQ(VantrelPuzzle::Battle::BattleInfo::Instance().battleMode, VantrelPuzzle::Puzzle::BattleModeType::Stage);
  }
}

TEST_F(StageEnterPopTest, TooFewTicketsOpenTheChargePopupAndItsCloseChecksAgain) {
  UIStageEnterPop* popup = OpenPopup(1);
  ASSERT_NE(popup, nullptr);
  // Exactly the cost: the start is enabled.
  EXPECT_TRUE(popup->startButton->gameObject()->activeSelf());
  EXPECT_FALSE(popup->notStartButton->gameObject()->activeSelf());
  popup->Close();
  Frame();

  // One ticket below the cost of 3. The popup is opened again, as it is its opening that checks
  // the balance here.
  Tickets(2);
  popup = OpenPopup(1);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->startButton->gameObject()->activeSelf());
  popup->OnClickNotStart();
  Frame(2);
  UIChargeTicket* charge = Newest<UIChargeTicket>();
  ASSERT_NE(charge, nullptr);
  EXPECT_EQ(charge->ticketType(), PellowBase::TicketType::Stage);
  // The tickets arrive while the charge popup is still on top. The popup below checks its balance
  // again when that one closes, and 5 covers the cost of 3.
  Tickets(5);
  BackKey();
  EXPECT_TRUE(Open<UIChargeTicket>().empty());
  EXPECT_TRUE(popup->startButton->gameObject()->activeSelf());
}

TEST_F(StageEnterPopTest, TheRiderSelectorNamesTheStartsHeroAndTheFirstStoryStageKeepsTheMaleRider) {
  // Hero 1 is stored as the last choice in every case, so a heroId of 2 shows that the stored
  // choice was overruled. That takes both stage 1 and quest 1000202; changing either one brings
  // hero 1 back.
  struct Case {
    const char* name;
    int stage;
    int32_t quest;
    int32_t heroId;
    bool maleOnly;
  };
  const Case cases[] = {
      {"stage 1 during the story quest", 1, 1000202, 2, true},
      {"stage 1 after it", 1, 1000203, 1, false},
      {"another stage during it", 2, 1000202, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    OwnHeroes({1, 2});
    Engine::PlayerPrefs::SetInt("LastSelectHeroId", 1);
    PellowBase::MainQuestData quest;
    quest.MainQuestTableId = c.quest;
    mirror->MainQuestInfo = quest;
    // Needed to open stage 2 in the last case. Stage 1 therefore has a clear record in every case,
    // and that record does not lift the lock.
    Clear(1);
    UIStageEnterPop* popup = OpenPopup(c.stage);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->HeroId(), c.heroId);
    EXPECT_EQ(popup->girlLockImage->activeSelf(), c.maleOnly);
    // The selected tab takes no touch either way; the male-only lock keeps the other one untouchable.
    if (c.maleOnly) {
      EXPECT_FALSE(popup->characterSetInfo->selectCharacterBtns[0]->Button()->interactable());
    }
  }
}

TEST_F(StageEnterPopTest, TheTeamButtonShowsAnOwnedStoredHeroAndItsCloseResetsTheRider) {
  // The stored hero counts only while it is owned. Hero 7 is not among {1, 2}, so the screen falls
  // back to hero 2, just as it does with nothing stored.
  struct Case {
    const char* name;
    std::vector<int32_t> owned;
    int stored;  // 0: nothing stored
    int32_t shown;
  };
  const Case cases[] = {
      {"owned stored hero", {1, 2}, 1, 1},
      {"stored hero not owned", {1, 2}, 7, 2},
      {"nothing stored", {1, 2}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    OwnHeroes(c.owned);
    if (c.stored) Engine::PlayerPrefs::SetInt("LastSelectHeroId", c.stored);
    UIStageEnterPop* popup = OpenPopup(1);
    ASSERT_NE(popup, nullptr);
    popup->OnClickTeam();
    Frame(2);
    auto* hero = Newest<VantrelPuzzle::Hero::UIHero>();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->ShownHero(), nullptr);
    EXPECT_EQ(hero->ShownHero()->HeroTableId, c.shown);
    // The route tells the hero screen that it was entered from the stage popup and not from the
    // lobby.
    EXPECT_EQ(VantrelPuzzle::Lobby::DefsValue::heroUIEnterRoute, VantrelPuzzle::Lobby::HeroUIRoute::FromStage);
  }
  // A rider chosen on the hero screen is the popup's rider once it closes.
  UIStageEnterPop* popup = Newest<UIStageEnterPop>();
  // Cases are torn down at the start of the next one, so the popup and hero screen of the last
  // case are still open here. Nothing was stored in it, hence rider 2.
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->HeroId(), 2);
  // Stands in for choosing a rider on the hero screen. The popup reads the stored id when that
  // screen closes, which turns its rider from 2 to 1.
  Engine::PlayerPrefs::SetInt("LastSelectHeroId", 1);
  Newest<VantrelPuzzle::Hero::UIHero>()->Close();
  Frame(2);
  EXPECT_TRUE(Open<VantrelPuzzle::Hero::UIHero>().empty());
  EXPECT_EQ(popup->HeroId(), 1);
  // The route is static and outlives the test, so the lobby value is put back for the tests that
  // follow.
  VantrelPuzzle::Lobby::DefsValue::heroUIEnterRoute = VantrelPuzzle::Lobby::HeroUIRoute::FromLobby;
}

TEST_F(StageEnterPopTest, TheMissionButtonShowsTheStagesConditionsWithTheStarsEarned) {
  Clear(1);
  // A gap in the middle shows that stars are matched to conditions by position: two stars counted
  // from the left would mark the second condition as complete.
  Clear(2, {1, 0, 1});
  UIStageEnterPop* popup = OpenPopup(2);
  ASSERT_NE(popup, nullptr);
  popup->OnClickMission();
  Frame(2);
  auto* pop = Newest<StageClearConditionPop>();
  ASSERT_NE(pop, nullptr);
  const auto& info = *pop->stageClearCondition;
  EXPECT_TRUE(info.star1->IsComplete());
  EXPECT_FALSE(info.star2->IsComplete());
  EXPECT_TRUE(info.star3->IsComplete());
}

TEST_F(StageEnterPopTest, TheEnemyPanelShowsTheStagesMonsterWithItsPictureAndClearsForAnUnknownOne) {
  tables->monster = std::make_shared<Data::MonsterTable>();
  tables->monster->Load(nlohmann::json::parse(R"({"datas": [
      {"Id": 1, "Name": "Monster/Wolf", "ElementType": 1, "RecommendedCP": 12345, "Icon": "wolf"}]})"),
                        "MonsterTable");
  // The monster's Icon "wolf" is looked up under this address, so the sprite has to be registered
  // before the popup asks for it.
  Engine::CatalogEntry e;
  e.address = "CharacterIcon/wolf.png";
  e.type = Engine::AssetType::Sprite;
  Engine::AssetCatalog::Register(e);
  VantrelPuzzle::Localization::ImportSheet("Key,ko,en\nMonster/Wolf,Wolf,Wolf\n", "StageEnterPopTest.csv");
  // Gives stage 2 an unknown monster, while stage 1 keeps monster 1 from the fixture and opens
  // normally.
  tables->stage->datas[1].StageMonsterId = 99;
  Clear(1);
  UIStageEnterPop* popup = OpenPopup(1);
  ASSERT_NE(popup, nullptr);
  UIStageEnemyItem& panel = *popup->enemyInfo;
  ASSERT_TRUE(panel.enemy);
  // The picture loads over several frames; the limit of 600 turns a load that never ends into a
  // failed assertion.
  for (int i = 0; i < 600 && !panel.enemy->icon->sprite; ++i) Frame();
  ASSERT_TRUE(panel.enemy->icon->sprite);
  EXPECT_EQ(panel.enemy->icon->sprite->name, "CharacterIcon/wolf.png");
  EXPECT_EQ(panel.enemy->MonsterId(), 1);
  EXPECT_EQ(panel.enemyName->text(), "Wolf");
  EXPECT_EQ(panel.enemyPower->text(), "12,345");
  ASSERT_NE(panel.MonsterData(), nullptr);

  // The skill button opens the monster's skill list.
  tables->monsterSkillTable = std::make_shared<Data::MonsterSkillTable>();
  popup->OnClickSkill();
  Frame(2);
  auto* skills = Newest<VantrelPuzzle::Stage::UIMonsterSkillInfoPopup>();
  ASSERT_NE(skills, nullptr);
  EXPECT_EQ(skills->monsterTableId(), 1);
  skills->Close();
  Frame(2);

  // Stage 2 names a monster the table lacks: no name or power of stage 1 stays shown.
  auto task = panel.SetMonsterID(tables->stage->datas[1].StageMonsterId);
  ASSERT_TRUE(task.IsFaulted());
  try {
    task.GetResult();
  } catch (const VantrelPuzzle::Data::KeyNotFoundError& e) {
    EXPECT_EQ(std::string(e.what()), "MonsterTable - 잘못된 몬스터 ID : 99");
  }
  EXPECT_EQ(panel.MonsterData(), nullptr);
  EXPECT_EQ(panel.enemyName->text(), "");
  EXPECT_EQ(panel.enemyPower->text(), "");
  // With no monster there is no power to compare with; the call only has to return.
  panel.UpdatePowerColor(1);
}

}  // namespace
