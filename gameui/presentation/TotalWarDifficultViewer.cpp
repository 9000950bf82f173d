/*
 * Uses the difficulty's enum value as the selector's index, so the selector's objects must stand
 * in enum order; without a selector nothing happens.
 */
#include "gameui/presentation/TotalWarDifficultViewer.h"

#include "PellowEnums.h"
#include "engine/CloneMap.h"
#include "framework/core/Utils.h"

namespace VantrelPuzzle {

void TotalWarDifficultViewer::SetDifficult(PellowBase::TotalWarDifficult difficult) {
  if (Drovane::TransformSelector* selector = difficultSelector.Get()) selector->Select(static_cast<int>(difficult));
}

void TotalWarDifficultViewer::RemapReferences(const Engine::CloneMap& map) { map.Remap(difficultSelector); }

}  // namespace VantrelPuzzle
