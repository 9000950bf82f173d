// The two sides set up from the design tables and the battle record, and
// the stage mode's judgement of a won stage.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PellowEnums.h"
#include "battle/BattleManager.h"
#include "battle/EnemyTeam.h"
#include "battle/UserTeam.h"
#include "battle/modes/BattleInfo.h"
#include "battle/modes/BattleMode_MountCapture.h"
#include "battle/modes/BattleMode_Stage.h"
#include "bench/BenchTables.h"
#include "data/ConfigTables.h"
#include "data/DataTable.h"
#include "data/SkillTable.h"
#include "data/TableErrors.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateBuilders.h"
#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"
#include "gameui/character/CharacterTemplates.h"
#include "gameui/character/RiderBase.h"
#include "gameui/common/HeroBattleInfo.h"
#include "network/state/ServerDataContainer.h"
#include "skill/SkillTemplates.h"

using namespace VantrelPuzzle::Battle;
using nlohmann::json;
using Skill::StatOwnerStatType;
using VantrelPuzzle::Puzzle::BattleModeType;

namespace {

// Only id, attack and hp vary between monsters. The critical rate of 700 and the dark resist of 30
// are fixed here because the scaling test compares against them.
json Monster(int id, int attack, int hp) {
  return {{"Id", id},
          {"Rarity", 1},
          {"Name", "Monster/Name_1"},
          {"CharacterType", 1},
          {"ElementType", 1},
          {"BattlePrefab", "x"},
          {"Attack", attack},
          {"Defense", 10},
          {"Hp", hp},
          {"CriticalRate", 700},
          {"FireAttack", 20},
          {"DarkResist", 30},
          {"Skill_array", json::array({0})},
          {"AttackPatternId", 1}};
}

// Each test starts with an empty world, a fresh BattleInfo and its own small tables, then calls
// Init on the teams itself. That lets a test change BattleInfo or the tables first, since set-up
// reads both.
class BattleSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetQuiet(true);
    Engine::World::Reset();
    BattleInfo::Instance() = BattleInfo();
    // The listener captures `this`, so TearDown has to remove it by its token before the fixture
    // is destroyed.
    token = Engine::Log::AddListener(
        [this](Engine::LogType, std::string_view m, std::string_view) { logs.emplace_back(m); });
    // The revision row covers only area 3 at level 2, and its values count in ten-thousandths:
    // 5000 halves the HP and 15000 makes the attack one and a half times as large.
    bench::InstallTableRoot(
        {{"MonsterTable", json::array({Monster(1, 200, 2000)})},
         {"MonsterStatSearchLevelRevisionTable",
          json::array({{{"Id", 1}, {"Area", 3}, {"Level", 2}, {"HP", 5000}, {"Attack", 15000}, {"Defense", 10000}}})},
         {"HeroTable", json::array({{{"Id", 1}, {"StatGroupId", 1}, {"SkillId", 0}}})},
         {"HeroStatTable", json::array({{{"Id", 1},
                                         {"StatGroupId", 1},
                                         {"Level", 1},
                                         {"Attack", 112},
                                         {"Defense", 56},
                                         {"Health", 1090},
                                         {"CriticalRate", 505},
                                         {"CriticalDamage", 15050}}})},
         {"MountTable", json::array({{{"Id", 7}, {"MountType", 2}, {"ElementType", 4}}})}});
    // Created after the world reset, which would otherwise remove it, and after the tables are in
    // place.
    battle = Engine::GameObject::Create("Battle")->AddComponent<BattleManager>();
  }
  void TearDown() override {
    Engine::Log::RemoveListener(token);
    Engine::World::Reset();
    BattleInfo::Instance() = BattleInfo();
    Engine::Log::SetQuiet(false);
  }
  // Searches for part of a message, so a test need not repeat the whole line. Messages pile up
  // until a test clears `logs`.
  bool Logged(const std::string& needle) const {
    for (auto& l : logs)
      if (l.find(needle) != std::string::npos) return true;
    return false;
  }
  float Stat(BattleTeamBase& team, StatOwnerStatType type) { return team.Stat(type).TotalStat(); }

  BattleManager* battle = nullptr;
  std::vector<std::string> logs;
  int token = 0;
};

// Init runs several times on the same team, so it must start again from the table row each time.
// Scaling the previous result would give a wrong value in the later cases.
TEST_F(BattleSetupTest, TheMonsterTakesItsRowScaledBySearchLevelOnlyInACaptureBattle) {
  BattleInfo& info = BattleInfo::Instance();
  info.monsterId = 1;
  struct Case {
    BattleModeType mode;
    int area;
    float attack, hp;
    bool logged;
  };
  // Only a capture battle with a matching row scales: attack 200 * 15000 / 10000 = 300 and HP 2000
  // * 5000 / 10000 = 1000. A stage ignores the row even in area 3. Area 9 has no row, so the
  // monster keeps its own values and the gap is logged.
  const Case cases[] = {{BattleModeType::Stage, 3, 200, 2000, false},
                        {BattleModeType::MountCapture, 3, 300, 1000, false},
                        {BattleModeType::MountCapture, 9, 200, 2000, true}};
  for (const Case& c : cases) {
    // Without this, a message from an earlier case would still be found.
    logs.clear();
    info.battleMode = c.mode;
    info.searchMapID = c.area;
    info.searchLevel = 2;
    battle->enemyTeam->Init();
    EnemyTeam& enemy = *battle->enemyTeam;
    EXPECT_FLOAT_EQ(Stat(enemy, StatOwnerStatType::Attack), c.attack);
    EXPECT_FLOAT_EQ(Stat(enemy, StatOwnerStatType::Hp), c.hp);
    EXPECT_FLOAT_EQ(Stat(enemy, StatOwnerStatType::CriticalRate), 700.0f) << "never scaled";
    // The monster's own dark resist is 30. The revision row gives no resist, and in the scaled
    // case the result is 0, while the two unscaled cases keep the 30.
    EXPECT_FLOAT_EQ(enemy.GetElementResist(CharacterElementType::Dark),
                    c.area == 3 && c.mode == BattleModeType::MountCapture ? 0.0f : 30.0f);
    EXPECT_EQ(Logged("MonsterStatSearchLevelRevision 테이블에 탐색 레벨:2 데이터가 없습니다."), c.logged);
  }
}

TEST_F(BattleSetupTest, TheEnemyStartsWithTheBossHpLeftInATotalWar) {
  BattleInfo& info = BattleInfo::Instance();
  info.monsterId = 1;
  // A remaining HP of 0 means nothing is recorded, so the boss starts at its full 2000. 1234 is
  // taken over in a total war and ignored in a stage.
  const std::tuple<BattleModeType, int, float> cases[] = {
      {BattleModeType::TotalWar, 0, 2000}, {BattleModeType::TotalWar, 1234, 1234}, {BattleModeType::Stage, 1234, 2000}};
  for (const auto& [mode, left, hp] : cases) {
    info.battleMode = mode;
    info.totalWarRemainBossHP = left;
    battle->enemyTeam->Init();
    // The HP is checked only after OnBattleStart, since Init alone is not the whole start of a
    // fight.
    battle->enemyTeam->OnBattleStart();
    EXPECT_FLOAT_EQ(battle->enemyTeam->HP(), hp);
  }
}

TEST_F(BattleSetupTest, AHeroThePlayerLacksFightsAsHeroOneAndEmptyMountSlotsAreSkipped) {
  BattleInfo& info = BattleInfo::Instance();
  info.battleMode = BattleModeType::Stage;
  // BattleInfo holds no hero at this point, so Init fills in hero 1 itself and takes its attack of
  // 112 from the level 1 row.
  battle->userTeam->Init();
  ASSERT_TRUE(info.HeroData.has_value());
  EXPECT_EQ(info.HeroData->HeroTableId, 1);
  EXPECT_FLOAT_EQ(Stat(*battle->userTeam, StatOwnerStatType::Attack), 112.0f);
  // The stat row has no such column; reading the stat must give 0 and not fail.
  EXPECT_FLOAT_EQ(Stat(*battle->userTeam, StatOwnerStatType::DefenseBreak), 0.0f);

  // Id 0 marks an empty slot. Only the mount in Slot2 has a row to find, so the list ends up with
  // one entry and no null placeholder for Slot1.
  info.HeroData->MountMap = {{PellowBase::MountSlotType::Slot1, 0}, {PellowBase::MountSlotType::Slot2, 7}};
  // The hero filled in by the first Init is kept this time, and the mounts just given to it are
  // read.
  battle->userTeam->Init();
  ASSERT_EQ(battle->userTeam->MountTableDatas.size(), 1u);
  EXPECT_EQ(battle->userTeam->MountTableDatas[0]->Id, 7);
}

// A hero that is present but has no battle stats is an error, unlike a missing hero, which is
// replaced by hero 1. The mount is there to tell the two apart afterwards: a replacement hero
// would have lost it.
TEST_F(BattleSetupTest, AHeroWithoutBattleStatsFailsTheSetUpAndKeepsTheHero) {
  BattleInfo& info = BattleInfo::Instance();
  info.battleMode = BattleModeType::Stage;
  PellowBase::HeroData hero;
  hero.HeroTableId = 1;
  hero.MountMap = {{PellowBase::MountSlotType::Slot2, 7}};
  info.HeroData = hero;
  info.HeroBattleInfo.reset();
  EXPECT_THROW(battle->userTeam->Init(), std::exception);
  ASSERT_TRUE(info.HeroData.has_value());
  EXPECT_EQ(info.HeroData->MountMap.size(), 1u) << "the player's hero is not swapped for a bare one";
  // The failed Init must not leave half-made stats behind that a later call could take for real
  // ones.
  EXPECT_EQ(info.HeroBattleInfo, nullptr);
}

// Runs the same load with an icon the catalog has and one it lacks. The load itself must report
// the missing one, and only the good one may end up in the in-game cache.
TEST_F(BattleSetupTest, TheHeroIconLoadsIntoTheBattleCacheAndAMissingOneFailsTheLoad) {
  Engine::Assets::ResetForTests();
  Engine::AssetCatalog::Find("CommonUI[icon_hero1]");
  Drovane::AddressablesManager::CreateInstance();
  struct Case {
    const char* icon;
    bool iconFails;
  };
  for (const Case& c : {Case{"icon_hero1", false}, Case{"no_such_icon", true}}) {
    SCOPED_TRACE(c.icon);
    // The tables are installed again for each case because the icon path is part of the hero row.
    bench::InstallTableRoot(
        {{"HeroTable", json::array({{{"Id", 1}, {"StatGroupId", 1}, {"SkillId", 0}, {"IconPath", c.icon}}})},
         {"HeroStatTable",
          json::array({{{"Id", 1}, {"StatGroupId", 1}, {"Level", 1}, {"Attack", 112}, {"Health", 1090}}})}});
    // Drops the hero kept from the previous case, so that Init builds it from the new tables.
    BattleInfo::Instance() = BattleInfo();
    BattleInfo::Instance().battleMode = BattleModeType::Stage;
    battle->userTeam->Init();
    auto load = battle->userTeam->LoadAssets();
    // The load advances as the world steps. The limit of 20 frames turns a load that never ends
    // into a failed check instead of a hang.
    for (int i = 0; i < 20 && !load.IsCompleted(); ++i) Engine::World::Step(1.0f / 64.0f);
    ASSERT_TRUE(load.IsCompleted());
    std::string error;
    // GetResult rethrows what went wrong during the load. If nothing is thrown, `error` stays
    // empty and the search below finds no match, as the good icon expects.
    try {
      load.GetResult();
    } catch (const std::exception& e) {
      error = e.what();
    }
    const std::string address = std::string("CommonUI[") + c.icon + "]";
    // Looks for the icon's own address, so a failure with some other cause does not count as the
    // expected one.
    EXPECT_EQ(error.find("hero icon " + address) != std::string::npos, c.iconFails) << error;
    EXPECT_EQ(Drovane::AddressablesManager::Instance()->IsCached(address, Drovane::AssetCacheType::Ingame),
              !c.iconFails);
  }
  Engine::Assets::ResetForTests();
}

// Sets up a hero whose model loads and whose skill does not, so that the failure can come only
// from the skill's binding. This takes a rider template, a skill template and the table rows that
// link them.
TEST_F(BattleSetupTest, ASkillWhoseBindingFailsFailsTheTeamsLoad) {
  Engine::Assets::ResetForTests();
  Engine::AssetCatalog::Find("CommonUI[icon_hero1]");
  Drovane::AddressablesManager::CreateInstance();
  VantrelPuzzle::GameItem::CharacterTemplates::RegisterTableModels();
  // The smallest model that will do: an object with a RiderBase on it. The hero row names it in
  // BattlePrefab.
  Engine::TemplateBuilders::Register("TestRider", [](const Engine::TemplateSpec&) -> Engine::GameObject* {
    Engine::GameObject* go = Engine::GameObject::Create("TestRider");
    go->AddComponent<VantrelPuzzle::GameItem::RiderBase>();
    return go;
  });
  // The catalog entry ties the address to the builder registered above through `kind`; both names
  // have to match.
  Engine::CatalogEntry rider;
  rider.address = "TestRider";
  rider.type = Engine::AssetType::Template;
  rider.kind = "TestRider";
  Engine::AssetCatalog::Register(rider);
  Skill::SkillTemplates::RegisterKind();
  Engine::CatalogEntry entry;
  // The table row holds just "AllColours"; the folder and the extension belong to the address.
  entry.address = "SkillPrefab/AllColours.prefab";
  entry.type = Engine::AssetType::Template;
  entry.kind = Skill::SkillTemplates::Kind;
  // A colour change to every colour at once: its binding refuses it.
  entry.params =
      json::parse(R"({"name": "AllColours", "components": [{"class": "BlockChange", "fields": {"변경": "ALL"}}]})");
  Engine::AssetCatalog::Register(entry);
  VantrelPuzzle::Data::DataTable* tables = bench::InstallTableRoot(
      {{"HeroTable", json::array({{{"Id", 1},
                                   {"StatGroupId", 1},
                                   {"SkillId", 9},
                                   {"IconPath", "icon_hero1"},
                                   {"BattlePrefab", "TestRider"}}})},
       {"HeroStatTable",
        json::array({{{"Id", 1}, {"StatGroupId", 1}, {"Level", 1}, {"Attack", 112}, {"Health", 1090}}})},
       {"SkillTable", json::array({{{"Id", 9}, {"SkillLevelGroupId", 10}, {"PrefabPath", "AllColours"}}})}});
  // Skill 9 points to level group 10, so that group needs a level 1 row. Otherwise the load could
  // fail before it reaches the binding. The groups are keyed by their id as text.
  tables->skillLevelTable->Load(
      json{{"dictionary", {{"10", json::array({{{"Id", 1}, {"SkillLevelGroupId", 10}, {"SkillLevel", 1}}})}}}},
      "SkillLevelTable");
  BattleInfo::Instance().battleMode = BattleModeType::Stage;
  battle->userTeam->Init();
  auto load = battle->userTeam->LoadAssets();
  for (int i = 0; i < 20 && !load.IsCompleted(); ++i) Engine::World::Step(1.0f / 64.0f);
  ASSERT_TRUE(load.IsCompleted());
  // The avatar is there although the load as a whole failed.
  EXPECT_NE(battle->userTeam->Avatar.Get(), nullptr) << "the model loaded before the skills";
  std::string error;
  try {
    load.GetResult();
  } catch (const std::exception& e) {
    error = e.what();
  }
  EXPECT_NE(error.find("ALL"), std::string::npos) << "the load fails with the binding's error: " << error;
  Engine::Assets::ResetForTests();
}

TEST_F(BattleSetupTest, ARevivalReadsItsRateFromTheSearchConfigAndAMissingRateFails) {
  VantrelPuzzle::Data::DataTable* tables = VantrelPuzzle::Data::DataTable::Instance();
  ASSERT_NE(tables, nullptr);
  // An empty table in place of the installed one: the rate is then missing, which must throw
  // instead of being read as 0 and reviving the player with no HP.
  tables->searchConfigTable = std::make_shared<VantrelPuzzle::Data::SearchConfigTable>();
  EXPECT_THROW(BattleMode_MountCapture::RevivalHP(1000.0f), VantrelPuzzle::Data::KeyNotFoundError);
  // The rate is a percentage: 1000 * 50 / 100 = 500.
  tables->searchConfigTable->keyValues[VantrelPuzzle::Data::SearchConfigKey::RevivalHPRate] = 50;
  EXPECT_FLOAT_EQ(BattleMode_MountCapture::RevivalHP(1000.0f), 500.0f);
}

TEST_F(BattleSetupTest, AStageWinWithoutAStarSendsNothingButRecordsTheClear) {
  BattleInfo& info = BattleInfo::Instance();
  VantrelPuzzle::Data::StageData stage;
  stage.Id = 4;
  // One clear condition for each star, matched by position with the values below. All three values
  // are just out of reach or far off: 2 clears where one win counts as 1, 101 where full HP gives
  // 100, and 99 matches where none were made.
  stage.StageClearConditionType_Array = {PellowBase::StageClearConditionType::StageClearCount,
                                         PellowBase::StageClearConditionType::HpOver,
                                         PellowBase::StageClearConditionType::MatchNum4};
  stage.StageClearConditionValue_Array = {2, 101, 99};
  info.StageBattleData = stage;
  info.battleMode = BattleModeType::Stage;
  // Maximum and current HP are both 100, so the HP condition reads 100 whether it is taken as an
  // amount or as a percentage. Init has not run, so the stat is put in by hand.
  battle->userTeam->Stats().insert_or_assign(StatOwnerStatType::Hp, Skill::StatData(100));
  battle->userTeam->SetHP(100);
  auto* mode = battle->gameObject()->AddComponent<BattleMode_Stage>();
  battle->CurrentMode = mode;
  // No battle was started here, so the state that PlayBattleEnd finds is set directly.
  battle->State = BattleState::Playing;
  battle->PlayBattleEnd(true);
  EXPECT_EQ(mode->ClearConditionResult(), (std::vector<uint8_t>{0, 0, 0}));
  // The win is recorded even though no star was earned and no request was sent.
  EXPECT_EQ(info.stageClearID, 4);
  EXPECT_EQ(info.stageClearConditionResult, 0);
  EXPECT_FALSE(Logged("no game session")) << "nothing to send";

  // Met conditions count; a test battle computes them and records nothing.
  info.stageClearID = 0;
  stage.StageClearConditionValue_Array = {1, 100, 99};
  // The edits were made to the local `stage`, so it is handed over again.
  info.StageBattleData = stage;
  info.IsTestBattle = true;
  // A second mode component keeps the results of the first win out of this one.
  auto* second = battle->gameObject()->AddComponent<BattleMode_Stage>();
  battle->CurrentMode = second;
  battle->State = BattleState::Playing;
  battle->PlayBattleEnd(true);
  // A value that is just reached counts: 1 clear and 100 HP are enough. The 99 matches are still
  // missing.
  EXPECT_EQ(second->ClearConditionResult(), (std::vector<uint8_t>{1, 1, 0}));
  // It was set back to 0 before this win, so a recorded clear would show as 4.
  EXPECT_EQ(info.stageClearID, 0);
}

TEST_F(BattleSetupTest, AnUnknownExitTargetLeavesToTheModesOwnSceneOnce) {
  auto* mode = battle->gameObject()->AddComponent<BattleMode_Stage>();
  battle->CurrentMode = mode;
  // 7 is none of the named exit targets. The player must still get out, so the mode moves to its
  // exit step and the odd value is logged.
  battle->ExitGame(std::any(static_cast<BattleExitType>(7)));
  EXPECT_EQ(mode->Step, BattleStep::Exit);
  EXPECT_TRUE(Logged("unknown exit target 7"));
  logs.clear();
  battle->ExitGame(std::any(BattleExitType::Ranch));
  EXPECT_TRUE(logs.empty()) << "a second exit is ignored";
}

TEST_F(BattleSetupTest, EachStageStartResetsTheCountersAndAnUnknownStageChangesNothing) {
  BattleInfo& info = BattleInfo::Instance();
  info.match4Count = 3;
  info.specialBlockUseCount = 2;
  info.monsterId = 99;
  // An unknown id has to be refused before anything is written. The odd monster id 99 and the
  // count of 3 would reveal a partial start.
  EXPECT_FALSE(info.StartStageBattle(42, 1, false));
  EXPECT_EQ(info.monsterId, 99);
  EXPECT_EQ(info.match4Count, 3);
  EXPECT_TRUE(info.StartStageBattle(1, 1, true));
  EXPECT_EQ(info.battleMode, BattleModeType::Stage);
  // Follows the third argument, which was false in the refused call and is true here.
  EXPECT_TRUE(info.isBossStage);
  EXPECT_EQ(info.match4Count, 0);
  EXPECT_EQ(info.specialBlockUseCount, 0);
  EXPECT_TRUE(info.battleRewards.empty());
}

// After an interrupted search battle a continued one takes its counters from
// the pending progress; a new one starts them at 0 and clears the last capture.
TEST_F(BattleSetupTest, ASearchStartTakesItsRetryCountersFromThePendingProgressOnlyWhenContinued) {
  // The fixture has no ServerDataContainer, so the test adds one to the world. The pending
  // progress is read from it.
  auto* mirror = Engine::GameObject::Create("Mirror")->AddComponent<VantrelPuzzle::Network::ServerDataContainer>();
  mirror->SearchProgress.emplace();
  mirror->SearchProgress->RetryCount = 2;
  mirror->SearchProgress->CaptureRetryCount = 1;
  BattleInfo& info = BattleInfo::Instance();
  for (bool isContinue : {true, false}) {
    SCOPED_TRACE(isContinue ? "continued" : "new");
    // 5 is neither the pending 2 or 1 nor the fresh 0, so a counter left untouched fails in both
    // cases.
    info.retryCount = 5;
    info.captureRetryCount = 5;
    info.captureSuccess = true;
    // The test flag and the two rewards are leftovers from an earlier battle. A continued start
    // must drop them as well; only the retry counters are carried over.
    info.IsTestBattle = true;
    info.battleRewards.resize(2);
    // The arguments 3, 2 and 4 are the area, the search level and the chosen index, as the checks
    // below show.
    info.StartSearchBattle(1, 3, 2, 4, 1, isContinue);
    EXPECT_EQ(info.battleMode, BattleModeType::MountCapture);
    EXPECT_EQ(info.retryCount, isContinue ? 2 : 0);
    EXPECT_EQ(info.captureRetryCount, isContinue ? 1 : 0);
    EXPECT_FALSE(info.captureSuccess);
    EXPECT_FALSE(info.IsTestBattle);
    EXPECT_EQ(info.searchMapID, 3);
    EXPECT_EQ(info.searchLevel, 2);
    EXPECT_EQ(info.selectedSeachIndex, 4);
    EXPECT_TRUE(info.battleRewards.empty());
  }
}

}  // namespace
