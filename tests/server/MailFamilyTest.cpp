// Mail of the stand-in (2434 -> 2435, 2436, 2437, 2447, 2449): batches above
// the login's cursor, collecting or deleting only what the rules allow, and
// the mail the server delivers (2446) or expires (2445).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsB.h"
#include "ServerFixture.h"
#include "engine/core/DateTime.h"
#include "server/Families.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

PellowBase::SimpleRewardItem Item(int32_t id, int64_t amount) {
  PellowBase::SimpleRewardItem item;
  item.ItemTableId = id;
  item.ItemAmount = amount;
  return item;
}
// Packet cannot be deduced from the id, so callers name it, as in
// WithMail<CG::CGReadMailReqPacket>(withItems). It fits requests that have a MailId field, which
// the single read and single delete share; the list requests fill MailIdList by hand.
template <class Packet>
Packet WithMail(int64_t id) {
  Packet p;
  p.MailId = id;
  return p;
}

// The tests read 1001 back from the "assets" family and 7001 from "items", so the two rows cover
// both places a mail's reward can land.
constexpr const char* kItemTable = R"({"datas": [{"Id": 1001, "Type": 1}, {"Id": 7001, "Type": 7}]})";

// Gives the mail tests a running server, one logged-in link and helpers that turn a request into
// its typed answer. The tests write mail through the server's store or its mail functions and then
// look at both the answers and the stored rows.
class MailFamilyTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    // The table has to be on disk before the options take the assets path and the server starts
    // with it.
    WriteAssets("mail", {{"ItemTable.json", kItemTable}});
    ServerOptions options{0, 0};
    options.assetsPath = assets.string();
    // Four per batch lets the nine mails of the batch test, one of them expired, fill two loads
    // exactly and leave the third empty.
    options.mailBatchSize = 4;
    server = std::make_unique<StandInServer>(options);
    server->Start();
    link = Login("mail-player");
    server->Store().Put(Stored::kItemsSeeded, user, 0, {});
  }
  void TearDown() override {
    // The link was opened last in SetUp, so it is let go first, before the base fixture takes down
    // what it was connected to.
    link.reset();
    ServerFixture::TearDown();
  }
  // Takes the last packet that Until returned as the answer and drops those that came before it.
  // With no answer it records a failure and returns a default Answer, so the test runs on; a
  // packet of another class makes the reference cast throw std::bad_cast. The answer is returned
  // by value because the packets go away with `got`.
  template <class Answer, class Request>
  Answer Ask(const Request& request, CGPacketId answerId) {
    link->Send(request);
    auto got = link->Until(answerId);
    if (got.empty()) {
      ADD_FAILURE() << "no answer " << static_cast<int>(answerId);
      return {};
    }
    return dynamic_cast<Answer&>(*got.back());
  }
  CG::GCLoadMailAnsPacket Load() {
    return Ask<CG::GCLoadMailAnsPacket>(CG::CGLoadMailReqPacket{}, CGPacketId::GC_LoadMailAnsPacketId);
  }
  // Keeps the order of the list, so comparing the result checks the order of the mails as well as
  // which ones came.
  std::vector<int64_t> Ids(const CG::GCLoadMailAnsPacket& ans) {
    std::vector<int64_t> out;
    for (auto& m : ans.MailList) out.push_back(m.MailId);
    return out;
  }

  std::unique_ptr<GameLink> link;
};

TEST_F(MailFamilyTest, BatchesRiseAboveTheCursorAndSkipExpiredMail) {
  auto& store = server->Store();
  const std::vector<PellowBase::SimpleRewardItem> gold{Item(1001, 100)};
  // Nine mails take ids 1 to 9. The third, i == 2, gets a lifetime of 0, which the answer later
  // shows as NoExpire.
  for (int i = 0; i < 9; ++i) DeliverMail(store, user, 1, gold, i == 2 ? 0 : 3600);
  // Mail 4 has expired: not sent, not counted.
  const int64_t past = Engine::DateTime::UtcNow().ToUnixMilliseconds() - 10'000;
  // Writing under the existing key 4 replaces the delivered mail with one whose time ran out ten
  // seconds ago.
  store.Put(Stored::kMail, user, 4, {1, 0, 0, past, 0, {1001}, {5}});
  auto first = Load();
  // The expired mail takes up no place in the batch: 5 moves up and four mails are still sent.
  EXPECT_EQ(Ids(first), (std::vector<int64_t>{1, 2, 3, 5}));
  // The total covers the account's live mail, 9 - 1 = 8, not the four in this batch.
  EXPECT_EQ(first.TotalMailCount, 8);
  EXPECT_EQ(first.MailList[2].NoExpire, 1);
  // The request names no position; the server goes on after 5 by itself. Every Load moves that
  // cursor, so an extra call above this line would shift the ids expected here.
  EXPECT_EQ(Ids(Load()), (std::vector<int64_t>{6, 7, 8, 9}));
  EXPECT_TRUE(Load().MailList.empty());
}

TEST_F(MailFamilyTest, CollectAndDeleteFollowTheMailsState) {
  auto& store = server->Store();
  const int64_t withItems = DeliverMail(store, user, 1, {Item(1001, 100)}, 3600);
  const int64_t without = DeliverMail(store, user, 2, {}, 3600);
  const int64_t second = DeliverMail(store, user, 1, {Item(7001, 7)}, 3600);
  store.Put(Stored::kMail, user + 1000, 50, {1, 0, 0, 0, 1, {1001}, {5}});  // another player's

  // An unread mail with items cannot be deleted; a mail without items can.
  auto refused = Ask<CG::GCDeleteMailAnsPacket>(WithMail<CG::CGDeleteMailReqPacket>(withItems),
                                                CGPacketId::GC_DeleteMailAnsPacketId);
  EXPECT_EQ(refused.ErrorCode, ContentsErrorCode::INVALID_MAIL_REWARD_INFO);
  // From here on `without` is a deleted id, which the refusals below use as one of their cases.
  EXPECT_EQ(
      Ask<CG::GCDeleteMailAnsPacket>(WithMail<CG::CGDeleteMailReqPacket>(without), CGPacketId::GC_DeleteMailAnsPacketId)
          .ErrorCode,
      ContentsErrorCode::SUCCESS);

  auto read =
      Ask<CG::GCReadMailAnsPacket>(WithMail<CG::CGReadMailReqPacket>(withItems), CGPacketId::GC_ReadMailAnsPacketId);
  ASSERT_EQ(read.ErrorCode, ContentsErrorCode::SUCCESS);
  ASSERT_EQ(read.ItemList.size(), 1u);
  EXPECT_EQ(GetAmount(store, user, "assets", 1001), std::optional<int64_t>(100));
  struct Case {
    int64_t id;
    ContentsErrorCode code;
  };
  // Three ways to miss a reward: a mail read before, a mail that belongs to another player, and
  // one already deleted. The last two share a code.
  for (const Case c :
       {Case{withItems, ContentsErrorCode::ALREADY_READ_MAIL}, Case{50, ContentsErrorCode::INVALID_MAIL_ID},
        Case{without, ContentsErrorCode::INVALID_MAIL_ID}}) {
    auto again =
        Ask<CG::GCReadMailAnsPacket>(WithMail<CG::CGReadMailReqPacket>(c.id), CGPacketId::GC_ReadMailAnsPacketId);
    EXPECT_EQ(again.ErrorCode, c.code) << c.id;
    EXPECT_TRUE(again.ItemList.empty()) << c.id;
  }
  // Still 100 and not 200: the repeated read paid nothing.
  EXPECT_EQ(GetAmount(store, user, "assets", 1001), std::optional<int64_t>(100));

  // A list with one read mail in it grants nothing; the unread one alone is granted.
  CG::CGReadMailListReqPacket mixed;
  mixed.MailIdList = {withItems, second};
  EXPECT_EQ(Ask<CG::GCReadMailListAnsPacket>(mixed, CGPacketId::GC_ReadMailListAnsPacketId).ErrorCode,
            ContentsErrorCode::ALREADY_READ_MAIL);
  // An empty optional means that no row exists. The unread mail was in the refused list, so the
  // whole list has to be checked before a reward is paid.
  EXPECT_FALSE(GetAmount(store, user, "items", 7001));
  CG::CGReadMailListReqPacket one;
  one.MailIdList = {second};
  auto list = Ask<CG::GCReadMailListAnsPacket>(one, CGPacketId::GC_ReadMailListAnsPacketId);
  EXPECT_EQ(list.ErrorCode, ContentsErrorCode::SUCCESS);
  EXPECT_EQ(list.MailIdList, (std::set<int64_t>{second}));
  EXPECT_EQ(GetAmount(store, user, "items", 7001), std::optional<int64_t>(7));

  // Both read now: deleted together; another player's is refused.
  CG::CGDeleteMailListReqPacket foreign;
  // withItems is read by now and could be deleted by itself, so 50 is what refuses the list. The
  // next request names withItems again and needs it to be still there.
  foreign.MailIdList = {withItems, 50};
  EXPECT_EQ(Ask<CG::GCDeleteMailListAnsPacket>(foreign, CGPacketId::GC_DeleteMailListAnsPacketId).ErrorCode,
            ContentsErrorCode::INVALID_MAIL_ID);
  CG::CGDeleteMailListReqPacket both;
  both.MailIdList = {withItems, second};
  EXPECT_EQ(Ask<CG::GCDeleteMailListAnsPacket>(both, CGPacketId::GC_DeleteMailListAnsPacketId).ErrorCode,
            ContentsErrorCode::SUCCESS);
  EXPECT_TRUE(store.All(Stored::kMail, user).empty());
  EXPECT_TRUE(store.Has(Stored::kMail, user + 1000, 50));
}

TEST_F(MailFamilyTest, DeliveredAndExpiredMailIsAnnouncedToTheLogin) {
  const int64_t sent = SendMail(*server, user, 3, {Item(1001, 5)}, 3600);
  EXPECT_FALSE(link->Until(CGPacketId::GC_SendMailNotifyPacketId).empty());
  // A lifetime of 0 makes a mail that ExpireMail leaves alone, while `sent` can be expired long
  // before its 3600 seconds are over.
  const int64_t forever = SendMail(*server, user, 3, {}, 0);
  EXPECT_EQ(Ids(Load()), (std::vector<int64_t>{sent, forever}));

  // Only a mail that can expire does; an unknown id is passed over.
  EXPECT_EQ(ExpireMail(*server, user, {sent, forever, 999}), (std::vector<int64_t>{sent}));
  // The notice names just the mail that went, not the three ids that ExpireMail was given.
  auto got = link->Until(CGPacketId::GC_DeleteMailNotifyPacketId);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(dynamic_cast<CG::GCDeleteMailNotifyPacket&>(*got.back()).MailIdList, (std::vector<int64_t>{sent}));
  EXPECT_TRUE(ExpireMail(*server, user, {sent, forever}).empty()) << "nothing left to expire";
  // `forever` was sent by the earlier Load and lies below the cursor, yet it counts: the total is
  // not limited to mail still to be sent.
  EXPECT_EQ(Load().TotalMailCount, 1);
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
