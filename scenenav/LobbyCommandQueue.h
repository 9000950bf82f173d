#pragma once
#include <deque>
#include <memory>

#include "scenenav/ILobbyCommand.h"

namespace Drovane {

// The deferred lobby pop-ups, live for the whole run across scene loads.
// Screens queue here; the lobby scene runs them (its `LobbyCommands` and
// `NowProcessingLobbyCommand` name these).
struct LobbyCommandQueue {
  static inline std::deque<std::shared_ptr<ILobbyCommand>> Commands;
  static inline bool NowProcessing = false;
};

}  // namespace Drovane
