#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "network/state/MirrorCallbacks.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Drovane {
class DisableStateButton;
}

namespace VantrelPuzzle::Lobby {

class AutoActiveObj;

// The lobby's heads-up window over the ranch: the hero's level and gauge,
// the main-quest bar with its claim and go-to, the summary red dots and a
// button for every screen. Its maker binds each button through
// Drovane::ButtonBinding under the handler's name.
class VantrelLobbyUI : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, VantrelLobbyUI)
  ENGINE_COMPONENT(VantrelLobbyUI)

  // The window's layout: the parts and one bound button per handler.
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  Engine::Ref<Engine::Text> heroLevel;
  Engine::Ref<Engine::Image> heroExpGauge;
  Engine::Ref<Engine::GameObject> popupStoreButton;
  // Shows the season-pass button only while a pass is open; re-checked when
  // the pass window closes.
  Engine::Ref<AutoActiveObj> seasonPassActiveObj;

  static constexpr const char* TouchLockMaxItem = "TouchLockMaxItem";
  static constexpr const char* TouchLockQuestGetItem = "TouchLockQuestGetItem";
  static constexpr float QuestBarSeconds = 0.1f;

  // The main-quest bar.
  Engine::Ref<Engine::Text> txtGoingTitle;
  Engine::Ref<Engine::Text> txtDectitle;
  Engine::Ref<Engine::GameObject> questOpenGO;
  Engine::Ref<Engine::GameObject> questAllClear;
  Engine::Ref<Drovane::DisableStateButton> BtnGoto;
  Engine::Ref<Engine::GameObject> BtnGetItem;
  Engine::Ref<Engine::GameObject> BtnClickIcon;
  Engine::Ref<Engine::GameObject> touchButtonObject;
  // The tutorial's touch over the Character button (id 10001), unless the
  // layout's "tutorialTouch" is false.
  Engine::Ref<Engine::GameObject> tutorialCharacterTouch;
  Engine::Ref<Engine::Transform> mainQuestTransform;
  Engine::Ref<Engine::Transform> questBtnTransform;

  void OnOpen() override;
  void OnEnable() override;
  void OnDisable() override;
  // The back key is not this window's: an unconsumed one asks to quit.
  bool OnBackButton() override { return false; }

  // The summary red dots, in their order; the last reads the one before.
  void CheckBottomCategoryAlarm();
  void InitPopupStore();
  // Redraws the main-quest bar; without a main quest or its row the bar is closed and empty.
  void SetMainQuestText();
  // Enabled, it has the quest conditions' change notices hooked: their
  // refresh (QuestCondition::OnHaveCondition) redraws its bar then.
  bool ListensForQuests() const { return _subscribed; }
  void InitQuest();
  bool questBarOpen() const { return _OnQuestBarOpne; }

  void OnClickCharacter();
  void OnClickVantrelDex();
  void OnClickGacha();
  void OnClickMainShop();
  void OnClickBattle();
  void OnClickInventory();
  void OnClickAttendance();
  void OnClickMail();
  void OnClickOption();
  void OnClickQuestPopup();
  void OnClickAchievement();
  void OnClickDayWeekQuest();
  void OnClickShowStageRanking();
  void OnClickPopupStoreOpen();
  void OnClickQuestBook();
  void OnClickQuestOpen();
  void OnClickQuestClose();
  void QuestClickMainGetItem();
  void QuestClickMainGoTo();
  void OnClickNotGoto();
  void DialogueStart() {}
  void DialogueEnd() {}
#ifdef VANTREL_DEVELOPER_BUILD
  void OnClickBuildingLv1();
  void TestReward();
  void OnClickAfternoon();
  void OnClickNight();
  void OnClickSnow();
  void OnClickWet();
  void OnClickSunny();
#endif
  // Only while a season pass is open.
  void OnClickOpenSeasonPass();

 private:
  static Engine::GameObject* _MakeCharacterTouch(Engine::GameObject* go, Engine::GameObject* character);
  void _UpdateHeroLevel();
  void _ExitBackFun();
  void _ResetDataInit();
  void _MainQuestSliderMove(float scale);
  void _ChagePosTouchBtn();
  void _HideQuestBar();

  Network::CallbackId _mainQuestId = Network::CallbackId::Make();
  bool _OnQuestBarOpne = false;
  int32_t _loggedNoMainQuest = -1;

  Network::CallbackId _heroLevelId = Network::CallbackId::Make();
  int _exitToken = 0;
  bool _subscribed = false;
  bool _loggedNoLevelRow = false;
};

}  // namespace VantrelPuzzle::Lobby
