// Residents and mount levels on the stand-in, over loopback: a held mount
// placed in a work slot and the slot cleared, with the building's 634 after
// each answer and every refusal storing nothing; the residents in the first
// data step after a restart; the resident quests judged from the placements;
// a mount's level raised to its group's maximum.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "CharacterRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "server/QuestHave.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

using PellowBase::QuestObjectCondition;
using PellowBase::QuestObjectType;

// Buildings 4 and 5 open two resident slots at level 1 and three at level 2;
// building 8 lists none.
constexpr const char* kLevelTable = R"({"datas": [
  {"Id": 1, "BuildingID": 4, "Level": 0, "AvailableSlotCount": 1},
  {"Id": 2, "BuildingID": 4, "Level": 1, "AvailableSlotCount": 2},
  {"Id": 3, "BuildingID": 4, "Level": 2, "AvailableSlotCount": 3},
  {"Id": 4, "BuildingID": 5, "Level": 1, "AvailableSlotCount": 2},
  {"Id": 5, "BuildingID": 5, "Level": 2, "AvailableSlotCount": 3},
  {"Id": 6, "BuildingID": 6, "Level": 1, "AvailableSlotCount": 2},
  {"Id": 7, "BuildingID": 8, "Level": 1},
  {"Id": 8, "BuildingID": 7, "Level": 1, "AvailableSlotCount": 1},
  {"Id": 9, "BuildingID": 10, "Level": 1, "AvailableSlotCount": 4}
]})";
// Building 10's slots: 1 an element-1 mount of grade 2 or more, 2 level 5 or
// more, 3 riders only, 4 free. Its second row, without conditions, is
// never read.
constexpr const char* kLimitTable = R"({"datas": [
  {"Id": 1, "BuildingId": 10,
   "AssignLimitCondition1_array": [2, 4], "AssignLimitConditionValue1_array": [1, 2],
   "AssignLimitCondition2_array": [3], "AssignLimitConditionValue2_array": [5],
   "AssignLimitCondition3_array": [1], "AssignLimitConditionValue3_array": [1],
   "AssignLimitCondition4_array": [1], "AssignLimitConditionValue4_array": [2]},
  {"Id": 2, "BuildingId": 10}
]})";
// Ranch order: 5 before 4; building 6 is not on the ranch.
constexpr const char* kRanchTable = R"({"datas": [
  {"Id": 1, "BuildingId": 5, "Type": 5}, {"Id": 2, "BuildingId": 4, "Type": 4}, {"Id": 3, "BuildingId": 7, "Type": 7},
  {"Id": 4, "BuildingId": 8, "Type": 8}
]})";
// Mount 3 belongs to a level group without rows; mount 9 has no design row.
constexpr const char* kMountTable = R"({"datas": [
  {"Id": 1, "ElementType": 1, "MountLevelGroupId": 1}, {"Id": 2, "ElementType": 2, "MountLevelGroupId": 1},
  {"Id": 3, "ElementType": 3, "MountLevelGroupId": 7}, {"Id": 4, "ElementType": 1, "MountLevelGroupId": 1},
  {"Id": 5, "ElementType": 4, "MountLevelGroupId": 1}, {"Id": 6, "ElementType": 4, "MountLevelGroupId": 1}
]})";
// A group's maximum is the highest LevelMax among its rows, so group 1 ends at 30 although its
// first row stops at 10. Group 7, which mount 3 uses, has no row here on purpose.
constexpr const char* kLevelGroupTable = R"({"datas": [
  {"id": 1, "MountLevelGroupId": 1, "LevelMin": 1, "LevelMax": 10},
  {"id": 2, "MountLevelGroupId": 1, "LevelMin": 11, "LevelMax": 30}
]})";

// A level costs 10 experience up to level 10, then 20.
constexpr const char* kGrowthTable = R"({"datas": [
  {"Id": 1, "LevelMin": 1, "LevelMax": 10, "LevelUpNeedExpBase": 10, "LevelUpNeedExpInc": 0},
  {"Id": 2, "LevelMin": 11, "LevelMax": 200, "LevelUpNeedExpBase": 20, "LevelUpNeedExpInc": 0}
]})";

// Each test drives one logged-in session through the request helpers and prepares or checks rows
// directly in the server's store. A successful placement, clearing or level-up is followed by a
// notify. A test that counts strays has to read that notify with Next, or it turns up ahead of a
// later answer.
class RanchAssignTest : public ServerFixture {
 protected:
  // The order matters: the tables are on disk before the server starts, db is set before Start
  // reads it, and the rows are written after the login because they are keyed by the account it
  // yields.
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("ranch-assign", {{"BuildingLevelTable.json", kLevelTable},
                                 {"RanchBuildingTable.json", kRanchTable},
                                 {"MountTable.json", kMountTable},
                                 {"MountLevelGroupTable.json", kLevelGroupTable},
                                 {"GrowthCollectionLevelTable.json", kGrowthTable},
                                 {"BuildingAssignLimitTable.json", kLimitTable}});
    // A file rather than a throwaway store, because the restart test opens a second server on the
    // same rows.
    db = assets / "players.db";
    Start();
    link = Login("rancher");
    // No seeded buildings or mounts: each test lays out its own rows.
    server->Store().Put(Stored::kBuildingsSeeded, user, 0, {});
    server->Store().Put(Stored::kCharactersSeeded, user, 0, {});
    // Buildings 6 and 10 are left out: 6 serves as the building never built, and the tests that
    // need either one add it themselves.
    for (int id : {4, 5, 7, 8}) Build(id, 1);
    // The second number is the grade, so all of these are grade 1. Mount 11 is never given, which
    // makes it the mount not held, while mount 9 is held without having a design row.
    for (int id : {1, 2, 3, 4, 5, 6, 9}) PutText(server->Store(), Stored::kMounts, user, id, "1 1 0 0");
  }
  // The session goes before the base fixture's teardown, the same order the restart test keeps
  // before it stops the server.
  void TearDown() override {
    link.reset();
    ServerFixture::TearDown();
  }
  // Takes its paths from the members, so a second call after Stop serves the same tables and the
  // same player file.
  void Start() { StartServer(assets.string(), {}, db.string()); }
  // Writes the whole row, with the level as its first number. Calling it again replaces the row,
  // which is how tests raise a building or drop it to level 0 in the middle of a session.
  // Residents are a separate row family and stay as they are.
  void Build(int32_t id, int level) {
    server->Store().Put(Stored::kBuildings, user, id, {level, 0, 0, 0, 0});
  }
  std::map<int64_t, std::string> Rows(const char* family) {
    std::map<int64_t, std::string> out;
    for (auto& [key, body] : server->Store().Rows(user, family)) out[key] = body;
    return out;
  }
  // Inside this template Stored is the row type and hides the namespace of the same name, so the
  // family has to be passed in. Rows become text in an ordered map, so two snapshots of a family
  // compare with a single ==.
  template <class Stored>
  std::map<int64_t, std::string> Rows(const RowFamily<Stored>& family) {
    std::map<int64_t, std::string> out;
    for (auto& [key, row] : server->Store().All(family, user)) out[key] = TextOf(row);
    return out;
  }
  // Each building's residents, slot by slot.
  std::map<int64_t, std::pair<std::vector<int64_t>, std::vector<int64_t>>> Residents() {
    std::map<int64_t, std::pair<std::vector<int64_t>, std::vector<int64_t>>> out;
    // The start times are kept beside the mounts, so comparing snapshots also catches a refusal
    // that leaves the occupants alone but restamps a slot.
    for (auto& [key, row] : server->Store().All(Stored::kResidents, user)) out[key] = {row.mounts, row.starts};
    return out;
  }

  // Passes strays along with each request, so a notify sent after one answer is noticed by the
  // next request if nobody has read it.
  template <class Ans, class Req>
  Ans Ask(const Req& req, CGPacketId answer) {
    return ServerFixture::Ask<Ans>(*link, req, answer, &strays);
  }
  // Index counts from 1: index 2 fills the second place of the building's five, and 0 is refused.
  CG::GCBuildingAssignAnsPacket Assign(int32_t building, uint8_t index, int64_t mount) {
    CG::CGBuildingAssignReqPacket req;
    req.BuildingTableId = building;
    req.Index = index;
    req.AssignId = mount;
    return Ask<CG::GCBuildingAssignAnsPacket>(req, CGPacketId::GC_BuildingAssignAnsPacketId);
  }
  // Only the slot is named, not its occupant. The server finds out who lives there, and an empty
  // slot is refused with a different code from a slot out of range.
  CG::GCBuildingUnAssignAnsPacket UnAssign(int32_t building, uint8_t index) {
    CG::CGBuildingUnAssignReqPacket req;
    req.BuildingTableId = building;
    req.Index = index;
    return Ask<CG::GCBuildingUnAssignAnsPacket>(req, CGPacketId::GC_BuildingUnAssignAnsPacketId);
  }
  // AddLevel is a number of levels to gain, not a target: adding 5 at level 4 asks for level 9.
  CG::GCUpdateCharacterLevelAnsPacket LevelUp(int64_t mount, int32_t add,
                                              PellowBase::CharacterType type = PellowBase::CharacterType::Mount) {
    CG::CGUpdateCharacterLevelReqPacket req;
    req.Id = mount;
    req.AddLevel = add;
    req.CharacterType = type;
    return Ask<CG::GCUpdateCharacterLevelAnsPacket>(req, CGPacketId::GC_UpdateCharacterLevelAnsPacketId);
  }
  // The packet the server sent right after the last answer.
  template <class Notify>
  Notify Next(CGPacketId id) {
    // The list from Until ends with the awaited packet, so a size of one means that nothing came
    // in between. Zero means it did not arrive.
    auto got = link->Until(id);
    if (got.size() != 1u) {
      // A fatal assertion needs a function returning void, so this records the failure and hands
      // back an empty notify. The caller's own checks then run on default values.
      ADD_FAILURE() << "expected " << static_cast<int>(id) << " right after the answer, got " << got.size();
      return Notify{};
    }
    // Returned by value, since the list that owns the packet ends with this call. A packet of
    // another type throws std::bad_cast.
    return dynamic_cast<Notify&>(*got.back());
  }
  // Slot ids (0 empty) of each building of a 634.
  static std::map<int32_t, std::vector<int64_t>> Residents(const CG::GCBuildingDataAllAnsPacket& p) {
    std::map<int32_t, std::vector<int64_t>> out;
    // A null slot becomes -1, so it can't pass for an empty one, which is 0. A building without
    // assign entries gets no key at all, so an expected map also states which buildings carry
    // none.
    for (const auto& b : p.BuildingAssign)
      for (const auto& a : b.AssignDatas) out[b.TableId].push_back(a ? a->AssignId : -1);
    return out;
  }
  // Asks the quest code directly against the live store, without a packet, using tables loaded
  // from the same asset directory the server reads. The 0 between v2 and count is a value these
  // conditions leave unused. An objective that gets no verdict comes back as a default Judged.
  QuestHave::Judged Judge(QuestObjectCondition condition, int32_t v1, int32_t v2, int64_t count) {
    ServerOptions options{0, 0};
    options.assetsPath = assets.string();
    QuestHave::Objective o{QuestObjectType::BuildingHave, condition, v1, v2, 0, count};
    return QuestHave::Judge(server->Store(), user, QuestHave::Tables::For(options), o).value_or(QuestHave::Judged{});
  }

  std::filesystem::path db;
  std::unique_ptr<GameLink> link;
  // Packets that came before an answer rather than after the one they follow.
  size_t strays = 0;
};

TEST_F(RanchAssignTest, AHeldMountMovesInAndOutAndTheBuildingsRecordFollowsEachAnswer) {
  const auto placed = Assign(4, 2, 1);
  ASSERT_EQ(placed.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(placed.BuildingTableId, 4);
  EXPECT_EQ(placed.Index, 2);
  EXPECT_EQ(placed.AssignId, 1);
  // The server stamps the start itself, so the test can only bound it: no more than five seconds
  // before now.
  EXPECT_LE((Engine::DateTime::UtcNow() - placed.StartAssignTime).TotalSeconds(), 5.0);
  auto notify = Next<CG::GCBuildingDataAllAnsPacket>(CGPacketId::GC_BuildingDataAllAnsPacketId);
  // The notify carries just the building that changed, not the whole ranch.
  ASSERT_EQ(notify.BuildingData.size(), 1u);
  EXPECT_EQ(notify.BuildingData[0].TableId, 4);
  EXPECT_EQ(notify.BuildingData[0].Level, 1);
  // All five slots go out, or the mirror empties the building.
  EXPECT_EQ(Residents(notify), (std::map<int32_t, std::vector<int64_t>>{{4, {0, 1, 0, 0, 0}}}));

  // Slots need not be filled in order: slot 1 is taken after slot 2, and mount 1 stays where it
  // was.
  ASSERT_EQ(Assign(4, 1, 2).ErrorCode, ContentsErrorCode::SUCCESS);
  notify = Next<CG::GCBuildingDataAllAnsPacket>(CGPacketId::GC_BuildingDataAllAnsPacketId);
  EXPECT_EQ(Residents(notify), (std::map<int32_t, std::vector<int64_t>>{{4, {2, 1, 0, 0, 0}}}));

  const auto cleared = UnAssign(4, 2);
  ASSERT_EQ(cleared.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(cleared.BuildingTableId, 4);
  EXPECT_EQ(cleared.Index, 2);
  notify = Next<CG::GCBuildingDataAllAnsPacket>(CGPacketId::GC_BuildingDataAllAnsPacketId);
  // Clearing empties the slot in place, and the other residents don't move up.
  EXPECT_EQ(Residents(notify), (std::map<int32_t, std::vector<int64_t>>{{4, {2, 0, 0, 0, 0}}}));
  // Cleared, mount 1 may live elsewhere.
  EXPECT_EQ(Assign(5, 1, 1).ErrorCode, ContentsErrorCode::SUCCESS);
  Next<CG::GCBuildingDataAllAnsPacket>(CGPacketId::GC_BuildingDataAllAnsPacketId);

  // A level-up opens the next slot.
  EXPECT_EQ(Assign(4, 3, 3).ErrorCode, ContentsErrorCode::SET_BUILDING_ASSIGN);
  // The open session sees the new level on its next request. Slot 3 was refused at level 1, which
  // opens two slots, and the same request succeeds at level 2, which opens three.
  Build(4, 2);
  EXPECT_EQ(Assign(4, 3, 3).ErrorCode, ContentsErrorCode::SUCCESS);
}

TEST_F(RanchAssignTest, ASlotTakesOnlyAMountThatMeetsEachOfItsLimitConditions) {
  Build(10, 1);
  PutText(server->Store(), Stored::kMounts, user, 4, "1 3 0 0");
  // A mount's level belongs to its element's track, not to the mount: key 2 is the element, and
  // the text is level 6 with no experience. Mount 2 thereby reaches slot 2's level 5, while mount
  // 1 on the unstarted track 1 counts as level 1.
  PutText(server->Store(), Stored::kMountSlots, user, 2, "6 0");
  struct Case {
    uint8_t slot;
    int64_t mount;
    ContentsErrorCode want;
  };
  // Mounts 1 and 4 are element 1 at level 1 (grades 1 and 3); mount 2 is
  // element 2, level 6; mount 5 element 4.
  const Case cases[] = {
      {1, 1, ContentsErrorCode::INVALID_CHARACTER_GRADE},
      {1, 2, ContentsErrorCode::INVALID_CHARACTER_ELEMENT_TYPE},
      {2, 1, ContentsErrorCode::INVALID_CHARACTER_LEVEL},
      {3, 5, ContentsErrorCode::INVALID_CHARACTER_TYPE},
      {1, 4, ContentsErrorCode::SUCCESS},
      {2, 2, ContentsErrorCode::SUCCESS},
      {4, 5, ContentsErrorCode::SUCCESS},
  };
  // Refusals run first, so mount 2 is still free when it is finally placed in slot 2. In slot 1
  // mount 2 fails both conditions, being element 2 and grade 1, and the answer names the element,
  // which is listed first. Mount 1 passes the element and is refused for its grade.
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot) + " mount " + std::to_string(c.mount));
    EXPECT_EQ(Assign(10, c.slot, c.mount).ErrorCode, c.want);
    // A refusal sends no notify, so waiting for one after it would fail.
    if (c.want == ContentsErrorCode::SUCCESS)
      Next<CG::GCBuildingDataAllAnsPacket>(CGPacketId::GC_BuildingDataAllAnsPacketId);
  }
  // Refusals stored nothing: only the three met placements live there.
  EXPECT_EQ(Residents()[10].first, (std::vector<int64_t>{4, 2, 0, 5, 0}));
}

TEST_F(RanchAssignTest, RefusedPlacementsAndClearingsStoreNothing) {
  // This placement is what the later cases run into: slot 1 of building 4 is occupied, and mount 1
  // already lives somewhere.
  ASSERT_EQ(Assign(4, 1, 1).ErrorCode, ContentsErrorCode::SUCCESS);
  Next<CG::GCBuildingDataAllAnsPacket>(CGPacketId::GC_BuildingDataAllAnsPacketId);
  Build(7, 0);  // a record, not yet built
  const auto before = Residents();
  // Counting starts after the successful placement, so what is left at the end belongs to the
  // refusals alone.
  strays = 0;

  struct Case {
    const char* what;
    int32_t building;
    uint8_t index;
    int64_t mount;
    ContentsErrorCode code;
  };
  // Each case breaks one rule and keeps the rest valid, so the code can be tied to that rule.
  // Mount 2 is held and lives nowhere, which leaves the building or the slot as the reason, and
  // the cases about the mount itself point at an open, empty slot.
  const Case places[] = {
      {"a building never built", 6, 1, 2, ContentsErrorCode::BUILDING_NOT_EXISTS},
      {"a building at level 0", 7, 1, 2, ContentsErrorCode::BUILDING_NOT_EXISTS},
      {"slot 0", 4, 0, 2, ContentsErrorCode::SET_BUILDING_ASSIGN},
      {"a slot the level does not open", 4, 3, 2, ContentsErrorCode::SET_BUILDING_ASSIGN},
      {"past five slots", 4, 6, 2, ContentsErrorCode::SET_BUILDING_ASSIGN},
      {"a building whose level lists no slots", 8, 1, 2, ContentsErrorCode::SET_BUILDING_ASSIGN},
      {"an occupied slot", 4, 1, 2, ContentsErrorCode::SET_BUILDING_ASSIGN},
      {"a mount not held", 4, 2, 11, ContentsErrorCode::NOT_HAVE_ASSIGN_ID},
      {"no character", 4, 2, 0, ContentsErrorCode::NOT_HAVE_ASSIGN_ID},
      {"a mount living in another building", 5, 1, 1, ContentsErrorCode::ALREADY_BUILDING_ASSIGNED},
      {"a mount in another slot of the same building", 4, 2, 1, ContentsErrorCode::ALREADY_BUILDING_ASSIGNED},
  };
  for (const Case& c : places) EXPECT_EQ(Assign(c.building, c.index, c.mount).ErrorCode, c.code) << c.what;
  // The mount column is unused here, because a clearing names only building and index.
  const Case clears[] = {
      {"an empty slot", 4, 2, 0, ContentsErrorCode::NOT_HAVE_ASSIGN_ID},
      {"slot 0", 4, 0, 0, ContentsErrorCode::SET_BUILDING_ASSIGN},
      {"past five slots", 4, 6, 0, ContentsErrorCode::SET_BUILDING_ASSIGN},
      {"a building never built", 6, 1, 0, ContentsErrorCode::BUILDING_NOT_EXISTS},
  };
  for (const Case& c : clears) EXPECT_EQ(UnAssign(c.building, c.index).ErrorCode, c.code) << c.what;
  EXPECT_EQ(Residents(), before);

  // No 634 followed a refusal.
  EXPECT_EQ(strays, 0u);
}

TEST_F(RanchAssignTest, ResidentsOutliveARestartAndComeWithTheFirstDataStep) {
  ASSERT_EQ(Assign(4, 2, 3).ErrorCode, ContentsErrorCode::SUCCESS);
  // The old session is dropped before its server stops. The new server shares nothing with it but
  // the files, so what it knows of residents was read from the database.
  link.reset();
  server->Stop();
  Start();
  // The same name has to lead back to the same account, or the placement would not be found.
  link = Login("rancher");

  CG::CGGameDataAfterLoginReqPacket step;
  step.Step = PellowBase::DataRequestStep::Step1;
  link->Send(step);
  auto got = link->Until(CGPacketId::GC_RequestAnsPacketId);
  ASSERT_FALSE(got.empty());
  std::vector<const CG::GCBuildingDataAllAnsPacket*> all;
  // Collects plain pointers into the packets, so got has to stay alive until the last use of all.
  auto find = [&](const PacketPtr& p) {
    if (auto* n = dynamic_cast<CG::GCBuildingDataAllAnsPacket*>(p.get())) all.push_back(n);
  };
  for (auto& p : got) find(p);
  // The record may arrive as a packet of its own or inside the final answer's result list. Both
  // places are searched, and together they must yield exactly one.
  for (auto& p : dynamic_cast<CG::GCRequestAnsPacket&>(*got.back()).ResultList) find(p);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(Residents(*all[0]), (std::map<int32_t, std::vector<int64_t>>{{4, {0, 3, 0, 0, 0}}}));
  EXPECT_EQ(Assign(5, 1, 3).ErrorCode, ContentsErrorCode::ALREADY_BUILDING_ASSIGNED) << "still placed";
}

TEST_F(RanchAssignTest, ResidentQuestsAreJudgedFromThePlacements) {
  using C = QuestObjectCondition;
  // Ranch order 5, 4, 7, 8: building 5 holds three, 4 holds one; 6 (off the
  // ranch) two; 7 one and then falls back to level 0.
  Build(5, 2);
  // Mount 9 can live in building 7 without a design row, as no limit is set for that building.
  for (auto [building, index, mount] : std::vector<std::tuple<int32_t, uint8_t, int64_t>>{
           {5, 1, 1}, {5, 2, 2}, {5, 3, 3}, {4, 1, 4}, {6, 1, 5}, {6, 2, 6}, {7, 1, 9}}) {
    // Building 6 is not in the common setup. It comes up twice in the list, and the second write
    // repeats the same row.
    if (building == 6) Build(6, 1);
    ASSERT_EQ(Assign(building, index, mount).ErrorCode, ContentsErrorCode::SUCCESS) << building << "/" << index;
    Next<CG::GCBuildingDataAllAnsPacket>(CGPacketId::GC_BuildingDataAllAnsPacketId);
  }
  // The resident row of building 7 stays, with mount 9 in it, but a building at level 0 adds
  // nothing to the quests.
  Build(7, 0);

  struct Case {
    const char* what;
    QuestObjectCondition condition;
    int32_t v1, v2;
    int64_t count;
    int64_t value;
    bool complete;
  };
  // For one building, V1 is its id and V2 the residents wanted. For the ranch, V1 is the number
  // wanted and buildings add up in ranch order until it is reached. V1 2 stops at building 5 with
  // 3. V1 5 takes 3 + 1 from buildings 5 and 4, then nothing from 7 and 8, and ends at 4, short by
  // one.
  const Case cases[] = {
      {"a building's residents reach V2, the count unused", C::BuildingID_CharacterAssignAmount, 5, 3, 9, 3, true},
      {"a building's residents short of V2", C::BuildingID_CharacterAssignAmount, 4, 2, 1, 1, false},
      {"V2 0 on a built building without residents", C::BuildingID_CharacterAssignAmount, 8, 0, 1, 0, true},
      {"residents of a building not built", C::BuildingID_CharacterAssignAmount, 7, 1, 1, 0, false},
      {"the sum stops at the first building reaching V1", C::CharacterAssignAmount, 2, 0, 1, 3, true},
      {"the whole ranch, off-ranch and unbuilt buildings apart", C::CharacterAssignAmount, 5, 0, 1, 4, false},
      {"exactly the ranch's residents", C::CharacterAssignAmount, 4, 0, 1, 4, true},
  };
  for (const Case& c : cases) {
    const auto judged = Judge(c.condition, c.v1, c.v2, c.count);
    EXPECT_EQ(judged.value, c.value) << c.what;
    EXPECT_EQ(judged.complete, c.complete) << c.what;
  }
  // Building 5 drops from three residents to two, below the V2 of 3 it met before.
  ASSERT_EQ(UnAssign(5, 2).ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_FALSE(Judge(C::BuildingID_CharacterAssignAmount, 5, 3, 1).complete) << "a cleared slot no longer counts";
}

TEST_F(RanchAssignTest, AMountsLevelRisesToItsGroupsMaximumAndRefusalsStoreNothing) {
  // Levels 4 to 8 cost 50 of the track's experience.
  PutText(server->Store(), Stored::kMountSlots, user, 1, "4 90");
  // Level 4 plus 5 gives 9, and the 50 is taken from 90, leaving 40.
  const auto raised = LevelUp(1, 5);
  ASSERT_EQ(raised.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(raised.Id, 1);
  EXPECT_EQ(raised.CharacterType, PellowBase::CharacterType::Mount);
  EXPECT_EQ(raised.Level, 9);
  const auto notify = Next<CG::GCUpdateMountNotifyPacket>(CGPacketId::GC_UpdateMountNotifyPacketId);
  ASSERT_TRUE(notify.MountData);
  EXPECT_EQ(notify.MountData->TableId, 1);
  // The notify names the track by its element, since the new level holds for every mount of that
  // element.
  EXPECT_EQ(notify.SlotType, PellowBase::CharacterElementType::Fire);
  EXPECT_EQ(notify.Level, 9);
  EXPECT_EQ(notify.Exp, 40) << "the experience left";
  EXPECT_EQ(*StoredText(server->Store(), Stored::kMountSlots, user, 1), "9 40");

  // Mount 4 shares the element's track; past the group's 30 it stops there,
  // paying for levels 9 to 29 only (2 x 10 + 19 x 20).
  PutText(server->Store(), Stored::kMountSlots, user, 1, "9 440");
  // Asking for 109 is cut to 30, not refused. The price goes by the level being left, so going
  // from 10 to 11 still costs 10, and 440 - 400 leaves 40.
  EXPECT_EQ(LevelUp(4, 100).Level, 30);
  Next<CG::GCUpdateMountNotifyPacket>(CGPacketId::GC_UpdateMountNotifyPacketId);
  EXPECT_EQ(*StoredText(server->Store(), Stored::kMountSlots, user, 1), "30 40");
  // A track not yet begun starts at 1, without experience: its level-up is refused.
  EXPECT_EQ(LevelUp(2, 2).ErrorCode, ContentsErrorCode::NOT_ENOUGH_EXP);
  PutText(server->Store(), Stored::kMountSlots, user, 2, "1 20");
  // Experience that matches the cost exactly is enough: two levels at 10 use up the 20. The track
  // is left at 0, which the last refusal below relies on.
  EXPECT_EQ(LevelUp(2, 2).Level, 3);
  Next<CG::GCUpdateMountNotifyPacket>(CGPacketId::GC_UpdateMountNotifyPacketId);
  // A group without level rows stops at the cap (levels 1 to 99: 10 x 10 + 89 x 20).
  PutText(server->Store(), Stored::kMountSlots, user, 3, "1 1880");
  EXPECT_EQ(LevelUp(3, 500).Level, 100);
  Next<CG::GCUpdateMountNotifyPacket>(CGPacketId::GC_UpdateMountNotifyPacketId);
  EXPECT_EQ(*StoredText(server->Store(), Stored::kMountSlots, user, 3), "100 0");

  // Taken with the tracks at 30, 3 and 100, so the refusals start from both maxima and from an
  // empty balance.
  const auto before = Rows(Stored::kMountSlots);
  strays = 0;
  struct Case {
    const char* what;
    int64_t mount;
    int32_t add;
    PellowBase::CharacterType type;
    ContentsErrorCode code;
  };
  // Mount 1 still has 40 experience, more than the 20 a level would cost, so its refusal comes
  // from the maximum and not from the price. INT32_MIN has no positive counterpart in 32 bits, so
  // the count has to be rejected by its sign without being negated.
  const Case cases[] = {
      {"at the maximum", 1, 1, PellowBase::CharacterType::Mount, ContentsErrorCode::FAIL_MAX_LEVEL},
      {"at the cap", 3, 1, PellowBase::CharacterType::Mount, ContentsErrorCode::FAIL_MAX_LEVEL},
      {"no mount", 2, 1, PellowBase::CharacterType::None, ContentsErrorCode::INVALID_CHARACTER_TYPE},
      {"a mount not held", 11, 1, PellowBase::CharacterType::Mount, ContentsErrorCode::INVAILD_MOUNT_ID},
      {"a mount without a design row", 9, 1, PellowBase::CharacterType::Mount, ContentsErrorCode::INVAILD_MOUNT_ID},
      {"no levels", 2, 0, PellowBase::CharacterType::Mount, ContentsErrorCode::INVALID_CHARACTER_LEVEL},
      {"fewer levels", 2, -4, PellowBase::CharacterType::Mount, ContentsErrorCode::INVALID_CHARACTER_LEVEL},
      {"the most levels there are", 2, INT32_MIN, PellowBase::CharacterType::Mount,
       ContentsErrorCode::INVALID_CHARACTER_LEVEL},
      {"no experience left", 2, 1, PellowBase::CharacterType::Mount, ContentsErrorCode::NOT_ENOUGH_EXP},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelUp(c.mount, c.add, c.type).ErrorCode, c.code) << c.what;
  EXPECT_EQ(Rows(Stored::kMountSlots), before);
  EXPECT_EQ(strays, 0u) << "no mount notify follows a refusal";
}

// INT32_MAX added to level 1 does not fit in 32 bits, so the target has to be limited to the
// group's maximum without forming that sum in an int32. The request is cut only at that maximum,
// never at what the experience can buy.
TEST_F(RanchAssignTest, AHugeLevelUpPaysForEveryLevelOrIsRefused) {
  // Levels 1 to 29 of the group's 30 cost 10 x 10 + 19 x 20 = 480.
  for (const char* track : {"1 0", "1 479"}) {
    // With 479 the track is one point short of 480. It is refused as a whole rather than raised to
    // 29, and the text stays exactly as written.
    PutText(server->Store(), Stored::kMountSlots, user, 1, track);
    EXPECT_EQ(LevelUp(1, INT32_MAX).ErrorCode, ContentsErrorCode::NOT_ENOUGH_EXP) << track;
    EXPECT_EQ(*StoredText(server->Store(), Stored::kMountSlots, user, 1), track);
  }
  PutText(server->Store(), Stored::kMountSlots, user, 1, "1 485");
  const auto raised = LevelUp(1, INT32_MAX);
  ASSERT_EQ(raised.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(raised.Level, 30);
  // 485 - 480 leaves 5, so only the 29 levels gained are charged, not the number asked for.
  EXPECT_EQ(Next<CG::GCUpdateMountNotifyPacket>(CGPacketId::GC_UpdateMountNotifyPacketId).Exp, 5);
  EXPECT_EQ(*StoredText(server->Store(), Stored::kMountSlots, user, 1), "30 5");
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
