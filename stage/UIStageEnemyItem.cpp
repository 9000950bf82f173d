#include "stage/UIStageEnemyItem.h"

#include <exception>
#include <string>

#include "data/DataTable.h"
#include "data/MonsterTable.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Utils.h"
#include "gameui/common/MonsterComponent.h"
#include "gameui/common/VantrelUtils.h"

namespace VantrelPuzzle::Stage {

Engine::Task<> UIStageEnemyItem::SetMonsterID(int32_t monsterID) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  // Cleared before the look-up: a monster the table lacks would leave the previous stage's monster shown.
  _monsterData = nullptr;
  if (Engine::Text* t = enemyName.Get()) t->SetText("");
  if (Engine::Text* t = enemyPower.Get()) t->SetText("");
  if (!tables || !tables->monster) {
    Engine::Log::Error("stage: no monster table; the entry popup shows no monster");
    co_return;
  }
  _monsterData = &tables->monster->GetMonsterData(monsterID);
  if (Engine::Text* t = enemyName.Get()) t->SetText(Localization::GetLocalString(_monsterData->Name));
  if (Engine::Text* t = enemyPower.Get())
    t->SetText(Engine::Format::Composite("{0:#,##0}", _monsterData->RecommendedCP));
  // The view reads the row before it waits for its picture; the panel may be gone by then.
  if (MonsterComponent* view = enemy.Get()) co_await view->SetMonsterData(*_monsterData);
}

void UIStageEnemyItem::UpdatePowerColor(int32_t teamPower) {
  if (!_monsterData) return;
  const Engine::Color color =
      Drovane::Utils::GetHexToColor(VantrelUtils::GetRelativeDifficultyColor(teamPower, _monsterData->RecommendedCP));
  if (Engine::Text* t = enemyPower.Get()) t->color = color;
  if (Engine::Image* i = enemyPowerIcon.Get()) i->color = color;
}

void UIStageEnemyItem::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(enemy);
  map.Remap(enemyName);
  map.Remap(enemyPower);
  map.Remap(enemyPowerIcon);
}

}  // namespace VantrelPuzzle::Stage
