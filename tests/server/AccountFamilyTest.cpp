// Name change (4722 -> 4723) and account deletion (2310 -> 2311) of the stand-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// Gives each test a fresh server with one prohibited word and one logged-in account, whose
// connection is `link`.
class AccountFamilyTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    WriteAssets("account", {});
    // The word list has to be in place before StartServer is given the assets folder.
    std::filesystem::create_directories(assets / "server");
    std::ofstream(assets / "server" / "prohibited-words.txt") << "# words\nBadWord\n";
    StartServer(assets.string());
    link = Login("account-player");
    // Marks the bag as already seeded, so the item counts a test puts in are the ones it later
    // finds.
    server->Store().Put(Stored::kItemsSeeded, user, 0, {});
  }
  void TearDown() override {
    // The connection goes first, while the server it talks to still exists.
    link.reset();
    ServerFixture::TearDown();
  }
  std::vector<PacketPtr> Rename(const std::string& name) {
    CG::CGChangeNickNameReqPacket req;
    req.NewNickName = name;
    link->Send(req);
    // Returns everything received up to and including the answer, so notifies sent earlier come
    // first in the list.
    return link->Until(CGPacketId::GC_ChangeNickNameAnsPacketId);
  }
  static ContentsErrorCode Code(const std::vector<PacketPtr>& got) {
    // No answer at all reads as UNKNOWN, which none of the expected codes equals. An unexpected
    // last packet type makes the reference cast throw, which fails the test.
    return got.empty() ? ContentsErrorCode::UNKNOWN
                       : dynamic_cast<CG::GCChangeNickNameAnsPacket&>(*got.back()).ErrorCode;
  }
  std::unique_ptr<GameLink> link;
};

}  // namespace

TEST_F(AccountFamilyTest, ARenameIsCheckedThenTakesOneTicketWithItsNotify) {
  // Two tickets pay for exactly two renames: the refusals leave 2, the first success leaves 1, the
  // second removes the row, and the third finds none.
  PutAmount(server->Store(), user, "items", 24001, 2);
  struct Case {
    std::string name;
    ContentsErrorCode code;
  };
  // One character is too short and 16 are too long; a tab, markup and bytes that are not valid
  // UTF-8 are refused as well. The last name shows that the word is found inside a longer name and
  // regardless of case.
  const Case refused[] = {{"a", ContentsErrorCode::INVALID_PC_NAME_FORMAT},
                          {std::string(16, 'x'), ContentsErrorCode::INVALID_PC_NAME_FORMAT},
                          {"ab\tc", ContentsErrorCode::INVALID_PC_NAME_FORMAT},
                          {"<b>rider</b>", ContentsErrorCode::INVALID_PC_NAME_FORMAT},
                          {"\xFF\xFE", ContentsErrorCode::INVALID_PC_NAME_FORMAT},
                          {"mybadwordname", ContentsErrorCode::CONTAIN_PROHIBITED_WORD}};
  for (const Case& c : refused) EXPECT_EQ(Code(Rename(c.name)), c.code) << c.name;
  EXPECT_EQ(GetAmount(server->Store(), user, "items", 24001), std::optional<int64_t>(2))
      << "a refused rename takes nothing";

  // Each syllable takes three bytes in UTF-8, so these 45 bytes pass only because the limit is not
  // counted in bytes.
  auto got = Rename("가나다라마바사아자차카타파하가");  // 15 syllables, 15 units
  // Must stop the test on failure, since both packets are indexed below.
  ASSERT_EQ(got.size(), 2u);
  auto& notify = dynamic_cast<CG::GCUpdateItemNotifyPacket&>(*got[0]);
  EXPECT_EQ(notify.Item->TableId, 24001);
  EXPECT_EQ(notify.Item->Amount, 1);
  auto& ans = dynamic_cast<CG::GCChangeNickNameAnsPacket&>(*got[1]);
  EXPECT_EQ(ans.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(ans.NewNickName, "가나다라마바사아자차카타파하가");
  EXPECT_EQ(server->Store().FindById(user)->Name, "가나다라마바사아자차카타파하가");

  EXPECT_EQ(Code(Rename("Rider")), ContentsErrorCode::SUCCESS);
  EXPECT_FALSE(GetAmount(server->Store(), user, "items", 24001)) << "the last ticket's row goes";
  EXPECT_EQ(Code(Rename("Rider Two")), ContentsErrorCode::NOT_ENOUGH_ITEM);
}

TEST_F(AccountFamilyTest, DeletionDropsTheAccountAndEveryRow) {
  // Gives the account an item row, so that its absence after the deletion means something.
  PutAmount(server->Store(), user, "items", 7001, 3);
  link->Send(CG::CGDeleteUserReqPacket{});
  auto got = link->Until(CGPacketId::GC_DeleteUserAnsPacketId);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(dynamic_cast<CG::GCDeleteUserAnsPacket&>(*got.back()).ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_FALSE(server->Store().FindById(user));
  EXPECT_FALSE(GetAmount(server->Store(), user, "items", 7001));
  // The seeding marker from SetUp has to go too, not just the visible holdings.
  EXPECT_FALSE(server->Store().Has(Stored::kItemsSeeded, user, 0));
}

TEST_F(AccountFamilyTest, ADeletedAccountsConnectionsAreClosedAndWriteNothing) {
  // A second connection of the same account, logged in before the deletion.
  server->Store().IssueTicket("uuid-account-player", user, Engine::DateTime::UtcNow().ToUnixSeconds());
  // The ticket above names the same user id as `link`, so both connections belong to one account.
  auto second = Connect("account-player");
  link->Send(CG::CGDeleteUserReqPacket{});
  auto got = link->Until(CGPacketId::GC_DeleteUserAnsPacketId);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(dynamic_cast<CG::GCDeleteUserAnsPacket&>(*got.back()).ErrorCode, ContentsErrorCode::SUCCESS);

  // A mount list would seed a new account's heroes and mounts: neither
  // connection gets one, and the deleted account has no rows again.
  for (GameLink* l : {link.get(), second.get()}) {
    // Sending on a closed connection may throw and that is fine; what counts is that no answer
    // arrives.
    try {
      l->Send(CG::CGSendMountListReqPacket{});
    } catch (const std::exception&) {
      // Already closed.
    }
    EXPECT_TRUE(l->Until(CGPacketId::GC_SendMountListAnsPacketId).empty());
  }
  // Closing happens on the server's side in its own time. Waiting for zero connections first means
  // none is left that could still write rows when the store is read below.
  EXPECT_TRUE(server->WaitFor([&] { return server->GameConnections() == 0; }));
  EXPECT_TRUE(server->Store().All(Stored::kHeroes, user).empty());
  EXPECT_TRUE(server->Store().All(Stored::kMounts, user).empty());
  EXPECT_FALSE(server->Store().Has(Stored::kCharactersSeeded, user, 0));
}

}  // namespace VantrelPuzzle::StandIn::Testing
