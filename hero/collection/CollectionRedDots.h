#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "hero/collection/CollectionTypes.h"
#include "network/state/DotAlarmController.h"

namespace Engine {
class GameObject;
}

namespace VantrelPuzzle::Collection {

// A one-shot sum of the collection's totals for an entry button, taken when shown.
class CollectionRedDot : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, CollectionRedDot)
  ENGINE_COMPONENT(CollectionRedDot)
  CollectionType collectionType = CollectionType::All;
  Engine::Ref<Engine::GameObject> redDot;
  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

// Follows one alarm at a time; the alarm is chosen by the key its setter takes.
class CollectionAlarmFollower : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> alarmRoot;
  void UnRegisterAlarm();
  bool Following() const { return alarmElement.has_value(); }
  // The followed alarm, or none; held by its type and fetched from the
  // controller each time, since the controller may drop its records.
  std::optional<Lobby::DotALARM_TYPE> alarmElement;
  void OnDestroy() override { UnRegisterAlarm(); }
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void _RegisterAlarm(std::optional<Lobby::DotALARM_TYPE> type);
  void _UpdateInfo();

 private:
  Lobby::DotAlarmData::Token _token = 0;
};

class DotAlarmForCollection : public CollectionAlarmFollower {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, DotAlarmForCollection)
  ENGINE_COMPONENT(DotAlarmForCollection)
  Lobby::DotALARM_TYPE equipAlarmType = Lobby::DotALARM_TYPE::도감_장비_획득_보상;
  Lobby::DotALARM_TYPE mountAlarmType = Lobby::DotALARM_TYPE::도감_마운트_획득_보상;
  CollectionType collectionType = CollectionType::All;
  void SetCollectionType(CollectionType type);
};

class DotAlarmForCollectionCategory : public CollectionAlarmFollower {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, DotAlarmForCollectionCategory)
  ENGINE_COMPONENT(DotAlarmForCollectionCategory)
  Lobby::DotALARM_TYPE baseAlarmType = Lobby::DotALARM_TYPE::도감_장비_획득_보상;
  Lobby::DotALARM_TYPE growthAlarmType = Lobby::DotALARM_TYPE::도감_장비_성장;
  CollectionCategoryType collectionCategoryType = CollectionCategoryType::Base;
  void SetCollectionCategory(CollectionCategoryType category);
};

}  // namespace VantrelPuzzle::Collection
