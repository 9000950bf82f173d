/*
 * Walks the skill and monster skill tables row by row, tries to load each icon and logs an error
 * for each one that does not load. The public checks start a walk, call Forget on its task and
 * return that same task. Findings go to the log, not into the result.
 */
#include "data/DataValidateCheck.h"

#include "data/DataTable.h"
#include "engine/assets/Assets.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "framework/asset/AddressablesManager.h"

namespace VantrelPuzzle::Data {

namespace {

Engine::Task<void> WalkSkills(Engine::Ref<DataTable> root) {
  DataTable* table = root.Get();
  if (!table || !table->skillTable) co_return;
  // This copy of the pointer keeps the table alive across the awaits, even if the root is
  // destroyed meanwhile; the row reference below relies on it.
  std::shared_ptr<SkillTable> skills = table->skillTable;
  size_t total = skills->datas.size();
  for (size_t i = 0; i < total; ++i) {
    const SkillTableData& row = skills->datas[i];
    Engine::Log::Info(Engine::Format::CompositeInvariant("스킬 {0} 체크 시작 - {1}/{2}", row.Id, i + 1, total));
    auto icon = co_await row.LoadSkillIconAsync(nullptr);
    if (!icon)
      Engine::Log::Error(
          Engine::Format::CompositeInvariant("스킬 아이콘 로드 실패 - {0}, {1}", row.Id, row.IconPath()));
  }
}

// Ends quietly when the root or its table is null, like WalkSkills.
Engine::Task<void> WalkMonsterSkills(Engine::Ref<DataTable> root) {
  DataTable* table = root.Get();
  if (!table || !table->monsterSkillTable) co_return;
  std::shared_ptr<MonsterSkillTable> skills = table->monsterSkillTable;
  size_t total = skills->datas.size();
  for (size_t i = 0; i < total; ++i) {
    const MonsterSkillData& row = skills->datas[i];
    Engine::Log::Info(Engine::Format::CompositeInvariant("몬스터 스킬 {0} 체크 시작 - {1}/{2}", row.Id, i + 1, total));
    // Kept loaded for the run in the Overall cache.
    Drovane::AddressablesManager* assets = Drovane::AddressablesManager::Instance();
    // The manager is fetched again for each row, and a null one ends the whole walk.
    if (!assets) co_return;
    auto icon = co_await assets->LoadAssetAsync<Engine::Sprite>(row.IconPath(), Drovane::AssetCacheType::Overall);
    if (!icon)
      Engine::Log::Error(
          Engine::Format::CompositeInvariant("몬스터 스킬 아이콘 로드 실패 - {0}, {1}", row.Id, row.IconPath()));
  }
}

}  // namespace

Engine::Task<void> DataValidateCheck::CheckSkillTable() {
  auto task = WalkSkills(dataTable);
  task.Forget();
  return task;
}

Engine::Task<void> DataValidateCheck::CheckMonsterSkillTable() {
  auto task = WalkMonsterSkills(dataTable);
  task.Forget();
  return task;
}

}  // namespace VantrelPuzzle::Data
