#include "story/timeline/UltimateSkillSignalReceiver.h"

#include <any>

#include "battle/staging/SpecialSkillPlayer.h"
#include "engine/CloneMap.h"

namespace VantrelPuzzle {

void UltimateSkillSignalReceiver::OnNotify(Engine::PlayableDirector*, const Engine::TimelineMarker& marker) {
  const auto* parameter = std::any_cast<UltimateSkillParameter>(&marker.param);
  if (!parameter) return;
  if (Battle::SpecialSkillPlayer* player = specialSkillPlayer.Get()) player->OnSpecialSkillSignal(*parameter);
}

void UltimateSkillSignalReceiver::RemapReferences(const Engine::CloneMap& map) { map.Remap(specialSkillPlayer); }

}  // namespace VantrelPuzzle
