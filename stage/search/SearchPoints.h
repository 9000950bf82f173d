#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Sprite.h"
#include "framework/core/SerializedDictionary.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine
namespace Engine {
class GrayOutEffect;
class Image;
class ParticleSystem;
}  // namespace Engine
namespace Drovane {
class ButtonEx;
class GameObjectSelector;
}  // namespace Drovane
namespace VantrelPuzzle::Data {
class SearchGroupData;
class MountTableData;
}  // namespace VantrelPuzzle::Data

namespace VantrelPuzzle::Ranch::Building::UI {
class AttractEffect;
}
namespace VantrelPuzzle::GameItem {
class SearchItemComponent;
}

namespace VantrelPuzzle::Defs {
enum class SearchEffectType : int32_t { None = 0, Special = 1, Strong = 2, Normal = 3 };
}

namespace VantrelPuzzle::Search {

// One ordered, frame-stamped line per sound, play, flash and wait of the
// search screens, so the appear sequence can be read back in order.
class SearchLog {
 public:
  static void Add(const std::string& line);
  static std::vector<std::string>& Lines();
  // The lines without their frame stamps.
  static std::vector<std::string> Plain();
  static void Clear() { Lines().clear(); }
};

// Clip lengths of the built-in point, screen and landmark animations.
struct SearchClips {
  static constexpr int32_t PointStartMs = 400;
  static constexpr int32_t PointEndMs = 300;
  static constexpr int32_t ScreenType1Ms = 1200;
  static constexpr float LandmarkAppearSeconds = 0.6f;
};

// One of a point's effects, switched on or off.
class ISearchPointItemFx {
 public:
  virtual ~ISearchPointItemFx() = default;
  virtual void SetActiveFx(bool active) = 0;
};

// The normal or the strong effect of one element: its cast and its loop.
class SearchPointItemFxDictionaryValue : public Engine::Component, public ISearchPointItemFx {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Search, SearchPointItemFxDictionaryValue)
  ENGINE_COMPONENT(SearchPointItemFxDictionaryValue)

  Engine::Ref<Engine::ParticleSystem> fxCast, fxLoop;

  void SetActiveFx(bool active) override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The effect of a special mount: its cast and the loop behind the point.
class SearchPointItemFxSpecial : public Engine::Component, public ISearchPointItemFx {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Search, SearchPointItemFxSpecial)
  ENGINE_COMPONENT(SearchPointItemFxSpecial)

  Engine::Ref<Engine::ParticleSystem> fxCast, fxLoopBack;

  void SetActiveFx(bool active) override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

// The reward mount's element -> its effect.
using SearchPointItemFxDictionary =
    Drovane::SerializedDictionary<PellowBase::CharacterElementType, Engine::Ref<SearchPointItemFxDictionaryValue>>;

// One search point: the reward it shows, its clear state, dimming and effect.
class SearchPointItem : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Search, SearchPointItem)
  ENGINE_COMPONENT(SearchPointItem)

  enum class EAnimState : int32_t { None = 0, Start = 1, Idle = 2, End = 3, Restart = 4 };

  SearchPointItemFxDictionary FxNormal, FxStrong;
  Engine::Ref<SearchPointItemFxSpecial> FxSpecial;
  // Front and back decoration, hidden while the point is grey.
  Engine::Ref<Engine::GameObject> fxFrontObj, fxBackObj;
  std::vector<Engine::Ref<Engine::GrayOutEffect>> skillGrayEffects;
  // The reward picture; rewardText is its one-line form for the console.
  Engine::Ref<GameItem::SearchItemComponent> rewardItemComponent;
  Engine::Ref<Engine::Text> rewardText;
  // Shown while dimmed / while not dimmed.
  std::vector<Engine::Ref<Engine::GameObject>> dimmedObjects, notDimmedObjects;
  // The state picture by Clear: 0 open, 1 collected, 2 failed.
  Engine::Ref<Drovane::GameObjectSelector> clearStateSelector;
  Engine::Ref<Engine::GameObject> newMark, collectionMark;
  // The collected reward's spray of icons.
  Engine::Ref<Ranch::Building::UI::AttractEffect> rewardAttract;
  // The instance index on the screen, for the log.
  int32_t instanceIndex = 0;

  void ResetData();
  void SetData(const PellowBase::SearchSpotData& spot, const Data::SearchGroupData* row,
               const Data::MountTableData* mount);
  void SetFakeReward(int32_t itemId, int32_t amount);
  void UpdateClear();
  // Plays the state on layer 0 (a collected point stays still); the start clip's length in ms.
  int32_t PlayAnimation(const std::string& state);
  void PlaySpotSelect();
  void SetFinialSpotState();
  void PlayFlash(float duration);
  Engine::Task<> PlaySpotEnd();
  void PlayTouch(bool received);
  // The reward's spray at strength 1, once collected.
  void EmitRewardAttract();

  const std::optional<PellowBase::SearchSpotData>& SpotData() const { return _spot; }
  const Data::SearchGroupData* SpotTableData() const { return _row; }
  Defs::SearchEffectType SearchEffectType = Defs::SearchEffectType::None;
  PellowBase::CharacterElementType _MountElement{};
  // Kept as the point's look names it; no operation reads or sets it.
  EAnimState AnimationState = EAnimState::None;
  // The point's button, taken from its own object on first use.
  Drovane::ButtonEx* SearchPointButton();
  // Test hooks: the dimmed look on and off.
  void _TestDimmedOn() { _SetDimmed(true); }
  void _TestDimmedOff() { _SetDimmed(false); }

  bool dimmed() const { return _dimmed; }
  bool gray() const { return _gray; }
  bool animating() const { return _animating; }
  int32_t shownItemId() const { return _shownItemId; }
  int32_t shownAmount() const { return _shownAmount; }
  bool effectOn() const { return _effectOn; }
  bool IsMountItem() const { return _shownItemId >= 2000000 && _shownItemId < 3000000; }
  const std::string& lastState() const { return _lastState; }
  bool IsShown() const;
  bool flashRunning() const { return _dimmedAniRoutine.IsRunning(); }
  // Clip lengths in ms by state hash, the built-in ones without clips of its own.
  const std::map<int, int>& AnimClipTimes();

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Show(int32_t itemId, int32_t amount);
  void _SetDimmed(bool on);
  void _SetGrayEffect(bool on);
  ISearchPointItemFx* _GetFxFromEffectType(Defs::SearchEffectType type);
  void _DeactiveFx();
  std::string _State(const char* suffix) const;
  Engine::Routine _Flash(float duration);
  void _StopFlash();
  void _SelectClearState(int state);

  std::optional<PellowBase::SearchSpotData> _spot;
  const Data::SearchGroupData* _row = nullptr;
  bool _dimmed = true;
  bool _gray = false;
  bool _animating = false;
  bool _effectOn = false;
  int32_t _shownItemId = 0;
  int32_t _shownAmount = 0;
  std::string _lastState;
  Engine::Coroutine _dimmedAniRoutine;
  std::map<int, int> _animClipTimes;
  bool _animClipTimesTaken = false;
  Engine::Ref<Drovane::ButtonEx> _button;
};

// The locators of an area: eight ordinary, then landmark 2, then landmark 1.
class SearchPointLocator : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Search, SearchPointLocator)
  ENGINE_COMPONENT(SearchPointLocator)

  static constexpr int LandmarkIndex1 = 9;
  static constexpr int LandmarkIndex2 = 8;
  static constexpr const char* KeywordActive1 = "active 1";
  static constexpr const char* KeywordActive2 = "active 2";
  static constexpr const char* KeywordDeactive1 = "deactive 1";
  static constexpr const char* KeywordDeactive2 = "deactive 2";

  std::vector<Engine::Vector2> locate8EA;
  Engine::Vector2 landmarkLocate1, landmarkLocate2;

  // The built-in layout every area uses (1080 x 2508 reference); null for an empty path.
  static SearchPointLocator* Load(const std::string& prefabPath);

  void PrepareOnSearchMapAreaEntered();
  void PlayAnim_LandmarkDeactive1();
  void PlayAnim_LandmarkDeactive2();
  float PlayAnim_LandmarkAppear1(bool skipAnim);
  float PlayAnim_LandmarkAppear2(bool skipAnim);
  std::vector<Engine::Vector2> GetAllLocate() const;
};

// A smaller point: its normal look, a short flash, and a slot-machine roll
// through mount icons.
class SearchSpot : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Search, SearchSpot)
  ENGINE_COMPONENT(SearchSpot)

  static constexpr int StateNormal = 0;
  static constexpr int StateFlash = 1;
  static constexpr int StateSlotMachine = 2;
  static constexpr int SlotRounds = 20;
  static constexpr float SlotStepSeconds = 0.1f;

  Engine::Ref<Drovane::GameObjectSelector> stateSelector;
  Engine::Ref<Engine::GameObject> complexItem;
  std::vector<Engine::SpritePtr> mountIcons;
  Engine::Ref<Engine::Image> imageMountSlotMachine;

  void SetNormal();
  void PlayFlash();
  // Twenty icons 0.1 s apart, never the same one twice in a row when there
  // are two or more. One icon repeats and none plays nothing: stepping away
  // from a repeat would index past so short a list.
  Engine::Task<> PlayMountSlot(Engine::CancellationToken token = {});
  // The icon indexes the rolls showed, oldest first.
  const std::vector<int>& shownIcons() const { return _shownIcons; }

  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Select(int state);
  void _ShowIcon(int index);
  Engine::Routine _Flash(uint64_t generation);

  std::vector<int> _shownIcons;
  uint64_t _flashGeneration = 0;
};

}  // namespace VantrelPuzzle::Search
