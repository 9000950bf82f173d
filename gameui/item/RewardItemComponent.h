#pragma once
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "gameui/item/ComplexItemComponent.h"
#include "gameui/item/ItemViewType.h"

namespace VantrelPuzzle::GameItem {

// The complex item view in its reward look (equipment and mounts without
// slot level and stars), with a check mark. A tap opens the item popup
// whatever kind of child shows.
class RewardItemComponent : public ComplexItemComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, RewardItemComponent)
  ENGINE_COMPONENT(RewardItemComponent)

  // The catalog template of grid cells.
  static constexpr const char* TemplateName = "RewardItem";

  ItemViewType itemViewType = ItemViewType::Reward;
  Engine::Ref<Engine::GameObject> checkMark;

  void SetCheckMark(bool state);
  using ComplexItemComponent::ShowItemInfo;
  // Opens the item popup with `itemViewType`; nothing without a row.
  void ShowItemInfo() override;

  // The shown row's id, 0 without one.
  int32_t ItemId() const;

  void OnEnable() override;
  void RemapReferences(const Engine::CloneMap& map) override;

  // A view under `parent` (a root when null): the four child views, the check
  // mark, and the grid's cell record.
  static RewardItemComponent* Build(Engine::GameObject* parent, const std::string& name);
  // The "RewardItem" template kind. Idempotent.
  static void RegisterKind();

 protected:
  void _PostSetItem() override;
  // Fills the children and check mark of a view added to `go`.
  static void _BuildParts(RewardItemComponent* view, Engine::GameObject* go);
};

}  // namespace VantrelPuzzle::GameItem
