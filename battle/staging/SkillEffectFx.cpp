/*
 * Registers effect pools under the shared battle tag and takes copies from them, with both helpers
 * accepting a null template. Block-change effects choose their pool sizes by the device's quality
 * level.
 */
#include "battle/staging/SkillEffectFx.h"

#include "engine/device/QualitySettings.h"
#include "framework/core/PoolManager.h"
#include "data/DefsValue.h"

namespace VantrelPuzzle::Battle {

void SkillEffectFx::_Regist(Drovane::MonoBehaviourPoolObject* fx, int defaultPoolSize, int increasementSize) {
  if (fx) fx->RegistPool(VantrelPuzzle::Lobby::DefsValue::BattlePoolTag, defaultPoolSize, increasementSize);
}

Drovane::MonoBehaviourPoolObject* SkillEffectFx::_Spawn(Drovane::MonoBehaviourPoolObject* fx) {
  return fx ? fx->Spawn<Drovane::MonoBehaviourPoolObject>() : nullptr;
}

void BlockChangeFx::Prepare() {
  // Level 0 or below gives each pool 3 copies growing by 1, instead of 10 growing by 5.
  const bool low = Engine::QualitySettings::GetQualityLevel() <= 0;
  const int size = low ? PoolSizeAtLowestQuality : PoolSize;
  const int growth = low ? PoolGrowthAtLowestQuality : PoolGrowth;
  _Regist(thunder.Get(), size, growth);
  _Regist(hit.Get(), size, growth);
}

}  // namespace VantrelPuzzle::Battle
