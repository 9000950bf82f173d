#pragma once
#include <cstdint>

#include "PellowFwd.h"
#include "battle/ui/TrailMove.h"
#include "data/NeighbourEnums.h"
#include "engine/Ref.h"
#include "framework/core/ParticleObject.h"
#include "framework/core/SerializedDictionary.h"
#include "puzzle/PuzzleEnums.h"

namespace VantrelPuzzle::Battle {


// Trail type of an attack's element; any other element (the all-element of
// special blocks) is SpecialBlock, and a forced critical flies the critical trail.
TrailType ToTrailType(PellowBase::CharacterElementType element, bool forceCritical = false);

// The flying template and its hit effect for one trail type.
struct PuzzleBlockTrailInfo {
  Engine::Ref<InGameUI::TrailMove> trailMove;
  Engine::Ref<Drovane::ParticleObject> trailHit;

  // Pools under "BattlePool": 10 growing by 5, or 5 growing by 2 at the lowest
  // graphics quality (the engine's). A template that already has a pool keeps it.
  void RegistPool() const;
  void RegistPool(int qualityLevel) const;
};

class PuzzleBlockTrailDictionary : public Drovane::SerializedDictionary<TrailType, PuzzleBlockTrailInfo> {};
class BlockTypeTrailDictionary : public Drovane::SerializedDictionary<Puzzle::PuzzleBlockType, PuzzleBlockTrailInfo> {};

}  // namespace VantrelPuzzle::Battle
