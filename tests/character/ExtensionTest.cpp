// The model loader: design row to a dressed model.
#include <nlohmann/json.hpp>

#include "CharacterFixture.h"
#include "PellowEnums.h"
#include "battle/Extension.h"
#include "data/MonsterTable.h"
#include "data/RiderTable.h"
#include "data/TableErrors.h"
#include "gameui/character/MountBase.h"
#include "gameui/character/RiderBase.h"

using namespace VantrelPuzzle::GameItem;
using Drovane::AssetCacheType;
using nlohmann::json;
using VantrelPuzzle::Common::Extension;

namespace {

// Wraps the rows in the "datas" member, so a test states rows alone. The table comes back by value
// and has to outlive the loads that read from it, which is why each test keeps it in a local.
template <typename Table>
Table Load(const json& rows, const char* file) {
  Table t;
  t.Load(json{{"datas", rows}}, file);
  return t;
}

// True when the holder knows the part and its object is active. An unknown name gives false just
// as a hidden part does, so a false result alone does not prove that the part exists on the model.
bool Shown(CharacterBase* model, const std::string& part) {
  Engine::GameObject* go = model->partsHolder->GetPartsGO(part);
  return go && go->activeSelf();
}

}  // namespace

// Starts three loads before the first frame, so they are pending together: row 7 is good, row 8
// names a template without the model component, and Id 9 has no row. A bad load must fault its own
// task and leave the good one alone.
TEST_F(CharacterTest, AMonsterLoadsAsAMountDressedWithItsRow) {
  auto monsters = Load<VantrelPuzzle::Data::MonsterTable>(json::array({{{"Id", 7},
                                                                        {"Rarity", 3},
                                                                        {"ElementType", 4},
                                                                        {"ModelPrefab", "monster_bull_battle"},
                                                                        {"Parts1", "bull_body"},
                                                                        {"Parts2", "Bull_Wind"},
                                                                        {"Parts3", ""}},
                                                                       {{"Id", 8}, {"ModelPrefab", "mount_bull"}}}),
                                                          "MonsterTable.json");
  auto load = Extension::LoadModelCharacter(monsters, 7, AssetCacheType::Ingame);
  auto plain = Extension::LoadModelCharacter(monsters, 8, AssetCacheType::Ingame);
  auto missing = Extension::LoadModelCharacter(monsters, 9, AssetCacheType::Ingame);
  // None of the results may be read before these frames have run.
  Frame(3);
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  MountBase* mount = load.GetResult();
  ASSERT_NE(mount, nullptr);
  EXPECT_TRUE(Shown(mount, "bull_body"));
  // The row spells this part "Bull_Wind", yet it is found under its lower-case name.
  EXPECT_TRUE(Shown(mount, "bull_wind")) << "names are lower-cased when shown";
  EXPECT_FALSE(Shown(mount, "bull_wild"));
  // An assert and not an expect, because the next lines index element 0.
  ASSERT_EQ(mount->gradeEffectController->shown.size(), 1u);
  // The grade comes from the row's Rarity, 3, and the element from ElementType, 4, which is Wind.
  EXPECT_EQ(mount->gradeEffectController->shown[0].grade, 3);
  EXPECT_EQ(mount->gradeEffectController->shown[0].element, PellowBase::CharacterElementType::Wind);

  // A template without the model component fails, and its copy goes.
  ASSERT_TRUE(plain.IsFaulted());
  // The failure stays in the task until GetResult raises it.
  EXPECT_THROW(plain.GetResult(), Engine::Error);
  Frame();
  EXPECT_EQ(Engine::GameObject::Find("mount_bull"), nullptr);
  ASSERT_TRUE(missing.IsFaulted());
  EXPECT_THROW(missing.GetResult(), VantrelPuzzle::Data::KeyNotFoundError);
}

// For a rider the grade comes from BirthGrade, where a monster uses Rarity.
TEST_F(CharacterTest, ARiderLoadsWithItsSixPartsAndBirthGrade) {
  auto riders = Load<VantrelPuzzle::Data::RiderTable>(json::array({{{"Id", 1},
                                                                    {"BirthGrade", 2},
                                                                    {"ElementType", 8},
                                                                    {"ModelPrefab", "hero1_battle"},
                                                                    {"Parts1", "hero1_body_00"},
                                                                    {"Parts2", "hero1_hair_00"},
                                                                    {"Parts6", "hero1_acc_00"}}}),
                                                      "RiderTable.json");
  auto load = Extension::LoadModelCharacter(riders, 1, AssetCacheType::OutGame);
  // The cast gives the null a type, so the overload that takes a row applies. A null row completes
  // with a null model and does not fault.
  auto none = Extension::LoadModelCharacter(static_cast<const VantrelPuzzle::Data::RiderTableData*>(nullptr),
                                            AssetCacheType::OutGame);
  Frame(3);
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  RiderBase* rider = load.GetResult();
  for (const char* part : {"hero1_body_00", "hero1_hair_00", "hero1_acc_00"}) EXPECT_TRUE(Shown(rider, part)) << part;
  EXPECT_FALSE(Shown(rider, "hero1_pants_00"));
  // The row names only three parts, but the holder keeps one entry for each of the six slots,
  // named or not.
  EXPECT_EQ(rider->partsHolder->shownParts.size(), 6u);
  EXPECT_EQ(rider->gradeEffectController->shown.at(0).grade, 2);
  ASSERT_TRUE(none.IsCompletedSuccessfully());
  EXPECT_EQ(none.GetResult(), nullptr);

  // Re-dressing an existing model; no row changes nothing.
  VantrelPuzzle::Data::RiderTableData other;
  // Only the first part is set. Dressing replaces what was shown: the body goes off as the pants
  // come on.
  other.Parts1 = "hero1_pants_00";
  Extension::ShowlCharacterParts(rider, &other);
  EXPECT_TRUE(Shown(rider, "hero1_pants_00"));
  EXPECT_FALSE(Shown(rider, "hero1_body_00"));
  // The pants shown by the call before must survive this one.
  Extension::ShowlCharacterParts(rider, nullptr);
  EXPECT_TRUE(Shown(rider, "hero1_pants_00"));
}
