#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/ui/BaseUI.h"

namespace Engine {
class GameObject;
}
namespace Drovane {
class GameObjectSelector;
}

namespace VantrelPuzzle::Collection {

class CollectionInfo;

// The collection window: the choice between the equipment and the mount
// collection (view 0), then one collection under its two tabs (view 1).
class UICollection : public Drovane::BaseUI {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Collection, UICollection)
  ENGINE_COMPONENT(UICollection)
  static Drovane::BaseUI* Make(Engine::GameObject* go, const nlohmann::json& params);

  // View 0 the choice, view 1 the CollectionInfo panel.
  Engine::Ref<Drovane::GameObjectSelector> stateSelector;
  // The panel of view 1, kept whether or not it is in use.
  Engine::Ref<CollectionInfo> collectionInfo;
  // The panel while view 1 is in use, else none.
  Engine::Ref<CollectionInfo> selectedCollectionInfo;

  void ClickEquipmentCollection();
  void ClickCharacterCollection();
  void ClickBackToSelect() { _SetMainView(); }
  // The info pop-ups' jump to an item's growth cell; one frame after the view opens.
  void ClickEquipmentCollectionGrowthCategory(bool isEquip, int32_t itemId);
  void CheckBaseCategoryGetRewardButton();

  // 0 the choice, 1 a collection.
  int ViewIndex() const { return _view; }
  CollectionInfo* SelectedCollectionInfo() const { return selectedCollectionInfo.Get(); }

  bool OnBackButton() override;
  // The player's close: back to the open hero window, else to the lobby's ranch.
  void Close() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  void _SetMainView();
  void _ShowInfo();
  int _view = 0;
};

}  // namespace VantrelPuzzle::Collection
