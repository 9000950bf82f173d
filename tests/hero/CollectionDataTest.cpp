// The collection's catalogue cut into rows, and the mount list model of the
// pick-one grids, over small table fixtures and a hand-filled mirror.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PellowEnums.h"
#include "PellowRecords.h"
#include "data/DataFixture.h"
#include "data/EquipmentTable.h"
#include "data/MountTable.h"
#include "hero/CharacterListItemDataMgr.h"
#include "hero/HeroItemPops.h"
#include "hero/collection/CollectionDataPresenter.h"
#include "network/state/ServerDataContainer.h"

namespace {

using nlohmann::json;
using PellowBase::CharacterElementType;
using PellowBase::EquipmentRarityType;
using PellowBase::EquipmentSlotType;
using VantrelPuzzle::Collection::CollectionDataEquipment;
using VantrelPuzzle::Collection::CollectionDataMount;
using VantrelPuzzle::Collection::CollectionDataPresenter;
using VantrelPuzzle::Collection::CollectionDataRarity;
using VantrelPuzzle::Collection::ICollectionData;
using VantrelPuzzle::Hero::CharacterListItemDataMgr;
using VantrelPuzzle::Hero::VirtualItemData;
using VantrelPuzzle::Network::C_CharacterType;
using VantrelPuzzle::Network::ServerDataContainer;

// What the list shows: "R4" a rarity header, "[1,2]" a row of those ids, "S1" a set.
std::string Shape(const std::vector<const ICollectionData*>& items) {
  std::string out;
  for (const ICollectionData* item : items) {
    if (!out.empty()) out += " ";
    // The item kinds share just a base class, so each is found by a cast. A kind not listed here
    // adds nothing but the separating space, which makes the comparison fail.
    if (auto* h = dynamic_cast<const CollectionDataRarity*>(item)) {
      out += "R" + std::to_string(static_cast<int>(h->rarity));
    } else if (auto* e = dynamic_cast<const CollectionDataEquipment*>(item)) {
      out += "[";
      // Ids are written in row order, so a wrong sort inside a row shows up as well as a wrong cut
      // between rows.
      for (size_t i = 0; i < e->equipDatas.size(); ++i) out += (i ? "," : "") + std::to_string(e->equipDatas[i]->Id);
      out += "]";
    } else if (auto* m = dynamic_cast<const CollectionDataMount*>(item)) {
      out += "[";
      for (size_t i = 0; i < m->mountDatas.size(); ++i) out += (i ? "," : "") + std::to_string(m->mountDatas[i]->Id);
      out += "]";
    } else if (auto* s = dynamic_cast<const VantrelPuzzle::Data::EquipmentSetTableData*>(item)) {
      // A set's table row is itself the list item, without a wrapper as the other kinds have.
      out += "S" + std::to_string(s->Id);
    }
  }
  return out;
}

class CollectionData : public DataTest {
 protected:
  // The presenter is a singleton, so it is reset first, or a catalogue from an earlier test could
  // still stand when the new tables are made.
  void SetUp() override {
    DataTest::SetUp();
    CollectionDataPresenter::Instance().Reset();
    // Hair: five rare pieces of hero 1 (ids 1-5, shown in reverse), one epic of hero 2, one
    // hidden, one of an unknown rarity; one legend Acc piece.
    json equipment = json::array();
    // ShowOrder falls as the id rises: id 1 gets 9 and id 5 gets 5. Sorted upward, the pieces come
    // out as 5, 4, 3, 2, 1, so a list left in id order would fail.
    for (int i = 1; i <= 5; ++i)
      equipment.push_back(
          {{"Id", i}, {"Rarity", 2}, {"SlotType", 1}, {"HeroId", 1}, {"IsShow", 1}, {"ShowOrder", 10 - i}});
    equipment.push_back({{"Id", 6}, {"Rarity", 3}, {"SlotType", 1}, {"HeroId", 2}, {"IsShow", 1}, {"ShowOrder", 1}});
    // Differs from piece 6 in its id and IsShow alone, so if it turns up in a row, the hidden flag
    // was not honoured.
    equipment.push_back({{"Id", 7}, {"Rarity", 3}, {"SlotType", 1}, {"HeroId", 2}, {"IsShow", 0}, {"ShowOrder", 1}});
    // No rarity has the value 9: this row must be logged and left out, without stopping the rows
    // after it.
    equipment.push_back({{"Id", 8}, {"Rarity", 9}, {"SlotType", 1}, {"HeroId", 2}, {"IsShow", 1}, {"ShowOrder", 1}});
    equipment.push_back({{"Id", 9}, {"Rarity", 4}, {"SlotType", 2}, {"HeroId", 1}, {"IsShow", 1}, {"ShowOrder", 1}});
    // Set 1 needs pieces 1 and 9, set 2 just piece 6. Their ShowOrder is the reverse of their ids,
    // so the order of the list shows which one is used.
    json sets = json::array({{{"Id", 1}, {"HeroId", 1}, {"EquipIdHair", 1}, {"EquipIdAcc", 9}, {"ShowOrder", 2}},
                             {{"Id", 2}, {"HeroId", 2}, {"EquipIdHair", 6}, {"ShowOrder", 1}}});
    // The element values are bits: 1 is fire, 16 is dark, and 31 has all five low bits set. Mount
    // 4 carries 31 to show that a filter compares for equality and does not test bits.
    json mounts = json::array({{{"Id", 1}, {"Rarity", 2}, {"ElementType", 1}, {"MountType", 1}, {"IsShow", 1}},
                               {{"Id", 2}, {"Rarity", 2}, {"ElementType", 1}, {"MountType", 2}, {"IsShow", 1}},
                               {{"Id", 3}, {"Rarity", 1}, {"ElementType", 16}, {"MountType", 1}, {"IsShow", 1}},
                               {{"Id", 4}, {"Rarity", 1}, {"ElementType", 31}, {"MountType", 1}, {"IsShow", 1}}});
    MakeRoot({{"EquipmentTable", Rows("datas", equipment)},
              {"EquipmentSetTable", Rows("datas", sets)},
              {"MountTable", Rows("datas", mounts)}});
    mirror = ServerDataContainer::Instance();
    // The player holds pieces 2, 6 and 9: two of the six valid hair pieces, the one Acc piece, and
    // all of set 2 but only half of set 1.
    for (int id : {2, 6, 9}) {
      PellowBase::EquipmentData d;
      d.TableId = id;
      mirror->UpdateEquipmentData(d, false);
    }
  }
  // The presenter outlives the test, so its catalogue is dropped before the base class takes its
  // fixture down.
  void TearDown() override {
    CollectionDataPresenter::Instance().Reset();
    DataTest::TearDown();
  }
  ServerDataContainer* mirror = nullptr;
};

TEST_F(CollectionData, ASlotFilterGroupsByRarityInRowsAndCountsWhatIsCollected) {
  CollectionDataPresenter& p = CollectionDataPresenter::Instance();
  // The catalogue is built here, before a filter is applied, and this is where the row of rarity 9
  // is reported.
  p.InitEquipment();
  EXPECT_TRUE(LoggedError("잘못 된 장비 희귀도 타입 입니다.9, ID:8"));
  struct Case {
    EquipmentSlotType slot;
    // A hero of -1 lets the pieces of both heroes through.
    int32_t hero;
    int rowCount;
    const char* shape;
    int total, collected;
  } cases[] = {
      // The legend list has a row (Acc) but none passes: its header stays.
      {EquipmentSlotType::Hair, -1, 4, "R4 R3 [6] R2 [5,4,3,2] [1]", 6, 2},
      {EquipmentSlotType::Hair, -1, 3, "R4 R3 [6] R2 [5,4,3] [2,1]", 6, 2},
      {EquipmentSlotType::Hair, 2, 4, "R4 R3 [6] R2", 1, 1},
      {EquipmentSlotType::Acc, -1, 4, "R4 [9] R3 R2", 1, 1},
  };
  // The filters run one after another on the same presenter, so each must replace the rows and
  // counts of the one before. Total counts the pieces that pass, hair 1 to 6 being six; collected
  // counts those also held, 2 and 6.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    p.ApplyEquipmentFilter(c.slot, c.hero, c.rowCount);
    EXPECT_EQ(Shape(p.ViewItems()), c.shape);
    EXPECT_EQ(p.TotalCount(), c.total);
    EXPECT_EQ(p.CollectedCount(), c.collected);
  }
  // The last case showed the Acc slot, so the hair rows are put back before asking for positions.
  p.ApplyEquipmentFilter(EquipmentSlotType::Hair, -1, 4);
  // Positions count list items, headers included: R4 is 0, R3 1, [6] 2, R2 3, [5,4,3,2] 4 and [1]
  // 5. A piece gives the position of its row, not its place within it.
  EXPECT_EQ(p.GetEquipDataIndex(3), 4);
  EXPECT_EQ(p.GetEquipDataIndex(1), 5);
  EXPECT_EQ(p.GetEquipDataIndex(9), -1) << "not in the shown rows";
}

// Tables loaded again (a new root) are read again: the catalogue never reads
// through pointers into the rows it was first built from.
TEST_F(CollectionData, ACatalogueBuiltFromOldTablesIsBuiltAgainFromNewOnes) {
  CollectionDataPresenter& p = CollectionDataPresenter::Instance();
  p.InitEquipment();
  // Applied before the tables change, so the presenter really holds rows of the old root.
  p.ApplyEquipmentFilter(EquipmentSlotType::Acc, -1, 4);
  ASSERT_EQ(Shape(p.ViewItems()), "R4 [9] R3 R2");
  // The new root has neither piece 9 nor a rarity below 4, so an old row or an old header would be
  // seen at once.
  MakeRoot({{"EquipmentTable",
             Rows("datas", json::array({{{"Id", 11}, {"Rarity", 4}, {"SlotType", 2}, {"HeroId", 1}, {"IsShow", 1}},
                                        {{"Id", 12}, {"Rarity", 4}, {"SlotType", 2}, {"HeroId", 1}, {"IsShow", 1}}}))}});
  // The same call as before, with no Reset between: it has to notice by itself that the tables are
  // others.
  p.InitEquipment();
  p.ApplyEquipmentFilter(EquipmentSlotType::Acc, -1, 4);
  // Headers follow the rarities found in the table, so R3 and R2 are gone with their pieces. Both
  // new pieces fit into one row of four.
  EXPECT_EQ(Shape(p.ViewItems()), "R4 [11,12]");
}

TEST_F(CollectionData, TheSetViewListsSetsAloneAndCountsCompleteOnes) {
  CollectionDataPresenter& p = CollectionDataPresenter::Instance();
  p.InitEquipment();
  // As with the pieces, -1 stands for both heroes.
  p.ApplyEquipmentSetFilter(-1);
  // Set 2 has ShowOrder 1 and comes before set 1 with 2. No rarity headers stand between sets.
  EXPECT_EQ(Shape(p.ViewItems()), "S2 S1");
  EXPECT_EQ(p.TotalCount(), 2);
  EXPECT_EQ(p.CollectedCount(), 1) << "set 2's only piece is held; set 1 lacks piece 1";
  p.ApplyEquipmentSetFilter(1);
  EXPECT_EQ(Shape(p.ViewItems()), "S1");
  // Set 1 has piece 9 but not piece 1, and a set held in part counts as nothing. A count carried
  // over from the last filter would give 1.
  EXPECT_EQ(p.CollectedCount(), 0) << "counts start again on every filter";
}

TEST_F(CollectionData, AMountFilterTakesOneElementExactlyAndOneType) {
  CollectionDataPresenter& p = CollectionDataPresenter::Instance();
  p.InitMount();
  // MountType::None leaves the type open, so mounts 1 and 2 both pass although their types differ.
  p.ApplyMountFilter(CharacterElementType::Fire, PellowBase::MountType::None, 4);
  EXPECT_EQ(Shape(p.ViewItems()), "R2 [1,2] R1");
  p.ApplyMountFilter(CharacterElementType::Fire, PellowBase::MountType::Horse, 4);
  // Only mount 2 has the Horse type. The R1 header stays although neither mount of that rarity is
  // fire.
  EXPECT_EQ(Shape(p.ViewItems()), "R2 [2] R1");
  p.ApplyMountFilter(CharacterElementType::Dark, PellowBase::MountType::None, 4);
  EXPECT_EQ(Shape(p.ViewItems()), "R2 R1 [3]") << "ALL is no element here";
  // R2 is 0, R1 is 1, and the row with mount 3 is 2.
  EXPECT_EQ(p.GetMountDataIndex(3), 2);
}

// Adds four owned mounts to the tables of the collection tests. An owned mount's uid is its design
// id plus 10, so a mix-up of the two ids cannot pass unseen.
class CharacterList : public CollectionData {
 protected:
  void SetUp() override {
    CollectionData::SetUp();
    // uid 10 + table id; levels and grades chosen for the sorts.
    const int levels[] = {5, 5, 3, 1};
    // Uids 11 and 12 share a level and an element but not a grade, so only the grade can put them
    // in order.
    const int grades[] = {1, 2, 1, 1};
    for (int i = 0; i < 4; ++i) {
      PellowBase::MountData m;
      m.Id = 11 + i;
      m.TableId = 1 + i;
      m.Level = levels[i];
      m.Grade = grades[i];
      records.push_back(m);
    }
  }
  // Reads the items in view order. Placeholders are not part of ViewItems, so they never appear
  // here.
  static std::vector<int64_t> Uids(const CharacterListItemDataMgr& mgr) {
    std::vector<int64_t> out;
    for (auto* item : mgr.ViewItems) out.push_back(item->uid());
    return out;
  }
  // The managers are given its address. As a fixture member it outlives the managers local to a
  // test, which may change records before calling Init.
  std::vector<PellowBase::MountData> records;
};

TEST_F(CharacterList, FiltersKeepTheKindAndElementAndPlaceholdersFollowTheItems) {
  CharacterListItemDataMgr mgr;
  // The second argument is the number of placeholders shown after the real items.
  mgr.Init(&records, 3);
  EXPECT_EQ(mgr.MountItemCount(), 4);
  mgr.SetFilterInfo(C_CharacterType::Rider, CharacterElementType::ALL);
  // The records are all mounts, so a filter for riders leaves nothing even with every element
  // allowed.
  EXPECT_TRUE(mgr.ViewItems.empty());
  mgr.SetFilterInfo(C_CharacterType::Mount, CharacterElementType::Fire);
  // Mounts 11 and 12 have the fire designs 1 and 2. Uid 14, whose design has the element value 31,
  // must not pass as fire.
  EXPECT_EQ(Uids(mgr), (std::vector<int64_t>{11, 12}));
  // None as the kind and ALL as the element switch both conditions off, so the four mounts come
  // back.
  mgr.SetFilterInfo(C_CharacterType::None, CharacterElementType::ALL);
  ASSERT_EQ(mgr.ViewCharaterItemCount(), 4);
  // Four items and three placeholders: positions 0 to 3 are items and 4 to 6 placeholders. Below 0
  // and from 7 on, the answer is null.
  EXPECT_EQ(mgr.ViewItemCount(), 7);
  EXPECT_EQ(mgr.GetViewItem(-1), nullptr);
  // One shared object stands for all the placeholders, so its address is enough to recognise one.
  EXPECT_EQ(mgr.GetViewItem(4), &VirtualItemData::Shared());
  EXPECT_EQ(mgr.GetViewItem(6), &VirtualItemData::Shared());
  EXPECT_EQ(mgr.GetViewItem(7), nullptr);
  // A placeholder has no record behind it; asking for its level throws, so code walking the list
  // must tell the two apart first.
  EXPECT_THROW((void)VirtualItemData::Shared().level(), std::logic_error);
  EXPECT_EQ(mgr.GetItemDataById(99), nullptr);
  // Deleting an unknown uid changes nothing, so the count stays at four.
  mgr.DeleteItem(99);
  EXPECT_EQ(mgr.ViewCharaterItemCount(), 4);
}

TEST_F(CharacterList, SortsPutTheDeckFirstThenTheirKeysInDirection) {
  CharacterListItemDataMgr mgr;
  mgr.Init(&records, 0);
  mgr.SetFilterInfo(C_CharacterType::Mount, CharacterElementType::ALL);
  // The flags are level, grade and ascending, in that order. This call sorts by level, highest
  // first.
  mgr.SortViewItems(true, false, false);
  // Level 5 twice: the higher element first (both fire), then the higher grade.
  EXPECT_EQ(Uids(mgr), (std::vector<int64_t>{12, 11, 13, 14}));
  mgr.SortViewItems(false, true, true);
  // Grade upward: uids 14, 13 and 11 have grade 1 and follow their levels 1, 3 and 5; uid 12 with
  // grade 2 comes last.
  EXPECT_EQ(Uids(mgr), (std::vector<int64_t>{14, 13, 11, 12}));
  // A deck slot holding uid 13 puts it first both ways.
  std::vector<PellowBase::DeckInfo> deck(1);
  // The deck names a mount by its uid, not by its design id, which would be 3 here.
  deck[0].MountId = 13;
  mgr.SetSelectedDeckInfos(&deck);
  // By level alone uid 14 would lead going up and uid 12 going down. Uid 13 leads neither way, so
  // only the deck can put it first.
  mgr.SortViewItems(true, false, true);
  EXPECT_EQ(mgr.ViewItems.front()->uid(), 13);
  mgr.SortViewItems(true, false, false);
  EXPECT_EQ(mgr.ViewItems.front()->uid(), 13);
  const auto order = Uids(mgr);
  // The direction is still stored when no key is given; just the order is left alone.
  mgr.SortViewItems(false, false, true);
  EXPECT_TRUE(mgr.isAscending);
  EXPECT_EQ(Uids(mgr), order) << "neither key: the order stays";
  mgr.Dispose();
  EXPECT_EQ(deck.size(), 1u) << "the caller's deck list is left as it was";
  EXPECT_EQ(mgr.MountItemCount(), 0);
}

TEST_F(CharacterList, MaterialFiltersKeepOnlyFreeItemsLikeTheTarget) {
  // Now all four mounts have grade 1, and uid 13 shares design 1 with uid 11. The records are
  // changed before Init, so the manager builds its items from these values.
  records[1].Grade = 1;
  records[2].TableId = 1;
  CharacterListItemDataMgr mgr;
  mgr.Init(&records, 0);
  mgr.SetFilterInfo(C_CharacterType::Mount, CharacterElementType::ALL);
  // The target comes from the manager itself and must not be offered as its own material.
  auto* target = mgr.GetItemDataById(11);
  ASSERT_NE(target, nullptr);
  mgr.SetUpgradeFilter(*target);
  // Four mounts of grade 1 less the target leave three, whatever their design.
  EXPECT_EQ(Uids(mgr).size(), 3u) << "every other grade-1 item";
  // Widens the view to all mounts again, so the second material filter does not start from the
  // result of the first.
  mgr.SetFilterInfo(C_CharacterType::Mount, CharacterElementType::ALL);
  mgr.SetSkillUpFilter(*target);
  EXPECT_EQ(Uids(mgr), (std::vector<int64_t>{13})) << "the other item of design 1";
}

TEST_F(CharacterList, ItemsGoBackToTheSharedPoolOnDisposeAndDestruction) {
  // The pool is shared by all managers, so the test compares with the count it finds and not with
  // a fixed number.
  const size_t freeBefore = CharacterListItemDataMgr::PoolFree();
  {
    CharacterListItemDataMgr mgr;
    mgr.Init(&records, 0);
    // Init takes one item per record out of the pool. Written as a sum because the counts are
    // unsigned, and it holds only if at least four items were free before.
    EXPECT_EQ(CharacterListItemDataMgr::PoolFree() + 4, freeBefore);
  }
  // The block ended without a call to Dispose, so the destructor gave the items back.
  EXPECT_EQ(CharacterListItemDataMgr::PoolFree(), freeBefore);
}

TEST_F(CollectionData, ABabyCanBeReleasedOnlyWhenOpenedForOneOfTheRanch) {
  auto* pop = Engine::GameObject::CreateUI("MountBabyInfoPop")->AddComponent<VantrelPuzzle::Hero::MountBabyInfoPop>();
  PellowBase::MountBabyData baby;
  // The baby's own id and its design id differ, so the two cannot stand in for each other unseen.
  baby.MountBabyId = 41;
  baby.MountBabyTableId = 30;
  pop->Init(baby, true);
  EXPECT_TRUE(pop->CanRelease());
  VantrelPuzzle::Data::MountBabyTableData row;
  row.Id = 30;
  // Showing a reward has to drop the baby kept from the Init before, or its release would still be
  // on offer.
  pop->InitRewardView(row);
  EXPECT_FALSE(pop->CanRelease());
  // The baby is set again first, so the next Init has something to clear; otherwise the check
  // would pass without proving anything.
  pop->Init(baby, true);
  pop->Init(row, true);
  EXPECT_FALSE(pop->CanRelease()) << "a design row alone has no baby to release";
  pop->OnClickRelease();
  // Has to come before the click with a baby, which logs this very message.
  EXPECT_FALSE(LoggedError("no game session")) << "nothing is sent without a baby";
  pop->Init(baby, true);
  pop->OnClickRelease();
  // The test has no session, so the logged error is the proof that the click got as far as
  // sending.
  EXPECT_TRUE(LoggedError("no game session"));
}

}  // namespace
