#pragma once
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/core/TypeName.h"

namespace VantrelPuzzle::Battle {

// Least form of the prologue presentation: a frame after "Field" starts it
// ends the prologue (BattleInfo::endPrologue). Logs that it is a stand-in.
class ProloguePlayer : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, ProloguePlayer)
  ENGINE_COMPONENT(ProloguePlayer)
  static ProloguePlayer* Create();

 protected:
  void Start() override;

 private:
  Engine::Routine _Play();
};

}  // namespace VantrelPuzzle::Battle
