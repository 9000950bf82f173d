/*
 * Runs the options window: sound, push and quality switches, links, language, account and name
 * change. Start copies stored state into the controls without raising their events, and after that
 * a toggle's handler passes the player's change to the sound or push manager. Server requests
 * answer through static functions or lambdas that do not capture the window, so it may close while
 * one is pending. Make builds the object tree and wires the controls to handlers through Refs.
 */
#include "boot/UIOption.h"

#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "boot/GraphicOptionSetting.h"
#include "boot/OptionMyItemsView.h"
#include "boot/PlatformManager.h"
#include "boot/PushNotificationManager.h"
#include "boot/UIAccountConnect.h"
#include "boot/UIChangeLanguage.h"
#include "boot/UINameChagePopup.h"
#include "data/GameTime.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/settings/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopGridView.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/TabButton.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/OptionSettings.h"
#include "gameui/common/UIMessageBox.h"
#include "gameui/common/UIToastMessage.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "platform/PlatformServices.h"
#include "scenenav/GameSceneShotCut.h"

namespace VantrelPuzzle::Boot {

namespace CG = PellowShare::Packet::CGPacket;
using Network::ServerDataContainer;
using PellowBase::ContentsErrorCode;
using PellowShare::Packet::CGPacketId;

namespace {

// The first object stands for on and the second for off, so with both present exactly one is
// visible.
void ShowPair(const std::array<Engine::Ref<Engine::GameObject>, 2>& pair, bool on) {
  if (Engine::GameObject* a = pair[0].Get()) a->SetActive(on);
  if (Engine::GameObject* b = pair[1].Get()) b->SetActive(!on);
}

// With no push manager the change is dropped without a message.
void Push(LocalPushType type, bool on) {
  if (PushNotificationManager* push = PushNotificationManager::TryInstance()) push->LocalPushEnable(type, on);
}

Network::GameSession* Session() {
  Network::NetworkController* controller = Network::NetworkController::Instance();
  return controller ? controller->GetGameSession() : nullptr;
}

Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

}  // namespace

void UIOption::Start() {
  if (OptionMyItemsView* items = myitemview.Get()) items->SetInit();
  if (ServerDataContainer::IsAssigned()) {
    if (Engine::Text* id = userID.Get()) id->SetText(ServerDataContainer::Instance()->PublicUserId);
  }
  _ShowName();
  // Pairs each switch with its push type, so both loops below work from one list. A push switch
  // left out of it would not get its stored state when the window opens. Pointers are kept so that
  // the loops read the window's own Refs.
  const std::pair<Engine::Ref<Engine::Toggle>*, LocalPushType> switches[] = {
      {&tglBuildingLevelup, LocalPushType::BuildingLevelUp},
      {&tglStationMission, LocalPushType::StationMissionComplete},
      {&tglForgeCraft, LocalPushType::ForgeCraftComplete},
      {&tglProduceStorage, LocalPushType::ProduceStorageMax},
      {&tglBankDepositMature, LocalPushType::BankDepositMature},
      {&tglSearchTicket, LocalPushType::SearchTicketMax},
      {&tglNightMode, LocalPushType::NightTimeAllow}};
  // Clears the switches first, because the stored list names just the types that are on. If it
  // holds ForgeCraftComplete alone, that switch ends on and the other six stay off.
  for (const auto& [toggle, type] : switches)
    if (Engine::Toggle* t = toggle->Get()) t->SetIsOnWithoutNotify(false);
  // A stored type that has no switch here is passed over, and a duplicate merely sets the same
  // switch again.
  for (LocalPushType on : OptionSettings::Settings().pushSettings)
    for (const auto& [toggle, type] : switches)
      if (type == on)
        if (Engine::Toggle* t = toggle->Get()) t->SetIsOnWithoutNotify(true);
  if (Engine::Text* version = versionText.Get())
    version->SetText(Localization::GetLocalString("Menu/Game_Version", Engine::Application::Version()));
  // The default of 1 means that sound is on until a value has been stored; a stored 0 is off and
  // other values are on.
  const bool bgm = Engine::PlayerPrefs::GetInt("sound_bgm_onoff", 1) != 0;
  const bool sfx = Engine::PlayerPrefs::GetInt("sound_sfx_onoff", 1) != 0;
  // Set directly, because the toggles below are changed without notification and their handlers,
  // which would switch the pictures, do not run.
  ShowPair(bgSound, bgm);
  ShowPair(effectSound, sfx);
  if (Engine::Toggle* t = tglBgSound.Get()) t->SetIsOnWithoutNotify(bgm);
  if (Engine::Toggle* t = tglEffectSound.Get()) t->SetIsOnWithoutNotify(sfx);
}

void UIOption::Update() {
  // The text is rebuilt on each Update so that the clock moves. It shows UTC and not the device's
  // local time.
  if (Engine::Text* time = serverTime.Get())
    time->SetText(Localization::GetLocalString("Menu/Server_Time", GameTime::UtcNow().ToString("yyyy/MM/dd HH:mm:ss")));
}

void UIOption::_ShowName() {
  Engine::Text* name = userName.Get();
  // Called from Start and again after a name change. Without the container the text is left as it
  // was.
  if (!name || !ServerDataContainer::IsAssigned()) return;
  // The player chose it: shown as typed, so markup in a name cannot restyle or hide the window's text.
  name->SetRichText(false);
  name->SetText(ServerDataContainer::Instance()->Name);
}

void UIOption::OnClickBGSount(bool isOn) {
  // The pictures follow the switch even when there is no sound manager to take the change.
  ShowPair(bgSound, isOn);
  if (auto* sound = Drovane::SoundManager::Instance.Get()) sound->EnableBGM(isOn);
}

void UIOption::OnClickEffectSount(bool isOn) {
  ShowPair(effectSound, isOn);
  if (auto* sound = Drovane::SoundManager::Instance.Get()) sound->EnableSFX(isOn);
}

void UIOption::OnClickAccountConnet() {
  if (auto* manager = Drovane::UIManager::TryInstance()) manager->Show<UIAccountConnect>();
}

void UIOption::OnClickMyDia() {
  if (OptionMyItemsView* items = myitemview.Get()) items->Show();
}

void UIOption::OnClick_BuildingLevelup(bool isOn) { Push(LocalPushType::BuildingLevelUp, isOn); }
void UIOption::OnClick_GymTameComplete(bool) {}
void UIOption::OnClick_StationMissionComplete(bool isOn) { Push(LocalPushType::StationMissionComplete, isOn); }
void UIOption::OnClick_ForgeCraftComplete(bool isOn) { Push(LocalPushType::ForgeCraftComplete, isOn); }
void UIOption::OnClick_ProduceStorageMax(bool isOn) { Push(LocalPushType::ProduceStorageMax, isOn); }
void UIOption::OnClick_BankDepositMature(bool isOn) { Push(LocalPushType::BankDepositMature, isOn); }
void UIOption::OnClick_SearchTicketMax(bool isOn) { Push(LocalPushType::SearchTicketMax, isOn); }

void UIOption::OnClick_NightTime(bool isOn) {
  // Night time has its own call on the push manager, although Start reads its state from the same
  // stored list as the other types.
  if (PushNotificationManager* push = PushNotificationManager::TryInstance()) push->NightTimeAllow(isOn);
}

void UIOption::_OpenLink(const char* key) {
  // The address itself is a localised text, so it can differ between languages.
  const std::string url = Localization::GetLocalString(key);
  Platform::IUrlOpener* opener = PlatformManager::UrlOpener();
  // A missing opener and a refused open end in the same warning, which names the key and not the
  // address.
  if (!opener || !opener->Open(url))
    Engine::Log::Warning(std::string("options: the address of ") + key + " was not opened");
}

void UIOption::OnClick_CustomerServiceCenter() { _OpenLink("SystemInfo/Link_CustomerServiceCenter"); }
void UIOption::OnClick_PrivacyPolicy() { _OpenLink("SystemInfo/Link_privacy policy"); }
void UIOption::OnClick_TermsOfUse() { _OpenLink("SystemInfo/Link_TermsOfUse"); }
void UIOption::OnClick_OperationPolicy() { _OpenLink("SystemInfo/Link_OperationPolicy"); }

void UIOption::OnClick_Language() {
  if (auto* manager = Drovane::UIManager::TryInstance()) manager->Show<UIChangeLanguage>();
}

void UIOption::OnClick_Credit() {}

void UIOption::OnClickNameChage() {
  // The name change needs the item, so the popup does not open at a count of 0. A missing
  // container is treated the same way, as no count can be read.
  if (!ServerDataContainer::IsAssigned() ||
      ServerDataContainer::Instance()->GetItemCount(PellowBase::ItemType::ChangeNickNameItem) <= 0) {
    UIToastMessage::Show(Localization::GetLocalString("SystemInfo/Name_ChageItem_No_Have"));
    return;
  }
  if (auto* manager = Drovane::UIManager::TryInstance())
    manager->Show<UINameChagePopup>([](UINameChagePopup* popup) { popup->SetInit(&UIOption::SendChangeNickName); });
}

void UIOption::SendChangeNickName(const std::string& newName) {
  Network::GameSession* session = Session();
  // Without a session no request is sent, and the name in the container stays as it is.
  if (!session) return;
  auto req = std::make_unique<CG::CGChangeNickNameReqPacket>();
  req->NewNickName = newName;
  session->SendPacket<CG::GCChangeNickNameAnsPacket>(
      std::move(req), CGPacketId::GC_ChangeNickNameAnsPacketId,
      std::function<void(CG::GCChangeNickNameAnsPacket&)>([](CG::GCChangeNickNameAnsPacket& ans) {
        // The name is taken from the server's answer, not from what was typed, and an absent one
        // becomes empty. It is stored before the redraw below, since _ShowName reads it from the
        // container.
        if (ServerDataContainer::IsAssigned()) ServerDataContainer::Instance()->Name = ans.NewNickName.value_or("");
        if (auto* manager = Drovane::UIManager::TryInstance())
          if (UIOption* window = manager->GetUI<UIOption>()) window->_ShowName();
        UIToastMessage::Show(Localization::GetLocalString("SystemInfo/Name_Change_Complete"));
      }),
      [](ContentsErrorCode code) {
        // These two codes mean that the name itself was refused, and they share one message. Other
        // codes show nothing from this handler.
        if (code == ContentsErrorCode::CONTAIN_PROHIBITED_WORD || code == ContentsErrorCode::INVALID_PC_NAME_FORMAT)
          UIToastMessage::Show(Localization::GetLocalString("SystemInfo/Name_Not_Use_String"));
      });
}

void UIOption::OnClickAccountDelete() {
  // Nothing local is erased on confirming. That waits for the server's answer in OnAccountDeleted,
  // so a cancelled box or a missing session leaves the stored settings untouched.
  UIMessageBox::ShowYesCancel(Localization::GetLocalString("Menu/Account_Delete"), [] {
    Network::GameSession* session = Session();
    if (!session) return;
    session->SendPacket<CG::GCDeleteUserAnsPacket>(
        std::make_unique<CG::CGDeleteUserReqPacket>(), CGPacketId::GC_DeleteUserAnsPacketId,
        std::function<void(CG::GCDeleteUserAnsPacket&)>([](CG::GCDeleteUserAnsPacket&) { OnAccountDeleted(); }));
  });
}

void UIOption::OnAccountDeleted() {
  Engine::PlayerPrefs::DeleteAll();
  // Written out before the restart, so that the restarted game does not find the old settings.
  Engine::PlayerPrefs::Save();
  // The option record in memory goes too, or the next switch would store it again.
  OptionSettings::Reload();
  Engine::Log::Info("options: the account was deleted; every stored setting erased");
  // Comes last, so the game starts again from the emptied settings and the reloaded option record.
  Drovane::GameSceneShotCut::RestartGame();
}

// Points a copied window's references at its own children. A newly added Ref member must be listed
// here too, or the copy would go on using the object of the window it was copied from.
void UIOption::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(userName);
  map.Remap(userID);
  map.Remap(versionText);
  map.Remap(serverTime);
  map.Remap(debugText);
  for (auto& r : bgSound) map.Remap(r);
  for (auto& r : effectSound) map.Remap(r);
  // The toggles are visited by pointer, so that Remap changes the members themselves and not
  // copies of them.
  for (auto* t : {&tglBgSound, &tglEffectSound, &tglBuildingLevelup, &tglGymTame, &tglStationMission, &tglForgeCraft,
                  &tglProduceStorage, &tglBankDepositMature, &tglSearchTicket, &tglNightMode})
    map.Remap(*t);
  map.Remap(myitemview);
  map.Remap(graphicOption);
}

Drovane::BaseUI* UIOption::Make(Engine::GameObject* go) {
  auto* ui = go->AddComponent<UIOption>();
  Engine::Ref<UIOption> self(ui);
  ui->userName = Child(go, "userName")->AddComponent<Engine::Text>();
  ui->userID = Child(go, "userID")->AddComponent<Engine::Text>();
  ui->versionText = Child(go, "versionText")->AddComponent<Engine::Text>();
  ui->serverTime = Child(go, "serverTime")->AddComponent<Engine::Text>();
  ui->debugText = Child(go, "debugText")->AddComponent<Engine::Text>();
  // On first, then off: ShowPair relies on this order.
  ui->bgSound = {Child(go, "bgSoundOn"), Child(go, "bgSoundOff")};
  ui->effectSound = {Child(go, "effectSoundOn"), Child(go, "effectSoundOff")};
  // Makes a named child with a toggle and ties it to a member function. The listener keeps the
  // handler by value and reaches the window through the Ref, so a late change after the window is
  // gone does nothing.
  auto toggle = [&](const std::string& name, void (UIOption::*handler)(bool)) {
    auto* t = Child(go, name)->AddComponent<Engine::Toggle>();
    t->onValueChanged.AddPersistentListener([self, handler](bool on) {
      if (UIOption* w = self.Get()) (w->*handler)(on);
    });
    return Engine::Ref<Engine::Toggle>(t);
  };
  // Wiring a toggle here is half the work: for a push switch, Start's table must also pair it with
  // its type so that it shows the stored state.
  ui->tglBgSound = toggle("tglBgSound", &UIOption::OnClickBGSount);
  ui->tglEffectSound = toggle("tglEffectSound", &UIOption::OnClickEffectSount);
  ui->tglBuildingLevelup = toggle("tglBuildingLevelup", &UIOption::OnClick_BuildingLevelup);
  ui->tglGymTame = toggle("tglGymTame", &UIOption::OnClick_GymTameComplete);
  ui->tglStationMission = toggle("tglStationMission", &UIOption::OnClick_StationMissionComplete);
  ui->tglForgeCraft = toggle("tglForgeCraft", &UIOption::OnClick_ForgeCraftComplete);
  ui->tglProduceStorage = toggle("tglProduceStorage", &UIOption::OnClick_ProduceStorageMax);
  ui->tglBankDepositMature = toggle("tglBankDepositMature", &UIOption::OnClick_BankDepositMature);
  ui->tglSearchTicket = toggle("tglSearchTicket", &UIOption::OnClick_SearchTicketMax);
  ui->tglNightMode = toggle("tglNightMode", &UIOption::OnClick_NightTime);
  auto bind = [&](const std::string& handler, void (UIOption::*method)()) {
    // The one string names both the child object and the binding, so the two cannot drift apart.
    Drovane::ButtonBinding::Bind(Child(go, handler)->AddComponent<Engine::Button>(), handler, [self, method] {
      if (UIOption* w = self.Get()) (w->*method)();
    });
  };
  bind("OnClickAccountConnet", &UIOption::OnClickAccountConnet);
  bind("OnClickMyDia", &UIOption::OnClickMyDia);
  bind("OnClickAccountDelete", &UIOption::OnClickAccountDelete);
  bind("OnClick_CustomerServiceCenter", &UIOption::OnClick_CustomerServiceCenter);
  bind("OnClick_PrivacyPolicy", &UIOption::OnClick_PrivacyPolicy);
  bind("OnClick_TermsOfUse", &UIOption::OnClick_TermsOfUse);
  bind("OnClick_OperationPolicy", &UIOption::OnClick_OperationPolicy);
  bind("OnClick_Language", &UIOption::OnClick_Language);
  bind("OnClick_Credit", &UIOption::OnClick_Credit);
  bind("OnClickNameChage", &UIOption::OnClickNameChage);
  // Wired by hand because the names differ here: the object is CloseButton and the binding is
  // Close.
  Drovane::ButtonBinding::Bind(Child(go, "CloseButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (UIOption* w = self.Get()) w->Close();
  });

  // The quality panel: tabs low, middle, high; the chosen one looks disabled.
  Engine::GameObject* panel = Child(go, "GraphicOptionSetting");
  auto* graphics = panel->AddComponent<GraphicOptionSetting>();
  auto* tabs = panel->AddComponent<Drovane::TabButton>();
  // Set before InitTab runs below, so the group already has this flag when it initialises.
  tabs->useCustomInit = true;
  Engine::Ref<GraphicOptionSetting> panelRef(graphics);
  const std::pair<const char*, void (GraphicOptionSetting::*)()> levels[] = {
      {"ClickQualityLow", &GraphicOptionSetting::ClickQualityLow},
      {"ClickQualityMiddle", &GraphicOptionSetting::ClickQualityMiddle},
      {"ClickQualityHigh", &GraphicOptionSetting::ClickQualityHigh}};
  // The order of this list gives the tab index: low is 0, middle 1 and high 2. Reordering it would
  // change which level an index stands for.
  for (const auto& [name, method] : levels) {
    auto* button = Child(panel, name)->AddComponent<Drovane::DisableStateButton>();
    // Bound with an empty action; the two listeners below do the work, so the normal and the
    // disabled state can react differently.
    Drovane::ButtonBinding::Bind(button, name, [] {});
    button->OnClickNoraml().AddListener([panelRef, method] {
      if (GraphicOptionSetting* g = panelRef.Get()) (g->*method)();
    });
    // A press on the level already chosen arrives here, since its button is in the disabled state,
    // and the quality is not set again through the normal click.
    button->OnClickDisable().AddListener([panelRef] {
      if (GraphicOptionSetting* g = panelRef.Get()) g->ClickDisable();
    });
    tabs->buttons.emplace_back(button);
  }
  // Called after the three buttons are in the list; a button added later would miss the
  // initialisation.
  tabs->InitTab();
  graphics->qualityTabButton = tabs;
  ui->graphicOption = graphics;

  Engine::GameObject* items = Child(go, "myitemview");
  auto* view = items->AddComponent<OptionMyItemsView>();
  auto* list = Child(items, "listMyItemView")->AddComponent<Engine::LoopGridView>();
  // Named by the constant from OptionMyItemsView, so the template's name here and the one used by
  // the view stay the same.
  Engine::GameObject* cell = Child(items, OptionMyItemsView::ItemTemplateName);
  auto* entry = cell->AddComponent<OptionMyListItem>();
  entry->itemName = Child(cell, "itemName")->AddComponent<Engine::Text>();
  entry->itemCount = Child(cell, "itemCount")->AddComponent<Engine::Text>();
  entry->assetItem = Child(cell, "assetItem")->AddComponent<GameItem::ItemComponent>();
  // The cell is a pattern for list entries and not an entry itself, so it is hidden once its parts
  // are in place.
  cell->SetActive(false);
  list->ItemPrefabList.emplace_back(cell);
  // The view gets its list before the window gets the view. Start calls SetInit on the view, so
  // both links have to be in place by then.
  view->listMyItemView = list;
  ui->myitemview = view;
  return ui;
}

}  // namespace VantrelPuzzle::Boot
