/*
 * Loads small JSON sheets into a table root and checks what hero and rider rows answer: found
 * rows, derived paths and ids, and the exact Korean text raised on a miss. Stat and element
 * conversions are checked without a root. The model tests then go further along the same path: a
 * hero row's address leads to a catalog entry, whose kind picks a registered builder, and a reader
 * turns the built object into a RiderBase. Those loads finish on later frames, so the frames have
 * to run before a task's result is examined.
 */
#include "DataFixture.h"
#include "PellowEnums.h"
#include "data/RiderModelRegistry.h"
#include "engine/assets/TemplateBuilders.h"
#include "gameui/character/CharacterTemplates.h"
#include "gameui/character/RiderBase.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;
using PellowBase::CharacterElementType;
using PellowBase::StatType;
using VantrelPuzzle::Puzzle::PuzzleBlockType;

TEST_F(DataTest, HeroAndRiderLookUpsAndTheirMessages) {
  DataTable* root = MakeRoot({
      {"HeroTable", Rows("datas", json::array({{{"Id", 1}, {"IconPath", "hero"}, {"HairParts", "h"}}}))},
      {"HeroLevelTable", Rows("datas", json::array({{{"Id", 1}, {"Level", 1}}, {{"Id", 2}, {"Level", 2}}}))},
      {"HeroStatTable", Rows("datas", json::array({{{"Id", 1}, {"StatGroupId", 3}, {"Level", 2}, {"Attack", 9}}}))},
      {"RiderTable", Rows("datas", json::array({{{"Id", 7}, {"GameIcon", "r"}, {"ShowOrder", 4}}}))},
      {"RiderGradeTable", Rows("datas", json::array({{{"Id", 1}, {"Grade", 3}, {"ElementType", 1}}}))},
      {"RiderLevelTable", Rows("datas", json::array({{{"Id", 1}, {"GroupId", 2}, {"Level", 1}},
                                                     {{"Id", 2}, {"GroupId", 2}, {"Level", 2}}}))},
  });
  // Rows come back by reference into the root's table, so the getters below work on loaded data,
  // not on a copy made here.
  const HeroTableData& hero = root->heroTable->GetHeroData(1);
  EXPECT_EQ(hero.GetIconPath(), "CommonUI[hero]");
  EXPECT_EQ(*hero.GetDefaultModelPartsName(PellowBase::EquipmentSlotType::Hair), "h");
  // Slot 9 is not covered by the row. The getter answers with a null pointer instead of raising,
  // so callers have to test it before dereferencing as the line above does.
  EXPECT_EQ(hero.GetDefaultModelPartsName(static_cast<PellowBase::EquipmentSlotType>(9)), nullptr);
  EXPECT_EQ(root->heroLevelTable->GetHeroMaxLevel(), 2);
  // The stat row is found by StatGroupId 3 and Level 2 together. Its own Id is 1 and plays no
  // part.
  EXPECT_EQ(root->heroStatTable->GetHeroStatTableData(3, 2).Attack, 9);

  const RiderTableData& rider = root->riderTable->GetRiderData(7);
  // Rider item ids are the row Id plus 1,000,000, so 7 becomes 1000007. SubOrder gives that same
  // number and not the ShowOrder of 4 set in the row.
  EXPECT_EQ(rider.ItemID(), 1000007);
  EXPECT_EQ(rider.SubOrder(), 1000007);
  EXPECT_EQ(rider.IconPath(), "CharacterIcon/r.png");
  EXPECT_EQ(root->riderLevelTable->GetRiderLevelDatas(2).size(), 2u);
  // ElementType 1 in the sheet is Fire. Grade and element together select the row.
  EXPECT_EQ(root->riderGradeTable->GetRiderGradeData(3, CharacterElementType::Fire).Id, 1);

  struct Miss {
    std::function<void()> call;
    std::string message;
  };
  // Each call is held in a lambda, so nothing is raised while the array is built. Stat group 3 and
  // rider level group 2 do exist: there the level is what is missing, though the rider level
  // message names the group alone. An element value without a name is printed as its number (3), a
  // named one as its name (Ice).
  const Miss misses[] = {
      {[&] { root->heroTable->GetHeroData(2); }, "HeroTable - 잘못된 주인공 ID : 2"},
      {[&] { root->heroLevelTable->GetHeroLevelTableData(3); }, "HeroLevelTableData - 잘못된 주인공 레벨 : 3"},
      {[&] { root->heroStatTable->GetHeroStatTableData(3, 1); },
       "HeroStatTableData - 잘못된 주인공 스탯 ID : 3, Level:1"},
      {[&] { root->riderTable->GetRiderData(1); }, "RiderTable - 잘못된 라이더 ID : 1"},
      {[&] { root->riderGradeTable->GetRiderGradeData(3, static_cast<CharacterElementType>(3)); },
       "RiderGradeTable - 잘못된 RiderGradeData 정보 : 3 : 3"},
      {[&] { root->riderGradeTable->GetRiderGradeData(4, CharacterElementType::Ice); },
       "RiderGradeTable - 잘못된 RiderGradeData 정보 : 4 : Ice"},
      {[&] { root->riderLevelTable->GetRiderLevelData(2, 9); }, "RiderLevelTable - 잘못된 RilderLevelData GroupId : 2"},
      {[&] { root->riderLevelTable->GetRiderLevelDatas(5); }, "RiderLevelTable - 잘못된 RilderLevelData GroupId : 5"},
  };
  for (const Miss& m : misses) EXPECT_EQ(ErrorOf<KeyNotFoundError>(m.call), m.message);

  // The maximum is worked out from the rows present at the time of the call. With none left there
  // is no level to give, so it raises instead of answering 0. This goes last because it empties
  // the table for good.
  root->heroLevelTable->datas.clear();
  EXPECT_THROW(root->heroLevelTable->GetHeroMaxLevel(), OutOfRangeError);
}

TEST(RiderTableUtils, ConversionsAndStatBonus) {
  // Percent stats are in ten-thousandths of the base: 200 * 1500 / 10000 = 30. A flat stat ignores
  // the base of 200 and returns the 1500 itself, while None and values without a name add nothing.
  EXPECT_FLOAT_EQ(RiderTableUtils::AddStat(StatType::AttackPercent, 200, 1500), 30.0f);
  EXPECT_FLOAT_EQ(RiderTableUtils::AddStat(StatType::Attack, 200, 1500), 1500.0f);
  EXPECT_FLOAT_EQ(RiderTableUtils::AddStat(StatType::None, 200, 1500), 0.0f);
  EXPECT_FLOAT_EQ(RiderTableUtils::AddStat(static_cast<StatType>(9), 200, 1500), 0.0f);
  // ALL has no block colour and becomes None, while in the other direction it is Mixed that
  // becomes ALL, so the two conversions are not exact inverses.
  EXPECT_EQ(RiderTableUtils::ToPuzzleBlockType(CharacterElementType::ALL), PuzzleBlockType::None);
  EXPECT_EQ(RiderTableUtils::ToPuzzleBlockType(CharacterElementType::Wind), PuzzleBlockType::Green);
  EXPECT_EQ(RiderTableUtils::ToTrailType(static_cast<CharacterElementType>(3)),
            VantrelPuzzle::Battle::TrailType::SpecialBlock);
  EXPECT_EQ(RiderTableUtils::ToCharacterElementType(PuzzleBlockType::Mixed), CharacterElementType::ALL);
  EXPECT_EQ(RiderTableUtils::ToCharacterElementType(PuzzleBlockType::Yellow), CharacterElementType::Light);
  // A negative index stands for ALL, so the index can come straight from a selection where -1
  // means no single element.
  EXPECT_EQ(RiderTableUtils::GetCharacterElementTypeFromIndex(-1), CharacterElementType::ALL);
  EXPECT_EQ(RiderTableUtils::GetCharacterElementTypeFromIndex(4), CharacterElementType::Dark);
  EXPECT_EQ(RiderTableUtils::GetRiderPrefabName(C_RiderType::Lady), "rider_lady");
  // DandyMan is a real enumerator without a prefab name, so it raises with the name in the text
  // instead of returning an empty string.
  EXPECT_EQ(DataTest::ErrorOf<NotImplementedError>([] { RiderTableUtils::GetRiderPrefabName(C_RiderType::DandyMan); }),
            "구현 안된 라이더 타입(DandyMan) 입니다.");
}

namespace {
// The address is what a table row refers to, and the kind must match a builder's registered name.
// The params are set to an empty object because a default json value is null.
Engine::CatalogEntry Template(const std::string& address, const std::string& kind) {
  Engine::CatalogEntry e;
  e.address = address;
  e.type = Engine::AssetType::Template;
  e.kind = kind;
  e.params = nlohmann::json::object();
  return e;
}
}  // namespace

TEST_F(DataTest, HeroModelsShowTheirPartsAndATemplateWithoutRiderFails) {
  using VantrelPuzzle::GameItem::CharacterPartsHolder;
  using VantrelPuzzle::GameItem::RiderBase;
  // Hero loading needs this reader to get the RiderBase out of a loaded object. Without it even a
  // well-formed template fails, as the next test shows.
  VantrelPuzzle::GameItem::CharacterTemplates::RegisterTableModels();
  Engine::TemplateBuilders::Register("test_rider", [](const Engine::TemplateSpec& spec) {
    auto* go = Engine::GameObject::Create(spec.address);
    auto* rider = go->AddComponent<RiderBase>();
    // The holder has to be linked to the rider, since the shown parts are read back through this
    // pointer.
    rider->partsHolder = go->AddComponent<CharacterPartsHolder>();
    return go;
  });
  Engine::AssetCatalog::Register(Template("hero_model", "test_rider"));
  // This kind builds an object without a RiderBase, which makes the battle load fail after its
  // instance has already been created.
  Engine::AssetCatalog::Register(Template("hero_battle", "object"));
  DataTable* root = MakeRoot(
      {{"HeroTable",
        Rows("datas", json::array({{{"Id", 1}, {"ModelPath", "hero_model"}, {"BattlePrefab", "hero_battle"}}}))}});
  const HeroTableData& hero = root->heroTable->GetHeroData(1);
  auto model = hero.LoadModelCharacter({"hair_01", "body_02"});
  auto battle = hero.LoadBattleModel({"x"});
  // Both tasks were started above and move on together as frames pass.
  Frame(3);
  ASSERT_TRUE(model.IsCompletedSuccessfully());
  RiderBase* rider = model.GetResult();
  EXPECT_EQ(rider->partsHolder->shownParts, (std::vector<std::string>{"hair_01", "body_02"}));
  ASSERT_TRUE(battle.IsFaulted());
  EXPECT_EQ(ErrorOf<Engine::Error>([&] { battle.GetResult(); }), "HeroTable - hero_battle has no RiderBase");
  // The failed load gives up its own instance. One more frame runs before the object is looked
  // for, and then just the successful hero_model remains tracked.
  Frame();
  EXPECT_EQ(Engine::GameObject::Find("hero_battle"), nullptr);
  EXPECT_EQ(Engine::Assets::TrackedInstanceCount(), 1u);
}

TEST_F(DataTest, HeroModelsWithoutModelEntriesFailAsWithoutRiderAndReleaseTheInstance) {
  using VantrelPuzzle::GameItem::CharacterPartsHolder;
  using VantrelPuzzle::GameItem::RiderBase;
  Engine::TemplateBuilders::Register("test_rider", [](const Engine::TemplateSpec& spec) {
    auto* go = Engine::GameObject::Create(spec.address);
    go->AddComponent<RiderBase>()->partsHolder = go->AddComponent<CharacterPartsHolder>();
    return go;
  });
  Engine::AssetCatalog::Register(Template("hero_model", "test_rider"));
  DataTable* root = MakeRoot({{"HeroTable", Rows("datas", json::array({{{"Id", 1}, {"ModelPath", "hero_model"}}}))}});
  // The template here does carry a RiderBase, so the missing reader is the only cause of the
  // failure.
  RiderModelRegistry::Instance().Reset();
  auto model = root->heroTable->GetHeroData(1).LoadModelCharacter({"hair_01"});
  Frame(3);
  ASSERT_TRUE(model.IsFaulted());
  EXPECT_EQ(ErrorOf<Engine::Error>([&] { model.GetResult(); }), "HeroTable - hero_model has no RiderBase");
  // The raised text is the same as for a template without a rider. The log line is what tells the
  // two causes apart.
  EXPECT_TRUE(LoggedError("tables: no rider model reader registered; hero_model"));
  Frame();
  EXPECT_EQ(Engine::Assets::TrackedInstanceCount(), 0u);
  // The registry is a shared singleton, so the reader is put back for tests that run afterwards.
  VantrelPuzzle::GameItem::CharacterTemplates::RegisterTableModels();
}
