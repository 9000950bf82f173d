#include "ranch/building/ui/BuildingCreateConditionPopup.h"

#include "data/BuildingTables.h"
#include "data/DataTable.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonBinding.h"
#include "ranch/building/BuildingUIDefine.h"

namespace VantrelPuzzle::Ranch::Building::UI {

namespace {
Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name) {
  Engine::GameObject* go = Engine::GameObject::CreateUI(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}
}  // namespace

Drovane::BaseUI* BuildingCreateConditionPopup::Make(Engine::GameObject* go, const nlohmann::json&) {
  auto* ui = go->AddComponent<BuildingCreateConditionPopup>();
  ui->buildingName = Child(go, "buildingName")->AddComponent<Engine::Text>();
  ui->conditionText = Child(go, "conditionText")->AddComponent<Engine::Text>();
  Engine::Ref<BuildingCreateConditionPopup> self(ui);
  Drovane::ButtonBinding::Bind(Child(go, "closeButton")->AddComponent<Engine::Button>(), "Close", [self] {
    if (BuildingCreateConditionPopup* w = self.Get()) w->Close();
  });
  return ui;
}

void BuildingCreateConditionPopup::SetData(int buildingTableId) {
  _buildingTableId = buildingTableId;
  const Data::DataTable* tables = Data::DataTable::Instance();
  const Data::RanchBuildingTableData* row = tables && tables->ranchBuildingTable
                                                ? tables->ranchBuildingTable->GetDataFromBuildingId(buildingTableId)
                                                : nullptr;
  if (Engine::Text* t = buildingName.Get()) t->SetText(row ? row->LocalizedName() : std::string());
  std::string lines;
  if (auto conditions = BuildingUIDefine::GetBuildingLevelUpConditions(buildingTableId, 0))
    for (const auto& condition : *conditions) {
      if (!lines.empty()) lines += '\n';
      lines += condition->GetDescString() + " " + condition->GetProgressString();
    }
  if (Engine::Text* t = conditionText.Get()) t->SetText(lines);
}

}  // namespace VantrelPuzzle::Ranch::Building::UI
