#pragma once
#include "PellowFwd.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "story/trigger/TriggerEventId.h"
#include "story/trigger/TriggerObjectBase.h"

namespace VantrelPuzzle::Trigger {

// Lets a screen give a trigger object its id at run time (a building HUD
// serves whichever building it shows) and show or hide the target.
class TriggerBinder : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Trigger, TriggerBinder)
  ENGINE_COMPONENT(TriggerBinder)

  bool awakeDisable = true;
  Engine::Ref<TriggerObjectBase> triggerObject;

  bool enableTrigger() const { return _enableTrigger; }
  void enableTrigger(bool value) { _enableTrigger = value; }

  void Awake() override;
  void SetEventId(TriggerEventId eventId);
  void SetEventId(PellowBase::BuildingType buildingType);
  void EnableTriggerObject();
  void DisableTriggerObject();

 private:
  bool _dirty = false;
  bool _enableTrigger = false;
};

}  // namespace VantrelPuzzle::Trigger
