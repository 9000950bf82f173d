/*
 * Checks the login boot graph at two levels: the graph data itself, and the code that runs from
 * it. The shipped JSON is loaded and its start state and error routes are checked, then broken
 * copies made by text replacement go to the parser, which must reject them with a matching reason.
 * The last two tests drive a scene coroutine and a one-state graph by hand. Those two share the
 * global engine world, so they reset it at both start and end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "boot/LoginBootGraph.h"
#include "engine/assets/AssetCatalog.h"

using VantrelPuzzle::Boot::LoginBootGraph;

namespace {

std::string ShippedGraph() {
  std::ifstream in(Engine::AssetCatalog::Root() + "/boot/LoginBoot.fsm.json");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The shipped graph with one state's transition rewired.
std::string Rewired(const std::string& text, const std::string& from, const std::string& to) {
  // Only the first occurrence is replaced, so the search text has to be long enough to pick out
  // one state. If it is missing, the test records a failure and the text comes back unchanged.
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  std::string out = text;
  if (at != std::string::npos) out.replace(at, from.size(), to);
  return out;
}

}  // namespace

TEST(LoginGraph, TheShippedGraphLoadsAndKeepsTheBootOrder) {
  auto loaded = LoginBootGraph::Load("boot/LoginBoot.fsm.json");
  ASSERT_TRUE(loaded.graph) << loaded.error;
  EXPECT_EQ(loaded.graph->initial, "WaitForServicesInit");
  // Every fail leads to an error box that restarts; WaitTouch is not used.
  for (const auto& s : loaded.graph->states) {
    if (auto it = s.transitions.find("fail"); it != s.transitions.end()) {
      EXPECT_EQ(loaded.graph->Find(it->second)->action, "ShowErrorPopupRestartAction") << s.name;
    }
    EXPECT_NE(s.action, "WaitTouch");
  }
}

TEST(LoginGraph, GraphsThatBreakTheOrderAreRefusedWithTheReason) {
  // The parser looks actions up by name, so they are registered before any case is parsed.
  // Otherwise every case could fail for an unknown action and not for its own defect.
  LoginBootGraph::RegisterActions();
  const std::string graph = ShippedGraph();
  ASSERT_FALSE(graph.empty());
  // Each case is the shipped text with one or two rewirings. In the first, the start moves to
  // ConnectToLobbyServer and the success that led to ConnectToGameServer goes back to
  // WaitForServicesInit, so the expected reason is that the success road loops.
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"lobby before the stored login",
       Rewired(Rewired(graph, R"("initial": "WaitForServicesInit")", R"("initial": "ConnectToLobbyServer")"),
               R"("success": "ConnectToGameServer", "fail": "LobbyConnectError")",
               R"("success": "WaitForServicesInit", "fail": "LobbyConnectError")"),
       "the success road loops"},
      {"game server before the design tables",
       Rewired(Rewired(graph, R"("online": "LoadDefaultData")", R"("online": "LoadLocalizationData")"),
               R"("success": "ReqGameData", "fail": "GameConnectError")",
               R"("success": "LoadDefaultData", "fail": "GameConnectError")"),
       ""},
      {"preparation before the data requests",
       Rewired(Rewired(graph, R"("success": "ReqGameData", "fail": "GameConnectError")",
                       R"("success": "PlayPrologue", "fail": "GameConnectError")"),
               R"("finish": "EnterLobby")", R"("finish": "ReqGameData")"),
       ""},
      {"no lobby entry", Rewired(graph, R"("finish": "EnterLobby")", R"("finish": "ServerOffline")"),
       "does not run EnterLobby"},
      {"an unbound slot", Rewired(graph, R"(, "offline": "ServerOffline")", ""), "slot offline is unbound"},
      {"an unknown target", Rewired(graph, R"("offline": "ServerOffline")", R"("offline": "Nowhere")"),
       "leads to unknown state Nowhere"},
      {"an unknown action", Rewired(graph, R"("action": "CheckServerOnline")", R"("action": "PingServer")"),
       "unknown action PingServer"},
  };
  for (const auto& c : cases) {
    auto r = Engine::Fsm::FsmGraphLoader::Parse(c.text, "LoginBoot.fsm.json", &LoginBootGraph::CheckOrder);
    EXPECT_FALSE(r.graph) << c.name;
    // A match at position 0 means the error starts with the file name that was passed to the
    // parser.
    EXPECT_EQ(r.error.rfind("LoginBoot.fsm.json: ", 0), 0u) << c.name << ": " << r.error;
    // An empty reason is found in any string, so those cases only require a refusal with the file
    // name in front.
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
  }
}

#include "engine/GameObject.h"
#include "engine/World.h"
#include "root/scene/LoginScene.h"

TEST(LoginSceneLoad, ReportsProgressZeroThenOneAFrameLater) {
  Engine::World::Reset();
  auto* scene = Engine::GameObject::Create("LoginScene")->AddComponent<VantrelPuzzle::Lobby::LoginScene>();
  auto op = std::make_shared<Drovane::BaseScene::SceneResourceLoadingOperation>();
  // Starts at a value that is neither 0 nor 1, so both later checks prove that the routine wrote
  // the progress itself.
  op->Progress = 0.5f;
  scene->StartCoroutine(scene->_ResourceLoadRoutine(op, nullptr));
  // No frame has been stepped yet, so the zero must be written while StartCoroutine runs the
  // routine up to its first wait.
  EXPECT_EQ(op->Progress, 0.0f);
  Engine::World::Step(1.0f / 64);
  EXPECT_EQ(op->Progress, 1.0f);
  Engine::World::Reset();
}

#include "boot/WaitTouch.h"
#include "engine/fsm/FsmRunner.h"

TEST(WaitTouchAction, HidesItsPromptAtSetUpAndShowsItOnEntry) {
  Engine::World::Reset();
  LoginBootGraph::RegisterActions();
  auto* prompt = Engine::GameObject::Create("TouchToStart");
  // The touchObject member names the GameObject created above, which is how the action finds its
  // prompt.
  auto graph = Engine::Fsm::FsmGraphLoader::Parse(
      R"({"initial": "Wait", "states": [{"name": "Wait", "action": "WaitTouch", "members": {"touchObject": "TouchToStart"}}]})",
      "touch.fsm.json");
  ASSERT_TRUE(graph.graph) << graph.error;
  auto* runner = Engine::GameObject::Create("Fsm")->AddComponent<Engine::Fsm::FsmRunner>();
  ASSERT_TRUE(runner->Build(*graph.graph));
  auto* action = runner->FindAction<VantrelPuzzle::Boot::WaitTouch>();
  ASSERT_NE(action, nullptr);
  // Set-up is called by hand before the graph starts, so that hiding the prompt and showing it on
  // entry can be checked separately.
  action->OnSetUp();
  EXPECT_FALSE(prompt->activeSelf());
  runner->StartGraph();
  EXPECT_TRUE(prompt->activeSelf());
  EXPECT_EQ(runner->CurrentState(), "Wait");
  Engine::World::Reset();
}
