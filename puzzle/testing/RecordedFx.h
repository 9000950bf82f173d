#pragma once
#include "engine/core/TypeName.h"
#include "framework/core/ParticleObject.h"

namespace VantrelPuzzle::Puzzle::Testing {

class BoardLog;

// A pooled stand-in effect that writes its despawns to the board log.
class RecordedFx : public Drovane::ParticleObject {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Puzzle::Testing, RecordedFx)
  ENGINE_COMPONENT(RecordedFx)
  RecordedFx() = default;
  RecordedFx(const RecordedFx& other) : Drovane::ParticleObject(other), fxType(other.fxType), log(other.log) {}
  int fxType = 0;
  BoardLog* log = nullptr;
  void OnDespawn(Drovane::BasePool* pool) override;
};

}  // namespace VantrelPuzzle::Puzzle::Testing
