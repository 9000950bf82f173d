/*
 * Runs paged loads of the item list against a scripted game server and checks how each one ends.
 * Load builds a request for a page number, records the pages that reach the apply callback and
 * counts the end steps. Tests that expect answers script them before starting the load, because
 * the script has to be in place when page 1 is asked for. Whatever ends a load, its end step is
 * expected to run once.
 */
#include "MirrorFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "network/state/PagedLoad.h"

using namespace VantrelPuzzle::Network;
namespace CG = PellowShare::Packet::CGPacket;
using PellowBase::ContentsErrorCode;
using PellowShare::Packet::CGPacketId;

namespace {

// The lock is looked up by the full name of the answer packet, not of the request.
const std::string kItemLock = "PellowShare.Packet.CGPacket.GCSendItemListAnsPacket";
constexpr int kItemRequest = static_cast<int>(CGPacketId::CG_LoginItemListReqPacketId);

class PagedLoadTest : public MirrorTest {
 protected:
  void SetUp() override {
    MirrorTest::SetUp();
    StartServer();
    ConnectGame();
  }

  // A load over the item list whose pages only record what they carried.
  Engine::Task<bool> Load(std::function<void(CG::GCSendItemListAnsPacket&)> extra = {}) {
    return PagedLoad::Run<CG::GCSendItemListAnsPacket>(
        "test list",
        [](int32_t page) {
          auto r = std::make_unique<CG::CGLoginItemListReqPacket>();
          r->Page = page;
          return std::unique_ptr<PellowBase::PacketBase>(std::move(r));
        },
        CGPacketId::GC_SendItemListAnsPacketId,
        std::function<void(CG::GCSendItemListAnsPacket&)>([this, extra](CG::GCSendItemListAnsPacket& a) {
          // extra runs before the page is recorded, so a page whose extra throws stays out of
          // applied: throwing on page 2 leaves {1}.
          if (extra) extra(a);
          applied.push_back(a.Page);
        }),
        [this] { ++endSteps; });
  }

  // Page numbers as the answers state them, which can differ from the numbers requested.
  std::vector<int32_t> applied;
  int endSteps = 0;
};

using Answer = CG::GCSendItemListAnsPacket;

TEST_F(PagedLoadTest, OutcomesKeepEarlierPagesRunTheEndStepAndReleaseTheLock) {
  struct Case {
    const char* name;
    std::function<MirrorTest::PageReply(int32_t)> reply;
    bool throwOnPage2;
    bool result;
    std::vector<int32_t> requested;
    std::vector<int32_t> applied;
  };
  // In the third case the request for page 2 is answered with page 1, yet the next request is for
  // page 3: the load counts its own requests and does not follow the answer's Page.
  const std::vector<Case> cases = {
      {"end on page 3", [](int32_t p) { return Page<Answer>(p, p == 3); }, false, true, {1, 2, 3}, {1, 2, 3}},
      {"error on page 2",
       [](int32_t p) { return p == 2 ? ErrorPage<Answer>(ContentsErrorCode::UNKNOWN) : Page<Answer>(p, false); },
       false,
       false,
       {1, 2},
       {1}},
      {"page 1 again for the page-2 request: applied as page 1",
       [](int32_t p) { return Page<Answer>(p == 2 ? 1 : p, p == 3); },
       false,
       true,
       {1, 2, 3},
       {1, 1, 3}},
      {"a page whose application throws", [](int32_t p) { return Page<Answer>(p, false); }, true, false, {1, 2}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    applied.clear();
    endSteps = 0;
    // The request log runs on across the cases, so each case compares only what follows this
    // index; the second case starts at 3, after the first case's three requests.
    const size_t before = RequestedPages().size();
    ScriptPages<CG::CGLoginItemListReqPacket>(kItemRequest, c.reply);
    auto task = Load([&](Answer& a) {
      if (c.throwOnPage2 && a.Page == 2) throw std::runtime_error("bad page");
    });
    auto result = Await(task);
    // The optional must hold a value before it is dereferenced; a false inside it is a load that
    // finished and failed.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, c.result);
    auto pages = RequestedPages();
    EXPECT_EQ(std::vector<int32_t>(pages.begin() + static_cast<std::ptrdiff_t>(before), pages.end()), c.requested);
    EXPECT_EQ(applied, c.applied);
    EXPECT_EQ(endSteps, 1);
    EXPECT_EQ(LockCount(kItemLock), 0);
  }
}

TEST_F(PagedLoadTest, ALoadHasNoPageLimitAndEndsOnlyOnTheServersEnd) {
  constexpr int32_t last = 1001;
  ScriptPages<CG::CGLoginItemListReqPacket>(kItemRequest, [](int32_t p) { return Page<Answer>(p, p == last); });
  auto task = Load();
  auto result = Await(task, 60000);
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(*result);
  EXPECT_EQ(RequestedPages().size(), static_cast<size_t>(last));
  EXPECT_EQ(applied.size(), static_cast<size_t>(last));
  EXPECT_EQ(endSteps, 1);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(LockCount(kItemLock), 0);
}

TEST_F(PagedLoadTest, ALostConnectionEndsTheLoadWithoutHanging) {
  // Page 1 is not marked as the end and later pages get no answer, so the load can finish only
  // through the lost connection.
  ScriptPages<CG::CGLoginItemListReqPacket>(kItemRequest,
                                            [](int32_t p) { return p == 1 ? Page<Answer>(p, false) : Silent(); });
  server->CloseAfterRequest(kItemRequest);
  auto task = Load();
  auto result = Await(task);
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(*result);
  EXPECT_EQ(endSteps, 1);
}

TEST_F(PagedLoadTest, NoGameSessionFailsAtOnce) {
  // SetUp has already connected, so the session is dropped again before the load starts.
  controller->Disconnect();
  auto task = Load();
  auto result = Await(task);
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(*result);
  EXPECT_TRUE(applied.empty());
  EXPECT_EQ(endSteps, 1);
  EXPECT_TRUE(LoggedError("no game session"));
}

}  // namespace
