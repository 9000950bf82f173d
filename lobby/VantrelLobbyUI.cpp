/*
 * Runs the lobby screen: its buttons open scenes and windows, and it shows the hero level, the
 * main-quest bar and the summary alarm dots. Make builds the layout and binds the presses, OnOpen
 * sets the first state, and OnEnable and OnDisable add and remove the listeners as a pair. Quest
 * and hero values are read from the ServerDataContainer at each redraw, and its notifications
 * trigger those redraws. The quest bar's open state is kept in _OnQuestBarOpne, which
 * _MainQuestSliderMove sets and which decides where the bar's touch area lies. Since
 * SetMainQuestText moves the bar too, the order of those two calls decides whether it ends up
 * open.
 */
#include "lobby/VantrelLobbyUI.h"

#include <algorithm>
#include <utility>

#include "PellowEnums.h"
#include "PellowGameRequestsB.h"
#include "boot/UIOption.h"
#include "data/DataTable.h"
#include "data/DefsValue.h"
#include "data/HeroTable.h"
#include "data/QuestTable.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIInputLockManager.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/item/RewardUI.h"
#include "gameui/item/UIMaxStack.h"
#include "hero/InventoryUI.h"
#include "lobby/AutoActiveObj.h"
#include "lobby/UIAttendance.h"
#include "lobby/UIRankingPopUp.h"
#include "network/NetworkController.h"
#include "network/state/DotAlarmController.h"
#include "network/state/MailListRequest.h"
#include "network/state/QuestCondition.h"
#include "network/state/ServerDataContainer.h"
#include "quest/QuestMoveToPage.h"
#include "quest/QuestWindows.h"
#include "ranch/world/BuildingManager.h"
#include "ranch/world/RanchLightManager.h"
#include "ranch/world/RanchWeatherManager.h"
#include "scenenav/GameSceneShotCut.h"
#include "shop/MailUI.h"
#include "shop/PopupStoreUI.h"
#include "story/trigger/TriggerTouchButton.h"

namespace VantrelPuzzle::Lobby {

using Network::ServerDataContainer;

namespace {

// Lets the alarm types be given as plain numbers in CheckBottomCategoryAlarm.
DotALARM_TYPE Dot(int32_t type) { return static_cast<DotALARM_TYPE>(type); }

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// A reference that resolves to nothing is skipped, so the quest bar can be redrawn with parts of
// its layout absent.
void SetActive(const Engine::Ref<Engine::GameObject>& ref, bool active) {
  if (Engine::GameObject* go = ref.Get()) go->SetActive(active);
}

// Null while the tables or the quest table are not there, so callers treat that like a quest
// without a row.
const Data::QuestTableData* QuestRow(int32_t id) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  return tables && tables->questTable ? tables->questTable->FindTableData(id) : nullptr;
}

Drovane::UIManager* Windows() { return Drovane::UIManager::TryInstance(); }

}  // namespace

// The touch area for the tutorial is built unless params sets tutorialTouch to false. The
// is_object test comes first because value() throws on JSON that is not an object, such as null.
Drovane::BaseUI* VantrelLobbyUI::Make(Engine::GameObject* go, const nlohmann::json& params) {
  auto* ui = go->AddComponent<VantrelLobbyUI>();
  ui->heroLevel = Child(go, "heroLevel")->AddComponent<Engine::Text>();
  ui->heroExpGauge = Child(go, "heroExpGauge")->AddComponent<Engine::Image>();
  Engine::Ref<VantrelLobbyUI> self(ui);
  // The handler string names both the child object and its binding, so it has to be unique among
  // the lobby's buttons. The press handler copies self and method, because the locals of Make are
  // gone by the time a button is pressed. The button object is returned for callers that still
  // have to move or keep it.
  auto bind = [&](const std::string& handler, void (VantrelLobbyUI::*method)()) {
    Engine::GameObject* buttonObject = Child(go, handler);
    Drovane::ButtonBinding::Bind(buttonObject->AddComponent<Engine::Button>(), handler, [self, method] {
      if (VantrelLobbyUI* lobby = self.Get()) (lobby->*method)();
    });
    return buttonObject;
  };
  Engine::GameObject* character = bind("OnClickCharacter", &VantrelLobbyUI::OnClickCharacter);
  // The Character button sits in the bottom bar and is its own raycast
  // target, so a tutorial touch can pass on to it.
  character->rectTransform()->SetAnchoredPosition({-240.0f, -420.0f});
  character->AddComponent<Engine::Image>();
  bind("OnClickVantrelDex", &VantrelLobbyUI::OnClickVantrelDex);
  bind("OnClickGacha", &VantrelLobbyUI::OnClickGacha);
  bind("OnClickMainShop", &VantrelLobbyUI::OnClickMainShop);
  bind("OnClickBattle", &VantrelLobbyUI::OnClickBattle);
  bind("OnClickInventory", &VantrelLobbyUI::OnClickInventory);
  bind("OnClickAttendance", &VantrelLobbyUI::OnClickAttendance);
  {
    // The check component sits on the holder and not on the button it targets, so hiding the
    // button leaves the component's own object active and a later check can show the button again.
    Engine::GameObject* holder = Child(go, "SeasonPass");
    Engine::GameObject* pass = bind("OnClickOpenSeasonPass", &VantrelLobbyUI::OnClickOpenSeasonPass);
    // bind puts each button directly under the lobby's root, so one that belongs elsewhere is
    // moved afterwards; the quest bar's buttons below are handled the same way.
    pass->transform()->SetParent(holder->transform(), false);
    auto* check = holder->AddComponent<AutoActiveObj>();
    check->checkType = AutoActiveObjType::SeasonPassOnCheck;
    check->targetObj = pass;
    ui->seasonPassActiveObj = check;
  }
  bind("OnClickNotGoto", &VantrelLobbyUI::OnClickNotGoto);
  bind("OnClickMail", &VantrelLobbyUI::OnClickMail);
  bind("OnClickOption", &VantrelLobbyUI::OnClickOption);
  bind("OnClickQuestPopup", &VantrelLobbyUI::OnClickQuestPopup);
  bind("OnClickAchievement", &VantrelLobbyUI::OnClickAchievement);
  bind("OnClickDayWeekQuest", &VantrelLobbyUI::OnClickDayWeekQuest);
  bind("OnClickShowStageRanking", &VantrelLobbyUI::OnClickShowStageRanking);
  bind("OnClickQuestBook", &VantrelLobbyUI::OnClickQuestBook);
#ifdef VANTREL_DEVELOPER_BUILD
  // Developer buttons exist only in developer builds.
  bind("OnClickBuildingLv1", &VantrelLobbyUI::OnClickBuildingLv1);
  bind("TestReward", &VantrelLobbyUI::TestReward);
  bind("OnClickAfternoon", &VantrelLobbyUI::OnClickAfternoon);
  bind("OnClickNight", &VantrelLobbyUI::OnClickNight);
  bind("OnClickSnow", &VantrelLobbyUI::OnClickSnow);
  bind("OnClickWet", &VantrelLobbyUI::OnClickWet);
  bind("OnClickSunny", &VantrelLobbyUI::OnClickSunny);
#endif
  // Hidden from the start; InitPopupStore shows it on opening if the container has a popup-store
  // item.
  ui->popupStoreButton = bind("OnClickPopupStoreOpen", &VantrelLobbyUI::OnClickPopupStoreOpen);
  ui->popupStoreButton->SetActive(false);

  // The main-quest bar: a touch area that follows it, the bar with its texts and buttons.
  Engine::GameObject* quest = Child(go, "mainQuest");
  // Two resting places for the touch area: mainQuestTransform while the bar is closed and
  // questBtnTransform while it is open.
  ui->mainQuestTransform = Child(quest, "mainQuestTransform")->transform();
  ui->questBtnTransform = Child(quest, "questBtnTransform")->transform();
  // Stays outside questOpenGO, so it does not shrink with the bar and can still be pressed to open
  // it.
  ui->touchButtonObject = bind("OnClickQuestOpen", &VantrelLobbyUI::OnClickQuestOpen);
  ui->questOpenGO = Child(quest, "questOpenGO");
  ui->txtGoingTitle = Child(ui->questOpenGO.Get(), "txtGoingTitle")->AddComponent<Engine::Text>();
  ui->txtDectitle = Child(ui->questOpenGO.Get(), "txtDectitle")->AddComponent<Engine::Text>();
  ui->questAllClear = Child(ui->questOpenGO.Get(), "questAllClear");
  auto* goTo = Child(ui->questOpenGO.Get(), "BtnGoto")->AddComponent<Drovane::DisableStateButton>();
  // Named by its normal press; the disabled look toasts instead.
  Drovane::ButtonBinding::Bind(goTo, "QuestClickMainGoTo", [] {});
  // SetMainQuestText decides through SetDisableState which of the two presses can occur: the
  // normal one goes to the quest's place, the disabled one explains that there is nowhere to go.
  goTo->OnClickNoraml().AddPersistentListener([self] {
    if (VantrelLobbyUI* lobby = self.Get()) lobby->QuestClickMainGoTo();
  });
  goTo->OnClickDisable().AddPersistentListener([self] {
    if (VantrelLobbyUI* lobby = self.Get()) lobby->OnClickNotGoto();
  });
  ui->BtnGoto = goTo;
  // Moved below questOpenGO so that it scales with the bar when that opens and closes.
  ui->BtnGetItem = bind("QuestClickMainGetItem", &VantrelLobbyUI::QuestClickMainGetItem);
  ui->BtnGetItem->transform()->SetParent(ui->questOpenGO->transform(), false);
  ui->BtnClickIcon = Child(ui->BtnGetItem.Get(), "BtnClickIcon");
  Engine::GameObject* close = bind("OnClickQuestClose", &VantrelLobbyUI::OnClickQuestClose);
  close->transform()->SetParent(ui->questOpenGO->transform(), false);
  // Made last, so it lies over everything else of the lobby.
  if (!params.is_object() || params.value("tutorialTouch", true))
    ui->tutorialCharacterTouch = _MakeCharacterTouch(go, character);
  return ui;
}

// The bar's first state is set here and not in Make, because it depends on the quest data held by
// the container at that time.
void VantrelLobbyUI::OnOpen() {
  InitPopupStore();
  InitQuest();
}

// The flag makes a repeated enable harmless: without it the exit listener would be added twice
// while _exitToken remembered only the later one. Each registration has an id or token that
// OnDisable needs to remove it.
void VantrelLobbyUI::OnEnable() {
  if (_subscribed) return;
  _subscribed = true;
  Engine::Ref<VantrelLobbyUI> self(this);
  Quest::QuestCondition::ActionQuestMainLobby();
  if (ServerDataContainer::IsAssigned()) {
    ServerDataContainer* mirror = ServerDataContainer::Instance();
    mirror->OnNotifyQuestAction(
        _mainQuestId,
        [self] {
          if (VantrelLobbyUI* lobby = self.Get()) lobby->_ResetDataInit();
        },
        PellowBase::QuestType::Main);
    // Empties the whole listener list and not just entries of the lobby, so a listener for loaded
    // mail has to be added after this point.
    mirror->OnMailLoaded.Clear();
  }
  // The answer is the mirror's common handling: it merges the mail and its red
  // dot. Nothing waits for it: a stage started meanwhile must not stand still
  // while the server is silent.
  if (auto* controller = Network::NetworkController::Instance())
    if (controller->GetGameSession()) Network::RequestMailList({}, true);
  CheckBottomCategoryAlarm();
  // Drawn once directly, since the listener added below reports only later changes.
  _UpdateHeroLevel();
  if (ServerDataContainer::IsAssigned()) {
    ServerDataContainer::Instance()->OnHeroLevelOrExpChanged.Add(_heroLevelId, [self] {
      if (VantrelLobbyUI* lobby = self.Get()) lobby->_UpdateHeroLevel();
    });
  }
  if (auto* manager = Drovane::UIManager::TryInstance()) {
    // The token is the only handle for removing this listener, so it must be kept until OnDisable.
    _exitToken = manager->CallExitGameUI.AddListener([self] {
      if (VantrelLobbyUI* lobby = self.Get()) lobby->_ExitBackFun();
    });
  }
}

// Does nothing unless OnEnable ran before, so a second disable does not remove anything twice. A
// new listener in OnEnable needs its removal here.
void VantrelLobbyUI::OnDisable() {
  if (!_subscribed) return;
  _subscribed = false;
  // At the application's end the owners may be gone already.
  Quest::QuestCondition::UnActionEvent();
  if (ServerDataContainer::IsAssigned()) {
    ServerDataContainer::Instance()->OffNotifyQuestAction(_mainQuestId, PellowBase::QuestType::Main);
    ServerDataContainer::Instance()->OnHeroLevelOrExpChanged.Remove(_heroLevelId);
  }
  if (auto* manager = Drovane::UIManager::TryInstance()) manager->CallExitGameUI.RemoveListener(_exitToken);
}

// Summary dots are derived from other dots, so the order counts: a summary that is itself a member
// of another must be computed first. Without a dot controller nothing is touched.
void VantrelLobbyUI::CheckBottomCategoryAlarm() {
  DotAlarmController* dots = DotAlarmController::Instance();
  if (!dots) return;
  // Sets the dot for type if at least one member has a count of 1 or more, and removes it
  // otherwise, so a summary never outlasts its members. HasEntry is asked first, so a member
  // without an entry counts as no alarm.
  auto summary = [dots](int32_t type, std::initializer_list<int32_t> members) {
    const bool any = std::any_of(members.begin(), members.end(), [dots](int32_t m) {
      return dots->HasEntry(Dot(m)) && dots->GetAlarm(Dot(m)).Count() >= 1;
    });
    // Always a count of 1, never the sum.
    if (any)
      dots->UpdateAlarm(Dot(type), 1, DotALARM_COLOR::Red);
    else
      dots->RemoveAlarm(Dot(type));
  };
  summary(28, {22, 20});
  // Both checks run ahead of the summaries below, which read the dots as these calls leave them.
  if (ServerDataContainer::IsAssigned()) {
    ServerDataContainer::Instance()->CheckFreeRiderGachaDotAlarm();
    ServerDataContainer::Instance()->CheckCraftAlarm();
  }
  summary(41, {27, 0, 6, 24, 10, 9, 14, 15, 16, 45, 11, 23, 25});
  summary(10004, {10002, 10003});
  summary(99999, {100000, 100001});
  // Has to follow the line above, because 99999 is a member here. If only 100001 has an alarm,
  // with a count of 3, 99999 gets 1 and then 999 gets 1; in the reverse order 999 would still see
  // the old state of 99999.
  summary(999, {46, 99999});
}

// Without a container the button is hidden, the same as with no item in the store.
void VantrelLobbyUI::InitPopupStore() {
  if (Engine::GameObject* button = popupStoreButton.Get())
    button->SetActive(ServerDataContainer::IsAssigned() && ServerDataContainer::Instance()->HasPopupStoreItem());
}

// Draws the level text and the experience gauge from the container. It runs on enabling and again
// at each change of level or experience. Without a container the old text and gauge stay.
void VantrelLobbyUI::_UpdateHeroLevel() {
  if (!ServerDataContainer::IsAssigned()) return;
  const ServerDataContainer* mirror = ServerDataContainer::Instance();
  const int32_t level = mirror->HeroLevel;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::HeroLevelTable* levels = tables ? tables->heroLevelTable.get() : nullptr;
  // Full is the default, so it also covers the maximum level, which has no next level to fill
  // towards, and a level table that is absent or empty.
  float fill = 1.0f;
  if (levels && !levels->datas.empty() && level != levels->GetHeroMaxLevel()) {
    const Data::HeroLevelTableData* row = levels->FindHeroLevelTableData(level);
    // A level without a row would fail the look-up, one needing nothing divide
    // by zero: both show a full gauge.
    if (!row || row->NeedExp <= 0) {
      // Logged once for this lobby object, since the same level would otherwise be reported at
      // each change of experience.
      if (!_loggedNoLevelRow)
        Engine::Log::Errorf("lobby: hero level {} has no level row with a positive NeedExp; the gauge shows full",
                            level);
      _loggedNoLevelRow = true;
    } else {
      // Converted before dividing, as a division of whole numbers would drop the fraction: 150 of
      // 600 gives 0.25.
      fill = static_cast<float>(static_cast<double>(mirror->HeroExp) / static_cast<double>(row->NeedExp));
    }
  }
  if (Engine::Text* text = heroLevel.Get()) text->SetText(Localization::GetLocalString("Common/UI_Level_Dot", level));
  // Experience beyond the need of the level is cut to a full gauge: 700 of 600 would be about 1.17
  // and is drawn as 1.
  if (Engine::Image* gauge = heroExpGauge.Get()) gauge->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

// Builds three levels: the trigger on the outer object, the focus below it and the touch area
// inside the focus. The trigger is kept out of the focus so that hiding the focus does not switch
// off the trigger's own object.
Engine::GameObject* VantrelLobbyUI::_MakeCharacterTouch(Engine::GameObject* go, Engine::GameObject* character) {
  // Over the Character button, drawn after it: the touch area lies inside
  // the focus, so once a touch hid the focus it passes on to the button.
  Engine::GameObject* touchObject = Child(go, "TutorialCharacterTouch");
  // Size and position are copied once, which fits because both objects share the same parent. The
  // Character button must have its place before this call, and a later move of it would have to be
  // repeated here.
  touchObject->rectTransform()->SetSizeDelta(character->rectTransform()->sizeDelta());
  touchObject->rectTransform()->SetAnchoredPosition(character->rectTransform()->anchoredPosition());
  Engine::GameObject* focus = Child(touchObject, "Focus");
  Engine::GameObject* area = Child(focus, "TouchArea");
  area->AddComponent<Engine::Image>();
  auto* touch = touchObject->AddComponent<Trigger::TriggerTouchButton>();
  touch->triggerEventId = Trigger::TriggerEventId::터치_하단바_캐릭터;
  touch->focusObject = focus;
  Engine::Ref<Trigger::TriggerTouchButton> button(touch);
  area->AddComponent<Engine::Button>()->onClick.AddListener([button] {
    if (Trigger::TriggerTouchButton* t = button.Get()) t->OnClick();
  });
  // Starts hidden, so presses reach the Character button directly until the focus is shown.
  focus->SetActive(false);
  return touchObject;
}

// Answers the window manager's CallExitGameUI event. Only Yes quits; the handler for No is
// deliberately empty.
void VantrelLobbyUI::_ExitBackFun() {
  UIMessageBox::ShowYesNo(
      Localization::GetLocalString("SystemInfo/ExitGameDesc"), [] { Engine::Application::Quit(); }, [] {},
      Localization::GetLocalString("SystemInfo/ExitGame"));
}

void VantrelLobbyUI::OnClickCharacter() {
  // Locked before the scene change is asked for, so that the lock is in place when loading begins.
  // Without a sound manager the scene is entered all the same.
  if (auto* sound = Drovane::SoundManager::Instance.Get()) sound->LockBGMDuringLoading(true);
  Drovane::GameSceneShotCut::EnterUICharacter();
}
void VantrelLobbyUI::OnClickVantrelDex() { Drovane::GameSceneShotCut::EnterUIVantrelDex(); }
void VantrelLobbyUI::OnClickGacha() { Drovane::GameSceneShotCut::EnterCharacterGachaScene(); }
void VantrelLobbyUI::OnClickMainShop() {
  // The same order as for the character screen: first the music lock, then the scene change.
  if (auto* sound = Drovane::SoundManager::Instance.Get()) sound->LockBGMDuringLoading(true);
  Drovane::GameSceneShotCut::EnterMainShop(PellowBase::ItemType::None);
}
void VantrelLobbyUI::OnClickBattle() { Drovane::GameSceneShotCut::EnterMapSelectWindow(); }
void VantrelLobbyUI::OnClickInventory() {
  if (auto* manager = Drovane::UIManager::TryInstance()) manager->Show<Hero::InventoryUI>();
}
void VantrelLobbyUI::OnClickAttendance() {
  // An absent container counts as no running event: the player gets the toast and no window is
  // opened.
  if (!ServerDataContainer::IsAssigned() || ServerDataContainer::Instance()->GetEventAttendanceCount() < 1) {
    UIToastMessage::Show(Localization::GetLocalString("SystemInfo/EventAttendance_Nothing"));
    return;
  }
  if (auto* manager = Windows()) manager->Show<UIAttendance>([](UIAttendance* attendance) { attendance->Init(); });
}

void VantrelLobbyUI::OnClickMail() { Shop::MailUI::ShowMail(); }

void VantrelLobbyUI::OnClickOption() {
  if (auto* manager = Drovane::UIManager::TryInstance()) manager->Show<Boot::UIOption>();
}

void VantrelLobbyUI::OnClickQuestPopup() {
  if (auto* manager = Windows()) manager->Show<Quest::UIMainQuest>();
}

void VantrelLobbyUI::OnClickAchievement() {
  if (auto* manager = Windows()) manager->Show<Quest::UIAchievement>();
}

void VantrelLobbyUI::OnClickDayWeekQuest() {
  if (auto* manager = Windows()) manager->Show<Quest::UIDayWeekQuest>();
}

void VantrelLobbyUI::OnClickShowStageRanking() {
  auto* manager = Windows();
  if (!manager) return;
  // Taken only once a manager is known, since the lock is released in the callback that Show runs
  // with the window. It covers the time until the window is there.
  Drovane::UIInputLockManager::StartLock(DefsValue::TotalWarUILockId, -1.0f, true);
  manager->Show<UIRankingPopUp>([](UIRankingPopUp* ranking) {
    // Released before Init, which starts the ranking requests, and those take a lock of their own.
    Drovane::UIInputLockManager::CancelLock(DefsValue::TotalWarUILockId);
    ranking->Init(0);
  });
}

void VantrelLobbyUI::OnClickPopupStoreOpen() {
  if (auto* manager = Windows())
    manager->Show<Shop::PopupStoreUI>(
        [](Shop::PopupStoreUI* store) { store->ShowPopupStore(Network::ClientPopupStoreData{}); });
}

// Has two meanings: on an open bar it opens the main-quest window, on a closed one it only opens
// the bar. From a closed bar the window therefore takes two presses.
void VantrelLobbyUI::OnClickQuestBook() {
  if (_OnQuestBarOpne) {
    OnClickQuestPopup();
    return;
  }
  SetMainQuestText();
  // Comes after the text on purpose: SetMainQuestText closes the bar for the last step, and this
  // later call opens it again because the player asked for it.
  _MainQuestSliderMove(1.0f);
}

void VantrelLobbyUI::OnClickQuestOpen() {
  SetMainQuestText();
  _MainQuestSliderMove(1.0f);
}

void VantrelLobbyUI::OnClickQuestClose() { _MainQuestSliderMove(0.0f); }

// The reverse order of OnClickQuestOpen: here SetMainQuestText has the last word, so a finished
// last step or an absent quest leaves the bar closed.
void VantrelLobbyUI::InitQuest() {
  _MainQuestSliderMove(1.0f);
  SetMainQuestText();
}

// Runs at each main-quest notification. It redraws like InitQuest and then refreshes the building
// display, if there is a building manager.
void VantrelLobbyUI::_ResetDataInit() {
  _MainQuestSliderMove(1.0f);
  SetMainQuestText();
  if (auto* buildings = Ranch::BuildingManager::TryInstance()) buildings->RefreshBuidingHud(0);
}

// Clears texts and buttons as well as closing the bar, so that nothing of an earlier quest shows
// if the bar is opened again.
void VantrelLobbyUI::_HideQuestBar() {
  if (Engine::Text* t = txtGoingTitle.Get()) t->SetText("");
  if (Engine::Text* t = txtDectitle.Get()) t->SetText("");
  SetActive(questAllClear, false);
  if (Drovane::DisableStateButton* goTo = BtnGoto.Get()) goTo->gameObject()->SetActive(false);
  SetActive(BtnGetItem, false);
  SetActive(BtnClickIcon, false);
  _MainQuestSliderMove(0.0f);
}

// Draws the bar for one of three cases: no quest or no row for it, a quest whose reward is ready,
// or a quest still in progress. Each case sets the buttons explicitly, because they still have the
// state of the previous draw.
void VantrelLobbyUI::SetMainQuestText() {
  const ServerDataContainer* mirror = ServerDataContainer::IsAssigned() ? ServerDataContainer::Instance() : nullptr;
  // Points into the container, so it is valid for this draw only; QuestClickMainGetItem takes a
  // copy because it needs the quest later.
  const PellowBase::MainQuestData* quest = mirror && mirror->MainQuestInfo ? &*mirror->MainQuestInfo : nullptr;
  const Data::QuestTableData* row = quest ? QuestRow(quest->QuestTableId) : nullptr;
  // Until the first main-quest notify (or for a quest without its row) there is nothing to draw.
  if (!row) {
    // Once per quest (0: none yet), not once per redraw.
    const int32_t missing = quest ? quest->QuestTableId : 0;
    // Remembers the last quest reported as missing. Quest 120 without a row is logged at the first
    // draw and stored, so further draws with 120 stay silent, while a change to quest 121 without
    // a row is logged again.
    if (_loggedNoMainQuest != missing) {
      if (quest)
        Engine::Log::Errorf("lobby: main quest {} has no QuestTable row; the bar stays closed", missing);
      else
        Engine::Log::Info("lobby: no main quest yet; the bar stays closed");
    }
    _loggedNoMainQuest = missing;
    _HideQuestBar();
    return;
  }
  // -1 stands for a row that was found, so a later loss of the quest or its row is logged anew.
  _loggedNoMainQuest = -1;
  std::string name = Localization::GetLocalString(row->QuestMissionName);
  std::string condition = Quest::QuestCondition::QuestDecString(quest->QuestTableId, quest->Value);
  // Switched off ahead of the cases, as only the finished last step turns it on.
  SetActive(questAllClear, false);
  Drovane::DisableStateButton* goTo = BtnGoto.Get();
  // The reward is ready, so there is nowhere left to go and the go-to button makes room for the
  // reward button.
  if (mirror->CheckMainQuestClearID(quest->QuestTableId, Data::QuestProgressState::GETITEMREADY)) {
    if (goTo) goTo->gameObject()->SetActive(false);
    // The last step offers no reward button, only the notice that all quests are done.
    if (quest->IsLastStep) {
      SetActive(BtnGetItem, false);
      SetActive(questAllClear, true);
    } else {
      name = Quest::QuestCondition::MakeStringDecColor(Data::QuestProgressState::GETITEMREADY, name, false);
      condition = Quest::QuestCondition::MakeStringDecColor(Data::QuestProgressState::GETITEMREADY, condition, false);
      SetActive(BtnGetItem, true);
    }
    // Looked up by MainQuestTableId, while the clear check above uses QuestTableId; the two ids
    // are not interchangeable. Without the tables the icon stays off.
    const Data::DataTable* tables = Data::DataTable::Instance();
    SetActive(BtnClickIcon,
              tables && tables->mainQuestTable && tables->mainQuestTable->CheckCompleteGuide(quest->MainQuestTableId));
  } else {
    if (goTo) {
      goTo->gameObject()->SetActive(true);
      // The button stays visible when the quest has no reachable place, but in its disabled state,
      // where a press leads to the toast of OnClickNotGoto.
      goTo->SetDisableState(!Quest::QuestMoveToPage::CheckMoveToFunsOn(quest->QuestTableId));
    }
    SetActive(BtnGetItem, false);
    // Reached only for a quest in progress, and at each redraw of it, not just once when the quest
    // starts.
    Quest::QuestCondition::ActionQuestEvent(*row);
    SetActive(BtnClickIcon, false);
  }
  if (Engine::Text* t = txtGoingTitle.Get()) t->SetText(name);
  if (Engine::Text* t = txtDectitle.Get()) t->SetText(condition);
  // The last step closes the bar whether or not it is finished; other quests open it.
  _MainQuestSliderMove(quest->IsLastStep ? 0.0f : 1.0f);
  // Must stay after the cases above, as it overrides an icon they may have switched on.
  if (mirror->CheckMainQuestFinalClear()) SetActive(BtnClickIcon, false);
}

// Opens the bar with 1 and closes it with 0 by scaling its width, and slides the touch area to the
// matching anchor over the same time.
void VantrelLobbyUI::_MainQuestSliderMove(float scale) {
  // Set at once and not when the animation ends, so a press during the slide already sees the new
  // state. It is also set when the bar object is absent.
  _OnQuestBarOpne = scale > 0.5f;
  Engine::GameObject* bar = questOpenGO.Get();
  if (!bar) return;
  Engine::Ref<VantrelLobbyUI> self(this);
  // The slide below aims at the anchor's position read at its start; on completion the touch area
  // is placed on the position the anchor has then.
  Engine::Tweens::ScaleX(bar->transform(), scale, QuestBarSeconds).SetTarget(bar).OnComplete([self] {
    if (VantrelLobbyUI* lobby = self.Get()) lobby->_ChagePosTouchBtn();
  });
  Engine::GameObject* touch = touchButtonObject.Get();
  Engine::Transform* anchor = (_OnQuestBarOpne ? questBtnTransform : mainQuestTransform).Get();
  if (touch && anchor) Engine::Tweens::Move(touch->transform(), anchor->position(), QuestBarSeconds).SetTarget(touch);
}

// Reads the open state when it runs, so if the bar was toggled again during an animation, the
// touch area goes to the anchor of the latest state.
void VantrelLobbyUI::_ChagePosTouchBtn() {
  Engine::GameObject* touch = touchButtonObject.Get();
  Engine::Transform* anchor = (_OnQuestBarOpne ? questBtnTransform : mainQuestTransform).Get();
  if (touch && anchor) touch->transform()->SetPosition(anchor->position());
}

// Claims the reward in two stages: first the check for full stacks, then, from its callback, the
// request to the server. Each stage has its own input lock.
void VantrelLobbyUI::QuestClickMainGetItem() {
  const ServerDataContainer* mirror = ServerDataContainer::IsAssigned() ? ServerDataContainer::Instance() : nullptr;
  if (!mirror || !mirror->MainQuestInfo) return;
  // A copy, because the callback can run after the container has moved on to another quest, and
  // the claim must name the quest that was pressed.
  const PellowBase::MainQuestData quest = *mirror->MainQuestInfo;
  const Data::QuestTableData* row = QuestRow(quest.QuestTableId);
  if (!row) return;
  Drovane::UIInputLockManager::StartLock(TouchLockMaxItem, -1.0f, true);
  Engine::Ref<VantrelLobbyUI> self(this);
  GameItem::UIMaxStack::CheckMaxStack(GameItem::MaxStackUIType::ForceEnter, row->RewardId, row->RewardCount, [quest] {
    if (!ServerDataContainer::IsAssigned()) return;
    // Both the success and the error handler release this lock; a new way out of the request would
    // have to do so too.
    Drovane::UIInputLockManager::StartLock(TouchLockQuestGetItem, -1.0f, true);
    ServerDataContainer::Instance()->MainQuestRewardPacketSend(
        quest.MainQuestTableId, quest.QuestTableId,
        [](const std::vector<PellowBase::SimpleRewardItem>& rewards) {
          Drovane::UIInputLockManager::CancelLock(TouchLockQuestGetItem);
          // An answer without rewards still releases the lock but opens no reward window.
          if (rewards.empty()) return;
          std::vector<Network::SimpleRewardItem> shown;
          // The window's item type takes the amount first and the table id second, so mind the
          // order when changing this line.
          for (const auto& r : rewards) shown.push_back({r.ItemAmount, r.ItemTableId});
          const std::string title = Localization::GetLocalString("Quest/Get_Item_Complit");
          GameItem::RewardUI::ShowReward(shown, &title);
        },
        // The session's common handling shows the error; the bar keeps its state.
        [](PellowBase::ContentsErrorCode) { Drovane::UIInputLockManager::CancelLock(TouchLockQuestGetItem); });
  });
  // Covers just the call that starts the check; once the claim goes on, TouchLockQuestGetItem
  // blocks the input instead.
  Drovane::UIInputLockManager::CancelLock(TouchLockMaxItem);
}

// Uses the quest held at the time of the press, not the one last drawn. Without a quest or its row
// the press does nothing.
void VantrelLobbyUI::QuestClickMainGoTo() {
  const ServerDataContainer* mirror = ServerDataContainer::IsAssigned() ? ServerDataContainer::Instance() : nullptr;
  if (!mirror || !mirror->MainQuestInfo) return;
  if (const Data::QuestTableData* row = QuestRow(mirror->MainQuestInfo->QuestTableId))
    Quest::QuestMoveToPage::FromQuestMoveToPage(*row);
}

#ifdef VANTREL_DEVELOPER_BUILD
void VantrelLobbyUI::OnClickBuildingLv1() {
  if (auto* controller = Network::NetworkController::Instance())
    if (Network::GameSession* session = controller->GetGameSession()) session->AdminCommand("resetallbuilding");
}

// Fills the reward window with one entry for each row of the item table, to look at it without
// sending a claim.
void VantrelLobbyUI::TestReward() {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->itemTable) return;
  std::vector<Network::SimpleRewardItem> rewards;
  int64_t amount = 1;
  // The amount counts up so that the entries can be told apart: the first item shows 1, the second
  // 2, and so on.
  for (const auto& item : tables->itemTable->datas) rewards.push_back({amount++, item.Id});
  GameItem::RewardUI::ShowReward(rewards, nullptr);
}

// The ranch's light and weather switches; each skipped without its manager.
void VantrelLobbyUI::OnClickAfternoon() {
  if (auto* light = Ranch::RanchLightManager::Instance()) light->ToAfternoon();
  if (auto* weather = Ranch::RanchWeatherManager::Instance()) weather->ToDay();
}

void VantrelLobbyUI::OnClickNight() {
  if (auto* light = Ranch::RanchLightManager::Instance()) light->ToNignt();
  if (auto* weather = Ranch::RanchWeatherManager::Instance()) weather->ToNignt();
}

void VantrelLobbyUI::OnClickSnow() {
  if (auto* weather = Ranch::RanchWeatherManager::Instance()) weather->ToSnow();
}

void VantrelLobbyUI::OnClickWet() {
  if (auto* weather = Ranch::RanchWeatherManager::Instance()) weather->ToWet();
}

void VantrelLobbyUI::OnClickSunny() {
  if (auto* weather = Ranch::RanchWeatherManager::Instance()) {
    // Unlike the snow and wet switches, this one sets the time of day as well.
    weather->ToSunny();
    weather->ToDay();
  }
}
#endif
// Serves its own button and also the disabled press of the quest bar's go-to button.
void VantrelLobbyUI::OnClickNotGoto() { UIToastMessage::Show(Localization::GetLocalString("SystemInfo/GoToMove_Not")); }

// A press while no season pass is open is ignored without a message.
void VantrelLobbyUI::OnClickOpenSeasonPass() {
  if (!ServerDataContainer::IsAssigned() || !ServerDataContainer::Instance()->IsSeasonPassOpened()) return;
  auto* manager = Drovane::UIManager::TryInstance();
  if (!manager) return;
  Engine::Ref<VantrelLobbyUI> self(this);
  // The pass window recomputes the summary dots itself as it closes; the
  // lobby only re-checks whether its button still belongs on screen.
  manager->Show<Quest::UISeasonPass>([](Quest::UISeasonPass* pass) { pass->Init(); },
                                     [self](Drovane::BaseUI*) {
                                       if (VantrelLobbyUI* lobby = self.Get())
                                         if (AutoActiveObj* check = lobby->seasonPassActiveObj.Get())
                                           check->CheckActiveObj();
                                     });
}

}  // namespace VantrelPuzzle::Lobby
