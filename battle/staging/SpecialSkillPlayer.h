#pragma once
#include <cstdint>
#include <functional>

#include "battle/staging/CharacterTimelinePlayer.h"
#include "story/timeline/UltimateSkillSignalEmitter.h"

namespace VantrelPuzzle::Battle {

// The special-skill cut-in of a rider and its mount. Full speed, slowed when
// its start-slow signal fires, nearly frozen when the start animation ends,
// full speed again when the skill ends. Only the cut-in's own timeline
// changes speed; the battle's time scale is left alone.
class SpecialSkillPlayer : public InGamePairCharacterTimelinePlayer {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Battle, SpecialSkillPlayer)
  SpecialSkillPlayer() = default;
  // A copy has no callbacks pending.
  SpecialSkillPlayer(const SpecialSkillPlayer& other)
      : InGamePairCharacterTimelinePlayer(other), _skillAbilityId(other._skillAbilityId) {}
  ENGINE_COMPONENT(SpecialSkillPlayer)

  static constexpr double StopTimeScale = 0.00001;
  static constexpr const char* MarkerTrackName = "Markers";

  using Callback = std::function<void(SpecialSkillPlayer*)>;

  void Play(Callback onInputStart, Callback onStartAnimationEnd, Callback onEnd);
  void OnStartSlow() override;
  void OnStartAnimationEnd();
  void OnSpecialSkillEnd();
  // Every special-skill signal that fires; nothing to do with it here.
  void OnSpecialSkillSignal(const UltimateSkillParameter&) {}
  // A special-skill marker at `time` on the marker track; the parameter is
  // not kept on it.
  void AddSpecialSkillSignal(float time, const UltimateSkillParameter& param);

  void SetSpeed(double speed);
  // -1 before the director has a graph.
  double GetSpeed() const;
  int32_t SkillAbilityId() const { return _skillAbilityId; }
  void SetSkillAbilityId(int32_t id) { _skillAbilityId = id; }

  void InitComponent() override;

 protected:
  void _OnPlayEnd() override;

 private:
  Callback _onInputStart;
  Callback _onStartAnimationEnd;
  Callback _onEnd;
  int32_t _skillAbilityId = 0;
  double _playSpeed = 1.0;
};

}  // namespace VantrelPuzzle::Battle
