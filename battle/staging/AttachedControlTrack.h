#pragma once

namespace VantrelPuzzle::Battle {

// The timeline track kind "attachedControl": a control track whose clips
// control a bone of the playing character, {"source": "<exposed name>",
// "characterType": 1, "transformType": "RIDER_HAND_GRAB"}. When the graph is
// built each clip asks the CharacterTimelinePlayer on the director's object
// for the bone (AttachedControlPlayableAsset::CreatePlayable) and sets its
// exposed reference to it, or clears it; the bone is then active inside the
// clip as any control clip's source.
class AttachedControlTrack {
 public:
  static constexpr const char* Kind = "attachedControl";
  // Idempotent.
  static void Register();
};

}  // namespace VantrelPuzzle::Battle
