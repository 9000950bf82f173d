/*
 * Turns a graph file into the running boot sequence. Start has Load register the actions, read the
 * file and pass it through CheckOrder, then builds a runner on a new object and starts it. gRunner
 * holds that one runner for Start, End and Runner, and a refused graph leaves it empty with the
 * reason in LastError.
 */
#include "boot/LoginBootGraph.h"

#include <map>
#include <set>

#include "boot/BootSettings.h"
#include "boot/CheckCachedLoginInfo.h"
#include "boot/CheckContentsDownload.h"
#include "boot/CheckPrivacyPolicyFsm.h"
#include "boot/CheckServerOnline.h"
#include "boot/ConnectToGameServer.h"
#include "boot/ConnectToLobbyServer.h"
#include "boot/DownloadContents.h"
#include "boot/EnterLobby.h"
#include "boot/LoadDefaultData.h"
#include "boot/LoadLocalizationData.h"
#include "boot/PlayPrologue.h"
#include "boot/PrepareBeforeEnterLobby.h"
#include "boot/ReqGameData.h"
#include "boot/ShowErrorPopupRestartAction.h"
#include "boot/ShowPopupAction.h"
#include "boot/UpdateAddressablesCatalog.h"
#include "boot/WaitCachingComplete.h"
#include "boot/WaitForServicesInit.h"
#include "boot/WaitTouch.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/fsm/FsmActionRegistry.h"
#include "scenenav/ISceneNavigator.h"

namespace VantrelPuzzle::Boot {

using Engine::Fsm::FsmActionRegistry;
using Engine::Fsm::FsmGraphDef;

namespace {
// Set for as long as a boot graph is running, and what makes a second Start do nothing.
Engine::Ref<Engine::Fsm::FsmRunner> gRunner;

// The slot each action leaves by when its step went well.
const std::map<std::string, std::string>& SuccessSlots() {
  // CheckOrder follows these slots from state to state. An action without an entry, such as
  // EnterLobby or WaitTouch, ends the walk, so a new action on the success road needs an entry
  // here as well as a registration.
  static const std::map<std::string, std::string> slots = {
      {"WaitForServicesInit", "complete"},  {"WaitCachingComplete", "complete"},
      {"CheckCachedLoginInfo", "complete"}, {"UpdateAddressablesCatalog", "complete"},
      {"CheckContentsDownload", "noNeed"},  {"DownloadContents", "downloadComplete"},
      {"CheckPrivacyPolicyFsm", "complete"}, {"CheckServerOnline", "online"},
      {"ConnectToLobbyServer", "success"},  {"ConnectToGameServer", "success"},
      {"LoadDefaultData", "loadComplete"},  {"LoadLocalizationData", "loadComplete"},
      {"ReqGameData", "success"},           {"PlayPrologue", "finish"},
      {"PrepareBeforeEnterLobby", "finish"},
  };
  return slots;
}
}  // namespace

// The strings are the names a graph file uses for its actions and must match those in SuccessSlots
// and CheckOrder.
void LoginBootGraph::RegisterActions() {
  FsmActionRegistry::Register<ShowErrorPopupRestartAction>("ShowErrorPopupRestartAction");
  FsmActionRegistry::Register<ShowPopupAction>("ShowPopupAction");
  FsmActionRegistry::Register<WaitForServicesInit>("WaitForServicesInit");
  FsmActionRegistry::Register<WaitCachingComplete>("WaitCachingComplete");
  FsmActionRegistry::Register<WaitTouch>("WaitTouch");
  FsmActionRegistry::Register<CheckCachedLoginInfo>("CheckCachedLoginInfo");
  FsmActionRegistry::Register<UpdateAddressablesCatalog>("UpdateAddressablesCatalog");
  FsmActionRegistry::Register<CheckContentsDownload>("CheckContentsDownload");
  FsmActionRegistry::Register<DownloadContents>("DownloadContents");
  FsmActionRegistry::Register<CheckPrivacyPolicyFsm>("CheckPrivacyPolicyFsm");
  FsmActionRegistry::Register<CheckServerOnline>("CheckServerOnline");
  FsmActionRegistry::Register<ConnectToLobbyServer>("ConnectToLobbyServer");
  FsmActionRegistry::Register<ConnectToGameServer>("ConnectToGameServer");
  FsmActionRegistry::Register<LoadDefaultData>("LoadDefaultData");
  FsmActionRegistry::Register<LoadLocalizationData>("LoadLocalizationData");
  FsmActionRegistry::Register<ReqGameData>("ReqGameData");
  FsmActionRegistry::Register<PlayPrologue>("PlayPrologue");
  FsmActionRegistry::Register<PrepareBeforeEnterLobby>("PrepareBeforeEnterLobby");
  FsmActionRegistry::Register<EnterLobby>("EnterLobby");
}

// Walks the success road once, then tests the list of actions it collected. Returns nullopt for an
// accepted graph, otherwise the text of the first rule broken.
std::optional<std::string> LoginBootGraph::CheckOrder(const FsmGraphDef& graph) {
  std::vector<std::string> road;  // actions in the order the success road runs them
  std::set<std::string> seen;
  const Engine::Fsm::FsmStateDef* state = graph.Find(graph.initial);
  while (state) {
    // Keyed by state name, so two states may run the same action, while a road that returns to a
    // state is refused instead of being walked forever.
    if (!seen.insert(state->name).second) return "the success road loops at " + state->name;
    road.push_back(state->action);
    auto slot = SuccessSlots().find(state->action);
    if (slot == SuccessSlots().end()) break;
    auto next = state->transitions.find(slot->second);
    if (next == state->transitions.end()) return "state " + state->name + " has no " + slot->second + " road";
    // A transition to a state that doesn't exist gives null and ends the walk; the steps not
    // reached are then reported as missing below.
    state = graph.Find(next->second);
  }
  // Position of the action's first appearance on the road, or -1 if it is absent.
  auto at = [&](const char* action) -> int {
    for (size_t i = 0; i < road.size(); ++i)
      if (road[i] == action) return static_cast<int>(i);
    return -1;
  };
  const char* required[] = {"CheckCachedLoginInfo", "ConnectToLobbyServer", "LoadDefaultData", "ConnectToGameServer",
                            "ReqGameData",          "PlayPrologue",         "PrepareBeforeEnterLobby", "EnterLobby"};
  // This must come before the checks below. It ensures that each position compared is a real one,
  // and that `road` is not empty when back() is called.
  for (const char* a : required)
    if (at(a) < 0) return std::string("the success road does not run ") + a;
  const std::pair<const char*, const char*> before[] = {
      {"CheckCachedLoginInfo", "ConnectToLobbyServer"}, {"ConnectToLobbyServer", "ConnectToGameServer"},
      {"LoadDefaultData", "ConnectToGameServer"},       {"ConnectToGameServer", "ReqGameData"},
      {"ConnectToGameServer", "PlayPrologue"},          {"ReqGameData", "PrepareBeforeEnterLobby"},
  };
  // With ConnectToLobbyServer at position 5 and ConnectToGameServer at 8 the pair passes; the
  // other way round, 8 > 5 refuses the graph. Other steps may stand between the two.
  for (const auto& [first, second] : before)
    if (at(first) > at(second)) return std::string(first) + " must come before " + second + " on the success road";
  if (road.back() != "EnterLobby") return "EnterLobby must be the last step of the success road";
  return std::nullopt;
}

Engine::Fsm::FsmGraphLoader::Result LoginBootGraph::Load(const std::string& file) {
  RegisterActions();
  // A leading slash marks an absolute path; "a/b.json" becomes the asset root followed by
  // "/a/b.json".
  const std::string path = !file.empty() && file[0] == '/' ? file : Engine::AssetCatalog::Root() + "/" + file;
  // CheckOrder goes along as the loader's check, so a graph in the wrong order is refused in the
  // same way as an unreadable file.
  return Engine::Fsm::FsmGraphLoader::LoadFile(path, &CheckOrder);
}

bool LoginBootGraph::Start() {
  if (gRunner) return true;
  auto loaded = Load(BootSettings::graphFile);
  if (!loaded.graph) {
    LastError = loaded.error;
    Engine::Log::Error("boot: graph refused: " + loaded.error);
    return false;
  }
  Engine::GameObject* go = Engine::GameObject::Create("LoginBootFsm");
  if (Engine::Transform* root = Drovane::SceneNavigation::MainRootTransform()) go->transform()->SetParent(root, false);
  auto* runner = go->AddComponent<Engine::Fsm::FsmRunner>();
  // gRunner is not set yet, so after this failure a later Start can try again from the beginning.
  if (!runner->Build(*loaded.graph)) {
    LastError = loaded.graph->fileName + ": actions could not be made";
    Engine::Object::Destroy(go);
    return false;
  }
  // Reads the static OnTransition at each transition, so a listener may be set or replaced while
  // the graph runs.
  runner->OnTransition = [](const Engine::Fsm::FsmRunner::Transition& t) {
    if (OnTransition) OnTransition(t);
  };
  // Set before StartGraph, because the first actions may run inside that call and ask for Runner()
  // or call End.
  gRunner = runner;
  runner->StartGraph();
  return true;
}

void LoginBootGraph::End() {
  // gRunner is emptied before the graph stops, so a nested End, from an action being stopped for
  // instance, finds nothing to do.
  Engine::Fsm::FsmRunner* runner = gRunner.Get();
  gRunner.Reset();
  if (!runner) return;
  runner->StopGraph();
  Engine::Object::Destroy(runner->gameObject());
}

Engine::Fsm::FsmRunner* LoginBootGraph::Runner() { return gRunner.Get(); }

}  // namespace VantrelPuzzle::Boot
