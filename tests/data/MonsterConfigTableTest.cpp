/*
 * Checks monster lookups, the key-value config tables, the element bonus table and the conversions
 * between character type enums. Most data goes in as JSON through a table root and is read back
 * through typed getters. The tables differ in how they treat a miss: id lookups raise, config
 * getters answer -1, an element pair without an entry counts as 1.0, and a search level without a
 * row gives null. A caller has to know which of these it is dealing with.
 */
#include "DataFixture.h"
#include "PellowEnums.h"
#include "data/DataTableEnum.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;
using PellowBase::CharacterElementType;

TEST_F(DataTest, MonsterLookUpsAndSearchLevelRevisions) {
  DataTable* root = MakeRoot({
      {"MonsterTable", Rows("datas", json::array({{{"Id", 1}, {"CharacterType", 2}, {"Icon", "wolf"}},
                                                  {{"Id", 1}, {"CharacterType", 1}},
                                                  {{"Id", 2}, {"CharacterType", 0}}}))},
      {"MonsterSkillTable", Rows("datas", json::array({{{"Id", 12}}, {{"Id", 13}, {"Icon", "roar"}}}))},
      {"MonsterAttackPatternTable", Rows("datas", json::array({{{"Id", 1}, {"Attacks", {"a", "b"}}}}))},
      {"MonsterStatSearchLevelRevisionTable",
       Rows("datas", json::array({{{"Id", 1}, {"Area", 3}, {"Level", 1}, {"HP", 10}},
                                  {{"Id", 2}, {"Area", 3}, {"Level", 2}, {"HP", 20}}}))},
  });
  const MonsterData& m = root->monster->GetMonsterData(1);
  // Id 1 is in the sheet twice, with CharacterType 2 (Horse) and then 1. The first row is the one
  // kept.
  EXPECT_EQ(m.TotalCharacterType(), TotalCharacterType::Horse);  // the earlier row
  EXPECT_EQ(m.MonsterIcon(), "CharacterIcon/wolf.png");
  // The row with CharacterType 0 loads and is found. The error comes only when its type is
  // converted, so a bad type stays unnoticed until it is used.
  EXPECT_THROW(root->monster->GetMonsterData(2).TotalCharacterType(), NotImplementedError);
  // Without an Icon the path is built from the skill id, giving monster_skill_12. Skill 13 has an
  // Icon, which takes the place of that name.
  EXPECT_EQ(root->monsterSkillTable->GetMonsterSkillData(12).IconPath(), "SkillIcon/monster_skill_12.png");
  EXPECT_EQ(root->monsterSkillTable->GetMonsterSkillData(13).IconPath(), "SkillIcon/roar.png");
  EXPECT_EQ(root->monsterPatternTable->GetMonsterAttackPatternData(1).Attacks, (std::vector<std::string>{"a", "b"}));
  const auto& rev = *root->monsterSearchLevelRevisionTable;
  // Levels below 1 are raised to 1, so 0 and -4 both lead to the HP 10 row, and the very same row
  // object comes back. There is no such limit at the top: level 3 has no row and gives null.
  EXPECT_EQ(rev.GetData(3, 0), rev.GetData(3, 1));
  EXPECT_EQ(rev.GetData(3, -4)->HP, 10);
  EXPECT_EQ(rev.GetData(3, 2)->HP, 20);
  EXPECT_EQ(rev.GetData(3, 3), nullptr);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { root->monster->GetMonsterData(9); }),
            "MonsterTable - 잘못된 몬스터 ID : 9");
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { root->monsterPatternTable->GetMonsterAttackPatternData(2); }),
            "MonsterAttackPatternTable - 잘못된 몬스터 패턴 ID : 2");
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { root->monsterSkillTable->GetMonsterSkillData(1); }),
            "MonsterSkillTable - 잘못된 몬스터 스킬 ID : 1");
}

TEST_F(DataTest, ConfigMapsAndTheTypeTable) {
  DataTable* root = MakeRoot({
      {"CommonConfigTable", R"({"keyValues": {"AccountLinkRewardDia": 100, "MaxDeckCount": 5}})"},
      {"TotalWarConfigTable", R"({"keyValues": {"MaxTotalWarTicket": 3}})"},
      {"TypeTable", R"({"typeDictionary": {"Fire": {"Ice": 1.5}, "Ice": {"Fire": 0.5}}})"},
  });
  // A key without an entry answers -1, so a stored value of -1 could not be told from a missing
  // one.
  EXPECT_EQ(root->commonConfigTable->GetConfigData(PellowBase::CommonConfigType::None), -1);
  EXPECT_EQ(root->commonConfigTable->GetConfigData(PellowBase::CommonConfigType::MaxDeckCount), 5);
  EXPECT_EQ(root->totalWarConfigTable->GetConfigData(TotalWarConfigKey::MaxTotalWarTicket), 3);
  EXPECT_EQ(root->totalWarConfigTable->GetConfigData(TotalWarConfigKey::ConsumeStartToralWarDiamond1), -1);
  const TypeTable& types = *root->typeTable;
  // Fire against Fire has no entry, and 1.0 leaves the damage unchanged. The first argument is the
  // attacker and the second the defender, so swapping them gives 0.5 instead of 1.5.
  EXPECT_FLOAT_EQ(types.GetBlockTypeDamageBonus(CharacterElementType::Fire, CharacterElementType::Fire), 1.0f);
  EXPECT_FLOAT_EQ(types.GetBlockTypeDamageBonus(CharacterElementType::Fire, CharacterElementType::Ice), 1.5f);
  EXPECT_FLOAT_EQ(types.GetBlockTypeDamageBonus(CharacterElementType::Ice, CharacterElementType::Fire), 0.5f);
  // The sheets passed in above hold no battle config, yet this key is present and neutral.
  EXPECT_FLOAT_EQ(root->battleConfigTable->keyValues.at(BattleConfigKey::DefenseFactor), 1.0f);
  // The map keeps a list of its entries next to the lookup itself, and the two must stay the same
  // length.
  EXPECT_EQ(root->searchConfigTable->keyValues.keyData.size(), root->searchConfigTable->keyValues.size());
}

// The sheets' own row form (enum cells as numbers) fills the same maps as the
// exported map form.
TEST_F(DataTest, ConfigSheetsLoadFromTheirRows) {
  // FieldName holds the enum's number: 8 is MaxDeckCount and 10 AccountLinkRewardDia in one table,
  // 3 is MaxTotalWarTicket in the other. The numbers belong to each table's own enum. For the type
  // table, Attack 1 and Defense 2 mean Fire against Ice.
  DataTable* root = MakeRoot({
      {"CommonConfigTable",
       R"({"datas": [{"Id": 1, "FieldName": 8, "Value": 5}, {"Id": 2, "FieldName": 10, "Value": 100}]})"},
      {"TotalWarConfigTable", R"({"datas": [{"Id": 1, "FieldName": 3, "Value": 3}]})"},
      {"TypeTable", R"({"datas": [{"Attack": 1, "Defense": 2, "Bonus": 1.5}]})"},
  });
  EXPECT_EQ(root->commonConfigTable->GetConfigData(PellowBase::CommonConfigType::MaxDeckCount), 5);
  EXPECT_EQ(root->commonConfigTable->GetConfigData(PellowBase::CommonConfigType::AccountLinkRewardDia), 100);
  EXPECT_EQ(root->commonConfigTable->GetConfigData(PellowBase::CommonConfigType::None), -1);
  EXPECT_EQ(root->totalWarConfigTable->GetConfigData(TotalWarConfigKey::MaxTotalWarTicket), 3);
  EXPECT_FLOAT_EQ(root->typeTable->GetBlockTypeDamageBonus(CharacterElementType::Fire, CharacterElementType::Ice), 1.5f);
  // A row covers one direction only. The reverse pair is not derived from the 1.5 and stays at
  // 1.0.
  EXPECT_FLOAT_EQ(root->typeTable->GetBlockTypeDamageBonus(CharacterElementType::Ice, CharacterElementType::Fire), 1.0f);

  // Loaded on its own, without a root. The enum column is called Key in this sheet and not
  // FieldName.
  BattleConfigTable battle;
  battle.Load(nlohmann::json::parse(R"({"datas": [{"Id": 1, "Key": 1, "Value": 0.25}]})"),
              "BattleConfigTable.json");
  EXPECT_FLOAT_EQ(battle.keyValues.at(BattleConfigKey::DefenseThreshold), 0.25f);
  // The row form takes enum cells as numbers only, so an enumerator's name is refused even when it
  // is spelled correctly. Rows are counted from 0 in this message, which also gives the path and
  // the column.
  EXPECT_EQ(LoadError({{"SearchConfigTable", R"({"datas": [{"Id": 1, "FieldName": "MaxSearchTicket", "Value": 1}]})"}}),
            "tables/SearchConfigTable.json: row 0, column FieldName: expected an integer, found a text");
}

TEST(DataTableEnum, ConversionsAnswerOrRaiseByName) {
  using E = DataTableEnum;
  EXPECT_EQ(E::ToTotalCharacterType(C_MountType::Boar), TotalCharacterType::Boar);
  EXPECT_EQ(E::ToMountType(TotalCharacterType::Boar), C_MountType::Boar);
  // Asking for the mount type of a rider raises, with the enumerator's name in the text. A value
  // without a name, such as 7 below, is printed as a number.
  EXPECT_EQ(DataTest::ErrorOf<NotImplementedError>([] { E::ToMountType(TotalCharacterType::MuscleMan); }),
            "MountType으로 변경 못하는 타입(MuscleMan) 입니다.");
  EXPECT_EQ(DataTest::ErrorOf<NotImplementedError>([] { E::ToTotalCharacterType(C_MountType::None); }),
            "잘못 된 Mount 타입(None) 입니다.");
  EXPECT_EQ(DataTest::ErrorOf<NotImplementedError>([] { E::ToTotalCharacterType(static_cast<C_RiderType>(7)); }),
            "잘못 된 Rider 타입(7) 입니다.");
  // The server's Sheep quietly becomes None, although TotalCharacterType has a Sheep of its own.
  // Callers have to handle None here, since no error tells them of the gap.
  EXPECT_EQ(E::ToTotalCharacterType(PellowBase::MountType::Sheep), TotalCharacterType::None);
  EXPECT_EQ(E::ToTotalCharacterType(PellowBase::MountType::Horse), TotalCharacterType::Horse);
  // Unlike ToMountType, this direction does not raise for the wrong kind of character. It answers
  // None.
  EXPECT_EQ(E::ToRiderType(TotalCharacterType::Bull), C_RiderType::None);
  EXPECT_EQ(E::ToServerMountType(C_MountType::None), PellowBase::MountType::None);
  // None never matches None, so two unset types are not taken for the same character.
  EXPECT_FALSE(E::IsEqual(C_MountType::None, TotalCharacterType::None));
  EXPECT_TRUE(E::IsEqual(TotalCharacterType::Sheep, C_MountType::Sheep));
  EXPECT_TRUE(E::IsEqual(C_RiderType::Girl, TotalCharacterType::Girl));
  EXPECT_TRUE(E::IsMount(TotalCharacterType::Bull));
  // None belongs to neither side, so a type that is not a mount cannot be assumed to be a rider.
  EXPECT_FALSE(E::IsRider(TotalCharacterType::None));
}
