/*
 * Turns the event table into one list of rows, built on first use, and finds names by walking it
 * from the front.
 */
#include "framework/sound/SoundEnums.h"

namespace Drovane {

const std::vector<SoundEnums::Event>& SoundEnums::Events() {
  // SOUND_EVENT makes each name a string literal with #n, so the string_view in a row stays valid
  // for the whole run.
  static const std::vector<Event> events = {
#define SOUND_EVENT(g, v, n) {AUDIO_GROUP::g, v, #n},
#include "framework/sound/SoundEventTable.inc"
#undef SOUND_EVENT
  };
  return events;
}

std::string_view SoundEnums::EventName(AUDIO_GROUP group, int value) {
  for (const Event& e : Events()) {
    if (e.group == group && e.value == value) return e.name;
  }
  return {};
}

std::string_view SoundEnums::GroupName(AUDIO_GROUP group) {
  switch (group) {
    case AUDIO_GROUP::BGM: return "BGM";
    case AUDIO_GROUP::SFX_UI: return "SFX_UI";
    case AUDIO_GROUP::SFX_Env: return "SFX_Env";
    case AUDIO_GROUP::SFX_Effect: return "SFX_Effect";
    case AUDIO_GROUP::SFX_PuzzleBoard_UI: return "SFX_PuzzleBoard_UI";
    case AUDIO_GROUP::SFX_PuzzleBoard_Effect: return "SFX_PuzzleBoard_Effect";
    case AUDIO_GROUP::SFX_Voice: return "SFX_Voice";
  }
  // Reached by a value cast from a number that starts no group.
  return {};
}

std::string SoundEnums::ErrorSoundString(int num) {
  for (AUDIO_GROUP g : AllAudioGroups) {
    if (static_cast<int>(g) == num) return std::string(GroupName(g));
  }
  for (const Event& e : Events()) {
    if (e.value == num) return std::string(e.name);
  }
  return {};
}

}  // namespace Drovane
