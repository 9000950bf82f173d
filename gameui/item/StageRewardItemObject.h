#pragma once
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "gameui/item/ComplexItemComponent.h"

namespace VantrelPuzzle::GameItem {

// A reward row of the stage-entry popup: equipment and mounts without slot
// level and grade stars, and a check mark.
class StageRewardItemObject : public ComplexItemComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, StageRewardItemObject)
  ENGINE_COMPONENT(StageRewardItemObject)

  Engine::Ref<Engine::GameObject> checkMark;

  void OnCheckMark(bool isOn);
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void _PostSetItem() override;
};

}  // namespace VantrelPuzzle::GameItem
