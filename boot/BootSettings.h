#pragma once
#include <string>

#include "network/NetworkController.h"

namespace VantrelPuzzle::Boot {

// What a run of the client sets before the boot starts (the app from its
// options, tests per case).
struct BootSettings {
  static inline Network::ServerType serverType = Network::ServerType::LocalHost;
  // Overrides the lobby endpoint of the server type when set.
  static inline std::string lobbyHost;
  static inline int lobbyPort = 0;
  // Unscaled seconds a request waits for its answer (the sessions' deadline).
  static inline float requestDeadlineSeconds = 30.0f;
  // The boot graph, relative to the assets folder.
  static inline std::string graphFile = "boot/LoginBoot.fsm.json";
  // The developer switch that skips the prologue.
  static inline bool skipPrologue = false;
};

}  // namespace VantrelPuzzle::Boot
