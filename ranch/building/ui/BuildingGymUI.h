#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"
#include "gameui/common/VantrelBehaviour.h"
#include "ranch/building/ui/RanchUI.h"

namespace Engine {
class Animator;
class GameObject;
class LoopGridView;
class LoopGridViewItem;
class Slider;
class Text;
}  // namespace Engine
namespace Drovane {
class DisableStateButton;
}
namespace VantrelPuzzle {
class UITimeCounterAutoFillComponent;
}
namespace VantrelPuzzle::GameItem {
class ComplexItemComponent;
class ItemCountEnoughCost;
}  // namespace VantrelPuzzle::GameItem
namespace PellowShare::Packet::CGPacket {
class GCTryTameMountBabyAnsPacket;
}

namespace VantrelPuzzle::Ranch::Building::UI {

class BuildingGymUI;
class ProduceAmountIndicator;

// One row of the gym: a baby in training (icon, gauge, tries, deadline) or an
// empty slot. It sends the taming tries and shows their outcome.
class BuildingGymTrainingSlotListItem : public VantrelBehaviour {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingGymTrainingSlotListItem)
  ENGINE_COMPONENT(BuildingGymTrainingSlotListItem)
  static constexpr const char* PoolTagFailedCount = "PoolTagFailedCount";
  static constexpr const char* PoolTagFailedEffect = "PoolTagFailedEffect";
  static constexpr float GaugeSeconds = 0.5f;
  static constexpr float RunAwayDistance = 3000.0f;

  bool IsSelectSlot = false;
  int32_t SlotIndex = 0;
  Engine::Ref<Engine::GameObject> panelSlotRunning;
  Engine::Ref<Engine::GameObject> panelSlotEmpty;
  Engine::Ref<Engine::GameObject> slotSelectOutline;
  Engine::Ref<GameItem::ComplexItemComponent> mountBabyComponent;
  Engine::Ref<Engine::Slider> successProbabilitySlider;
  Engine::Ref<Engine::Text> successProbabilitySliderText;
  Engine::Ref<Engine::Text> textFreeCount;
  Engine::Ref<GameItem::ItemCountEnoughCost> textDiamondCount;
  Engine::Ref<GameItem::ItemCountEnoughCost> textTicketCount;
  Engine::Ref<UITimeCounterAutoFillComponent> timeAutoFill;
  Engine::Ref<Drovane::DisableStateButton> diaButton;
  Engine::Ref<Drovane::DisableStateButton> freeButton;
  Engine::Ref<Drovane::DisableStateButton> ticketButton;
  Engine::Ref<Engine::GameObject> confirmTameBtnObj;
  Engine::Ref<ProduceAmountIndicator> gaugeAmountIndicator;
  Engine::Ref<Engine::GameObject> failEfect;

  static BuildingGymTrainingSlotListItem* Build(Engine::GameObject* go);
  void BindButtons();
  // `data` is the mirror's own element, or null for an empty slot.
  void SetData(BuildingGymUI* owenerUI, int32_t slotIndex, PellowBase::MountBabyData* data, bool isSelect);
  void UpdateFreeCount();
  void OnClickTameButton();
  void OnClickTicketButton();
  void OnClickMountBabyIcon();
  void _UpdateButtonsState() { _StartButtonsState(0, false); }
  void _TimerEndCallBack(bool instant);
  // The taming answer: grows the gauge, or shows the tamed mount and drops the baby.
  void AnsTryTame(const PellowShare::Packet::CGPacket::GCTryTameMountBabyAnsPacket& ans);
  PellowBase::MountBabyData* Baby() const { return mountBabyData; }
  // The last failure text shown over the gauge; empty before one.
  const std::string& LastIndicatorText() const { return _lastIndicator; }
  bool IsSlidingOut() const { return _disapearAni.IsActive(); }
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  void _UpdateUI(bool animate);
  void _StartButtonsState(int32_t millisecond, bool forceDisable);
  Engine::Routine _UpdateButtonsState(int32_t millisecond, bool forceDisable);
  void _SendTryTamePacket(bool useTicket);
  void _OnCompleteTame();
  void _ShowAddAmount(int32_t addAmount);
  void _KillDisappear();

  PellowBase::MountBabyData* mountBabyData = nullptr;
  Engine::Ref<BuildingGymUI> _ownerUI;
  Engine::Tween _disapearAni;
  Engine::Tween _gaugeValueTween;
  Engine::Tween _gaugeTextTween;
  std::string _lastIndicator;
};

// The gym: one row per baby in training, then empty slots; babies whose time
// is up are dropped on every refresh.
class BuildingGymUI : public RanchUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingGymUI)
  ENGINE_COMPONENT(BuildingGymUI)
  static inline const std::string InputLockKey = "VantrelPuzzle.Ranch.Building.UI.BuildingGymUI.InputLockKey";
  static constexpr const char* RowTemplate = "BuildingGymTrainingSlotListItem";
  static constexpr int32_t GymBuildingId = 2;

  int32_t buildingTableId = GymBuildingId;
  Engine::Ref<Engine::LoopGridView> trainingSlotListView;
  std::string listItemName = RowTemplate;
  // Developer builds only: shows eight generated babies, kept in the window;
  // the mirror's list is never replaced.
  bool testMode = false;

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);
  void Init(int32_t buildingTableId);
  void OnUpdateUI() override;
  void On마운트도망(int64_t mountBabyId, bool showMessage);
  void OnClickMountBabyIcon(const PellowBase::MountBabyData* selectedMountBaby);
  int32_t TrainingSlotListCount() const { return _trainingSlotListCount; }
  // The list the rows show: the mirror's, or the generated one of test mode.
  std::vector<PellowBase::MountBabyData>* TrainingDatas();

 private:
  void _Prepare();
  void _Check도망();
  Engine::LoopGridViewItem* _OnGetTrainingSlotListItem(Engine::LoopGridView* list, int index);

  int32_t _trainingSlotListCount = 9999;
  std::vector<PellowBase::MountBabyData> _mountBabyTrainingData;
  bool _listInit = false;
};

// Celebrates a freshly tamed mount: the music rests while it plays, and it
// closes itself after seven seconds.
class UIMountTameComplete : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, UIMountTameComplete)
  ENGINE_COMPONENT(UIMountTameComplete)
  static constexpr float ShowSeconds = 7.0f;

  // Driven by the window's layout; the code only times the window.
  Engine::Ref<Engine::Animator> effectAnimator;

  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);
  void SetTamedMountID(int64_t tamedMountID);
  void OnClose() override;
  void RemapReferences(const Engine::CloneMap& map) override;
  int64_t TamedMountID() const { return _tamedMountID; }

 private:
  Engine::Routine _Wait();
  int64_t _tamedMountID = 0;
  Engine::Coroutine _waitRoutine;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
