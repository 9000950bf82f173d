#include "engine/core/Log.h"
#include "framework/scene/StandInLog.h"
#include "framework/ui/UIManager.h"
#include "lobby/CharacterGachaScene.h"
#include "lobby/UIContentsUnlock.h"
#include "lobby/LobbyCommands.h"
#include "lobby/LoginScene.h"
#include "lobby/TitleUI.h"

namespace VantrelPuzzle::Lobby {

using Drovane::StandInLog;

}  // namespace VantrelPuzzle::Lobby
