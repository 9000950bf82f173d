// The show list (533) on the stand-in, over loopback: mounts of the account's
// collection, each once, at a built building, at most as many as the
// building's level opens work slots; a refusal stores nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "ServerFixture.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// Sends show lists over a live connection and checks each outcome twice: in the answer Show
// returns and in the stored row Shown reads, so an answer that disagrees with what was kept is
// caught. SetUp leaves the town hall at level 1 and the account holding mounts 11, 12 and 13; the
// tests then write building rows straight into the store to reach other levels. DatabaseBytes
// measures the files on disk for the test that a refused list takes no space.
constexpr int32_t kTownHall = 1;
// The town hall opens one work slot at level 0, two at 1 and three at 2.
constexpr const char* kLevelTable = R"({"datas": [
  {"Id": 1, "BuildingID": 1, "Level": 0, "AvailableSlotCount": 1},
  {"Id": 2, "BuildingID": 1, "Level": 1, "AvailableSlotCount": 2},
  {"Id": 3, "BuildingID": 1, "Level": 2, "AvailableSlotCount": 3}
]})";

class RanchShowListTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("ranch-show", {{"BuildingLevelTable.json", kLevelTable}});
    db = assets / "players.db";
    StartServer(assets.string(), {}, db.string());
    link = Login("shower");
    // The first number is the level: level 1 opens two slots, so two of the three mounts below fit
    // and all three do not.
    server->Store().Put(Stored::kBuildings, user, kTownHall, {1, 0, 0, 0, 0});
    for (int id : {11, 12, 13}) server->Store().Put(Stored::kMounts, user, id, {.amount = 1, .grade = 1});
  }
  void TearDown() override {
    link.reset();
    ServerFixture::TearDown();
  }
  CG::GCBuildingMarkCharacterAnsPacket Show(int32_t building, std::vector<int64_t> ids) {
    CG::CGBuildingMarkCharacterReqPacket req;
    req.BuildingTableId = building;
    req.ExposeCharacterIds = std::move(ids);
    return Ask<CG::GCBuildingMarkCharacterAnsPacket>(*link, req, CGPacketId::GC_BuildingMarkCharacterAnsPacketId);
  }
  // A missing row and a stored empty list both come back empty, so an empty result does not tell
  // which of the two it was.
  std::vector<int64_t> Shown(int32_t building) {
    auto row = server->Store().Get(Stored::kShowing, user, building);
    return row ? row->characters : std::vector<int64_t>{};
  }
  // The database file with its write-ahead log.
  uintmax_t DatabaseBytes() {
    std::error_code ec;
    uintmax_t total = 0;
    for (const auto* suffix : {"", "-wal"}) {
      // With an error code passed in, file_size does not throw; an absent file sets ec and is left
      // out of the sum.
      const uintmax_t size = std::filesystem::file_size(db.string() + suffix, ec);
      if (!ec) total += size;
    }
    return total;
  }

  std::filesystem::path db;
  std::unique_ptr<GameLink> link;
};

TEST_F(RanchShowListTest, AListOfHeldMountsWithinTheBuildingsSlotsIsStoredAndAnythingElseIsRefused) {
  ASSERT_EQ(Show(kTownHall, {12, 11}).ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(Shown(kTownHall), (std::vector<int64_t>{12, 11}));
  server->Store().Put(Stored::kBuildings, user, 2, {0, 0, 0, 0, 0});

  struct Case {
    const char* what;
    int32_t building;
    std::vector<int64_t> ids;
    ContentsErrorCode code;
  };
  // The lists with mount 99 and with mount 11 twice hold two ids, which two slots allow, so the
  // count cannot be what refuses them.
  const Case refused[] = {
      {"a building never built", 9, {11}, ContentsErrorCode::BUILDING_NOT_EXISTS},
      {"a building at level 0", 2, {11}, ContentsErrorCode::BUILDING_NOT_EXISTS},
      {"more mounts than the level's slots", kTownHall, {11, 12, 13}, ContentsErrorCode::INVALID_EXPOSE_COUNT},
      {"a mount the account lacks", kTownHall, {11, 99}, ContentsErrorCode::NOT_HAVE_ASSIGN_ID},
      {"no mount", kTownHall, {0}, ContentsErrorCode::NOT_HAVE_ASSIGN_ID},
      {"one mount twice", kTownHall, {11, 11}, ContentsErrorCode::DUPLICATE_CHARACTER_ID},
  };
  for (const Case& c : refused) {
    const auto ans = Show(c.building, c.ids);
    EXPECT_EQ(ans.ErrorCode, c.code) << c.what;
    EXPECT_TRUE(ans.ExposeCharacterIds.empty()) << c.what;
    EXPECT_EQ(Shown(kTownHall), (std::vector<int64_t>{12, 11})) << c.what << ": the stored list stays";
    // The town hall still holds {12, 11}, so its cases look at building 9 instead, which has no
    // list.
    EXPECT_TRUE(Shown(c.building == kTownHall ? 9 : c.building).empty()) << c.what;
  }

  // A level up opens a third slot; an empty list clears the show.
  server->Store().Put(Stored::kBuildings, user, kTownHall, {2, 0, 0, 0, 0});
  EXPECT_EQ(Show(kTownHall, {11, 12, 13}).ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(Shown(kTownHall), (std::vector<int64_t>{11, 12, 13}));
  EXPECT_EQ(Show(kTownHall, {}).ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_TRUE(Shown(kTownHall).empty());
}

TEST_F(RanchShowListTest, AHundredThousandIdsAreRefusedWithoutGrowingTheDatabase) {
  std::vector<int64_t> flood(100'000);
  // The ids run 11, 12, 13, 11 and so on: held mounts, repeated many times. The answer expected is
  // the one for the count, so the count is judged before the duplicates.
  for (size_t i = 0; i < flood.size(); ++i) flood[i] = 11 + static_cast<int64_t>(i % 3);
  // Taken after the writes of SetUp, so the difference covers the refused rounds alone.
  const uintmax_t before = DatabaseBytes();
  for (int round = 0; round < 3; ++round) {
    const auto ans = Show(kTownHall, flood);
    EXPECT_EQ(ans.ErrorCode, ContentsErrorCode::INVALID_EXPOSE_COUNT);
    EXPECT_TRUE(ans.ExposeCharacterIds.empty());
  }
  EXPECT_TRUE(Shown(kTownHall).empty());
  // One stored list of them would be 800 KB.
  EXPECT_LT(DatabaseBytes(), before + 64 * 1024);
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
