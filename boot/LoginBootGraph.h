#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/fsm/FsmGraph.h"
#include "engine/fsm/FsmRunner.h"

namespace VantrelPuzzle::Boot {

// The boot's state graph: its actions, the order its success road must keep
// and the runner under MainRoot.
class LoginBootGraph {
 public:
  // Registers every boot action with the action registry (once).
  static void RegisterActions();
  // The order the steps' code relies on, along the success road (from the
  // initial state by each state's success slot): stored login before the
  // lobby, lobby and design tables before the game server, the game server
  // before the data requests and the prologue, the data requests before the
  // preparation, and the lobby entry last.
  static std::optional<std::string> CheckOrder(const Engine::Fsm::FsmGraphDef& graph);
  // Reads and checks a graph file (path relative to the assets folder, or absolute).
  static Engine::Fsm::FsmGraphLoader::Result Load(const std::string& file);

  // Loads the configured graph and starts it on an object under MainRoot.
  // False (logged with the file and the reason) when the graph is refused.
  static bool Start();
  // Ends the running graph; its object goes at the end of the frame.
  static void End();
  static Engine::Fsm::FsmRunner* Runner();

  // Every transition of the boot, for the console.
  static inline std::function<void(const Engine::Fsm::FsmRunner::Transition&)> OnTransition;
  static inline std::string LastError;
};

}  // namespace VantrelPuzzle::Boot
