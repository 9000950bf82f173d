/*
 * Runs the skill table against skill objects that are built in code, so the expected texts depend
 * only on this fixture. SetUp registers a template kind, catalog entries, localisation terms and
 * small table rows; a row's prefab name then selects which fake parts its object carries. The
 * tests start a table task, pump engine frames until it can finish, and read the result or the
 * error it raises. They cover descriptions and their cache, loading a skill under a battle, an
 * emptied part registry, and the icon check with its log.
 */
#include "DataFixture.h"
#include "battle/BattleManager.h"
#include "data/DataValidateCheck.h"
#include "data/SkillPartsRegistry.h"
#include "engine/Transform.h"
#include "engine/assets/TemplateBuilders.h"
#include "framework/asset/AddressablesManager.h"
#include "skill/SkillConditionBase.h"
#include "skill/SkillLogicBase.h"
#include "skill/SkillTargetBase.h"
#include "skill/SkillTemplates.h"
#include "skill/SkillTriggerBase.h"

using namespace VantrelPuzzle::Data;
using namespace VantrelPuzzle::Battle::Skill;
using nlohmann::json;
using VantrelPuzzle::LocalizationManager;

namespace {

// Puts the first two level parameters into its text and ignores the third, so an expected string
// shows which level row reached the logic: level 1 of group 10 gives "deal 3x2".
class Logic : public SkillLogicBase {
 public:
  std::string GetSkillDescription(const std::string& p0, const std::string& p1, const std::string&) const override {
    return "deal " + p0 + "x" + p1;
  }
};
// Answers with the name of its own object, which makes both the number and the order of the
// triggers visible in a description.
class Trigger : public SkillTriggerBase {
 public:
  ENGINE_COMPONENT(Trigger)
  std::string GetSkillDescription() const override { return "on " + gameObject()->name(); }
};
class Condition : public SkillConditionBase {
 public:
  ENGINE_COMPONENT(Condition)
  std::string GetSkillDescription() const override { return "if hp low"; }
};
class Target : public SkillTargetBase {
 public:
  ENGINE_COMPONENT(Target)
  std::string GetSkillDescription() const override { return "all enemies"; }
};

// "skill_parts" params: triggers (count), condition, target, logic (bools).
void RegisterSkillKind() {
  // The builder works from the catalog entry's params alone, so one kind serves each prefab
  // variant. The root takes the address as its name, and that is how a later test can search for a
  // leftover instance with Find.
  Engine::TemplateBuilders::Register("skill_parts", [](const Engine::TemplateSpec& spec) {
    auto* go = Engine::GameObject::Create(spec.address);
    int triggers = spec.params.value("triggers", 0);
    // Each trigger sits on its own child, named t0, t1 and so on, while the other parts go on the
    // root. A count of 2 therefore yields the lines "on t0" and "on t1".
    for (int i = 0; i < triggers; ++i) {
      auto* child = Engine::GameObject::Create("t" + std::to_string(i));
      child->transform()->SetParent(go->transform());
      child->AddComponent<Trigger>();
    }
    if (spec.params.value("condition", false)) go->AddComponent<Condition>();
    if (spec.params.value("target", false)) go->AddComponent<Target>();
    // Unlike the other parts, the logic is present unless the entry turns it off, so only the
    // NoLogic entry builds an object without one.
    if (spec.params.value("logic", true)) go->AddComponent<Logic>();
    return go;
  });
}

// The address must have the same form as the path the skill table derives from PrefabPath: "One"
// becomes SkillPrefab/One.prefab on both sides.
void AddSkillTemplate(const std::string& prefab, json params) {
  Engine::CatalogEntry e;
  e.address = "SkillPrefab/" + prefab + ".prefab";
  e.type = Engine::AssetType::Template;
  e.kind = "skill_parts";
  e.params = std::move(params);
  Engine::AssetCatalog::Register(e);
}

}  // namespace

class SkillTableTest : public DataTest {
 protected:
  // The base fixture is set up first. The table parts are registered again for each test, because
  // one test empties that registry.
  void SetUp() override {
    DataTest::SetUp();
    SkillTemplates::RegisterTableParts();
    RegisterSkillKind();
    // "None" means no triggers, condition or target; its object still has a logic. No entry is
    // added for the prefab "Missing", which skill 5 names, so that load has nothing to find.
    AddSkillTemplate("None", {{"triggers", 0}});
    AddSkillTemplate("One", {{"triggers", 1}});
    AddSkillTemplate("Full", {{"triggers", 2}, {"condition", true}, {"target", true}});
    AddSkillTemplate("NoLogic", {{"triggers", 1}, {"logic", false}});
    // The short "T: {0}" and "E: {0}" patterns make it plain where a term was filled in.
    // "Design/4" serves skill 4, whose row has no Name.
    for (auto [k, v] : {std::pair{"SkillDesc/Trigger", "T: {0}"},
                        {"SkillDesc/Triggers", "Triggers"},
                        {"SkillDesc/Condition", "Conditions"},
                        {"SkillDesc/Target", "Targets"},
                        {"SkillDesc/Effect", "E: {0}"},
                        {"Skill/Fire", "불꽃"},
                        {"Design/4", "디자인 사"}})
      LocalizationManager::SetTerm(k, "ko", v);
    // The gaps in the rows are deliberate inputs: skill 1 has no Icon, skill 2 no Name, and group
    // 10 jumps from level 2 to level 5. All five skills share that group, so their descriptions
    // differ only by prefab and level.
    root = MakeRoot({
        {"SkillTable",
         Rows("datas", json::array({
                           {{"Id", 1}, {"Name", "Skill/Fire"}, {"SkillLevelGroupId", 10}, {"PrefabPath", "None"}},
                           {{"Id", 2}, {"SkillLevelGroupId", 10}, {"PrefabPath", "One"}, {"Icon", "i2"}},
                           {{"Id", 3}, {"SkillLevelGroupId", 10}, {"PrefabPath", "Full"}},
                           {{"Id", 4}, {"SkillLevelGroupId", 10}, {"PrefabPath", "NoLogic"}},
                           {{"Id", 5}, {"SkillLevelGroupId", 10}, {"PrefabPath", "Missing"}},
                       }))},
        {"MonsterSkillTable", Rows("datas", json::array({{{"Id", 7}, {"Icon", "ms"}}, {{"Id", 8}}}))},
        {"SkillLevelTable", R"({"dictionary": {"10": [
            {"Id": 1, "SkillLevelGroupId": 10, "SkillLevel": 1, "Param0": "3", "Param1": "2"},
            {"Id": 2, "SkillLevelGroupId": 10, "SkillLevel": 2, "Param0": "4", "Param1": ""},
            {"Id": 3, "SkillLevelGroupId": 10, "SkillLevel": 5, "Param0": "9"}]}})"},
    });
  }
  // Gives the task at most four frames and stops early once it has completed. A task that failed
  // raises its error from GetResult.
  std::string Describe(int id, int level) {
    auto task = root->skillTable->GetSkillDescription(id, level);
    for (int i = 0; i < 4 && !task.IsCompleted(); ++i) Frame();
    return task.GetResult();
  }
  DataTable* root = nullptr;
};

TEST_F(SkillTableTest, RowsNameIconAndLevels) {
  const SkillTable& t = *root->skillTable;
  EXPECT_EQ(t.GetSkillTableData(1).LocalizedName(), "불꽃");
  // Without a Name the row falls back to a key made from its id, here Design/4.
  EXPECT_EQ(t.GetSkillTableData(4).LocalizedName(), "디자인 사");
  // An empty Icon yields a file name built from the id, skill_normal_1; a filled one, such as i2,
  // is used as the file name itself.
  EXPECT_EQ(t.GetSkillTableData(1).IconPath(), "SkillIcon/skill_normal_1.png");
  EXPECT_EQ(t.GetSkillTableData(2).IconPath(), "SkillIcon/i2.png");
  EXPECT_EQ(t.GetSkillTableData(2).GetPrefabPath(), "SkillPrefab/One.prefab");
  const SkillLevelTable& levels = *root->skillLevelTable;
  // The maximum is the number of rows in the group, not the highest level: levels 1, 2 and 5 give
  // 3.
  EXPECT_EQ(levels.GetSkillLevelMax(10), 3);
  EXPECT_EQ(levels.GetSkillLevelData(10, 5).Param0, "9");
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { t.GetSkillTableData(9); }), "SkillTable - 잘못된 스킬 ID : 9");
  // An unknown group and an unknown level inside a known group raise the same error type with
  // different messages, so both are checked.
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { levels.GetSkillLevelData(11, 1); }),
            "SkillLevelTable - 스킬 레벨 데이터가 없습니다. 스킬 레벨 그룹:11");
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { levels.GetSkillLevelData(10, 3); }),
            "SkillLevelTable - 스킬 레벨 그룹:10, 스킬 레벨:3");
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { levels.GetSkillLevelMax(11); }),
            "SkillLevelTable - 스킬 레벨 데이터가 없습니다. 스킬 레벨 그룹:11");
}

TEST_F(SkillTableTest, DescriptionsAssembleFromThePartsAndAreCached) {
  // The trigger part has three forms: no trigger leaves the bare plural heading, one fills the
  // singular term, and two or more become a list under the heading. Condition and target sections
  // are left out when the object has no such part.
  EXPECT_EQ(Describe(1, 1), "Triggers\n\nE: deal 3x2\n");
  EXPECT_EQ(Describe(2, 1), "T: on t0\n\nE: deal 3x2\n");
  // Level 2 has an empty Param1, hence "4x" with nothing after the x.
  EXPECT_EQ(Describe(3, 2),
            "Triggers\n  - on t0\n  - on t1\n\nConditions\n  - if hp low\n\nTargets\n  - all enemies\n\nE: deal 4x\n");
  // The second ask completes at once without loading.
  int loads = Engine::Assets::LoadCount("SkillPrefab/One.prefab");
  // No frame runs between this call and the check, so the text can only come from what the earlier
  // Describe(2, 1) left behind.
  auto again = root->skillTable->GetSkillDescription(2, 1);
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_EQ(again.GetResult(), "T: on t0\n\nE: deal 3x2\n");
  EXPECT_EQ(Engine::Assets::LoadCount("SkillPrefab/One.prefab"), loads);
  // The helper object used while reading the parts must not remain in the scene once the
  // descriptions are done.
  EXPECT_EQ(Engine::GameObject::Find("SkillDescriptionReader"), nullptr);
  // The skill objects read stay loaded with the out-game assets only.
  auto* assets = Drovane::AddressablesManager::Instance();
  ASSERT_NE(assets, nullptr);
  EXPECT_TRUE(assets->IsCached("SkillPrefab/One.prefab", Drovane::AssetCacheType::OutGame));
  EXPECT_FALSE(assets->IsCached("SkillPrefab/One.prefab", Drovane::AssetCacheType::Overall));
}

TEST_F(SkillTableTest, DescriptionFailuresNameSkillAndAddressAndCacheNothing) {
  // The three requests start before any frame runs and then share the same frames, so one failing
  // request must not disturb the others.
  auto noLogic = root->skillTable->GetSkillDescription(4, 1);
  auto missing = root->skillTable->GetSkillDescription(5, 1);
  auto badLevel = root->skillTable->GetSkillDescription(1, 3);
  Frame(3);
  EXPECT_EQ(ErrorOf<Engine::Error>([&] { noLogic.GetResult(); }),
            "SkillTable - skill 4 (SkillPrefab/NoLogic.prefab): no SkillLogicBase");
  EXPECT_EQ(ErrorOf<Engine::Error>([&] { missing.GetResult(); }),
            "SkillTable - skill 5 (SkillPrefab/Missing.prefab): the skill object did not load");
  // Level 3 falls into the gap between levels 2 and 5, so the level lookup raises its own error
  // type.
  EXPECT_THROW(badLevel.GetResult(), KeyNotFoundError);
  // With the out-game assets released, a retry has to load again: no text was kept.
  Drovane::AddressablesManager::Instance()->ReleaseCache(Drovane::AssetCacheType::OutGame);
  // If a failed description had been stored, or the object were still cached, this task would
  // already be complete before the first frame.
  auto retry = root->skillTable->GetSkillDescription(4, 1);
  EXPECT_FALSE(retry.IsCompleted());
  Frame(3);
  EXPECT_TRUE(retry.IsFaulted());
  // Served from the cached skill object, the retry still fails the same way.
  auto cachedRetry = root->skillTable->GetSkillDescription(4, 1);
  Frame(3);
  EXPECT_EQ(ErrorOf<Engine::Error>([&] { cachedRetry.GetResult(); }),
            "SkillTable - skill 4 (SkillPrefab/NoLogic.prefab): no SkillLogicBase");
}

TEST_F(SkillTableTest, LoadSkillConfiguresAndReparentsUnderTheBattle) {
  // Skill id 0 stands for "no skill": the task succeeds at once with a null result and needs no
  // frame.
  auto none = root->skillTable->LoadSkill(0, 1);
  ASSERT_TRUE(none.IsCompletedSuccessfully());
  EXPECT_EQ(none.GetResult(), nullptr);

  // No BattleManager exists yet. The object can load, but there is nothing to attach it to, so the
  // load fails.
  auto outside = root->skillTable->LoadSkill(2, 1);
  Frame(3);
  EXPECT_EQ(ErrorOf<Engine::Error>([&] { outside.GetResult(); }),
            "SkillTable - skill 2 (SkillPrefab/One.prefab): no battle is running (BattleManager.Instance is empty)");
  // One more frame passes before the search, which must find no instance left over from the failed
  // load.
  Frame();
  EXPECT_EQ(Engine::GameObject::Find("SkillPrefab/One.prefab"), nullptr);

  // From here on a battle exists, so the same kind of call can succeed.
  auto* battle = Engine::GameObject::Create("Battle")->AddComponent<VantrelPuzzle::Battle::BattleManager>();
  auto loaded = root->skillTable->LoadSkill(1, 1);
  auto noLogic = root->skillTable->LoadSkill(4, 1);
  Frame(3);
  ASSERT_TRUE(loaded.IsCompletedSuccessfully());
  SkillLogicBase* logic = loaded.GetResult();
  EXPECT_EQ(logic->SkillName, "불꽃");
  EXPECT_EQ(logic->SkillParameter(0), "3");
  EXPECT_EQ(logic->SkillParameter(1), "2");
  // The level row has no third parameter; asking for it gives an empty text, not an error.
  EXPECT_EQ(logic->SkillParameter(2), "");
  EXPECT_EQ(logic->gameObject()->parent(), battle->gameObject());
  EXPECT_EQ(ErrorOf<Engine::Error>([&] { noLogic.GetResult(); }),
            "SkillTable - skill 4 (SkillPrefab/NoLogic.prefab): no SkillLogicBase");
  Frame();
  // Of the three instances requested in this test only the successful one is still tracked; the
  // failed loads gave theirs back.
  EXPECT_EQ(Engine::Assets::TrackedInstanceCount(), 1u);
}

TEST_F(SkillTableTest, WithoutPartEntriesSkillsFailAsWithoutLogicOrBattleAndReleaseTheirObjects) {
  // Empties the entries that SetUp registered. The object of skill 2 does carry a logic, but
  // without a reader it cannot be seen, so the error is the same as for a missing logic and only
  // the logged line tells them apart.
  SkillPartsRegistry::Instance().Reset();
  auto description = root->skillTable->GetSkillDescription(2, 1);
  Frame(3);
  EXPECT_EQ(ErrorOf<Engine::Error>([&] { description.GetResult(); }),
            "SkillTable - skill 2 (SkillPrefab/One.prefab): no SkillLogicBase");
  EXPECT_TRUE(LoggedError("tables: no skill part reader registered; skill 2"));
  EXPECT_EQ(Engine::GameObject::Find("SkillDescriptionReader"), nullptr);

  // The battle fills its own entry when it wakes; the logic entry stays empty.
  Engine::GameObject::Create("Battle")->AddComponent<VantrelPuzzle::Battle::BattleManager>();
  auto noLogic = root->skillTable->LoadSkill(1, 1);
  Frame(3);
  EXPECT_EQ(ErrorOf<Engine::Error>([&] { noLogic.GetResult(); }),
            "SkillTable - skill 1 (SkillPrefab/None.prefab): no SkillLogicBase");
  EXPECT_TRUE(LoggedError("tables: no skill part reader registered; skill 1"));

  // Clears the battle's entry as well, although the battle object still exists. With both entries
  // empty the battle error is the one reported, which shows that the battle is looked up before
  // the logic.
  SkillPartsRegistry::Instance().Reset();
  auto noBattle = root->skillTable->LoadSkill(1, 1);
  Frame(3);
  EXPECT_EQ(ErrorOf<Engine::Error>([&] { noBattle.GetResult(); }),
            "SkillTable - skill 1 (SkillPrefab/None.prefab): no battle is running (BattleManager.Instance is empty)");
  Frame();
  EXPECT_EQ(Engine::Assets::TrackedInstanceCount(), 0u);
}

TEST_F(SkillTableTest, ValidateCheckWalksBothTablesAndLogsMissingIcons) {
  // Registers an icon for each row except skill 2 and monster skill 8, so each table has exactly
  // one icon that cannot load.
  for (const char* icon : {"SkillIcon/skill_normal_1.png", "SkillIcon/skill_normal_3.png",
                           "SkillIcon/skill_normal_4.png", "SkillIcon/skill_normal_5.png", "SkillIcon/ms.png"}) {
    Engine::CatalogEntry e;
    e.address = icon;
    e.type = Engine::AssetType::Sprite;
    e.name = icon;
    e.width = e.height = 8;
    Engine::AssetCatalog::Register(e);
  }
  // Collects each logged message of whatever type; the prefix filter below picks out the lines of
  // the check.
  std::vector<std::string> lines;
  int token =
      Engine::Log::AddListener([&](Engine::LogType, std::string_view m, std::string_view) { lines.emplace_back(m); });
  auto* check = Engine::GameObject::Create("Check")->AddComponent<DataValidateCheck>();
  check->dataTable = root;
  auto skills = check->CheckSkillTable();
  for (int i = 0; i < 20 && !skills.IsCompleted(); ++i) Frame();
  ASSERT_TRUE(skills.IsCompletedSuccessfully());
  // The failure for skill 2 must stand between the start lines of skills 2 and 3, so the rows are
  // checked strictly one after another.
  std::vector<std::string> expected = {
      "스킬 1 체크 시작 - 1/5", "스킬 2 체크 시작 - 2/5", "스킬 아이콘 로드 실패 - 2, SkillIcon/i2.png",
      "스킬 3 체크 시작 - 3/5", "스킬 4 체크 시작 - 4/5", "스킬 5 체크 시작 - 5/5"};
  std::vector<std::string> seen;
  for (auto& l : lines) {
    // rfind with position 0 is a prefix test. It drops unrelated log lines and also lines that
    // contain the word further on.
    if (l.rfind("스킬", 0) == 0) seen.push_back(l);
  }
  EXPECT_EQ(seen, expected);

  // Emptied so that the second walk is judged on its own messages.
  lines.clear();
  auto monsters = check->CheckMonsterSkillTable();
  for (int i = 0; i < 20 && !monsters.IsCompleted(); ++i) Frame();
  ASSERT_TRUE(monsters.IsCompletedSuccessfully());
  // Monster skill 8 has no Icon and falls back to monster_skill_8, a different default name from
  // that of the normal skills.
  std::vector<std::string> monsterExpected = {"몬스터 스킬 7 체크 시작 - 1/2", "몬스터 스킬 8 체크 시작 - 2/2",
                                              "몬스터 스킬 아이콘 로드 실패 - 8, SkillIcon/monster_skill_8.png"};
  seen.clear();
  for (auto& l : lines) {
    if (l.rfind("몬스터 스킬", 0) == 0) seen.push_back(l);
  }
  EXPECT_EQ(seen, monsterExpected);

  // The icons that loaded stay with the assets kept for the whole run.
  auto* assets = Drovane::AddressablesManager::Instance();
  ASSERT_NE(assets, nullptr);
  for (const char* icon : {"SkillIcon/skill_normal_1.png", "SkillIcon/ms.png"}) {
    EXPECT_TRUE(assets->IsCached(icon, Drovane::AssetCacheType::Overall)) << icon;
    EXPECT_FALSE(assets->IsCached(icon, Drovane::AssetCacheType::OutGame)) << icon;
  }
  // An icon that failed to load must not leave a cache entry behind.
  EXPECT_FALSE(assets->IsCached("SkillIcon/i2.png", Drovane::AssetCacheType::Overall));
  Engine::Log::RemoveListener(token);
}
