#pragma once
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "story/timeline/ParamSignalReceiver.h"
#include "story/timeline/UltimateSkillSignalEmitter.h"

namespace VantrelPuzzle::Battle {
class SpecialSkillPlayer;
}

namespace VantrelPuzzle {

// Takes the special-skill markers of a timeline on its object and hands
// their parameter to the cut-in player; other markers pass by.
class UltimateSkillSignalReceiver : public ParamSignalReceiver<UltimateSkillParameter> {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UltimateSkillSignalReceiver)
  ENGINE_COMPONENT(UltimateSkillSignalReceiver)

  UltimateSkillSignalReceiver() { signalAssets = {UltimateSkillSignalEmitter::Signal}; }

  Engine::Ref<Battle::SpecialSkillPlayer> specialSkillPlayer;

  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void OnSignal(const UltimateSkillParameter& param) override;
};

}  // namespace VantrelPuzzle
