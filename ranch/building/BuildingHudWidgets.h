#pragma once
#include <memory>
#include <optional>
#include <string>

#include "PellowRecords.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "gameui/common/RanchUICondition.h"
#include "ranch/building/ui/SimpleAnimatorPlayer.h"

namespace Drovane {
struct EnumText;
}

namespace Engine {
class Animator;
class Image;
class ParticleSystem;
class Text;
}  // namespace Engine
namespace VantrelPuzzle::GameItem {
class ItemComponent;
}
namespace VantrelPuzzle {
class UITimeCounterAutoFillComponent;
}
namespace VantrelPuzzle::Data {
class BuildingProduceTableData;
}
namespace VantrelPuzzle::Trigger {
class TriggerBinder;
}

namespace VantrelPuzzle::Ranch::Building::UI {

// The HUD's small widgets. Each draws itself; the HUD decides when.

// The button row's show and hide animation.
class BuildingHudAni : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingHudAni)
  ENGINE_COMPONENT(BuildingHudAni)
  static constexpr const char* AppearState = "Building_Information_Appear";
  static constexpr const char* DisappearState = "Building_Information_Disappear";

  Engine::Ref<Engine::Animator> _mainAnimator;
  Engine::Ref<Engine::GameObject> btnShowFloatingButtons;
  bool IsBaseEnable = false;
  bool IsHudVisible() const { return _isHudVisible; }

  void Awake() override;
  void PlayAnim_Appear(bool skip);
  void PlayAnim_Disappear(bool skip);
  void ShowHudUIButtons(bool skipAnimation) { PlayAnim_Appear(skipAnimation); }
  void HideHudUIButtons(bool skipAnimation) { PlayAnim_Disappear(skipAnimation); }

 private:
  bool _Playable() const;
  bool _isHudVisible = false;
};

// The name plate: "Lv.{0} {1}" of the building's level and name.
class BuildingHudName : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingHudName)
  ENGINE_COMPONENT(BuildingHudName)
  Engine::Ref<Engine::Text> buildingName;
  void SetNameKey(std::string nameKey) { _nameKey = std::move(nameKey); }
  const std::string& NameKey() const { return _nameKey; }
  void UpdateLevelText(int level);
  void OnDestroy() override;

 private:
  std::string _nameKey;
};

// The level-up bar and the icon that invites a tap to complete it.
class BuildingHudLevelUp : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingHudLevelUp)
  ENGINE_COMPONENT(BuildingHudLevelUp)
  Engine::Ref<Engine::GameObject> levelupFinishIcon;
  Engine::Ref<Engine::Image> progressImage;
  Engine::Ref<UITimeCounterAutoFillComponent> timeCounter;
  Engine::Ref<Engine::GameObject> levelUpProgressRoot;

  void ShowProgressUI(int tableId, Engine::DateTime startTime, Engine::DateTime endTime);
  void HideProgressUI();
  void ShowCompleteButton();
  void HideCompleteButton();

 private:
  int _buildingTableId = 0;
};

// The lock badge of a building not built yet.
class BuildingHudLocked : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingHudLocked)
  ENGINE_COMPONENT(BuildingHudLocked)
  enum class LockAnimState : int { Idle = 0, Ready = 1, Start = 2 };
  enum class BgAnimState : int { Idle = 0, Disappear = 1 };
  static const char* LockStateName(LockAnimState state);

  Engine::Ref<Engine::Animator> lockAnimator;
  Engine::Ref<Engine::Animator> bgAnimator;
  Engine::Ref<Trigger::TriggerBinder> triggerBinder;
  // The players over the two animators, made by Prepare.
  std::optional<SimpleAnimatorPlayer<LockAnimState>> simpleAnimatorPlayerLock;
  std::optional<SimpleAnimatorPlayer<BgAnimState>> simpleAnimatorPlayerBg;
  bool _prepareCalled = false;
  int BuildingId = 0;

  void Prepare(int buildingId);
  void Show();
  void Hide();
  // Throws std::out_of_range naming "lockState" for another value.
  void PlayAnim(LockAnimState lockState);
  void SetAnimActive(bool active);
  bool IsCompleteAll() const;
  // The length of the clip the lock plays on layer 0.
  float GetPlayingAnimatorLengthSeconds() const;
  // The state the lock plays, for the console and tests.
  LockAnimState PlayingLockState() const { return _lockState; }
  bool AnimActive() const { return _animActive; }

 private:
  // The players, wrapped again when they drive other animators than the
  // badge's (a cloned badge must drive its own).
  void _WrapPlayers();
  std::shared_ptr<Lobby::RanchUIConditionList> _conditions;
  LockAnimState _lockState = LockAnimState::Idle;
  bool _animActive = false;
};
// The states the lock badge's players name.
Drovane::EnumText Describe(BuildingHudLocked::LockAnimState state);
Drovane::EnumText Describe(BuildingHudLocked::BgAnimState state);

// The production bubble's ready, gain and hide animation.
class BuildingHudProduceAnimation : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingHudProduceAnimation)
  ENGINE_COMPONENT(BuildingHudProduceAnimation)
  static constexpr const char* triggerUse = "Use";
  static constexpr const char* triggerReady = "Ready";
  static constexpr const char* triggerHide = "Hide";

  Engine::Ref<Engine::GameObject> triggerProduceBtn;
  Engine::Ref<Engine::Animator> _animator;
  Engine::Ref<Engine::ParticleSystem> _fxUse;
  Engine::Ref<Engine::ParticleSystem> _fxReady;
  void ToReady();
  void ToGain();
  void ToHide();
  const std::string& LastTrigger() const { return _last; }

 private:
  void _Set(const char* on, const char* offA, const char* offB, bool showTrigger, Engine::ParticleSystem* fx);
  std::string _last;
};

// The production bubble; it also answers the HUD's harvest questions.
class BuildingHudProduce : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingHudProduce)
  ENGINE_COMPONENT(BuildingHudProduce)
  enum class EProduceState : int { None = 0, Idle = 1, CanGain = 2 };
  static const char* StateName(EProduceState state);

  Engine::Ref<GameItem::ItemComponent> itemComponent;
  Engine::Ref<UITimeCounterAutoFillComponent> timeCounter;
  Engine::Ref<BuildingHudProduceAnimation> produceAnimation;
  Engine::Ref<Engine::GameObject> progressRoot;
  Engine::Ref<Engine::GameObject> gainButton;
  bool IsInit() const { return _isInit; }

  void SetData(int buildingTableId);
  void UpdateHudProduceUI();
  void HideUI();
  EProduceState GetProduceState() const;
  bool IsProduceGainMax() const;
  bool IsHarvestDependentOnWarehouse() const { return _buildingTableId == 11 || _buildingTableId == 12; }
  bool IsAdProduce() const { return _buildingTableId == 1; }
  void PlayGain();

 private:
  void _StartCounter();
  void _UpdateView();
  // The mirror's record, copied again on every read: the map may change.
  const PellowBase::BuildingProduceData* _ServerData() const;
  bool _isInit = false;
  const Data::BuildingProduceTableData* _produceTableData = nullptr;
  mutable std::optional<PellowBase::BuildingProduceData> _produceServerData;
  int _buildingTableId = 0;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
