/*
 * Fills the enemy card of a search point from the data tables. SetMonsterID finds the monster row,
 * writes name and power, waits for the picture and then sets the skill icons. It keeps the row in
 * _monsterData, which UpdatePowerColor and OnClickSkill read, so both do nothing until a row has
 * been found.
 */
#include "stage/search/SearchPointMonster.h"

#include <string>

#include "data/DataTable.h"
#include "data/MonsterTable.h"
#include "data/SearchTables.h"
#include "data/localization/Localization.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Utils.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/MonsterComponent.h"
#include "gameui/common/VantrelUtils.h"
#include "hero/CharacterSetInfo.h"
#include "stage/totalwar/UIMonsterSkillInfoPopup.h"

namespace VantrelPuzzle::Search {

int64_t SearchPointMonster::RevisedPower(int32_t recommendedCp, int32_t ratePerTenThousand) {
  // Single precision, as the power is shown elsewhere in the game.
  const float power = static_cast<float>(ratePerTenThousand) / 10000.0f * static_cast<float>(recommendedCp);
  // Adding 0.5 rounds to the nearest whole number, since the cast alone drops the fraction: 1001
  // at a rate of 15000 gives 1501.5, shown as 1502.
  return static_cast<int64_t>(power + 0.5f);
}

Engine::Task<> SearchPointMonster::SetMonsterID(const Data::SearchGroupData& searchGroupData) {
  const Data::DataTable* tables = Data::DataTable::Instance();
  if (!tables || !tables->monster) {
    Engine::Log::Error("search: no monster table; point " + std::to_string(searchGroupData.Id) + " shows no monster");
    co_return;
  }
  // The card keeps a pointer into the table, not a copy, so the row must outlive the card's use of
  // it. If the lookup throws, _monsterData still holds its earlier value.
  const Data::MonsterData* monster = &tables->monster->GetMonsterData(searchGroupData.EnemyId);
  _monsterData = monster;
  if (Engine::Text* t = enemyName.Get()) t->SetText(Localization::GetLocalString(monster->Name));
  const Data::MonsterStatSearchLevelRevisionData* revision =
      tables->monsterSearchLevelRevisionTable
          ? tables->monsterSearchLevelRevisionTable->GetData(searchGroupData.MapId, searchGroupData.SearchLevel)
          : nullptr;
  int64_t power = monster->RecommendedCP;
  // Without a revision row there is no rate to read.
  if (revision)
    power = RevisedPower(monster->RecommendedCP, revision->RecommendedCP);
  else
    Engine::Log::Error("search: no monster revision for map " + std::to_string(searchGroupData.MapId) + " level " +
                       std::to_string(searchGroupData.SearchLevel) + "; the monster's own power is shown");
  if (Engine::Text* t = enemyPower.Get()) t->SetText(Engine::Format::Composite("{0:N0}", power));
  // The card may be destroyed while the picture loads, so this reference is tested after the wait,
  // before another member is touched.
  Engine::Ref<SearchPointMonster> self(this);
  if (MonsterComponent* view = enemy.Get()) co_await view->SetMonsterData(*monster);
  if (!self) co_return;
  // A card filled a second time would otherwise keep icons of the previous monster's skills.
  for (auto& icon : bgSkillIcons)
    if (Hero::SkillIconImageSet* s = icon.Get()) s->gameObject()->SetActive(false);
  for (size_t i = 0; i < monster->Skill_array.size(); ++i) {
    // An empty slot leaves its icon hidden and later skills do not move up: {101, 0, 103} lights
    // the first and third icons. Testing this before the size keeps empty slots past the last icon
    // out of the overflow log.
    if (monster->Skill_array[i] <= 0) continue;
    if (i >= bgSkillIcons.size()) {
      // A longer skill list than the card has icons shows what fits.
      if (!_overflowLogged)
        Engine::Log::Error("search: monster " + std::to_string(monster->Id) + " has more skills than the card's " +
                           std::to_string(bgSkillIcons.size()) + " icons");
      _overflowLogged = true;
      break;
    }
    if (Hero::SkillIconImageSet* s = bgSkillIcons[i].Get()) {
      s->SetSkillIcon(monster->Skill_array[i]);
      s->gameObject()->SetActive(true);
    }
  }
}

void SearchPointMonster::UpdatePowerColor(int32_t teamPower) {
  if (!_monsterData) return;
  const Engine::Color color =
      Drovane::Utils::GetHexToColor(VantrelUtils::GetRelativeDifficultyColor(teamPower, _monsterData->RecommendedCP));
  if (Engine::Text* t = enemyPower.Get()) t->color = color;
  if (Engine::Image* i = enemyPowerIcon.Get()) i->color = color;
}

void SearchPointMonster::OnClickSkill() {
  if (!_monsterData) return;
  Drovane::UIManager* ui = Drovane::UIManager::TryInstance();
  if (!ui) return;
  // The callback captures the id by value, so it does not depend on the card still existing.
  const int32_t monster = _monsterData->Id;
  ui->Show<Stage::UIMonsterSkillInfoPopup>([monster](Stage::UIMonsterSkillInfoPopup* popup) {
    try {
      popup->SetMonsterTableId(monster);
    } catch (const std::exception& e) {
      Engine::Log::Errorf("search: no skill list for monster {}: {}", monster, e.what());
    }
  });
}

void SearchPointMonster::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(enemy);
  map.Remap(enemyName);
  map.Remap(enemyPower);
  map.Remap(enemyPowerIcon);
  for (auto& icon : bgSkillIcons) map.Remap(icon);
}

}  // namespace VantrelPuzzle::Search
