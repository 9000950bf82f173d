#include "lobby/VantrelLobbyUI.h"

#include <algorithm>
#include <utility>

#include "PellowEnums.h"
#include "boot/UIOption.h"
#include "data/DataTable.h"
#include "data/HeroTable.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/scene/StandInLog.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/UIManager.h"
#include "hero/InventoryUI.h"
#include "lobby/common/UIMessageBox.h"
#include "lobby/common/UIToastMessage.h"
#include "network/state/DotAlarmController.h"
#include "network/state/ServerDataContainer.h"
#include "quest/QuestWindows.h"
#include "scene/GameSceneShotCut.h"

namespace VantrelPuzzle::Lobby {

using Network::ServerDataContainer;

namespace {

DotALARM_TYPE Dot(int32_t type) { return static_cast<DotALARM_TYPE>(type); }

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

}  // namespace

Drovane::BaseUI* VantrelLobbyUI::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<VantrelLobbyUI>();
  ui->heroLevel = Child(go, "heroLevel")->AddComponent<Engine::Text>();
  ui->heroExpGauge = Child(go, "heroExpGauge")->AddComponent<Engine::Image>();
  Engine::Ref<VantrelLobbyUI> self(ui);
  auto bind = [&](const std::string& handler, void (VantrelLobbyUI::*method)()) {
    Engine::GameObject* buttonObject = Child(go, handler);
    Drovane::ButtonBinding::Bind(buttonObject->AddComponent<Engine::Button>(), handler, [self, method] {
      if (VantrelLobbyUI* lobby = self.Get()) (lobby->*method)();
    });
    return buttonObject;
  };
  bind("OnClickCharacter", &VantrelLobbyUI::OnClickCharacter);
  bind("OnClickVantrelDex", &VantrelLobbyUI::OnClickVantrelDex);
  bind("OnClickGacha", &VantrelLobbyUI::OnClickGacha);
  bind("OnClickMainShop", &VantrelLobbyUI::OnClickMainShop);
  bind("OnClickBattle", &VantrelLobbyUI::OnClickBattle);
  bind("OnClickInventory", &VantrelLobbyUI::OnClickInventory);
  bind("OnClickAttendance", &VantrelLobbyUI::OnClickAttendance);
  bind("OnClickNotGoto", &VantrelLobbyUI::OnClickNotGoto);
  bind("OnClickOption", &VantrelLobbyUI::OnClickOption);
  bind("OnClickOpenSeasonPass", &VantrelLobbyUI::OnClickOpenSeasonPass);
  ui->popupStoreButton = Child(go, "popupStoreButton");
  ui->popupStoreButton->SetActive(false);
  return ui;
}

void VantrelLobbyUI::OnOpen() { InitPopupStore(); }

void VantrelLobbyUI::OnEnable() {
  if (_subscribed) return;
  _subscribed = true;
  CheckBottomCategoryAlarm();
  _UpdateHeroLevel();
  if (ServerDataContainer::IsAssigned()) {
    Engine::Ref<VantrelLobbyUI> self(this);
    ServerDataContainer::Instance()->OnHeroLevelOrExpChanged.Add(_heroLevelId, [self] {
      if (VantrelLobbyUI* lobby = self.Get()) lobby->_UpdateHeroLevel();
    });
  }
  if (auto* manager = Drovane::UIManager::TryInstance()) {
    Engine::Ref<VantrelLobbyUI> self(this);
    _exitToken = manager->CallExitGameUI.AddListener([self] {
      if (VantrelLobbyUI* lobby = self.Get()) lobby->_ExitBackFun();
    });
  }
}

void VantrelLobbyUI::OnDisable() {
  if (!_subscribed) return;
  _subscribed = false;
  // At the application's end the owners may be gone already.
  if (ServerDataContainer::IsAssigned()) ServerDataContainer::Instance()->OnHeroLevelOrExpChanged.Remove(_heroLevelId);
  if (auto* manager = Drovane::UIManager::TryInstance()) manager->CallExitGameUI.RemoveListener(_exitToken);
}

void VantrelLobbyUI::CheckBottomCategoryAlarm() {
  DotAlarmController* dots = DotAlarmController::Instance();
  if (!dots) return;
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
  if (ServerDataContainer::IsAssigned()) {
    ServerDataContainer::Instance()->CheckFreeRiderGachaDotAlarm();
    ServerDataContainer::Instance()->CheckCraftAlarm();
  }
  summary(41, {27, 0, 6, 24, 10, 9, 14, 15, 16, 45, 11, 23, 25});
  summary(10004, {10002, 10003});
  summary(99999, {100000, 100001});
  summary(999, {46, 99999});
}

void VantrelLobbyUI::InitPopupStore() {
  Drovane::StandInLog::Record("VantrelLobbyUI.InitPopupStore");
  if (Engine::GameObject* button = popupStoreButton.Get())
    button->SetActive(ServerDataContainer::IsAssigned() && ServerDataContainer::Instance()->HasPopupStoreItem());
}

void VantrelLobbyUI::_UpdateHeroLevel() {
  if (!ServerDataContainer::IsAssigned()) return;
  const ServerDataContainer* mirror = ServerDataContainer::Instance();
  const int32_t level = mirror->HeroLevel;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::HeroLevelTable* levels = tables ? tables->heroLevelTable.get() : nullptr;
  float fill = 1.0f;
  if (levels && !levels->datas.empty() && level != levels->GetHeroMaxLevel()) {
    const Data::HeroLevelTableData* row = levels->FindHeroLevelTableData(level);
    // A level without a row, or one needing nothing, shows a full gauge
    // rather than a broken lobby.
    if (!row || row->NeedExp <= 0) {
      if (!_loggedNoLevelRow)
        Engine::Log::Errorf("lobby: hero level {} has no level row with a positive NeedExp; the gauge shows full",
                            level);
      _loggedNoLevelRow = true;
    } else {
      fill = static_cast<float>(static_cast<double>(mirror->HeroExp) / static_cast<double>(row->NeedExp));
    }
  }
  if (Engine::Text* text = heroLevel.Get()) text->SetText(Localization::GetLocalString("Common/UI_Level_Dot", level));
  if (Engine::Image* gauge = heroExpGauge.Get()) gauge->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

void VantrelLobbyUI::_ExitBackFun() {
  UIMessageBox::ShowYesNo(
      Localization::GetLocalString("SystemInfo/ExitGameDesc"), [] { Engine::Application::Quit(); }, [] {},
      Localization::GetLocalString("SystemInfo/ExitGame"));
}

void VantrelLobbyUI::OnClickCharacter() {
  if (auto* sound = Drovane::SoundManager::Instance.Get()) sound->LockBGMDuringLoading(true);
  Drovane::GameSceneShotCut::EnterUICharacter();
}
void VantrelLobbyUI::OnClickVantrelDex() { Drovane::GameSceneShotCut::EnterUIVantrelDex(); }
void VantrelLobbyUI::OnClickGacha() { Drovane::GameSceneShotCut::EnterCharacterGachaScene(); }
void VantrelLobbyUI::OnClickMainShop() {
  if (auto* sound = Drovane::SoundManager::Instance.Get()) sound->LockBGMDuringLoading(true);
  Drovane::GameSceneShotCut::EnterMainShop(PellowBase::ItemType::None);
}
void VantrelLobbyUI::OnClickBattle() { Drovane::GameSceneShotCut::EnterMapSelectWindow(); }
void VantrelLobbyUI::OnClickInventory() {
  if (auto* manager = Drovane::UIManager::TryInstance()) manager->Show<Hero::InventoryUI>();
}
void VantrelLobbyUI::OnClickAttendance() {
  if (!ServerDataContainer::IsAssigned() || ServerDataContainer::Instance()->GetEventAttendanceCount() < 1) {
    UIToastMessage::Show(Localization::GetLocalString("SystemInfo/EventAttendance_Nothing"));
    return;
  }
  // The attendance window is not built here.
  Drovane::StandInLog::Record("VantrelLobbyUI.OnClickAttendance");
}
void VantrelLobbyUI::OnClickOption() {
  if (auto* manager = Drovane::UIManager::TryInstance()) manager->Show<Boot::UIOption>();
}
void VantrelLobbyUI::OnClickNotGoto() { UIToastMessage::Show(Localization::GetLocalString("SystemInfo/GoToMove_Not")); }

void VantrelLobbyUI::OnClickOpenSeasonPass() {
  if (!ServerDataContainer::IsAssigned() || !ServerDataContainer::Instance()->IsSeasonPassOpened()) return;
  auto* manager = Drovane::UIManager::TryInstance();
  if (!manager) return;
  Engine::Ref<VantrelLobbyUI> self(this);
  manager->Show<Quest::UISeasonPass>([](Quest::UISeasonPass* pass) { pass->Init(); },
                                     [self](Drovane::BaseUI*) {
                                       if (VantrelLobbyUI* lobby = self.Get()) lobby->CheckBottomCategoryAlarm();
                                     });
}

}  // namespace VantrelPuzzle::Lobby
