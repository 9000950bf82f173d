/*
 * Builds the ranch and search packets in memory, applies them through CommonPacketTable and checks
 * what they leave in the state that M() returns, in the alarm counts and in the recorded
 * refreshes. The fixture clears the request operations, loads small tables and binds the packet
 * handlers, in that order, before a test body runs. The binding test and the empty-list test cover
 * packets that must change nothing. Another test goes the other way in: it calls the operations
 * held by RequestOperationMirror and reads their effect through M(). The last one opens a real
 * search window to see its grid rebuilt. The table and the operation mirror are process-wide
 * singletons, so state can carry over unless it is reset.
 */
#include <algorithm>
#include <functional>

#include "MirrorFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TemplateBuilders.h"
#include "framework/ui/UICanvasTemplate.h"
#include "framework/ui/UIManager.h"
#include "network/GameSession.h"
#include "network/RequestOperationMirror.h"
#include "ranch/testing/RanchRefreshRecorder.h"
#include "stage/search/SearchAreaUI.h"

using json = nlohmann::json;
namespace CG = PellowShare::Packet::CGPacket;
using VantrelPuzzle::Network::CommonPacketTable;
using VantrelPuzzle::Network::RequestOperationMirror;

class RanchPacketsTest : public MirrorTest {
 protected:
  // The base fixture comes first because it supplies the clock, the error list and the world used
  // below. The operations are cleared before the root is made and the packets are bound, so that
  // nothing installed for this test is wiped again.
  void SetUp() override {
    MirrorTest::SetUp();
    VantrelPuzzle::Ranch::Testing::InstallRanchRecorder({1});
    RequestOperationMirror::Instance().Reset();
    // Two buildings are enough: the cases address buildings 1 and 11 by BuildingId, not by the
    // row's Id. An id without a row, such as 99 further down, has no building to find.
    json ranch =
        json::array({{{"Id", 1}, {"BuildingId", 1}, {"Type", 1}}, {{"Id", 2}, {"BuildingId", 11}, {"Type", 11}}});
    // Item 301 needs an item row because the warehouse cases read their amounts back through
    // GetItemCount. The five station slots make the slot indexes 1 and 2 used below valid.
    MakeRoot({{"RanchBuildingTable", Rows("datas", ranch)},
              {"BuildingConfigTable", json{{"keyValues", {{"StationBaseMissionSlotCount", 5}}}}.dump()},
              {"ItemTable", ItemTableFile({{301, PellowBase::ItemType::Iron}})}});
    M()->BindRanchSearchCommonPackets();
  }
  // The operations act on the state that M() returns, so they are dropped before the base fixture
  // takes that state down.
  void TearDown() override {
    RequestOperationMirror::Instance().Reset();
    MirrorTest::TearDown();
  }
};

// The rows share one state and run in the order they are pushed. Several checks lean on what an
// earlier row left behind, so moving, removing or adding a row can change what a later one proves.
TEST_F(RanchPacketsTest, EveryRanchAndSearchRowReachesItsOperation) {
  // One clock reading is captured by value in the lambdas, so packet times and expected times are
  // offsets from the same instant.
  const auto now = clock.Now();
  // A row pairs a packet factory with a check that runs right after the packet is applied. A null
  // refresh means that no claim is made about refreshes, not that none may happen.
  struct Case {
    int id;
    std::function<std::unique_ptr<PellowBase::PacketBase>()> make;
    std::function<bool()> landed;
    const char* refresh = nullptr;  // a ranch refresh the row makes after the mirror step
  };
  std::vector<Case> cases;
  cases.push_back({static_cast<int>(CG::GCBuildingDataNotifyPacket::kId),
                   [] {
                     auto p = std::make_unique<CG::GCBuildingDataNotifyPacket>();
                     PellowBase::BuildingData d;
                     d.TableId = 11;
                     d.Level = 3;
                     p->BuildingDataList.push_back(d);
                     return p;
                   },
                   [] { return M()->GetBuildingLevel(11) == 3; }});
  // FindBuilding(1) is dereferenced without a null check. The earlier row sent building 11 alone,
  // so building 1 has to come from the ranch table, which fills the building map with its rows.
  cases.push_back({static_cast<int>(CG::GCBuildingDataAllAnsPacket::kId),
                   [now] {
                     auto p = std::make_unique<CG::GCBuildingDataAllAnsPacket>();
                     PellowBase::BuildingMarkCharacterData m;
                     m.TableId = 1;
                     m.CharacterIds = {5};
                     p->BuildingMarkCharacter.push_back(m);
                     // One second in the past makes the pub reward due, so its badge shows 1. The
                     // later NextRewardTime row starts from this badge and has to bring it back to
                     // 0.
                     p->PubNextRewardTime = now.AddSeconds(-1);
                     return p;
                   },
                   [this] {
                     return M()->FindBuilding(1)->ExposeCharacterIds == std::vector<int64_t>{5} &&
                            AlarmCount(Alarm::펍_야바위_가능) == 1;
                   },
                   "BuildingHud.UpdateHudUI 1"});
  // Stores a mission under map 2, level 1. The next row needs this record in place, since it
  // checks that the record disappears.
  cases.push_back({static_cast<int>(CG::GCUpdateCaptureMissionNotiPacket::kId),
                   [] {
                     auto p = std::make_unique<CG::GCUpdateCaptureMissionNotiPacket>();
                     PellowBase::SearchCaptureMissionData m;
                     m.SearchMapId = 2;
                     m.SearchLevel = 1;
                     p->SearchCaptureMissionData = m;
                     return p;
                   },
                   [] { return M()->GetSearchCaptureMissionData(2, 1) != nullptr; }});
  // This packet carries a reward time for map 6 and no missions. Applying it replaces the whole
  // set, so the mission (2, 1) from the row above must be gone. Without that row the second half
  // of the check would pass on an empty state.
  cases.push_back(
      {static_cast<int>(CG::GCSendSearchCaptureMissionDataNotifyPacket::kId),
       [] {
         auto p = std::make_unique<CG::GCSendSearchCaptureMissionDataNotifyPacket>();
         PellowBase::SearchCaptureMissionRewardTimeData r;
         r.SearchMapId = 6;
         p->SearchCaptureMissionRewardTimeDataList.push_back(r);
         return p;
       },
       [] { return M()->GetSearchCaptureMissionRewardData(6) && !M()->GetSearchCaptureMissionData(2, 1); }});
  // The answer brings two slots and the notify below brings three. The different sizes keep the
  // second check from passing on data left by the first.
  cases.push_back({static_cast<int>(CG::GCBuildingMountReadySlotAnsPacket::kId),
                   [] {
                     auto p = std::make_unique<CG::GCBuildingMountReadySlotAnsPacket>();
                     p->MountReadySlot.resize(2);
                     return p;
                   },
                   [] { return M()->MountReadySlotDatas.size() == 2; }});
  cases.push_back({static_cast<int>(CG::GCBuildingMountReadySlotNotifyPacket::kId),
                   [] {
                     auto p = std::make_unique<CG::GCBuildingMountReadySlotNotifyPacket>();
                     p->MountReadySlot.resize(3);
                     return p;
                   },
                   [] { return M()->MountReadySlotDatas.size() == 3; }, "BuildingManager.RefreshOpenUIs"});
  // An end time equal to the current time already counts as matured, so this pins the boundary:
  // the comparison has to include equality.
  cases.push_back({static_cast<int>(CG::GCBuildingBankDepositInfoAnsPacket::kId),
                   [now] {
                     auto p = std::make_unique<CG::GCBuildingBankDepositInfoAnsPacket>();
                     p->datas.resize(1);
                     p->datas[0].EndTime = now;
                     return p;
                   },
                   [this] { return AlarmCount(Alarm::은행_만기_출금_가능) == 1; }});
  cases.push_back({static_cast<int>(CG::GCBuildingFountainInfoAnsPacket::kId),
                   [] {
                     auto p = std::make_unique<CG::GCBuildingFountainInfoAnsPacket>();
                     p->datas.resize(1);
                     p->datas[0].OpportunityCount = 1;
                     return p;
                   },
                   [this] { return AlarmCount(Alarm::분수대_룰렛_돌리기_가능) == 1; }});
  // The warehouse amount is read back as an ordinary item count. The full list sets 8 here, and
  // the single-record notify below sets 9, so a notify that did nothing would leave 8 and fail.
  cases.push_back({static_cast<int>(CG::GCBuildingWarehouseInfoAnsPacket::kId),
                   [] {
                     auto p = std::make_unique<CG::GCBuildingWarehouseInfoAnsPacket>();
                     p->datas.resize(1);
                     p->datas[0].ItemTableId = 301;
                     p->datas[0].Amount = 8;
                     return p;
                   },
                   [] { return M()->GetItemCount(301) == 8; }});
  cases.push_back({static_cast<int>(CG::GCBuildingWarehouseAssetUpdateNotifyPacket::kId),
                   [] {
                     auto p = std::make_unique<CG::GCBuildingWarehouseAssetUpdateNotifyPacket>();
                     // Data is optional and starts out empty, so it has to be created before its
                     // fields are set.
                     p->Data.emplace();
                     p->Data->ItemTableId = 301;
                     p->Data->Amount = 9;
                     return p;
                   },
                   [] { return M()->GetItemCount(301) == 9; }, "BuildingManager.RefreshOpenUIs"});
  // Two lists travel in one packet and land in different places: datas marks the building as
  // having production, while UnitDatas fills a map keyed by BuildingTableId. The contains test
  // stands before at, which would throw for a missing key.
  cases.push_back({static_cast<int>(CG::GCBuildingProduceInfoDataAllAnsPacket::kId),
                   [] {
                     auto p = std::make_unique<CG::GCBuildingProduceInfoDataAllAnsPacket>();
                     p->datas.resize(1);
                     p->datas[0].TableId = 11;
                     p->UnitDatas.resize(1);
                     p->UnitDatas[0].BuildingTableId = 11;
                     p->UnitDatas[0].ProduceUnitTimeSec = 60;
                     return p;
                   },
                   [] {
                     return M()->FindBuilding(11)->HasProduceData && M()->BuildingProduceUnitMap.contains(11) &&
                            M()->BuildingProduceUnitMap.at(11).ProduceUnitTimeSec == 60;
                   }});
  // Moves the next reward ten minutes ahead. The badge was 1 after the building answer, so reading
  // 0 here shows that it was recomputed.
  cases.push_back({static_cast<int>(CG::GCBuildingPubTrickeryNextRewardTimeNotifyPacket::kId),
                   [now] {
                     auto p = std::make_unique<CG::GCBuildingPubTrickeryNextRewardTimeNotifyPacket>();
                     p->NextRewardTime = now.AddSeconds(600);
                     return p;
                   },
                   [this] { return AlarmCount(Alarm::펍_야바위_가능) == 0; }});
  // The mission is started, ends exactly now and has ReceivedReward at its default, which makes it
  // claimable and gives a badge of 1. The slot lookup uses SlotIndex 2, not the position 0 in the
  // list.
  cases.push_back({static_cast<int>(CG::GCMissionDataAnsPacket::kId),
                   [now] {
                     auto p = std::make_unique<CG::GCMissionDataAnsPacket>();
                     p->MissionCompleteCount = 4;
                     p->MissionResetTime = now.AddSeconds(3600);
                     PellowBase::MissionData m;
                     m.SlotIndex = 2;
                     m.Complete = 1;
                     m.EndTime = now;
                     p->MissionDataList.push_back(m);
                     return p;
                   },
                   [this, now] {
                     return M()->StationMissionCompleteCount == 4 &&
                            M()->StationMissionResetTime == now.AddSeconds(3600) && M()->GetStationMissionSlot(2) &&
                            AlarmCount(Alarm::기차역_임무_보상_받기_가능) == 1;
                   }});
  cases.push_back({static_cast<int>(CG::GCCraftDataAnsPacket::kId),
                   [now] {
                     auto p = std::make_unique<CG::GCCraftDataAnsPacket>();
                     p->CraftDataList.resize(1);
                     p->CraftDataList[0].EndTime = now.AddSeconds(-1);
                     return p;
                   },
                   [this] { return AlarmCount(Alarm::대장간_제작_완료) == 1; }});
  // The baby arrives as a single optional record and is added to a list that was empty until now,
  // hence size 1 and one badge.
  cases.push_back(
      {static_cast<int>(CG::GCAcquireMountBabyNotifyPacket::kId),
       [] {
         auto p = std::make_unique<CG::GCAcquireMountBabyNotifyPacket>();
         p->MountBabyData.emplace();
         p->MountBabyData->MountBabyId = 70;
         return p;
       },
       [this] { return M()->MountBabyTrainingDatas.size() == 1 && AlarmCount(Alarm::훈련소_송아지_획득) == 1; }});
  // The full list replaces the held one: with one baby already stored, appending would give 3
  // instead of 2.
  cases.push_back({static_cast<int>(CG::GCSendMountBabyDataNotifyPacket::kId),
                   [] {
                     auto p = std::make_unique<CG::GCSendMountBabyDataNotifyPacket>();
                     p->MountBabyDataList.resize(2);
                     return p;
                   },
                   [] { return M()->MountBabyTrainingDatas.size() == 2; }});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Refreshes recorded for an earlier row would satisfy a later one that expects the same name,
    // as the two BuildingManager.RefreshOpenUIs rows do, so the record is emptied before the
    // packet is applied.
    VantrelPuzzle::Ranch::Testing::RecordedRefreshes().clear();
    auto packet = c.make();
    // The id set by the packet's constructor must match the row before the packet is dispatched. A
    // mismatch ends the test here, because the check that follows would then be judging the wrong
    // handler.
    ASSERT_EQ(packet->PacketId, c.id);
    CommonPacketTable::Instance().Apply(*packet);
    EXPECT_TRUE(c.landed());
    if (c.refresh) {
      // At least one refresh is required, not exactly one, so a handler may refresh the same view
      // more than once.
      EXPECT_GE(VantrelPuzzle::Ranch::Testing::RecordedRefreshCount(c.refresh), 1u);
    }
  }
  EXPECT_TRUE(errors.empty());
}

// An id passes when it does not appear among the unbound ones. The list holds the packets of the
// previous test plus the mount training notify, which has a binding but no effect on the state.
TEST_F(RanchPacketsTest, RowsWithoutAClientReactionAreBoundAndQuiet) {
  auto unbound = CommonPacketTable::Instance().UnboundIds();
  for (int id :
       {static_cast<int>(CG::GCBuildingDataNotifyPacket::kId), static_cast<int>(CG::GCBuildingDataAllAnsPacket::kId),
        static_cast<int>(CG::GCUpdateCaptureMissionNotiPacket::kId),
        static_cast<int>(CG::GCSendSearchCaptureMissionDataNotifyPacket::kId),
        static_cast<int>(CG::GCBuildingMountReadySlotAnsPacket::kId),
        static_cast<int>(CG::GCBuildingMountReadySlotNotifyPacket::kId),
        static_cast<int>(CG::GCBuildingMountTrainingNotifyPacket::kId),
        static_cast<int>(CG::GCBuildingBankDepositInfoAnsPacket::kId),
        static_cast<int>(CG::GCBuildingFountainInfoAnsPacket::kId),
        static_cast<int>(CG::GCBuildingWarehouseInfoAnsPacket::kId),
        static_cast<int>(CG::GCBuildingWarehouseAssetUpdateNotifyPacket::kId),
        static_cast<int>(CG::GCBuildingProduceInfoDataAllAnsPacket::kId),
        static_cast<int>(CG::GCBuildingPubTrickeryNextRewardTimeNotifyPacket::kId),
        static_cast<int>(CG::GCMissionDataAnsPacket::kId), static_cast<int>(CG::GCCraftDataAnsPacket::kId),
        static_cast<int>(CG::GCAcquireMountBabyNotifyPacket::kId),
        static_cast<int>(CG::GCSendMountBabyDataNotifyPacket::kId)})
    EXPECT_EQ(std::count(unbound.begin(), unbound.end(), id), 0) << id;
  // Two training entries arrive and MountTrainingDatas still stays empty, without a logged error.
  // The packet is accepted quietly and its content is not stored.
  CG::GCBuildingMountTrainingNotifyPacket training;
  training.MountTraining.resize(2);
  CommonPacketTable::Instance().Apply(training);
  EXPECT_TRUE(M()->MountTrainingDatas.empty());
  EXPECT_TRUE(errors.empty());
}

// Two slots are stored directly first, so an empty packet that overwrote them would show up as
// size 0 instead of 2.
TEST_F(RanchPacketsTest, EmptyListsOnTheWireCountAsAbsent) {
  std::vector<PellowBase::BuildingMountReadySlotData> held(2);
  M()->OverwriteMountReadySlotDatas(&held);
  CG::GCBuildingMountReadySlotAnsPacket empty;
  CommonPacketTable::Instance().Apply(empty);
  EXPECT_EQ(M()->MountReadySlotDatas.size(), 2u);
  // The flag and the map are separate pieces of state: after an empty building packet the
  // container reads as initialised although BuildingMap holds no value. Code that needs the map
  // must test the map, not the flag.
  CG::GCBuildingDataNotifyPacket none;
  CommonPacketTable::Instance().Apply(none);
  EXPECT_TRUE(M()->IsInitedBuildingContainer);
  EXPECT_FALSE(M()->BuildingMap.has_value());
}

TEST_F(RanchPacketsTest, SessionOperationsReachTheStationSlotsAndBuildings) {
  auto& ops = RequestOperationMirror::Instance();
  // The operations are callable slots that can be unset. Calling an unset one would break the test
  // midway, so their presence is asserted first.
  ASSERT_TRUE(ops.FindBuilding && ops.StationMissionSlot && ops.SetBuildingMissionData &&
              ops.SetStationMissionCompleteCount && ops.AddStationMissionDispatchCharacters &&
              ops.RemoveStationMissionDispatchCharacters && ops.SetBuildingMissionCountEnd && ops.GetSearchDataByMapId);
  // No building packet is applied in this test, so the map is made from the ranch table by hand.
  // Otherwise the lookup of building 11 would have nothing to find.
  M()->InitBuildingDataContainer();
  ASSERT_NE(ops.FindBuilding(11), nullptr);
  // The returned pointer leads to the stored building, not to a copy: a level written through it
  // is what GetBuildingLevel reports next.
  ops.FindBuilding(11)->Level = 6;
  EXPECT_EQ(M()->GetBuildingLevel(11), 6);
  EXPECT_EQ(ops.FindBuilding(99), nullptr);

  PellowBase::MissionData m;
  m.SlotIndex = 1;
  m.Complete = 1;
  m.EndTime = clock.Now().AddSeconds(100);
  ops.SetBuildingMissionData(&m, true);
  // Adding 8 and 9 and then removing 8 leaves 9. The mission itself names no characters, so it
  // contributes nothing to the set compared below.
  ops.AddStationMissionDispatchCharacters({8, 9});
  ops.RemoveStationMissionDispatchCharacters({8});
  ops.SetStationMissionCompleteCount(2);
  ASSERT_NE(ops.StationMissionSlot(1), nullptr);
  EXPECT_EQ(ops.StationMissionSlot(200), nullptr);
  // The mission in slot 1 has Complete set to 1, so it is closed because its slot is named, not by
  // the pass that closes missions not yet started.
  ops.SetBuildingMissionCountEnd(1);
  EXPECT_EQ(M()->GetStationMissionSlot(1)->ReceivedReward, 1);
  EXPECT_EQ(M()->StationMissionDispatchCharacters, (std::set<int64_t>{9}));
  EXPECT_EQ(M()->StationMissionCompleteCount, 2);
  EXPECT_EQ(ops.GetSearchDataByMapId(1), nullptr);
}

namespace {

// Builds a minimal window for the template registry. The grid is created, assigned and parented
// before the object is returned, so a refresh finds it in place. It starts without children, which
// lets the marker below show whether a rebuild took place.
Engine::GameObject* BuildSearchArea(const Engine::TemplateSpec& spec) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(spec.address);
  auto* area = go->AddComponent<VantrelPuzzle::Stage::SearchAreaUI>();
  area->targetMountSlotGridRectTr = Engine::GameObject::CreateUI("TargetMountGrid")->rectTransform();
  area->targetMountSlotGridRectTr->SetParent(go->transform(), false);
  return go;
}

// A child of the area's target-mount grid; a refresh of the grid destroys it.
Engine::Ref<Engine::GameObject> GridMarker(VantrelPuzzle::Stage::SearchAreaUI* area) {
  Engine::GameObject* marker = Engine::GameObject::CreateUI("Marker");
  marker->transform()->SetParent(area->targetMountSlotGridRectTr.Get(), false);
  // The reference tests false once its object is destroyed. A raw pointer would dangle at that
  // point and could not be checked.
  return Engine::Ref<Engine::GameObject>(marker);
}

}  // namespace

// Applies the same two packets first with no window open, where they must log nothing, and then
// with the search area shown, where both must rebuild its grid.
TEST_F(RanchPacketsTest, CaptureMissionRowsRefreshTheSearchAreaOnlyWhileItIsOpen) {
  CG::GCUpdateCaptureMissionNotiPacket update;
  CG::GCSendSearchCaptureMissionDataNotifyPacket all;
  CommonPacketTable::Instance().Apply(update);  // no area open: nothing to refresh
  CommonPacketTable::Instance().Apply(all);
  EXPECT_TRUE(errors.empty());

  // Show receives just a type, so the catalog entry is filed under that type's short name, and its
  // kind leads to the builder registered here. Both have to be registered before Show is called.
  Engine::TemplateBuilders::Register("RanchTestWindow", &BuildSearchArea);
  Engine::CatalogEntry e;
  e.address = std::string(Engine::TypeName<VantrelPuzzle::Stage::SearchAreaUI>::Short());
  e.type = Engine::AssetType::Template;
  e.kind = "RanchTestWindow";
  Engine::AssetCatalog::Register(e);
  Drovane::UICanvasTemplate::Build({});
  Drovane::UIManager::Instance()->Show<VantrelPuzzle::Stage::SearchAreaUI>();
  // The window need not exist as soon as Show returns, so frames are pumped until GetUI finds it.
  // The assertion stops the test before a null area could be used.
  ASSERT_TRUE(
      Pump([] { return Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::Stage::SearchAreaUI>() != nullptr; }));
  auto* area = Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::Stage::SearchAreaUI>();
  // The casts give both pointers the same base type, without which the braced list has no common
  // element type to deduce.
  for (PellowBase::PacketBase* packet :
       {static_cast<PellowBase::PacketBase*>(&update), static_cast<PellowBase::PacketBase*>(&all)}) {
    // A fresh marker is made for each packet, since the first refresh destroys the one before it.
    Engine::Ref<Engine::GameObject> marker = GridMarker(area);
    CommonPacketTable::Instance().Apply(*packet);
    // A frame is run before the check so that a destruction deferred to the frame has taken
    // effect.
    Engine::World::Step(kFrame);
    EXPECT_FALSE(marker) << "the open area's target mounts are rebuilt";
  }
}
