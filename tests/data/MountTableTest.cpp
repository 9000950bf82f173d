#include "DataFixture.h"
#include "PellowEnums.h"

using namespace VantrelPuzzle::Data;
using nlohmann::json;
using PellowBase::CharacterElementType;
using PellowBase::MountType;

TEST_F(DataTest, MountRowsFiltersAndLevelGroups) {
  DataTable* root = MakeRoot({
      {"MountTable", Rows("datas", json::array({{{"Id", 1},
                                                 {"MountType", 1},
                                                 {"ElementType", 1},
                                                 {"GameIcon", "m1"},
                                                 {"MainStatType", 9},
                                                 {"SubStatType", 4},
                                                 {"UpgradeNeedCount_array", {2}},
                                                 {"SellAmount", 7}},
                                                {{"Id", 2}, {"MountType", 2}, {"ElementType", 1}},
                                                {{"Id", 3}, {"MountType", 2}, {"ElementType", 2}}}))},
      {"MountLevelGroupTable", Rows("datas", json::array({{{"id", 1},
                                                           {"MountLevelGroupId", 4},
                                                           {"LevelMin", 1},
                                                           {"LevelMax", 10},
                                                           {"IncreaseMainStatValue", 5},
                                                           {"IncreaseSubStatValue", 1}},
                                                          {{"id", 2},
                                                           {"MountLevelGroupId", 4},
                                                           {"LevelMin", 11},
                                                           {"LevelMax", 20},
                                                           {"IncreaseMainStatValue", 8},
                                                           {"IncreaseSubStatValue", 2}}}))},
      {"MountTameTable", Rows("datas", json::array({{{"Id", 1}, {"Rank", 4}}}))},
  });
  const MountTable& mounts = *root->mountTable;
  const MountTableData& m = mounts.GetMountData(1);
  EXPECT_FALSE(m.IsMainElementalTypeAttack());
  EXPECT_TRUE(m.IsSubElementalTypeAttack());
  EXPECT_EQ(m.IconPath(), "CharacterIcon/m1.png");
  EXPECT_EQ(m.ItemID(), 2000001);
  EXPECT_EQ(m.SubOrder(), 2000001);
  EXPECT_EQ(m.SellAmount(), 7);
  EXPECT_EQ(m.GetCountForUpgrade(4), 2);
  VantrelPuzzle::Network::ClientCollectionData rec;
  rec.Grade = 5;
  rec.RegisteredCount = 9;
  EXPECT_FALSE(m.IsUpgradable(rec));
  EXPECT_TRUE(mounts.CheckMountTableID(3));
  EXPECT_FALSE(mounts.CheckMountTableID(4));

  std::vector<const MountTableData*> list{&m};
  struct Case {
    CharacterElementType element;
    MountType type;
    std::vector<int> ids;
  };
  const Case cases[] = {{CharacterElementType::ALL, MountType::None, {1, 2, 3}},
                        {CharacterElementType::Fire, MountType::Horse, {2}},
                        {CharacterElementType::Dark, MountType::None, {}}};
  for (const Case& c : cases) {
    mounts.GetFilteredList(list, c.element, c.type);
    std::vector<int> ids;
    for (auto* r : list) ids.push_back(r->Id);
    EXPECT_EQ(ids, c.ids);
  }

  const MountLevelGroupTable& groups = *root->mountLevelGroupTable;
  struct Level {
    int level, main;
  };
  for (Level c : {Level{1, 5}, Level{10, 50}, Level{15, 90}, Level{20, 130}, Level{25, 170}, Level{0, 0}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(groups.GetAccumulatedStatValue(4, c.level, true), c.main);
  }
  EXPECT_EQ(groups.GetAccumulatedStatValue(4, 15, false), 20);
  EXPECT_EQ(groups.GetAccumulatedStatValue(5, 15, true), 0);
  EXPECT_TRUE(LoggedError("마운트 레벨 그룹 정보가 없습니다. MountLevelGroupId :5"));
  EXPECT_EQ(&groups.GetMountLevelTableDatas(4), &groups.GetMountLevelTableDatas(4));

  EXPECT_EQ(root->mountTameTable->GetRiderData(1).Rank, PellowBase::RankType::S);
  EXPECT_EQ(ErrorOf<KeyNotFoundError>([&] { root->mountTameTable->GetRiderData(2); }),
            "MountTameTable - 잘못된 MountTameData ID : 2");
}
