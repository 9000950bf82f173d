#pragma once

namespace VantrelPuzzle {

// The timeline track kind "animator", bound to an animator: each clip
// ({"start", "duration", "trigger": name or "triggerHash": n, "must"}) raises
// its trigger once, by the command tracks' firing test.
class AnimatorTrack {
 public:
  static constexpr const char* Kind = "animator";
  enum class CharacterType { None = 0, Rider = 1, Mount = 2 };
  enum class MountType { None = 0, Bull = 1, Horse = 2, Sheep = 3, Boar = 4 };
  enum class RiderType { None = 0, MuscleMan = 1, Lady = 2, DandyMan = 3, Girl = 4 };
  // Which character the track animates; read by nothing at run time.
  struct Settings {
    CharacterType characterType = CharacterType::Mount;
    MountType mountType = MountType::None;
    RiderType riderType = RiderType::None;
  };
  // A mount clears the rider type, a rider the mount type, none both.
  static Settings Normalise(Settings settings);
  // Idempotent.
  static void Register();
};

// The kind "animatorState", bound to an animator whose own update is off:
// each clip ({"start", "duration", "state": name or "stateHash": n}) plays
// its state when the time steps into it and advances the animator with the
// timeline while the time stays inside.
class AnimatorStateTrack {
 public:
  static constexpr const char* Kind = "animatorState";
  // Idempotent.
  static void Register();
};

}  // namespace VantrelPuzzle
