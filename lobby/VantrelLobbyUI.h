#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "network/state/MirrorCallbacks.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace VantrelPuzzle::Lobby {

// The lobby's heads-up window over the ranch: the hero's level and gauge,
// the summary red dots and a button for every screen. Its maker binds each
// button through Drovane::ButtonBinding under the handler's name.
class VantrelLobbyUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, VantrelLobbyUI)
  ENGINE_COMPONENT(VantrelLobbyUI)

  // The window's layout: the parts and one bound button per handler.
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Engine::Text> heroLevel;
  Engine::Ref<Engine::Image> heroExpGauge;
  Engine::Ref<Engine::GameObject> popupStoreButton;

  void OnOpen() override;
  void OnEnable() override;
  void OnDisable() override;
  // The back key is not this window's: an unconsumed one asks to quit.
  bool OnBackButton() override { return false; }

  // The summary red dots, in their order; the last reads the one before.
  void CheckBottomCategoryAlarm();
  void InitPopupStore();

  void OnClickCharacter();
  void OnClickVantrelDex();
  void OnClickGacha();
  void OnClickMainShop();
  void OnClickBattle();
  void OnClickInventory();
  void OnClickAttendance();
  void OnClickNotGoto();
  void OnClickOption();
  // Only while a season pass is open.
  void OnClickOpenSeasonPass();

 private:
  void _UpdateHeroLevel();
  void _ExitBackFun();

  Network::CallbackId _heroLevelId = Network::CallbackId::Make();
  int _exitToken = 0;
  bool _subscribed = false;
  bool _loggedNoLevelRow = false;
};

}  // namespace VantrelPuzzle::Lobby
