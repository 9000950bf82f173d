#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "framework/scene/BaseScene.h"
#include "gameui/character/CharacterScene.h"
#include "scenenav/ILobbyCommand.h"
#include "scenenav/LobbyCommandQueue.h"
#include "scenenav/LobbySceneParam.h"

namespace Drovane {

// The hub outside battles: the ranch with the lobby window, and the
// out-game screens as pages over the additive "CharacterScene". The first
// ranch-page start after start-up (or a restart) closes the title window and
// runs the deferred lobby commands.
class VantrelLobbyScene : public BaseScene {
 public:
  ENGINE_TYPE_NAME_GLOBAL(VantrelLobbyScene)
  ENGINE_COMPONENT(VantrelLobbyScene)

  static constexpr const char* CharacterSceneName = "CharacterScene";
  static constexpr const char* CharacterSceneFailText = "Can't load CharacterScene";

  // Live for the whole run, across scene loads; the screens queue through
  // LobbyCommandQueue, below the scenes.
  static inline std::deque<std::shared_ptr<ILobbyCommand>>& LobbyCommands = LobbyCommandQueue::Commands;
  static inline bool& NowProcessingLobbyCommand = LobbyCommandQueue::NowProcessing;

  Engine::Ref<Engine::GameObject> ranchCameraRoot;
  Engine::Ref<Engine::Camera> ranchBuildingHudUICamera;

  LobbyPage CurrentPage() const { return _currentPage; }
  LobbySceneViewType ViewType() const { return _viewType; }
  // Empty when the character scene did not load.
  CharacterScene* _CharacterScene() const { return _characterSceneMarker.Get(); }

  void ShowPage(const LobbySceneParam& lobbySceneParam, std::function<void()> onShowEnd);
  void SetSceneViewType(LobbySceneViewType lobbySceneViewType);
  // The next lobby start counts as the first; the previous login's commands go.
  static void PrepareRestartGame();
  static bool IsFirstEnter() { return _isFirstEnter; }

  void _EnableLobbySceneObject(bool enable);
  void _EnableCharacterScene(bool enable);
  Engine::Task<> _LoadCharacterScene(std::function<void()> loadComplete);
  static Engine::Task<> _ProcessLobbyCommand();

  Engine::Routine _ResourceLoadRoutine(Operation loadingOperation, std::shared_ptr<BaseSceneParam> sceneParam) override;
  void OnSceneStart() override;
  void OnSceneEnd() override;

 private:
  static inline bool _isFirstEnter = true;
  // Set while the dialogue lock taken down at a ranch start is not yet taken back.
  static inline bool _dialogueLockOwed = false;
  static void _TakeBackDialogueLock();

  LobbyPage _currentPage = LobbyPage::Ranch;
  LobbySceneViewType _viewType = LobbySceneViewType::Ranch;
  Engine::Scene _lobbyScene;
  std::vector<Engine::Ref<Engine::GameObject>> _lobbySceneObejcts;
  Engine::Scene _characterScene;
  std::vector<Engine::Ref<Engine::GameObject>> _characterSceneObejcts;
  Engine::Ref<CharacterScene> _characterSceneMarker;
};

}  // namespace Drovane
