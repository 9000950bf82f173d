#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Network {

// A developer tool: logs a guest in through NetworkController::Instance()'s
// sessions with the device id as the key, lobby first, then the game server.
// Built only into test and developer builds.
class NerworkTest : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Network, NerworkTest)
  ENGINE_COMPONENT(NerworkTest)

  enum class Step : int32_t { Idle, Lobby, EnterLobby, Game, Login, LoggedIn, Failed };

  void ConnectToLobby();
  Step CurrentStep() const { return _step; }

 protected:
  void Update() override;

 private:
  void _Fail(const std::string& why);
  void _ConnectGame();

  Step _step = Step::Idle;
  // Secrets: never logged.
  std::string _uuid;
  std::string _gameHost;
  int _gamePort = 0;
  bool _gamePending = false;
};

}  // namespace VantrelPuzzle::Network
