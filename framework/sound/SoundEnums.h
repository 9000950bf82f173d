#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Drovane {

// Each value is the first number of its group's range; a range runs up to the
// next group's value (the voice range from 7000 upward).
enum class AUDIO_GROUP : int {
  BGM = 0,
  SFX_UI = 2000,
  SFX_Env = 3000,
  SFX_Effect = 4000,
  SFX_PuzzleBoard_UI = 5000,
  SFX_PuzzleBoard_Effect = 6000,
  SFX_Voice = 7000,
};

#define SOUND_EVENT_BGM(v, n)
#define SOUND_EVENT_SFX_UI(v, n)
#define SOUND_EVENT_SFX_Env(v, n)
#define SOUND_EVENT_SFX_Effect(v, n)
#define SOUND_EVENT_SFX_PuzzleBoard_UI(v, n)
#define SOUND_EVENT_SFX_PuzzleBoard_Effect(v, n)
#define SOUND_EVENT_SFX_Voice(v, n)
#define SOUND_EVENT(g, v, n) SOUND_EVENT_##g(v, n)

#undef SOUND_EVENT_BGM
#define SOUND_EVENT_BGM(v, n) n = v,
enum class AUDIO_EVENT_BGM : int {
#include "framework/sound/SoundEventTable.inc"
};
#undef SOUND_EVENT_BGM
#define SOUND_EVENT_BGM(v, n)

#undef SOUND_EVENT_SFX_UI
#define SOUND_EVENT_SFX_UI(v, n) n = v,
enum class AUDIO_EVENT_SFX_UI : int {
#include "framework/sound/SoundEventTable.inc"
};
#undef SOUND_EVENT_SFX_UI
#define SOUND_EVENT_SFX_UI(v, n)

#undef SOUND_EVENT_SFX_Env
#define SOUND_EVENT_SFX_Env(v, n) n = v,
enum class AUDIO_EVENT_SFX_Env : int {
#include "framework/sound/SoundEventTable.inc"
};
#undef SOUND_EVENT_SFX_Env
#define SOUND_EVENT_SFX_Env(v, n)

#undef SOUND_EVENT_SFX_Effect
#define SOUND_EVENT_SFX_Effect(v, n) n = v,
enum class AUDIO_EVENT_SFX_Effect : int {
#include "framework/sound/SoundEventTable.inc"
};
#undef SOUND_EVENT_SFX_Effect
#define SOUND_EVENT_SFX_Effect(v, n)

#undef SOUND_EVENT_SFX_PuzzleBoard_UI
#define SOUND_EVENT_SFX_PuzzleBoard_UI(v, n) n = v,
enum class AUDIO_EVENT_SFX_PuzzleBoard_UI : int {
#include "framework/sound/SoundEventTable.inc"
};
#undef SOUND_EVENT_SFX_PuzzleBoard_UI
#define SOUND_EVENT_SFX_PuzzleBoard_UI(v, n)

#undef SOUND_EVENT_SFX_PuzzleBoard_Effect
#define SOUND_EVENT_SFX_PuzzleBoard_Effect(v, n) n = v,
enum class AUDIO_EVENT_SFX_PuzzleBoard_Effect : int {
#include "framework/sound/SoundEventTable.inc"
};
#undef SOUND_EVENT_SFX_PuzzleBoard_Effect
#define SOUND_EVENT_SFX_PuzzleBoard_Effect(v, n)

#undef SOUND_EVENT_SFX_Voice
#define SOUND_EVENT_SFX_Voice(v, n) n = v,
enum class AUDIO_EVENT_SFX_Voice : int {
#include "framework/sound/SoundEventTable.inc"
};

#undef SOUND_EVENT
#undef SOUND_EVENT_BGM
#undef SOUND_EVENT_SFX_UI
#undef SOUND_EVENT_SFX_Env
#undef SOUND_EVENT_SFX_Effect
#undef SOUND_EVENT_SFX_PuzzleBoard_UI
#undef SOUND_EVENT_SFX_PuzzleBoard_Effect
#undef SOUND_EVENT_SFX_Voice

// The group order every walk over the groups uses.
inline constexpr AUDIO_GROUP AllAudioGroups[] = {AUDIO_GROUP::BGM,
                                                 AUDIO_GROUP::SFX_UI,
                                                 AUDIO_GROUP::SFX_Env,
                                                 AUDIO_GROUP::SFX_Effect,
                                                 AUDIO_GROUP::SFX_PuzzleBoard_UI,
                                                 AUDIO_GROUP::SFX_PuzzleBoard_Effect,
                                                 AUDIO_GROUP::SFX_Voice};

class SoundEnums {
 public:
  struct Event {
    AUDIO_GROUP group;
    int value;
    std::string_view name;
  };

  // Every event row, groups in order, each group's rows in table order.
  static const std::vector<Event>& Events();
  // The name of a group's event number; empty when the group has no such value.
  static std::string_view EventName(AUDIO_GROUP group, int value);
  static bool IsEvent(AUDIO_GROUP group, int value) { return !EventName(group, value).empty(); }
  static std::string_view GroupName(AUDIO_GROUP group);

  // The group names first (so 2000 is "SFX_UI"), then the events in group
  // order; "" when nothing has the number.
  static std::string ErrorSoundString(int num);
};

}  // namespace Drovane
