#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"
#include "framework/sound/SoundEnums.h"

namespace Drovane {

// The table from event number to clips (asset references) with a volume
// scale. Clips are not loaded here: the sound manager loads them on demand
// under the caller's cache type. The map is built once, when the component
// is created; later row edits are not seen.
class SoundList : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(Drovane, SoundList)
  ENGINE_COMPONENT(SoundList)

  // An asset reference restricted to audio clips, made from the GUID.
  class AssetReferenceAudioClip : public Engine::AssetReference {
   public:
    using AssetReference::AssetReference;
  };

  template <typename E>
  struct SoundEventInfo {
    E audioEvent{};
    std::optional<AssetReferenceAudioClip> clip;
    float volumeScale = 1.0f;
    int enumNumber() const { return static_cast<int>(audioEvent); }
  };
  using SoundEventInfo_BGM = SoundEventInfo<AUDIO_EVENT_BGM>;
  using SoundEventInfo_SFX_UI = SoundEventInfo<AUDIO_EVENT_SFX_UI>;
  using SoundEventInfo_SFX_Env = SoundEventInfo<AUDIO_EVENT_SFX_Env>;
  using SoundEventInfo_SFX_Effect = SoundEventInfo<AUDIO_EVENT_SFX_Effect>;
  using SoundEventInfo_SFX_PuzzleBoard_UI = SoundEventInfo<AUDIO_EVENT_SFX_PuzzleBoard_UI>;
  using SoundEventInfo_SFX_PuzzleBoard_Effect = SoundEventInfo<AUDIO_EVENT_SFX_PuzzleBoard_Effect>;
  using SoundEventInfo_SFX_Voice = SoundEventInfo<AUDIO_EVENT_SFX_Voice>;

  struct SoundInfoList {
    std::vector<SoundEventInfo_BGM> BGM;
    std::vector<SoundEventInfo_SFX_UI> SFX_UI;
    std::vector<SoundEventInfo_SFX_Env> SFX_Env;
    std::vector<SoundEventInfo_SFX_Effect> SFX_Effect;
    std::vector<SoundEventInfo_SFX_PuzzleBoard_UI> SFX_PuzzleBoard_UI;
    std::vector<SoundEventInfo_SFX_PuzzleBoard_Effect> SFX_PuzzleBoard_Effect;
    std::vector<SoundEventInfo_SFX_Voice> SFX_Voice;

    // f(list) for each of the seven lists, in group order.
    template <typename F>
    void ForEachList(F&& f) {
      f(BGM), f(SFX_UI), f(SFX_Env), f(SFX_Effect), f(SFX_PuzzleBoard_UI), f(SFX_PuzzleBoard_Effect), f(SFX_Voice);
    }
    template <typename F>
    void ForEachList(F&& f) const {
      f(BGM), f(SFX_UI), f(SFX_Env), f(SFX_Effect), f(SFX_PuzzleBoard_UI), f(SFX_PuzzleBoard_Effect), f(SFX_Voice);
    }
  };

  struct soundMapData {
    std::optional<AssetReferenceAudioClip> clip;
    float volumeScale = 1.0f;
  };

  // The live list; empty before one is created and after it is destroyed.
  static inline Engine::Ref<SoundList> Instance;

  SoundInfoList list;

  // Null when the number has no rows.
  const std::vector<soundMapData>* getClips(int eventEnumNumber) const;
  static AUDIO_GROUP getClipGroup(int eventEnumNumber);

  // Rows from the sound list asset: an object with the seven lists by group
  // name, rows {"audioEvent": number, "clip": GUID, "volumeScale": x}. The
  // file is untrusted: a row whose event is not of its group is logged and
  // left out. False (with a log line) when the text is not such an object.
  static bool ParseRows(const std::string& jsonText, SoundInfoList& out);
  // The same, from the catalog's text entry at `address`, read at once.
  static bool LoadRowsFromCatalog(const std::string& address, SoundInfoList& out);

  // Editor operations.
  void SortByEvent();
  // By name text in code point order.
  void SortByEventName();
  void CopyFromEnum();
  // Warns for each effect row without a clip or with an invalid clip key;
  // returns the warnings it logged.
  std::vector<std::string> 사운드검증() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void _BuildMap();
  std::map<int, std::vector<soundMapData>> _map;
};

}  // namespace Drovane
