#include "engine/core/Log.h"
#include "framework/scene/StandInLog.h"
#include "framework/ui/UIManager.h"
#include "lobby/CharacterGachaScene.h"
#include "lobby/ContentsUnlockManager.h"
#include "lobby/LobbyCommands.h"
#include "lobby/LoginScene.h"
#include "lobby/TitleUI.h"
#include "lobby/VantrelLobbyUI.h"

namespace VantrelPuzzle::Lobby {

using Drovane::StandInLog;

void TitleUI::OnOpen() {
  StandInLog::Announce("TitleUI");
  StandInLog::Record("TitleUI.Open");
}

void VantrelLobbyUI::OnOpen() {
  StandInLog::Announce("VantrelLobbyUI");
  StandInLog::Record("VantrelLobbyUI.Open");
}
void VantrelLobbyUI::InitPopupStore() { StandInLog::Record("VantrelLobbyUI.InitPopupStore"); }

void LoginScene::OnSceneStart() {
  BaseScene::OnSceneStart();
  StandInLog::Announce("LoginScene");
  StandInLog::Record("LoginScene.OnSceneStart");
  Drovane::UIManager::Instance()->Show<TitleUI>();
}

void CharacterGachaScene::OnSceneStart() {
  BaseScene::OnSceneStart();
  StandInLog::Announce("CharacterGachaScene");
  StandInLog::Record("CharacterGachaScene.OnSceneStart");
}

bool ContentsUnlockManager::IsUnlock(Data::ContentsType contentsType) {
  StandInLog::Announce("ContentsUnlockManager");
  return !LockedContents().contains(contentsType);
}

void ContentsUnlockManager::ShowContentsUnlockInfo(Data::ContentsType contentsType) {
  StandInLog::Record("ContentsUnlockManager.ShowContentsUnlockInfo " + std::to_string(static_cast<int>(contentsType)));
}

Engine::Task<bool> CheckCaptureModeContinue::Execute() {
  StandInLog::Announce("CheckCaptureModeContinue");
  StandInLog::Record("CheckCaptureModeContinue.Execute");
  co_return true;
}

Engine::Task<bool> PopupStoreCommand::Execute() {
  StandInLog::Announce("PopupStoreCommand");
  StandInLog::Record("PopupStoreCommand.Execute " + std::to_string(PopupStoreData.StoreId));
  co_return true;
}

Engine::Task<bool> ShowContentsUnlock::Execute() {
  StandInLog::Record("ShowContentsUnlock.Execute");
  co_return true;
}

}  // namespace VantrelPuzzle::Lobby
