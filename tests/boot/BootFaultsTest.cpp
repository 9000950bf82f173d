#include "BootFixture.h"
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "PellowGameRequestsB.h"
#include "PellowLobby.h"
#include "boot/ConnectToLobbyServer.h"
#include "boot/IAPManager.h"
#include "data/localization/Localization.h"
#include "framework/ui/UIInputLockManager.h"

namespace CG = PellowShare::Packet::CGPacket;
namespace CL = PellowShare::Packet::CLPacket;
using PellowBase::ContentsErrorCode;
using VantrelPuzzle::Localization;

namespace {

struct Fault {
  const char* name;
  std::function<void(BootTest&)> arrange;
  // The state the road ends in ("EnterLobby" when the boot gets through).
  const char* endState;
  // A text the last box holds ("" when no box is expected).
  const char* box;
  std::function<void(BootTest&)> check;
};

size_t Count(const std::vector<int>& ids, int id) {
  return static_cast<size_t>(std::count(ids.begin(), ids.end(), id));
}

VantrelPuzzle::Platform::StorePurchase EarlierPurchase(VantrelPuzzle::Platform::StandInStore& store) {
  // A product the shop sells for cash, with a token the store signed.
  const std::string product = "com.vantrel.puzzle.dia120";
  return {"T-earlier", product, store.MakeReceipt("T-earlier", product, store.MakeToken(product))};
}

// The failure showed one box (the boot's, naming its step); its OK restarts once.
void OneBoxOneRestart(BootTest& t) {
  EXPECT_EQ(t.boxes.size(), 1u);
  auto* box = Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::UIMessageBox>();
  ASSERT_NE(box, nullptr);
  box->OnClickYes();
  t.Until([&t] { return std::count(t.states.begin(), t.states.end(), "WaitForServicesInit") >= 2; });
  // The restarted boot meets the same fault and rests at its box again; ending
  // the test before that would leave its table loads suspended mid-way.
  EXPECT_TRUE(t.Until([&t] { return t.boxes.size() >= 2; }));
  t.Settle(300);
  EXPECT_EQ(std::count(t.states.begin(), t.states.end(), "WaitForServicesInit"), 2);
  EXPECT_EQ(t.boxes.size(), 2u);
}

std::vector<Fault> Faults() {
  return {
      {"FourSizeFailures",
       [](BootTest& t) {
         t.beforeStart = [] { Engine::ContentDelivery::InjectFault(Engine::ContentFault::SizeFailsWhenDone); };
       },
       "CheckContentsDownload", "CDN Error|Can not connect to cdn server\nCheck your network connection status.",
       [](BootTest& t) {
         size_t queries = 0;
         {
           std::lock_guard l(t.logLock);
           for (auto& line : t.logs)
             queries += line.find("[GetDownloadSize]") != std::string::npos &&
                        line.find("label_pre_down") != std::string::npos;
         }
         EXPECT_EQ(queries, 4u);
         // Its OK starts the check again from the first try: with the content back, the boot goes on.
         Engine::ContentDelivery::ClearFaults();
         auto* box = Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::UIMessageBox>();
         ASSERT_NE(box, nullptr);
         box->OnClickYes();
         t.autoAnswer = true;
         EXPECT_TRUE(t.Until(BootTest::InLobby));
       }},
      {"LobbyErrorCode",
       [](BootTest& t) {
         t.server->SetErrorCode(2, std::make_unique<CL::LCEnterLobbyAnsPacket>(),
                                ContentsErrorCode::NOT_MATCHED_UUID_PCINFO);
       },
       "LobbyConnectError", "SystemInfo/BootError_LobbyConnect",
       [](BootTest& t) {
         EXPECT_EQ(Count(t.Requests(), static_cast<int>(CG::CGLoginReqPacket::kId)), 0u);
         // OK restarts the game: the root and the graph on it go, and the boot begins again.
         t.server->ClearAnswer(2);
         auto* box = Drovane::UIManager::Instance()->GetUI<VantrelPuzzle::UIMessageBox>();
         ASSERT_NE(box, nullptr);
         box->OnClickYes();
         t.autoAnswer = true;
         ASSERT_TRUE(t.Until(BootTest::InLobby));
         EXPECT_EQ(std::count(t.states.begin(), t.states.end(), "WaitForServicesInit"), 2);
         EXPECT_EQ(t.states.back(), "EnterLobby");
       }},
      {"LobbyLostBeforeItsAnswer",
       [](BootTest& t) {
         t.server->SetAnswer(2, [](const PellowBase::PacketBase&) {
           return std::vector<VantrelPuzzle::StandIn::StandInServer::PacketPtr>{};
         });
         t.server->CloseAfterRequest(2);
       },
       "LobbyConnectError", "SystemInfo/BootError_LobbyConnect", OneBoxOneRestart},
      {"LobbyRefused", [](BootTest& t) { t.server->Stop(); }, "LobbyConnectError", "SystemInfo/BootError_LobbyConnect",
       OneBoxOneRestart},
      {"SilentGameServer",
       [](BootTest& t) {
         // Once the server has dropped the login nothing answers it: game time may run to the
         // deadline (a lock-step frame would wait it out on the wall clock).
         t.inLockStep = false;
         t.server->SetAnswer(static_cast<int>(CG::CGLoginReqPacket::kId), [&t](const PellowBase::PacketBase&) {
           t.serverSilent = true;
           return std::vector<VantrelPuzzle::StandIn::StandInServer::PacketPtr>{};
         });
       },
       "GameConnectError", "SystemInfo/BootError_GameConnect",
       [](BootTest& t) {
         EXPECT_TRUE(t.Logged("CGLoginReqPacket(2306) waited"));
         OneBoxOneRestart(t);
       }},
      {"BadBase64Host",
       [](BootTest& t) {
         t.server->SetAnswer(2, [](const PellowBase::PacketBase&) {
           std::vector<VantrelPuzzle::StandIn::StandInServer::PacketPtr> out;
           auto ans = std::make_unique<CL::LCEnterLobbyAnsPacket>();
           ans->GameServerIp = "MTI3LjAu*C4x";
           ans->GameServerPort = 20011;
           ans->Uuid = "u";
           out.push_back(std::move(ans));
           return out;
         });
       },
       "LobbyConnectError", "SystemInfo/BootError_LobbyConnect",
       [](BootTest& t) { EXPECT_EQ(Count(t.Requests(), static_cast<int>(CG::CGLoginReqPacket::kId)), 0u); }},
      {"Step2Error",
       [](BootTest& t) {
         t.server->SetAnswer(static_cast<int>(CG::CGGameDataAfterLoginReqPacket::kId),
                             [](const PellowBase::PacketBase& request) {
                               const auto& req = static_cast<const CG::CGGameDataAfterLoginReqPacket&>(request);
                               std::vector<VantrelPuzzle::StandIn::StandInServer::PacketPtr> out;
                               auto ans = std::make_unique<CG::GCGameDataAfterLoginAnsPacket>();
                               ans->Step = req.Step;
                               if (req.Step == PellowBase::DataRequestStep::Step2)
                                 ans->ErrorCode = ContentsErrorCode::NOT_MATCHED_UUID_PCINFO;
                               out.push_back(std::move(ans));
                               return out;
                             });
       },
       "GameDataError", "SystemInfo/BootError_GameData",
       [](BootTest& t) {
         auto ids = t.Requests();
         EXPECT_EQ(Count(ids, static_cast<int>(CG::CGGameDataAfterLoginReqPacket::kId)), 2u);  // Step 3 never sent
         EXPECT_EQ(Count(ids, static_cast<int>(CG::CGSendEquipmentListReqPacket::kId)), 0u);
       }},
      {"PageError",
       [](BootTest& t) {
         t.server->SetErrorCode(static_cast<int>(CG::CGSendEquipmentListReqPacket::kId),
                                std::make_unique<CG::GCSendEquipmentListAnsPacket>(),
                                ContentsErrorCode::NOT_MATCHED_UUID_PCINFO);
       },
       "GameDataError", "SystemInfo/BootError_GameData",
       [](BootTest& t) {
         auto ids = t.Requests();
         EXPECT_EQ(Count(ids, static_cast<int>(CG::CGSendEquipmentListReqPacket::kId)), 1u);
         EXPECT_EQ(Count(ids, static_cast<int>(CG::CGSendMountListReqPacket::kId)), 0u);
       }},
      {"StoreBackEndFails", [](BootTest& t) { t.config.storeBackEnd = "failed"; }, "EnterLobby", "",
       [](BootTest& t) {
         EXPECT_TRUE(t.Logged("store back end failed to start"));
         EXPECT_NE(VantrelPuzzle::Boot::IAPManager::Instance.Get(), nullptr);
       }},
      {"StoreInitFails", [](BootTest& t) { t.config.storeInit = "failed"; }, "EnterLobby", "",
       [](BootTest& t) {
         auto* iap = VantrelPuzzle::Boot::IAPManager::Instance.Get();
         ASSERT_NE(iap, nullptr);
         EXPECT_FALSE(iap->HasController());
         EXPECT_FALSE(iap->HasStoreExtension());
         EXPECT_TRUE(t.Logged("store initialisation failed: PurchasingUnavailable (stand-in store scripted to fail)"));
         EXPECT_EQ(VantrelPuzzle::Boot::IAPManager::GetProductInfo("vantrel_cash_01"), nullptr);
         int fails = 0;
         VantrelPuzzle::Boot::IAPManager::PurchaseProduct(
             "vantrel_cash_01", [] {}, [&fails] { ++fails; });
         EXPECT_EQ(fails, 1);
         EXPECT_FALSE(Drovane::UIInputLockManager::IsLock(VantrelPuzzle::Boot::IAPManager::_LockString));
       }},
      {"PendingPurchaseFromAnEarlierRun",
       [](BootTest& t) {
         VantrelPuzzle::Platform::FrameQueue frames;
         VantrelPuzzle::Platform::StandInStore earlier(t.config, frames, t.dir + "/config/store-pending.json");
         earlier.AddPendingForTests(EarlierPurchase(earlier));
       },
       "EnterLobby", "",
       [](BootTest& t) {
         EXPECT_TRUE(t.Until([&t] { return t.platform->store->PendingPurchases().empty(); }));
         EXPECT_EQ(Count(t.Requests(), static_cast<int>(CG::CGShopMainPurchaseCashReqPacket::kId)), 1u);
         bool delivered = false;
         for (auto& c : VantrelPuzzle::Platform::PlatformCalls::All())
           delivered |= c == "Store.ConfirmPendingPurchase T-earlier";
         EXPECT_TRUE(delivered);
       }},
  };
}

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class BootFaults : public BootTest, public ::testing::WithParamInterface<Fault> {};

}  // namespace

TEST_P(BootFaults, TakeTheirRoad) {
  const Fault& f = GetParam();
  answer.pressBoxes = false;
  f.arrange(*this);
  BeginRun();
  const std::string end = f.endState;
  if (end == "EnterLobby") {
    ASSERT_TRUE(Until(InLobby)) << "last state " << (states.empty() ? "-" : states.back());
  } else {
    ASSERT_TRUE(Until([&] { return LastState(end) && !boxes.empty(); }))
        << "last state " << (states.empty() ? "-" : states.back());
    Settle(100);
    EXPECT_TRUE(LastState(end));
  }
  if (*f.box) {
    ASSERT_FALSE(boxes.empty());
    const std::string expected = f.box;
    const std::string text = expected.find('/') != std::string::npos && expected.find('|') == std::string::npos
                                 ? Localization::GetLocalString(expected)
                                 : expected;
    EXPECT_NE(boxes.back().find(text), std::string::npos) << boxes.back();
  } else {
    EXPECT_TRUE(boxes.empty()) << boxes.front();
  }
  if (f.check) f.check(*this);
}

INSTANTIATE_TEST_SUITE_P(Boot, BootFaults, ::testing::ValuesIn(Faults()),
                         [](const ::testing::TestParamInfo<Fault>& i) { return std::string(i.param.name); });

// Platform services that never become ready hold the boot at its first step:
// no box, no login window, no request, however long it waits.
TEST_F(BootTest, ServicesThatNeverBecomeReadyHoldTheBootAtItsFirstStep) {
  config.servicesReadiness = "never";
  BeginRun();
  for (int i = 0; i < 64 * 40; ++i) Frame();
  EXPECT_TRUE(std::all_of(states.begin(), states.end(), [](const std::string& s) {
    return s == "WaitForServicesInit";
  })) << states.back();
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_EQ(Opened("UILogin"), 0u);
  EXPECT_TRUE(Requests().empty());
}

// Design tables that fail to load stop the boot at their step with its box
// and restart: nothing after the step could run without them.
TEST_F(BootTest, DesignTablesThatFailToLoadStopTheBootWithTheirBox) {
  answer.pressBoxes = false;
  BeginRun();
  Engine::Assets::InjectFailure("DataTable", "a broken table file");
  ASSERT_TRUE(Until([&] { return LastState("DataTableError") && !boxes.empty(); }))
      << "last state " << (states.empty() ? "-" : states.back());
  EXPECT_EQ(std::count(states.begin(), states.end(), "LoadLocalizationData"), 0);
  EXPECT_NE(boxes.back().find(Localization::GetLocalString("SystemInfo/BootError_DataTable")), std::string::npos)
      << boxes.back();
  EXPECT_TRUE(Logged("design tables failed to load"));
  Engine::Assets::ClearInjections();
}

// The lobby's link can drop between the lobby session's update and the boot
// step's in one frame. A step that sees the dropped link first still leaves
// the loss to be reported once: one box, the step's, not the session's too.
TEST_F(BootTest, ALobbyLostBetweenTheSessionsUpdateAndTheStepsShowsOnlyTheStepsBox) {
  answer.pressBoxes = false;
  // The lobby never answers: frames must not wait for it.
  serverSilent = true;
  server->SetAnswer(
      2, [](const PellowBase::PacketBase&) { return std::vector<VantrelPuzzle::StandIn::StandInServer::PacketPtr>{}; });
  BeginRun();
  ASSERT_TRUE(Until([&] { return server->ReceivedCount(2) > 0 && LastState("ConnectToLobbyServer"); }));
  auto* controller = VantrelPuzzle::Network::NetworkController::Instance();
  ASSERT_NE(controller, nullptr);
  const VantrelPuzzle::Network::BaseSession* lobby = controller->GetLobbySession();
  ASSERT_NE(lobby, nullptr);
  server->CloseLobbyNow();
  // No frame runs meanwhile: the client's receive thread sees the close on the wall clock.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (lobby->IsConnected() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_FALSE(lobby->IsConnected());
  ASSERT_FALSE(lobby->DisconnectInfoShown());
  // The step's update comes before the session's.
  auto* runner = VantrelPuzzle::Boot::LoginBootGraph::Runner();
  ASSERT_NE(runner, nullptr);
  auto* step = runner->FindAction<VantrelPuzzle::Boot::ConnectToLobbyServer>();
  ASSERT_NE(step, nullptr);
  step->OnUpdate();
  ASSERT_TRUE(Until([&] { return LastState("LobbyConnectError") && !boxes.empty(); }));
  Settle(300);
  ASSERT_EQ(boxes.size(), 1u) << boxes.back();
  EXPECT_NE(boxes.front().find(Localization::GetLocalString("SystemInfo/BootError_LobbyConnect")), std::string::npos)
      << boxes.front();
}
