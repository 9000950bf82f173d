/*
 * Logs an effect's despawn, then hands over to the base class.
 */
#include "puzzle/testing/RecordedFx.h"

#include <fmt/format.h>

#include "puzzle/testing/BoardLog.h"

namespace VantrelPuzzle::Puzzle::Testing {

void RecordedFx::OnDespawn(Drovane::BasePool* pool) {
  // Tested before the base call, which may change IsSpawned.
  if (log && IsSpawned) log->Add(fmt::format("fx despawn {}", fxType));
  Drovane::ParticleObject::OnDespawn(pool);
}

}  // namespace VantrelPuzzle::Puzzle::Testing
