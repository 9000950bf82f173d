#include "stage/search/SearchInfoPopup.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "PellowGameRequestsB.h"
#include "data/DataTable.h"
#include "data/MountTable.h"
#include "data/SearchTables.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "framework/ui/DisableStateButton.h"
#include "framework/ui/UIManager.h"
#include "lobby/common/UIMessageBox.h"
#include "lobby/common/UIToastMessage.h"
#include "lobby/common/VantrelString.h"
#include "lobby/common/WindowParts.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"
#include "stage/search/SearchAreaUI.h"

namespace VantrelPuzzle::Search {

namespace CG = PellowShare::Packet::CGPacket;
using Network::ServerDataContainer;
using PellowShare::Packet::CGPacketId;

namespace {

const Data::DataTable* Tables() { return Data::DataTable::Instance(); }

int Rarity(const Data::SearchGroupData* row) {
  const Data::DataTable* tables = Tables();
  if (!tables) return 0;
  if (row->RewardMountBabyId >= 1) {
    const auto* baby =
        tables->mountBabyTable ? tables->mountBabyTable->FindMountBabyData(row->RewardMountBabyId) : nullptr;
    return baby ? static_cast<int>(baby->Rarity) : 0;
  }
  if (row->RewardMountId >= 1) {
    const auto* mount = tables->mountTable ? tables->mountTable->FindMountData(row->RewardMountId) : nullptr;
    return mount ? static_cast<int>(mount->Rarity) : 0;
  }
  return 0;
}

// The element a row's reward belongs to: its mount's, or for a baby the
// mount it grows into; 0 when neither has a row.
int32_t ElementOf(const Data::SearchGroupData* row) {
  const Data::DataTable* tables = Tables();
  if (!tables || !tables->mountTable) return 0;
  int32_t mountId = row->RewardMountId;
  if (mountId < 1 && row->RewardMountBabyId >= 1) {
    const auto* baby =
        tables->mountBabyTable ? tables->mountBabyTable->FindMountBabyData(row->RewardMountBabyId) : nullptr;
    mountId = baby ? baby->SuccessMountId : 0;
  }
  const auto* mount = mountId >= 1 ? tables->mountTable->FindMountData(mountId) : nullptr;
  return mount ? static_cast<int32_t>(mount->ElementType) : 0;
}

bool SingleElement(PellowBase::CharacterElementType type) {
  using E = PellowBase::CharacterElementType;
  return type == E::Fire || type == E::Ice || type == E::Wind || type == E::Light || type == E::Dark;
}

SearchAreaUI* OpenArea() {
  auto* ui = Drovane::UIManager::TryInstance();
  return ui ? ui->GetUI<SearchAreaUI>() : nullptr;
}

}  // namespace

Drovane::BaseUI* SearchInfoPopup::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<SearchInfoPopup>();
  Engine::Ref<SearchInfoPopup> self(ui);
  ui->searchLevelValue = WindowParts::AddText(go, "searchLevelValue");
  ui->searchLevelTitle = WindowParts::AddText(go, "searchLevelTitle");
  ui->textUnlockCondition = WindowParts::AddText(go, "textUnlockCondition");
  ui->grid = WindowParts::Child(go, "gridRrectTr");
  auto bind = [self](Engine::Button* button, const char* handler, void (SearchInfoPopup::*call)()) {
    Drovane::ButtonBinding::Bind(button, handler, [self, call] {
      if (SearchInfoPopup* s = self.Get()) (s->*call)();
    });
  };
  bind(WindowParts::AddButton(go, "leftButton"), "OnClick_Left", &SearchInfoPopup::OnClick_Left);
  bind(WindowParts::AddButton(go, "rightButton"), "OnClick_Right", &SearchInfoPopup::OnClick_Right);
  bind(WindowParts::AddButton(go, "sortButton"), "OnClicK_SortModeChange", &SearchInfoPopup::OnClicK_SortModeChange);
  bind(WindowParts::AddButton(go, "backButton"), "OnClick_Back", &SearchInfoPopup::OnClick_Back);
  auto* select = WindowParts::AddButton<Drovane::DisableStateButton>(go, "selectSearchLevelBtn");
  Drovane::ButtonBinding::Bind(select, "OnClick_SearchLevelChange", [] {});
  select->OnClickNoraml().AddPersistentListener([self] {
    if (SearchInfoPopup* s = self.Get()) s->OnClick_SearchLevelChange();
  });
  select->OnClickDisable().AddPersistentListener([self] {
    if (SearchInfoPopup* s = self.Get()) s->OnClick_SearchLevelChangeDisable();
  });
  ui->selectSearchLevelBtn = select;
  using E = PellowBase::CharacterElementType;
  Engine::GameObject* tabs = WindowParts::Child(go, "attributeTypeTabs");
  for (E type : {E::ALL, E::Fire, E::Ice, E::Wind, E::Light, E::Dark}) {
    Engine::Button* tab = WindowParts::AddButton(tabs, "tab_" + PellowBase::ToString(type));
    Drovane::ButtonBinding::Bind(tab, "ChageAtttributeTabs", [self, type] {
      if (SearchInfoPopup* s = self.Get()) s->ChageAtttributeTabs(type, true);
    });
    AttributeTypeTab entry;
    entry.type = type;
    entry.onMark = WindowParts::Child(tab->gameObject(), "on");
    ui->attributeTypeTabs.push_back(entry);
  }
  return ui;
}

void SearchInfoPopup::ChageAtttributeTabs(PellowBase::CharacterElementType type, bool) {
  _elementType = type;
  for (AttributeTypeTab& tab : attributeTypeTabs) {
    tab.isOn = tab.type == type;
    if (Engine::GameObject* mark = tab.onMark.Get()) mark->SetActive(tab.isOn);
  }
  _SetMountSlot();
}

void SearchInfoPopup::SetData(int32_t searchMapId, int32_t searchLevel) {
  _searchMapId = searchMapId;
  _searchLevelData.clear();
  const Data::DataTable* tables = Tables();
  if (tables && tables->searchLevelTable)
    if (const auto* rows = tables->searchLevelTable->GetSearchLevelDatas(searchMapId)) _searchLevelData = *rows;
  _startSearchLevel = searchLevel;
  _searchLevelIndex = 0;
  for (size_t i = 0; i < _searchLevelData.size(); ++i)
    if (_searchLevelData[i]->SearchLevel == searchLevel) {
      _searchLevelIndex = static_cast<int32_t>(i);
      break;
    }
  _isInit = false;
  _isSortUp = true;
  ChageAtttributeTabs(PellowBase::CharacterElementType::ALL, false);
  _isInit = true;
  _UpdateUI();
}

int32_t SearchInfoPopup::shownLevel() const {
  if (_searchLevelData.empty()) return _startSearchLevel;
  return _searchLevelData[static_cast<size_t>(_searchLevelIndex)]->SearchLevel;
}

void SearchInfoPopup::_UpdateUI() {
  const int32_t level = shownLevel();
  if (Engine::Text* t = searchLevelValue.Get()) t->SetText(VantrelString::GetLevelDot(level));
  if (Engine::Text* t = searchLevelTitle.Get())
    t->SetText(Localization::GetLocalString("Search/UI_SearchLvFormat", level));
  _SetMountSlot();
  _ApplyButtonCondition();
}

void SearchInfoPopup::SortRows(std::vector<const Data::SearchGroupData*>& rows, bool sortUp) {
  std::sort(rows.begin(), rows.end(), [sortUp](const Data::SearchGroupData* a, const Data::SearchGroupData* b) {
    const bool babyA = a->RewardMountBabyId > 0;
    const bool babyB = b->RewardMountBabyId > 0;
    if (babyA != babyB) return babyA;
    const int ra = Rarity(a);
    const int rb = Rarity(b);
    return sortUp ? ra > rb : ra < rb;
  });
}

void SearchInfoPopup::_SetMountSlot() {
  if (!_isInit) return;
  _shown.clear();
  if (Engine::GameObject* g = grid.Get())
    for (int i = g->transform()->childCount() - 1; i >= 0; --i)
      Engine::GameObject::Destroy(g->transform()->GetChild(i)->gameObject());
  const Data::DataTable* tables = Tables();
  const Data::SearchMapData* map =
      tables && tables->searchMapTable ? tables->searchMapTable->GetData(_searchMapId) : nullptr;
  if (!map || !tables->searchGroupTable) return;
  const auto* rows = tables->searchGroupTable->GetSearchGroupData(map->SearchGroupId, shownLevel());
  if (!rows) return;
  for (const Data::SearchGroupData* row : *rows)
    if (row && (row->RewardMountId >= 1 || row->RewardMountBabyId >= 1) &&
        (!SingleElement(_elementType) || ElementOf(row) == static_cast<int32_t>(_elementType)))
      _shown.push_back(row);
  SortRows(_shown, _isSortUp);
  if (Engine::GameObject* g = grid.Get())
    for (const Data::SearchGroupData* row : _shown)
      WindowParts::AddText(g, "slot")->SetText(row->RewardMountBabyId >= 1
                                                   ? std::to_string(row->RewardMountBabyId + 4000000)
                                                   : std::to_string(row->RewardMountId + 2000000));
}

void SearchInfoPopup::_ApplyButtonCondition() {
  if (_searchLevelData.empty()) return;
  const Data::SearchLevelData* row = _searchLevelData[static_cast<size_t>(_searchLevelIndex)];
  ServerDataContainer* mirror = ServerDataContainer::TryInstance();
  const Data::DataTable* tables = Tables();
  const Data::StageData* stage =
      tables && tables->stage ? tables->stage->FindStageData(row->LevelUpCondition) : nullptr;
  const std::string s =
      Localization::GetLocalString("Stage/UnlockCondition_StageClear", stage ? stage->LocalizedName() : std::string());
  const bool a = row->LevelUpCondition <= 0 || (mirror && mirror->CheckStageClear(row->LevelUpCondition));
  bool enabled = a;
  std::string text;
  if (row->SearchLevel == 1) {
    text = Engine::Format::Composite("- {0}", s);
  } else {
    const bool b = mirror && mirror->CheckSearchCaptureMissonClear(_searchMapId, row->SearchLevel - 1);
    const std::string t =
        Localization::GetLocalString("World/SearchGoalMountCondition",
                                     Localization::GetLocalString("Search/UI_SearchLvFormat", row->SearchLevel - 1));
    text = Engine::Format::Composite("- {0}\n- {1}", s, t);
    enabled = a && b;
  }
  if (Engine::Text* tx = textUnlockCondition.Get()) tx->SetText(text);
  if (Drovane::DisableStateButton* button = selectSearchLevelBtn.Get()) {
    button->SetDisableState(!enabled);
    WindowParts::Show(button, row->SearchLevel != _startSearchLevel);
  }
}

void SearchInfoPopup::OnClick_Left() {
  if (_searchLevelData.empty()) return;
  const int32_t n = static_cast<int32_t>(_searchLevelData.size());
  _searchLevelIndex = (_searchLevelIndex - 1 + n) % n;
  _UpdateUI();
}

void SearchInfoPopup::OnClick_Right() {
  if (_searchLevelData.empty()) return;
  const int32_t n = static_cast<int32_t>(_searchLevelData.size());
  _searchLevelIndex = (_searchLevelIndex + 1) % n;
  _UpdateUI();
}

void SearchInfoPopup::OnClicK_SortModeChange() {
  _isSortUp = !_isSortUp;
  _UpdateUI();
}

void SearchInfoPopup::OnClick_SearchLevelChange() {
  const int32_t level = shownLevel();
  const int32_t mapId = _searchMapId;
  Engine::Ref<SearchInfoPopup> self(this);
  auto send = [self, mapId, level] {
    auto* controller = Network::NetworkController::Instance();
    Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
    if (!session) return;
    auto req = std::make_unique<CG::CGChangeSearchLevelReqPacket>();
    req->SearchMapId = mapId;
    req->SearchLevel = level;
    session->SendPacketAutoLockT<CG::GCChangeSearchLevelAnsPacket>(
        std::move(req), CGPacketId::GC_ChangeSearchLevelAnsPacketId, [self](CG::GCChangeSearchLevelAnsPacket& ans) {
          if (ServerDataContainer* m = ServerDataContainer::TryInstance()) m->SetSearchDataByChangeLevel(ans);
          if (SearchAreaUI* area = OpenArea()) area->UpdateAfterLevelChange();
          if (SearchInfoPopup* s = self.Get()) s->Close();
        });
  };
  SearchAreaUI* area = OpenArea();
  if (area && area->CheckRemainSearchReward()) {
    UIMessageBox::ShowYesCancel(Localization::GetLocalString("Search/SearchRefresh"), send, "[!]");
    return;
  }
  send();
}

void SearchInfoPopup::OnClick_SearchLevelChangeDisable() {
  UIToastMessage::Show(Localization::GetLocalString("World/NeedSearchLevelCondition"));
}

}  // namespace VantrelPuzzle::Search
