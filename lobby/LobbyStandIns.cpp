#include "engine/core/Log.h"
#include "framework/scene/StandInLog.h"
#include "framework/ui/UIManager.h"
#include "lobby/CharacterGachaScene.h"
#include "lobby/UIContentsUnlock.h"
#include "lobby/LobbyCommands.h"
#include "lobby/LoginScene.h"
#include "lobby/TitleUI.h"
#include "lobby/VantrelLobbyUI.h"

namespace VantrelPuzzle::Lobby {

using Drovane::StandInLog;

void VantrelLobbyUI::OnOpen() {
  StandInLog::Announce("VantrelLobbyUI");
  StandInLog::Record("VantrelLobbyUI.Open");
}
void VantrelLobbyUI::InitPopupStore() { StandInLog::Record("VantrelLobbyUI.InitPopupStore"); }

void CharacterGachaScene::OnSceneStart() {
  BaseScene::OnSceneStart();
  StandInLog::Announce("CharacterGachaScene");
  StandInLog::Record("CharacterGachaScene.OnSceneStart");
}


}  // namespace VantrelPuzzle::Lobby
