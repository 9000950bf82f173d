#include "ranch/building/ui/BuildingLevelUpUI.h"

#include "PellowCore.h"
#include "PellowGameRequestsA.h"
#include "data/BuildingTables.h"
#include "data/TableEnums.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "gameui/common/UIToastMessage.h"
#include "gameui/common/VantrelString.h"
#include "gameui/presentation/UITimeCounterComponent.h"
#include "lobby/ContentsUnlockManager.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "ranch/building/BuildingHud.h"
#include "ranch/building/BuildingUIDefine.h"
#include "story/trigger/TriggerTouchButton.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace CG = PellowShare::Packet::CGPacket;

namespace {
Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}
Engine::Text* Label(Engine::GameObject* parent, const std::string& name) {
  return Child(parent, name)->AddComponent<Engine::Text>();
}
}  // namespace

Drovane::BaseUI* BuildingLevelUpUI::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<BuildingLevelUpUI>();
  Engine::Ref<BuildingLevelUpUI> self(ui);
  ui->buildingName = Label(go, "buildingName");
  ui->lvCurrent = Label(go, "lvCurrent");
  ui->lvNext = Label(go, "lvNext");
  ui->lvMax = Label(go, "lvMax");
  ui->uiTimeComponent = Child(go, "uiTimeComponent")->AddComponent<UITimeComponent>();
  ui->noConditionTxtObj = Child(go, "noConditionTxtObj");
  auto* button = Child(go, "btnLevelUp")->AddComponent<Drovane::DisableStateButton>();
  // The press goes through the button's own click: normal or disabled.
  Drovane::ButtonBinding::Bind(button, "OnClick_LevelUp", [] {});
  button->OnClickNoraml().AddPersistentListener([self] {
    if (BuildingLevelUpUI* w = self.Get()) w->OnClick_LevelUp();
  });
  button->OnClickDisable().AddPersistentListener([self] {
    if (BuildingLevelUpUI* w = self.Get()) w->OnClick_LevelUpDisabled();
  });
  ui->btnLevelUp = button;
  Engine::GameObject* trigger = Child(button->gameObject(), "triggerBtn_levelUp");
  trigger->SetActive(false);
  ui->triggerBtn_levelUp = trigger->AddComponent<Trigger::TriggerTouchButton>();
  ui->triggerBtn_levelUp->triggerEventId = Trigger::TriggerEventId::터치_건물레벨업_레벨업;
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (BuildingLevelUpUI* w = self.Get()) w->Close();
  });
  return ui;
}

void BuildingLevelUpUI::SetData(int buildingId, BuildingHud* hud) {
  _hud = hud;
  _buildingId = buildingId;
  auto* mirror = Network::ServerDataContainer::TryInstance();
  const Network::BuildingDataContainer* record = mirror ? mirror->FindBuilding(buildingId) : nullptr;
  if (!record) {
    Engine::Log::Errorf("ranch: the level-up window has no record of building {}", buildingId);
    return;
  }
  const std::string name = record->BuildingTableData ? record->BuildingTableData->LocalizedName() : std::string();
  if (Engine::Text* t = buildingName.Get()) t->SetText(name);
  currentLevelData = record->CurrentLevelData();
  nextLevelData = record->NextLevelData();
  if (Engine::Text* t = lvCurrent.Get()) t->SetText(VantrelString::GetLevelDot(record->Level, false));
  if (Engine::Text* t = lvNext.Get()) t->SetText(VantrelString::GetLevelDot(record->Level + 1, false));
  if (Engine::Text* t = lvMax.Get()) t->SetText(VantrelString::GetLevelDot(record->MaxTableLevel, true));
  const int level = currentLevelData ? currentLevelData->Level : record->Level;
  _iUIConditions = BuildingUIDefine::GetBuildingLevelUpConditions(buildingId, level);
  if (Engine::GameObject* none = noConditionTxtObj.Get()) none->SetActive(!_iUIConditions);
  _hasLvUpConditionFail = !Lobby::VantrelUIConditionUtil::IsCompleteAll(_iUIConditions.get());
  auto costs = BuildingUIDefine::GetBuildingLevelUpRequireCosts(buildingId, level);
  _hasLvUpCostNotEnough = !Lobby::VantrelUIConditionUtil::IsCompleteAll(costs.get());
  int64_t seconds = currentLevelData ? currentLevelData->RequireTime : 0;
  if (seconds < 1) {
    UIToastMessage::Show(Engine::Format::Composite("{0}.{1}레벨.RequireTime 에러.", name, level));
    seconds = 0;
  }
  if (UITimeComponent* time = uiTimeComponent.Get()) time->SetTextToRemainTime(seconds);
  const bool enabled = !_hasLvUpConditionFail && !_hasLvUpCostNotEnough;
  if (Drovane::DisableStateButton* button = btnLevelUp.Get()) button->SetDisableState(!enabled);
  if (Trigger::TriggerTouchButton* trigger = triggerBtn_levelUp.Get()) trigger->gameObject()->SetActive(enabled);
}

void BuildingLevelUpUI::OnClick_LevelUp() {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Error("ranch: no game session; the level-up is not sent");
    return;
  }
  auto req = std::make_unique<CG::CGLevelUpBuildingReqPacket>();
  BuildingHud* hud = _hud.Get();
  req->BuildingTableId = hud ? hud->BuildingTableId() : _buildingId;
  Engine::Ref<BuildingLevelUpUI> self(this);
  Engine::Ref<BuildingHud> hudRef = _hud;
  session->SendPacketAutoLockT<CG::GCLevelUpBuildingAnsPacket>(
      std::move(req), PellowShare::Packet::CGPacketId::GC_LevelUpBuildingAnsPacketId,
      std::function<void(CG::GCLevelUpBuildingAnsPacket&)>([self, hudRef](CG::GCLevelUpBuildingAnsPacket& ans) {
        if (BuildingHud* h = hudRef.Get()) h->AnsPacket_LevelUpProgress(ans);
        if (BuildingLevelUpUI* w = self.Get()) w->Close();
        if (auto* sound = Drovane::SoundManager::Instance.Get())
          sound->PlaySound(4202, Drovane::AssetCacheType::Overall, 0, 1, false);
        if (ans.BuildingTableId == 1)
          Lobby::ContentsUnlockManager::UpdateUnlockCondition(Data::UnlockConditionType::TownHallLv);
      }));
}

void BuildingLevelUpUI::OnClick_LevelUpDisabled() {
  if (_hasLvUpConditionFail) {
    UIToastMessage::Show(Localization::GetLocalString("Ranch/Toast_ConditionFail_LevelUpCondition"));
  } else if (_hasLvUpCostNotEnough) {
    UIToastMessage::Show(Localization::GetLocalString("Ranch/Toast_FailCondition_LevelUpCost"));
  } else {
    throw Engine::Error("ERROR. 조건을 만족하는데 버튼이 비활성화 인지 체크 필요.");
  }
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
