/*
 * Shows the conditions for creating a building and lets the player jump to a building that one of
 * them names. Make assembles the window around an embedded condition viewer, and SetData then
 * fills it for one building id. SetData also keeps the condition list in _conditions, because a
 * row's click handler carries only an index that OnClickCondition looks up there.
 */
#include "ranch/building/ui/BuildingCreateConditionPopup.h"

#include <exception>

#include "data/BuildingTables.h"
#include "data/DataTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/ui/ButtonBinding.h"
#include "gameui/common/ConditionViewer.h"
#include "gameui/common/VantrelUtils.h"
#include "gameui/presentation/WrappedClickEventListener.h"
#include "ranch/building/BuildingUIDefine.h"
#include "ranch/world/BuildingManager.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace {
Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}
}  // namespace

Drovane::BaseUI* BuildingCreateConditionPopup::Make(Engine::GameObject* go, const nlohmann::json& params) {
  auto* ui = go->AddComponent<BuildingCreateConditionPopup>();
  // The list is the shared condition window's body, without a close of its own.
  Engine::GameObject* list = Child(go, "conditionViewer");
  // The cast gives null if Make returns another window type; SetData then stops after storing the
  // id.
  ui->conditionViewer = dynamic_cast<Condition::ConditionViewer*>(Condition::ConditionViewer::Make(list, params));
  if (Engine::Transform* close = list->transform()->Find("closeButton")) close->gameObject()->SetActive(false);
  Engine::Ref<BuildingCreateConditionPopup> self(ui);
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (BuildingCreateConditionPopup* w = self.Get()) w->Close();
  });
  return ui;
}

void BuildingCreateConditionPopup::SetData(int buildingTableId) {
  _buildingTableId = buildingTableId;
  Condition::ConditionViewer* viewer = conditionViewer.Get();
  if (!viewer) return;
  const Data::DataTable* tables = Data::DataTable::Instance();
  // A missing table or an unknown id leaves row null, and the title is built with an empty name.
  const Data::RanchBuildingTableData* row = tables && tables->ranchBuildingTable
                                                ? tables->ranchBuildingTable->GetDataFromBuildingId(buildingTableId)
                                                : nullptr;
  viewer->SetTitleText(
      Localization::GetLocalString("Ranch/BuildingNameUnlockConditionTitle_Name", row ? row->LocalizedName() : ""));
  // Level 0 stands for a building not yet created, so these are the conditions for its first
  // level.
  auto conditions = BuildingUIDefine::GetBuildingLevelUpConditions(buildingTableId, 0);
  _conditions = conditions ? std::move(*conditions) : Lobby::RanchUIConditionList{};
  Engine::Ref<BuildingCreateConditionPopup> self(this);
  viewer->SetOnGetHandler([self](int index, Condition::ConditionViewerListItem* item) {
    if (!item) return;
    // Reuses a listener the row already has, so a row handed out again for another index does not
    // collect a second one.
    auto* click = VantrelUtils::GetOrAddComponent<WrappedClickEventListener>(item->gameObject());
    click->SetEventListener(
        [self, index](Engine::GameObject*) {
          if (BuildingCreateConditionPopup* popup = self.Get()) popup->OnClickCondition(index);
        },
        nullptr);
  });
  // Copies the elements, so moving shown into the viewer leaves _conditions filled for later
  // clicks.
  Condition::ConditionViewer::ConditionList shown(_conditions.begin(), _conditions.end());
  try {
    viewer->SetData(std::move(shown));
  } catch (const std::exception& e) {
    // Only a building with creation conditions opens this window.
    Engine::Log::Errorf("ranch: building {} has no creation conditions to show: {}", buildingTableId, e.what());
  }
}

void BuildingCreateConditionPopup::OnClickCondition(int index) {
  // The sign is tested first because -1 cast to size_t would become a huge value. With three
  // conditions, 0 to 2 pass.
  if (index < 0 || static_cast<size_t>(index) >= _conditions.size()) return;
  const auto* level = dynamic_cast<const Lobby::BuildingLevelCondition*>(_conditions[static_cast<size_t>(index)].get());
  // Other kinds of condition have no building to show, so a tap on them leaves the popup open.
  if (!level) return;
  // level points into _conditions and is read after this call, so the list has to outlive Close.
  Close();
  if (BuildingManager::IsAssigned()) BuildingManager::Instance()->FocusToBuilding(level->GetCompareBuildingType());
}

void BuildingCreateConditionPopup::RemapReferences(const Engine::CloneMap& map) {
  RanchUI::RemapReferences(map);
  map.Remap(conditionViewer);
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
