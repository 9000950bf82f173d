// Administrator commands on the stand-in: honoured only with the option and
// for GM accounts, each command's codes, and the notifies before the answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeldRows.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "QuestRows.h"
#include "ServerFixture.h"
#include "server/Families.h"
#include "server/StoredRows.h"

namespace VantrelPuzzle::StandIn::Testing {
namespace {

// The limits drive the overflow cases: 9001 stops at 100, the other two at 999999999.
constexpr const char* kItems =
    R"({"datas": [{"Id": 1001, "Type": 1, "StackLimit": 999999999}, {"Id": 7001, "Type": 7, "StackLimit": 999999999},
                  {"Id": 9001, "Type": 9, "StackLimit": 100}]})";
constexpr const char* kQuests = R"({"datas": [{"Id": 101}, {"Id": 111}]})";
constexpr const char* kMainQuests =
    R"({"mainQuestDatas": [{"Id": 1, "QuestTableId": 101}, {"Id": 2, "QuestTableId": 111}]})";

// Starts a server with or without the option and sends commands as text. `user` is the account
// created last, so Held() and the store checks follow whichever account a test made most recently.
class AdminCommandTest : public ServerFixture {
 protected:
  void Start(bool adminCommands) {
    // A test may start a second server; the tables are written once and used again.
    if (assets.empty())
      WriteAssets("admin-commands",
                  {{"ItemTable.json", kItems}, {"QuestTable.json", kQuests}, {"MainQuestTable.json", kMainQuests}});
    options.assetsPath = assets.string();
    options.adminCommands = adminCommands;
    server = std::make_unique<StandInServer>(options);
    server->Start();
  }
  // A new account as the lobby makes it (GM exactly when the option is on), logged in.
  std::unique_ptr<GameLink> NewAccount(const std::string& key) {
    CreateAccount(key);
    // This step is what can make the account GM. It gets the same options the server was started
    // with, so the two agree.
    OnAccountCreated(server->Store(), user, options);
    return Connect(key);
  }
  // The answer's code; the packets before it go to `before`.
  ContentsErrorCode Command(GameLink& link, const std::string& text, std::vector<PacketPtr>* before = nullptr) {
    CG::CGAdminCommandReqPacket req;
    req.Command = text;
    link.Send(req);
    auto got = link.Until(CGPacketId::GC_AdminCommandAnsPacketId);
    // Records the failure and returns early, because back() on an empty list is undefined.
    // `before` is left as it was.
    if (got.empty()) {
      ADD_FAILURE() << "no answer to " << text;
      return ContentsErrorCode::UNKNOWN;
    }
    const auto code = dynamic_cast<CG::GCAdminCommandAnsPacket&>(*got.back()).ErrorCode;
    // The code has been copied out by now, so the answer can be dropped, leaving just the packets
    // that came ahead of it.
    got.pop_back();
    if (before) *before = std::move(got);
    return code;
  }
  // A missing row reads as "none", which keeps it apart from a row holding 0.
  std::string Held(int32_t id) { return AmountRow(server->Store(), user, "items", id).value_or("none"); }

  ServerOptions options{0, 0};
};

TEST_F(AdminCommandTest, EachCommandCaseGetsItsCode) {
  Start(true);
  auto link = NewAccount("gm");
  ASSERT_EQ(AdminLevelOf(server->Store(), user), PellowBase::AdminLevel::GM);
  // 95 of at most 100 leaves room for five: the grant of 6 would make 101 and is refused, while
  // the final grant of 5 lands exactly on the limit.
  PutAmount(server->Store(), user, "items", 9001, 95);
  struct Case {
    const char* command;
    ContentsErrorCode code;
  };
  // The cases share one account, so the grant that succeeds comes last. 1000000000 is one above
  // the limit of 7001. The twenty-digit amount does not even fit in 64 bits, yet it counts as
  // overflow and not as a malformed number. An unknown item, main quest or quest id is a parameter
  // mismatch, as is a missing argument.
  const Case cases[] = {
      {"item 7001", ContentsErrorCode::ADMIN_COMMAND_PARAMETER_NOT_MATCH},
      {"item 7001 ten", ContentsErrorCode::ADMIN_COMMAND_PARAMETER_NOT_MATCH},
      {"item 4242 1", ContentsErrorCode::ADMIN_COMMAND_PARAMETER_NOT_MATCH},
      {"item 7001 0", ContentsErrorCode::ADMIN_COMMAND_PARAMETER_NOT_MATCH},
      {"item 7001 1000000000", ContentsErrorCode::ADMIN_COMMAND_PARAMETER_OVERFLOW},
      {"item 7001 99999999999999999999", ContentsErrorCode::ADMIN_COMMAND_PARAMETER_OVERFLOW},
      {"item 9001 6", ContentsErrorCode::ADMIN_COMMAND_PARAMETER_OVERFLOW},
      {"mainquest 3 101 0", ContentsErrorCode::ADMIN_COMMAND_PARAMETER_NOT_MATCH},
      {"mainquest 2 999 0", ContentsErrorCode::ADMIN_COMMAND_PARAMETER_NOT_MATCH},
      {"mainquest 2 111", ContentsErrorCode::ADMIN_COMMAND_PARAMETER_NOT_MATCH},
      {"resetallbuilding", ContentsErrorCode::ADMIN_COMMAND_NOT_AVAILABLE},
      {"", ContentsErrorCode::ADMIN_COMMAND_NOT_AVAILABLE},
      {"item 9001 5", ContentsErrorCode::SUCCESS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(Command(*link, c.command), c.code);
  }
  EXPECT_EQ(Held(9001), "100") << "only the last, fitting grant landed";
  EXPECT_EQ(Held(7001), "none");
}

TEST_F(AdminCommandTest, GrantsAndMainQuestsNotifyBeforeTheAnswer) {
  Start(true);
  auto link = NewAccount("gm");
  PutAmount(server->Store(), user, "items", 7001, 5);
  std::vector<PacketPtr> before;
  // Five are already held, so the notify has to carry the new total of 15 and not the 10 granted.
  ASSERT_EQ(Command(*link, "item 7001 10", &before), ContentsErrorCode::SUCCESS);
  ASSERT_EQ(before.size(), 1u);
  // Refers to a packet owned by `before`, which the next successful Command replaces, so it is
  // read before then.
  auto& item = dynamic_cast<CG::GCUpdateItemNotifyPacket&>(*before[0]);
  ASSERT_TRUE(item.Item.has_value());
  EXPECT_EQ(item.Item->Amount, 15);
  EXPECT_EQ(Held(7001), "15");

  ASSERT_EQ(Command(*link, "item 1001 500", &before), ContentsErrorCode::SUCCESS);
  ASSERT_EQ(before.size(), 1u);
  EXPECT_NE(dynamic_cast<CG::GCPlayerAssetNotifyPacket*>(before[0].get()), nullptr) << "gold is a wallet kind";

  // The arguments are the main quest id, its quest id and the progress value; the notify and the
  // stored row both show them.
  ASSERT_EQ(Command(*link, "mainquest 2 111 1", &before), ContentsErrorCode::SUCCESS);
  ASSERT_EQ(before.size(), 1u);
  auto& quest = dynamic_cast<CG::GCNotifyUpdateMainQuestPacket&>(*before[0]);
  ASSERT_TRUE(quest.MainQuestData.has_value());
  EXPECT_EQ(quest.MainQuestData->MainQuestTableId, 2);
  EXPECT_EQ(quest.MainQuestData->QuestTableId, 111);
  EXPECT_EQ(quest.MainQuestData->Value, 1);
  EXPECT_EQ(Shown(server->Store().Get(Stored::kMainQuest, user, 0)), "last=0;main=2;quest=111;value=1");
}

TEST_F(AdminCommandTest, UserAccountsAndServersWithoutTheOptionAreRefused) {
  Start(true);
  // An account made before, or by another road, stays USER.
  CreateAccount("user");
  // Made without OnAccountCreated, so the account is no GM although the server has the option on.
  auto userLink = Connect("user");
  EXPECT_EQ(AdminLevelOf(server->Store(), user), PellowBase::AdminLevel::USER);
  EXPECT_EQ(Command(*userLink, "item 7001 10"), ContentsErrorCode::ADMIN_COMMAND_NOT_AVAILABLE);
  EXPECT_EQ(Held(7001), "none");
  // The first server is stopped before Start replaces it with one that has the option off.
  server->Stop();

  Start(false);
  auto link = NewAccount("plain");
  EXPECT_EQ(AdminLevelOf(server->Store(), user), PellowBase::AdminLevel::USER);
  EXPECT_EQ(Command(*link, "item 7001 10"), ContentsErrorCode::ADMIN_COMMAND_NOT_AVAILABLE);
  // Adds the GM row by hand, leaving the server's option as the one condition not met. Together
  // with the first half this shows that each condition alone is not enough.
  server->Store().Put(Stored::kAdministrators, user, 0, {});
  EXPECT_EQ(Command(*link, "item 7001 10"), ContentsErrorCode::ADMIN_COMMAND_NOT_AVAILABLE)
      << "a GM row does not help a server without the option";
  EXPECT_EQ(Held(7001), "none");
}

}  // namespace
}  // namespace VantrelPuzzle::StandIn::Testing
