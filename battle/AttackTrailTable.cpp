/*
 * Picks which trail an attack flies and prepares the object pools that trail's moving template and
 * hit effect are spawned from, sized by graphics quality.
 */
#include "battle/AttackTrailTable.h"

#include "PellowEnums.h"
#include "framework/core/PoolManager.h"
#include "data/DefsValue.h"
#include "engine/device/QualitySettings.h"

namespace VantrelPuzzle::Battle {

TrailType ToTrailType(PellowBase::CharacterElementType element, bool forceCritical) {
  // Tested before the element, so a forced-critical Fire attack gives Critical, not Fire.
  if (forceCritical) return TrailType::Critical;
  using E = PellowBase::CharacterElementType;
  switch (element) {
    case E::Fire: return TrailType::Fire;
    case E::Ice: return TrailType::Ice;
    case E::Wind: return TrailType::Wind;
    case E::Light: return TrailType::Light;
    case E::Dark: return TrailType::Dark;
    default: return TrailType::SpecialBlock;
  }
}

void PuzzleBlockTrailInfo::RegistPool() const { RegistPool(Engine::QualitySettings::GetQualityLevel()); }

void PuzzleBlockTrailInfo::RegistPool(int qualityLevel) const {
  const int size = qualityLevel > 0 ? 10 : 5;
  const int growth = qualityLevel > 0 ? 5 : 2;
  const std::string tag = VantrelPuzzle::Lobby::DefsValue::BattlePoolTag;
  auto* pools = Drovane::PoolManager::Instance();
  if (!pools) return;
  // Each template is checked on its own, so an entry holding only a hit effect still gets that one
  // pool.
  if (trailMove.IsAssigned() && !pools->GetRegistedPool(trailMove.Get())) trailMove->RegistPool(tag, size, growth);
  if (trailHit.IsAssigned() && !pools->GetRegistedPool(trailHit.Get())) trailHit->RegistPool(tag, size, growth);
}

}  // namespace VantrelPuzzle::Battle
