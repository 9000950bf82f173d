#pragma once
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "gameui/item/ItemComponent.h"

namespace VantrelPuzzle::GameItem {

// A time-reduction item: the plain view with a remaining-time text that starts hidden.
class TimeReduceItemComponent : public ItemComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, TimeReduceItemComponent)
  ENGINE_COMPONENT(TimeReduceItemComponent)

  Engine::Ref<Engine::Text> remainTimeText;

  void Awake() override;
  void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace VantrelPuzzle::GameItem
