/*
 * Checks the mirror's inventory, which holds amounts twice: by item id and in groups by type.
 * Single updates and deletes change both and fire the type callback before the id callback.
 * SetAssets and the paged item load write by id first, so type totals lag until the groups are
 * rebuilt, which UpdateItemForTypeAll does. The item table decides which ids exist and what type
 * they have; an id it does not know is logged and not stored. The load tests run the same rules
 * through a scripted server.
 */
#include "MirrorFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"

using namespace VantrelPuzzle::Network;
namespace CG = PellowShare::Packet::CGPacket;
using nlohmann::json;
using PellowBase::ContentsErrorCode;
using PellowBase::ItemType;
using PellowShare::Packet::CGPacketId;

namespace {

constexpr int kItemRequest = static_cast<int>(CGPacketId::CG_LoginItemListReqPacketId);

PellowBase::PlayerAssetInfo Asset(int32_t id, ItemType type, int64_t amount) {
  PellowBase::PlayerAssetInfo a;
  a.TableId = id;
  a.ItemType = type;
  a.Amount = amount;
  return a;
}
PellowBase::Item Item(int32_t id, int64_t amount) {
  PellowBase::Item i;
  i.TableId = id;
  i.Amount = amount;
  return i;
}

class ItemsTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    // Plain ids take their type from these rows. Equipment uses a ranged id, 1000000 plus the row
    // Id, so the single row with Id 1 makes 1000001 known while 1000123 stays unknown.
    MakeRoot({{"ItemTable", ItemTableFile({{1001, ItemType::Gold},
                                           {2001, ItemType::CashDiamond},
                                           {3001, ItemType::FreeDiamond},
                                           {4001, ItemType::Iron},
                                           {5001, ItemType::Food},
                                           {6001, ItemType::Crop},
                                           {14001, ItemType::Box},
                                           {25001, ItemType::Material},
                                           {25002, ItemType::Material}})},
              {"EquipmentTable", Rows("datas", json::array({{{"Id", 1}}}))}});
  }
  void Assets(std::vector<PellowBase::PlayerAssetInfo> list) { M()->UpdateAssets(&list); }
  // Records "t<type>" and "i<id>" firings, with the type total the callback saw.
  void Watch(std::initializer_list<ItemType> types, std::initializer_list<int32_t> ids) {
    for (ItemType t : types)
      M()->RegistItemUpdateCallback(t, who, [this, t] {
        // The total is read inside the callback, so each entry shows the group at the moment of
        // firing, not its final state.
        fired.push_back("t" + std::to_string(static_cast<int>(t)) + "=" + std::to_string(M()->GetItemCount(t)));
      });
    for (int32_t id : ids)
      M()->RegistItemUpdateCallback(id, who, [this, id] { fired.push_back("i" + std::to_string(id)); });
  }

  // One identity serves the type and the id callbacks alike, because each key keeps its own set.
  CallbackId who = CallbackId::Make();
  std::vector<std::string> fired;
};

TEST_F(ItemsTest, DiamondsCountTogetherAndTheAllItemCountLeavesTheWalletOut) {
  Assets({Asset(2001, ItemType::CashDiamond, 30), Asset(3001, ItemType::FreeDiamond, 20),
          Asset(1001, ItemType::Gold, 100), Asset(5001, ItemType::Food, 5), Asset(4001, ItemType::Iron, 7),
          Asset(6001, ItemType::Crop, 9)});
  M()->UpdateItem(Item(25001, 3));
  // Asking for either diamond type adds up both: 30 cash + 20 free = 50. The plain calls further
  // down look at one type alone, so 50 cash diamonds are not enough with 30 held.
  EXPECT_EQ(M()->GetItemCountForDiamond(ItemType::FreeDiamond), 50);
  EXPECT_EQ(M()->GetItemCountForDiamond(ItemType::CashDiamond), 50);
  EXPECT_EQ(M()->GetTotalDiamondCount(), 50);
  EXPECT_EQ(M()->GetItemCount(ItemType::FreeDiamond), 20);
  EXPECT_EQ(M()->GetItemCountForDiamond(ItemType::Gold), 100);
  EXPECT_TRUE(M()->IsEnoughAssetForDiamond(ItemType::CashDiamond, 50));
  EXPECT_FALSE(M()->IsEnoughAssetForDiamond(ItemType::CashDiamond, 51));
  EXPECT_FALSE(M()->IsEnoughAsset(ItemType::CashDiamond, 50));
  EXPECT_TRUE(M()->IsEnoughAsset(2001, 30));
  EXPECT_FALSE(M()->IsEnoughAsset(2001, 31));
  // Gold, iron, crop and both diamond types are left out of this sum.
  EXPECT_EQ(M()->GetAllItemCount(), 8);  // food 5 + materials 3
  EXPECT_EQ(M()->GetItemCount(77), 0);
  EXPECT_EQ(M()->GetItemCount(ItemType::Box), 0);
  // A type nothing was stored under has no group, so callers get a null pointer here although the
  // count reads 0.
  EXPECT_EQ(M()->GetItemsByType(ItemType::Box), nullptr);
  ASSERT_NE(M()->GetItemsByType(ItemType::Material), nullptr);
  EXPECT_EQ(M()->GetItemsByType(ItemType::Material)->ItemAmount(), 3);
}

TEST_F(ItemsTest, UpdatesAndDeletesKeepBothMapsInStepAndFireTypeThenId) {
  Watch({ItemType::Material, ItemType::Box}, {25001, 14001});
  M()->UpdateItem(Item(25001, 4));
  M()->UpdateItem(Item(25001, 0));  // 0 is a held amount
  EXPECT_EQ(M()->ItemsForTableID().count(25001), 1u);
  EXPECT_EQ(M()->GetItemsByType(ItemType::Material)->Items().count(25001), 1u);
  EXPECT_EQ(M()->GetItemCount(ItemType::Material), 0);
  // The amount is already 0 but the entry is still held, so the delete fires both callbacks once
  // more, again with t25=0.
  M()->DeleteItem(25001);
  EXPECT_EQ(M()->ItemsForTableID().count(25001), 0u);
  EXPECT_EQ(M()->GetItemsByType(ItemType::Material)->Items().count(25001), 0u);
  M()->DeleteItem(14001);  // its type has no group: nothing fires
  EXPECT_EQ(fired, (std::vector<std::string>{"t25=4", "i25001", "t25=0", "i25001", "t25=0", "i25001"}));
}

TEST_F(ItemsTest, TheFullAssetMapChangesAmountsByIdAndTheGroupsFollowAtTheNextRebuild) {
  Assets({Asset(1001, ItemType::Gold, 100), Asset(5001, ItemType::Food, 5)});
  Watch({ItemType::Gold}, {1001});
  std::map<int32_t, int64_t> full{{1001, 250}, {987654, 1}};  // the unknown id is skipped
  // Only the amounts by id change, so id 1001 reads 250 while the Gold group still reads 100. An
  // id missing from the map keeps its amount, which means this call cannot be used to remove an
  // asset.
  M()->SetAssets(&full);
  EXPECT_EQ(M()->GetItemCount(1001), 250);
  EXPECT_EQ(M()->GetItemCount(ItemType::Gold), 100);
  EXPECT_EQ(M()->GetItemCount(5001), 5);  // not in the new map: kept
  EXPECT_EQ(M()->GetItemCount(987654), 0);
  EXPECT_TRUE(LoggedError("987654"));
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(M()->AssetMap()->size(), 2u);
  M()->SetAssets(nullptr);  // nothing changes
  EXPECT_EQ(M()->AssetMap()->size(), 2u);
  // The rebuild fills the groups again from the amounts by id, which brings Gold to 250 and fires
  // the callbacks that SetAssets did not. Food is rebuilt too, but nothing watches it here.
  M()->UpdateItemForTypeAll();
  EXPECT_EQ(M()->GetItemCount(ItemType::Gold), 250);
  EXPECT_EQ(fired, (std::vector<std::string>{"t1=250", "i1001"}));
}

TEST_F(ItemsTest, UnknownIdsAreStoredNowhereAndTheRestStillApplies) {
  Watch({ItemType::Equipment, ItemType::Material}, {1000123, 25001});
  M()->UpdateItem(Item(1000123, 1));  // ranged id without an equipment row
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(M()->GetItemCount(1000123), 0);
  EXPECT_TRUE(LoggedError("1000123"));
  M()->UpdateItem(Item(1000001, 1));  // ranged id with a row
  EXPECT_EQ(M()->GetItemCount(1000001), 1);
  fired.clear();
  // The type sent with an asset does not make its id known: 424242 is sent as Gold but has no
  // table row, so it is dropped.
  Assets({Asset(424242, ItemType::Gold, 5), Asset(25001, ItemType::Material, 2)});
  EXPECT_EQ(M()->GetItemCount(424242), 0);
  EXPECT_FALSE(M()->AssetMap()->contains(424242));
  EXPECT_EQ(M()->GetItemCount(25001), 2);
  M()->DeleteItem(1000123);  // unknown: removed by id only, no callback
  // t27 is the equipment stored earlier. The asset update rebuilds the groups, which fires for
  // each held item in id order, 25001 before 1000001, even for items the asset list did not name.
  // There is no id entry for 1000001 because only its type is watched.
  EXPECT_EQ(fired, (std::vector<std::string>{"t25=2", "i25001", "t27=1"}));
}

TEST_F(ItemsTest, ARebuildFiresOncePerHeldItemWithTheGroupSoFar) {
  M()->UpdateItem(Item(25001, 3));
  M()->UpdateItem(Item(25002, 4));
  M()->UpdateItem(Item(14001, 1));
  Watch({ItemType::Material, ItemType::Box}, {25001, 25002, 14001});
  M()->UpdateItemForTypeAll();
  // The groups start empty and fill in id order, so Material fires at 3 and again at 3 + 4 = 7. A
  // callback must not take the first total it sees during a rebuild as the final one.
  EXPECT_EQ(fired, (std::vector<std::string>{"t14=1", "i14001", "t25=3", "i25001", "t25=7", "i25002"}));
}

TEST_F(ItemsTest, ACallbackSetHoldsOneCallbackPerIdentity) {
  int a = 0, b = 0;
  auto other = CallbackId::Make();
  M()->RegistItemUpdateCallback(25001, who, [&] { ++a; });
  // If this callback were kept as well, the two updates below would bring a to 202 instead of 2.
  M()->RegistItemUpdateCallback(25001, who, [&] { a += 100; });  // same identity: ignored
  M()->RegistItemUpdateCallback(25001, other, [&] {
    ++b;
    M()->UnRegistItemUpdateCallback(25001, other);  // leaving while the set fires
  });
  M()->UpdateItem(Item(25001, 1));
  M()->UpdateItem(Item(25001, 2));
  EXPECT_EQ(a, 2);
  // other removed itself during its first firing, so the second update reaches only who.
  EXPECT_EQ(b, 1);
  M()->UnRegistItemUpdateCallback(25001, who);
  M()->UnRegistItemUpdateCallback(ItemType::Box, who);  // no set: nothing happens
  M()->UpdateItem(Item(25001, 3));
  EXPECT_EQ(a, 2);
}

TEST_F(ItemsTest, AWarehouseResourceIsStoredAsAnItemUpdate) {
  M()->_UpdateWarehouseItem(nullptr);
  EXPECT_TRUE(M()->ItemsForTableID().empty());
  PellowBase::BuildingWarehouseData w;
  w.ItemTableId = 6001;
  w.Amount = 12;
  // The amount lands under the id and in the type group at once, with no rebuild needed.
  M()->_UpdateWarehouseItem(&w);
  EXPECT_EQ(M()->GetItemCount(6001), 12);
  EXPECT_EQ(M()->GetItemCount(ItemType::Crop), 12);
}

TEST(ItemTableLookUp, WithoutATableRootEveryIdIsUnknownAndNothingThrows) {
  // This test has no fixture, so it quiets the log and resets the world itself, and does the reset
  // again and turns the log back on at the end.
  Engine::Log::SetQuiet(true);
  Engine::World::Reset();
  ASSERT_EQ(VantrelPuzzle::Data::DataTable::Instance(), nullptr);
  VantrelPuzzle::Data::ItemTable table;
  // With no table root even 1000001 is not found, although the equipment row in the ItemsTest
  // set-up makes the same id known there.
  EXPECT_EQ(table.TryGetItem(1000001), nullptr);
  EXPECT_EQ(table.TryGetItem(4999999), nullptr);
  EXPECT_EQ(table.TryGetItem(7), nullptr);
  auto* mirror = ServerDataContainer::Instance();
  EXPECT_NO_THROW(mirror->UpdateItem(Item(1000001, 1)));
  EXPECT_NO_THROW(mirror->DeleteItem(2000001));
  EXPECT_TRUE(mirror->ItemsForTableID().empty());
  Engine::World::Reset();
  Engine::Log::SetQuiet(false);
}

class ItemLoadTest : public ItemsTest {
 protected:
  void SetUp() override {
    // The tables come first, because the ids in the answers are known only through them.
    ItemsTest::SetUp();
    StartServer();
    ConnectGame();
  }
  using Answer = CG::GCSendItemListAnsPacket;
  static PageReply Items(int32_t page, bool end, std::vector<PellowBase::Item> items) {
    // The list is captured by value, so the filler has its own copy after Items returns.
    return Page<Answer>(page, end, [items](Answer& a) { a.ItmeDatas = items; });
  }
};

TEST_F(ItemLoadTest, PagesAddToAssetsAndTheGroupsAreRebuiltAtTheEnd) {
  Assets({Asset(1001, ItemType::Gold, 100)});
  ScriptPages<CG::CGLoginItemListReqPacket>(kItemRequest, [](int32_t p) {
    // The unknown id sits between two known ones to show that dropping it does not stop the rest
    // of the page.
    if (p == 1) return Items(1, false, {Item(25001, 3), Item(1000123, 1), Item(14001, 1)});
    return Items(p, true, {Item(25002, 4)});
  });
  Watch({ItemType::Material}, {});
  auto result = Await(M()->ReqItemList());
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(*result);
  EXPECT_EQ(RequestedPages(), (std::vector<int32_t>{1, 2}));
  std::vector<int32_t> ids;
  for (auto& [id, item] : M()->ItemsForTableID()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<int32_t>{1001, 14001, 25001, 25002}));
  EXPECT_EQ(M()->GetItemCount(ItemType::Material), 7);
  EXPECT_EQ(M()->GetItemCount(ItemType::Gold), 100);
  // During the load the group still held the old total; the rebuild fires once per material.
  EXPECT_EQ(fired, (std::vector<std::string>{"t25=0", "t25=0", "t25=3", "t25=7"}));
}

TEST_F(ItemLoadTest, PageOneOfALaterLoadEmptiesTheInventoryButKeepsTheAssets) {
  Assets({Asset(1001, ItemType::Gold, 100)});
  // The answer below lists only 25001, so this item is gone once page 1 has been applied.
  M()->UpdateItem(Item(25002, 9));
  ScriptPages<CG::CGLoginItemListReqPacket>(kItemRequest, [](int32_t p) { return Items(p, true, {Item(25001, 1)}); });
  auto result = Await(M()->ReqItemList());
  ASSERT_TRUE(result.has_value() && *result);
  EXPECT_EQ(M()->GetItemCount(25002), 0);
  EXPECT_EQ(M()->GetItemCount(25001), 1);
  EXPECT_EQ(M()->GetItemCount(1001), 100);
  // The total is 1, not 9 + 1 = 10, because the group is rebuilt from the ids that are left.
  EXPECT_EQ(M()->GetItemCount(ItemType::Material), 1);
}

TEST_F(ItemLoadTest, PageOneAlsoStoresTheWarehouseResources) {
  PellowBase::BuildingWarehouseData crop, unknown;
  crop.ItemTableId = 6001;
  crop.Amount = 40;
  unknown.ItemTableId = 616161;
  unknown.Amount = 1;
  // The map has to be created before the two lines below can index into it.
  M()->BuildingWarehouseDatas.emplace();
  (*M()->BuildingWarehouseDatas)[crop.ItemTableId] = crop;
  (*M()->BuildingWarehouseDatas)[unknown.ItemTableId] = unknown;
  // The answer carries only 25001, so the 40 crop can come only from the warehouse data, which
  // must be in place before page 1 arrives.
  ScriptPages<CG::CGLoginItemListReqPacket>(kItemRequest, [](int32_t p) { return Items(p, true, {Item(25001, 2)}); });
  auto result = Await(M()->ReqItemList());
  ASSERT_TRUE(result.has_value() && *result);
  EXPECT_EQ(M()->GetItemCount(6001), 40);
  EXPECT_EQ(M()->GetItemCount(ItemType::Crop), 40);
  EXPECT_EQ(M()->ItemsForTableID().count(616161), 0u);
  EXPECT_TRUE(LoggedError("616161"));
}

TEST_F(ItemLoadTest, AnErrorOnALaterPageKeepsEarlierPagesAndRebuildsTheGroups) {
  ScriptPages<CG::CGLoginItemListReqPacket>(kItemRequest, [](int32_t p) {
    return p == 1 ? Items(1, false, {Item(25001, 3)}) : ErrorPage<Answer>(ContentsErrorCode::UNKNOWN);
  });
  auto result = Await(M()->ReqItemList());
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(*result);
  EXPECT_EQ(M()->GetItemCount(25001), 3);
  // The type total is right although the load failed, so the rebuild runs after an error too;
  // without it the group would miss the 3 that page 1 stored by id.
  EXPECT_EQ(M()->GetItemCount(ItemType::Material), 3);
}

}  // namespace
