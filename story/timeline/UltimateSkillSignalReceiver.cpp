/*
 * Parses special-skill marker parameters and forwards them to the assigned cut-in player. The base
 * receiver matches the parameter type and the signal asset before OnSignal runs, so only play mode
 * and a live player are checked here.
 */
#include "story/timeline/UltimateSkillSignalReceiver.h"

#include <nlohmann/json.hpp>

#include "battle/staging/SpecialSkillPlayer.h"
#include "engine/CloneMap.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/timeline/TrackKinds.h"

namespace VantrelPuzzle {

std::string UltimateSkillParameter::GetLogMessage() const {
  return Engine::Format::CompositeInvariant("HitDamageRatio:{0}, SkillAbilityId:{1}", HitDamageRatio,
                                            LaunchSkillAbility);
}

void UltimateSkillParameter::Register() {
  Engine::TimelineMarkerParams::Register("UltimateSkillParameter", [](const nlohmann::json& j) {
    // Keys left out keep the defaults, a ratio of 0 and no launch.
    UltimateSkillParameter p;
    if (auto it = j.find("HitDamageRatio"); it != j.end()) {
      // Whole numbers pass too, so 1 becomes 1.0f, while the string "1" throws.
      if (!it->is_number()) throw Engine::Error("UltimateSkillParameter: HitDamageRatio is not a number");
      p.HitDamageRatio = it->get<float>();
    }
    if (auto it = j.find("LaunchSkillAbility"); it != j.end()) {
      if (!it->is_boolean()) throw Engine::Error("UltimateSkillParameter: LaunchSkillAbility is not true or false");
      p.LaunchSkillAbility = it->get<bool>();
    }
    return std::any(p);
  });
}

void UltimateSkillSignalReceiver::OnSignal(const UltimateSkillParameter& param) {
  if (!Playing()) return;
  if (Battle::SpecialSkillPlayer* player = specialSkillPlayer.Get()) player->OnSpecialSkillSignal(param);
}

// The player is the one object reference declared here; the signal assets are plain addresses and
// need no remapping.
void UltimateSkillSignalReceiver::RemapReferences(const Engine::CloneMap& map) { map.Remap(specialSkillPlayer); }

}  // namespace VantrelPuzzle
