#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "network/state/DotAlarmController.h"

namespace VantrelPuzzle::Lobby {

// A red-dot badge bound to one alarm type: subscribed while enabled, redrawn
// on every write to its alarm.
class DotAlarmComponent : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Lobby, DotAlarmComponent)
  ENGINE_COMPONENT(DotAlarmComponent)

  DotALARM_TYPE _alarmType = DotALARM_TYPE::업적_ALL_보상_받기_가능;
  DotALARM_SHOW_TYPE _showType = DotALARM_SHOW_TYPE::Active;
  // Indexed by DotALARM_COLOR.
  std::vector<Engine::Ref<Engine::GameObject>> _alarmObjs;
  std::vector<Engine::Ref<Engine::Text>> _countTxts;
  Engine::Ref<Engine::GameObject> _alarmRoot;

  // Moves the subscription (reused list rows) and draws once.
  void ChangeAlarmType(DotALARM_TYPE type);
  // Subscribed to an entry the store still holds.
  bool IsSubscribed() const { return _LiveElement() != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _Subscribe();
  void _RemoveAlaramElement();
  void _UpdateInfo();
  // _alarmElement while the controller still holds it; after the store was
  // emptied (DotAlarmController::Remove) the entry is gone and this is null.
  DotAlarmData* _LiveElement() const;

  // The entry subscribed to, or none.
  DotAlarmData* _alarmElement = nullptr;
  DotAlarmData::Token _token = 0;
  DotALARM_TYPE _subscribedType = DotALARM_TYPE::MAX;
};

}  // namespace VantrelPuzzle::Lobby
