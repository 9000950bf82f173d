/*
 * Checks how the state mirror reached through M() stores ranking data handed straight to its
 * setters, with no server started. List pages merge by rank, the player's own entries are copied
 * in or removed by a null pointer, and a viewed player's gear is appended until a null pointer
 * empties it. Entries come from the Rankings fixture, whose values derive from the rank so that a
 * mix-up shows.
 */
#include "CharactersFixture.h"
#include "PellowRecords.h"

namespace {

using VantrelPuzzle::Network::ServerDataContainer;

class Rankings : public CharactersTest {
 public:
  // User picks the concrete record behind the polymorphic UserData, since cloning depends on its
  // dynamic type. Entry(3, 7) gives UserId 1003, HeroId 2 and TotalCombatPower 30; withUser false
  // leaves UserData empty.
  template <class User = PellowBase::TotalWarRankData>
  static PellowBase::RankingData Entry(int rank, int64_t point, bool withUser = true) {
    PellowBase::RankingData d;
    d.Rank = rank;
    d.Point = point;
    d.UserId = 1000 + rank;
    if (withUser) {
      User u;
      u.UserId = d.UserId;
      u.Name = "player " + std::to_string(rank);
      u.HeroId = 1 + rank % 2;
      u.TotalCombatPower = rank * 10;
      d.UserData = Packets::PolyValue<PellowBase::RankUserData>(std::move(u));
    }
    return d;
  }
  // Both ends are inclusive: PageOf(21, 40, 5) yields 20 entries.
  static std::vector<PellowBase::RankingData> PageOf(int first, int last, int64_t point) {
    std::vector<PellowBase::RankingData> out;
    for (int r = first; r <= last; ++r) out.push_back(Entry(r, point));
    return out;
  }
};

TEST_F(Rankings, PagesAccumulateAndAReloadedPageReplacesItsRanksInPlace) {
  EXPECT_FALSE(M()->TotalWarRankingList);
  M()->SetTotalWarRankingList(PageOf(1, 20, 5));
  M()->SetTotalWarRankingList(PageOf(21, 40, 5));
  ASSERT_EQ(M()->TotalWarRankingList->size(), 40u);
  // Ranks 1 to 20 come again with other points; appending them would make 60 entries instead of
  // 40.
  M()->SetTotalWarRankingList(PageOf(1, 20, 9));
  ASSERT_EQ(M()->TotalWarRankingList->size(), 40u);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ((*M()->TotalWarRankingList)[i].Rank, i + 1);
    EXPECT_EQ((*M()->TotalWarRankingList)[i].Point, i < 20 ? 9 : 5);
  }
  M()->SetStageRankingList({});
  // An empty page still creates the list, so "loaded but empty" stays distinct from the unset
  // state checked at the start.
  EXPECT_TRUE(M()->StageRankingList && M()->StageRankingList->empty());
}

TEST_F(Rankings, CopiesKeepTheRankingKindAndDropAPlainUserRecord) {
  auto totalWar = Entry<PellowBase::TotalWarRankData>(3, 7);
  auto stage = Entry<PellowBase::StageRankData>(4, 8);
  auto plain = Entry<PellowBase::RankUserData>(5, 9);
  auto none = Entry(6, 1, false);

  auto c1 = ServerDataContainer::CloneRankingData(totalWar);
  ASSERT_NE(dynamic_cast<PellowBase::TotalWarRankData*>(c1.UserData.get()), nullptr);
  // Equal by value but at another address: the clone owns its record instead of sharing the
  // source's.
  EXPECT_EQ(c1, totalWar);
  EXPECT_NE(c1.UserData.get(), totalWar.UserData.get());
  auto c2 = ServerDataContainer::CloneRankingData(stage);
  ASSERT_NE(dynamic_cast<PellowBase::StageRankData*>(c2.UserData.get()), nullptr);
  EXPECT_EQ(*c2.UserData->Name, "player 4");
  EXPECT_EQ(c2.UserData->TotalCombatPower, 40);
  // A record of the plain base type is left out of the copy, while the entry's own Point and
  // UserId are kept.
  auto c3 = ServerDataContainer::CloneRankingData(plain);
  EXPECT_FALSE(c3.UserData);
  EXPECT_EQ(c3.Point, 9);
  EXPECT_EQ(c3.UserId, 1005);
  EXPECT_FALSE(ServerDataContainer::CloneRankingData(none).UserData);

  M()->SetStageRankingList({plain});
  EXPECT_FALSE(M()->StageRankingList->front().UserData);
}

TEST_F(Rankings, OwnEntriesAreCopiesAndSurviveClosingThePopUp) {
  auto mine = Entry(12, 300);
  M()->SetTotalWarMyRank(&mine);
  M()->SetStageMyData(&mine);
  M()->TotalWarTopRankerData = Entry(1, 999);
  // Altering the source after the call shows that the mirror holds its own copy, still at 300.
  mine.Point = 1;
  EXPECT_EQ(M()->TotalWarMyRankData->Point, 300);
  M()->SetTotalWarRankingList(PageOf(1, 3, 1));
  M()->SetStageRankingList(PageOf(1, 2, 1));
  // Both lists are emptied but stay set; the own entries and the top ranker are left alone.
  M()->ClearRankingData();
  EXPECT_TRUE(M()->TotalWarRankingList->empty());
  EXPECT_TRUE(M()->StageRankingList->empty());
  EXPECT_TRUE(M()->TotalWarMyRankData && M()->StageMyData && M()->TotalWarTopRankerData);
  M()->SetTotalWarMyRank(nullptr);
  M()->SetStageMyData(nullptr);
  EXPECT_FALSE(M()->TotalWarMyRankData);
  EXPECT_FALSE(M()->StageMyData);
}

TEST_F(Rankings, RankedPlayersGearAppendsUntilTheHeroWindowCloses) {
  M()->SetRankingUser(nullptr);  // nothing to empty yet
  EXPECT_FALSE(M()->RankingEquipList());
  PellowBase::RankingDetailInfoData detail;
  detail.EquipmentDataList = {Equip(1, 1), Equip(2, 2)};
  PellowBase::EquipmentSlotData es;
  es.SlotType = Slot::Acc;
  es.Level = 4;
  detail.EquipmentSlotDataList = {es};
  detail.MountDataList = {Mount(3, 3)};
  PellowBase::MountSlotData ms;
  ms.SlotType = Element::Wind;
  ms.Exp = 12;
  detail.MountSlotDataList = {ms};
  M()->SetRankingUser(&detail);
  M()->SetRankingUser(&detail);  // not emptied first
  // Two calls with two pieces each give 2 + 2 = 4, and the single slot becomes two.
  EXPECT_EQ(M()->RankingEquipList()->size(), 4u);
  EXPECT_EQ(M()->RankingEquipSlotList()->size(), 2u);
  EXPECT_EQ(M()->RankingEquipSlotList()->front().Level, 4);
  EXPECT_EQ(M()->RankingMountList()->size(), 2u);
  EXPECT_EQ(M()->RankingMountSlotList()->front().SlotType, Element::Wind);
  EXPECT_EQ(M()->RankingMountSlotList()->front().Exp, 12);

  // The null pointer empties the four lists without unsetting them, so they can still be
  // dereferenced below.
  M()->SetRankingUser(nullptr);
  EXPECT_TRUE(M()->RankingEquipList()->empty());
  EXPECT_TRUE(M()->RankingEquipSlotList()->empty());
  EXPECT_TRUE(M()->RankingMountList()->empty());
  EXPECT_TRUE(M()->RankingMountSlotList()->empty());
  M()->SetRankingUser(&detail);  // the next player starts from empty lists
  EXPECT_EQ(M()->RankingEquipList()->size(), 2u);
}

}  // namespace
