#pragma once
#include "engine/Task.h"
#include "framework/scene/ILobbyCommand.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Lobby {

// Least forms of the deferred lobby commands: each records that it ran and
// lets the queue go on.
class CheckCaptureModeContinue : public Drovane::ILobbyCommand {
 public:
  Engine::Task<bool> Execute() override;
};

class PopupStoreCommand : public Drovane::ILobbyCommand {
 public:
  explicit PopupStoreCommand(Network::ClientPopupStoreData data) : PopupStoreData(data) {}
  Network::ClientPopupStoreData PopupStoreData;
  Engine::Task<bool> Execute() override;
};

class ShowContentsUnlock : public Drovane::ILobbyCommand {
 public:
  Engine::Task<bool> Execute() override;
};

}  // namespace VantrelPuzzle::Lobby
