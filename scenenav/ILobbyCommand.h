#pragma once
#include "engine/Task.h"

namespace Drovane {

// A deferred lobby pop-up; true lets the queue go on with the next command.
class ILobbyCommand {
 public:
  virtual ~ILobbyCommand() = default;
  virtual Engine::Task<bool> Execute() = 0;
};

}  // namespace Drovane
