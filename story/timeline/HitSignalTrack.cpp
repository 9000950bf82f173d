/*
 * Builds hit clips into behaviours and plays them through a mixer made for each track. Authored
 * values pass from the timeline clip to a HitSignalClip, then into the behaviour copies held in
 * the mixer's inputs. On each evaluation the mixer looks up the bound character again and launches
 * a hit for every input that passes the firing test.
 */
#include "story/timeline/HitSignalTrack.h"

#include "engine/GameObject.h"
#include "gameui/character/CharacterBase.h"

namespace VantrelPuzzle {

HitSignalClip HitSignalClip::FromTimelineClip(const Engine::TimelineClip& clip) {
  HitSignalClip out;
  out._ReadClipData(clip);
  out.hitRatio = static_cast<float>(clip.Number("hitRatio", 0.5));
  return out;
}

HitSignalBehaviour HitSignalClip::CreatePlayable() {
  // A clip whose data was never read falls back to a default BaseClipData.
  template_.clipData = clipData.value_or(BaseClipData{});
  template_.hitRatio = hitRatio;
  return template_;
}

void HitSignalMixerBehaviour::ProcessFrame(Engine::PlayableDirector&, const Engine::TimelineTrack&,
                                           Engine::GameObject* bound, double previous, double time) {
  _character = bound ? bound->GetComponent<GameItem::CharacterBase>() : nullptr;
  if (!_character) return;
  for (const HitSignalBehaviour& input : inputs) {
    // The test takes the current time before the previous one, the reverse of this method's own
    // parameters.
    if (!_CheckCommandExecutable(input.clipData, time, previous)) continue;
    // A hit may end the battle and take the character with it.
    if (!_character) return;
    _LaunchHitSignal(input.hitRatio);
  }
}

void HitSignalMixerBehaviour::_LaunchHitSignal(float ratio) {
  if (GameItem::CharacterBase* character = _character.Get()) character->HitSignal(ratio);
}

void HitSignalTrack::Register() {
  Engine::TimelineTrackKind kind;
  kind.defaultClipDuration = NewClipDuration;
  kind.createMixer = [](Engine::PlayableDirector&, const Engine::TimelineTrack& track) {
    return _CreateTrackMixer<HitSignalClip, HitSignalMixerBehaviour>(track);
  };
  Engine::TimelineTrackKinds::Register(Kind, std::move(kind));
}

}  // namespace VantrelPuzzle
