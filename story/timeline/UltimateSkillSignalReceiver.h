#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/timeline/Director.h"
#include "story/timeline/UltimateSkillSignalEmitter.h"

namespace VantrelPuzzle::Battle {
class SpecialSkillPlayer;
}

namespace VantrelPuzzle {

// Takes the special-skill markers of a timeline on its object and hands
// their parameter to the cut-in player; other markers pass by.
class UltimateSkillSignalReceiver : public Engine::Component, public Engine::INotificationReceiver {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle, UltimateSkillSignalReceiver)
  ENGINE_COMPONENT(UltimateSkillSignalReceiver)

  Engine::Ref<Battle::SpecialSkillPlayer> specialSkillPlayer;

  void OnNotify(Engine::PlayableDirector* origin, const Engine::TimelineMarker& marker) override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle
