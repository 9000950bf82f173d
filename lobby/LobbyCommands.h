#pragma once
#include <memory>

#include "data/TableEnums.h"
#include "engine/Task.h"
#include "network/state/ServerDataContainer.h"
#include "scenenav/ILobbyCommand.h"

namespace VantrelPuzzle::Lobby {

// The lobby's arrival commands; each finishes before the next begins.

// Offers to resume an interrupted capture battle, or clears it. Answers false
// when the player resumes (no later command runs before the battle).
class CheckCaptureModeContinue : public Drovane::ILobbyCommand {
 public:
  Engine::Task<bool> Execute() override;

 private:
  // Shared with the box's callbacks, which may outlive the command.
  struct Flags {
    bool _commandDone = false;
    bool _commandCancelled = false;
  };
  // Sends the delete request (answer 4814) and finishes without waiting for it.
  static void _DeleteProgress(const std::shared_ptr<Flags>& flags);
  std::shared_ptr<Flags> _flags = std::make_shared<Flags>();
};

// Shows one pop-up store offer and waits until its window closes.
class PopupStoreCommand : public Drovane::ILobbyCommand {
 public:
  explicit PopupStoreCommand(Network::ClientPopupStoreData data) : PopupStoreData(data) {}
  Network::ClientPopupStoreData PopupStoreData;
  Engine::Task<bool> Execute() override;
};

// Replays a content unlock once the lobby is back.
class ShowContentsUnlock : public Drovane::ILobbyCommand {
 public:
  ShowContentsUnlock() = default;
  explicit ShowContentsUnlock(Data::ContentsType contentsType) : _contentsType(contentsType) {}
  Data::ContentsType ContentsType() const { return _contentsType; }
  Engine::Task<bool> Execute() override;

 private:
  Data::ContentsType _contentsType = Data::ContentsType::Shop;
};

}  // namespace VantrelPuzzle::Lobby
