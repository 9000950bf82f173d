#pragma once
#include <functional>
#include <string>
#include <vector>

#include "PellowFwd.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeName.h"
#include "ranch/building/BuildingUIDefine.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
class TouchSelectable;
}  // namespace Engine
namespace PellowShare::Packet::CGPacket {
class GCLevelUpBuildingAnsPacket;
}
namespace VantrelPuzzle::Data {
class RanchBuildingTableData;
}
namespace VantrelPuzzle::Trigger {
class TriggerBinder;
}
namespace Drovane {
class GameObjectSelector;
}

namespace VantrelPuzzle::Ranch::Building::UI {

class IRanchBuildingUI;
class BuildingHudAni;
class BuildingHudName;
class BuildingHudLocked;
class BuildingHudLevelUp;
class BuildingHudProduce;
class AttractEffect;
class ProduceAmountIndicator;

// A building's floating HUD: lock badge, name plate, level badge, production
// bubble, level-up bar and the function buttons. Tapping the building shows
// the buttons; only one HUD shows them at a time.
class BuildingHud : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingHud)
  ENGINE_COMPONENT(BuildingHud)
  using EBuildingHudButton = BuildingUIDefine::EBuildingHudButton;

  // The HUD whose buttons show now; a weak handle, so a HUD destroyed with
  // its scene reads as none.
  static BuildingHud* ShowingHud() { return _ShowingHud.Get(); }

  std::vector<Engine::Ref<Engine::Button>> UIButtonExes;
  Engine::Ref<BuildingHudName> buildingHudName;
  Engine::Ref<BuildingHudAni> buildingHudAni;
  Engine::Ref<BuildingHudLocked> buildingHudLocked;
  Engine::Ref<BuildingHudLevelUp> buildingHudLevelUp;
  Engine::Ref<Engine::GameObject> buildingHudLevelPanel;
  Engine::Ref<Engine::RectTransform> buildingHudLevelPanelBG;
  Engine::Ref<Engine::Text> buildingHudLevelText;
  Engine::Ref<BuildingHudProduce> buildingHudProduce;
  Engine::Ref<Engine::TouchSelectable> selectableTarget;
  Engine::Ref<Trigger::TriggerBinder> triggerBuildingBinder;
  Engine::Ref<Trigger::TriggerBinder> triggerProduceBinder;
  Engine::Ref<Engine::GameObject> triggerBtn_캐릭터배치회관용;
  Engine::Ref<AttractEffect> attractEffect;
  Engine::Ref<ProduceAmountIndicator> produceAmountIndicator;
  Engine::Ref<Drovane::GameObjectSelector> buildingSelector;

  int BuildingTableId() const;
  uint32_t BuildingFunc() const;
  IRanchBuildingUI* UIHandler() const { return _uiHandler; }

  void SetUIHandler(IRanchBuildingUI* uiHandler);
  virtual void UpdateHudUI();
  void OnClickButtonWithType(EBuildingHudButton clickedButton);
  void OnClickButtonShowHud() { OnClickButtonWithType(EBuildingHudButton::Btn_ShowHud); }
  void OnClickButtonHideHud() { OnClickButtonWithType(EBuildingHudButton::Btn_HideHud); }
  void OnClickButtonProduce() { OnClickButtonWithType(EBuildingHudButton::Btn_Produce); }
  void AnsPacket_LevelUpProgress(const PellowShare::Packet::CGPacket::GCLevelUpBuildingAnsPacket& packet);
  void DeselectObject();
  void ShowHudUIWithoutAnimation();
  void HideHudUIWithoutAnimation();
  // Developer builds only: a harvested-amount indicator showing `amount`.
  void ShowTestAmountIndicator(int amount);

  // What the console prints: the badge, level-up state, bubble, buttons and indicator.
  std::string DescribeForConsole() const;
  // The button is shown and can be pressed.
  bool IsButtonShown(EBuildingHudButton button) const;
  const std::string& LastIndicatorText() const { return _lastIndicator; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void _Prepare();
  void _SetUpTriggers();
  void _UpdateUIActivate();
  void _ShowButton(EBuildingHudButton button, bool show);
  void _ShowHudUI();
  void _HideHudUI();
  void _HideAllUI();
  void _PlayShowSound();
  void _produceNet(bool showAd);
  void _SendCreate();
  void _SendComplete();
  void _SendProduceInfo(std::function<void()> callback);
  void _OpenInfo();
  void _OpenTimeReduce();
  void _ShowIndicator(int64_t amount);
  std::pair<Engine::DateTime, Engine::DateTime> _ProgressSpan() const;
  const Data::RanchBuildingTableData* _Row() const;

  static inline Engine::Ref<BuildingHud> _ShowingHud;
  IRanchBuildingUI* _uiHandler = nullptr;
  mutable const Data::RanchBuildingTableData* _ranchBuildingTableData = nullptr;
  std::string _buildingTouchLock;
  std::string _produceGainLockKey;
  std::string _lastIndicator;
  std::vector<int> _listenerTokens;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
