#pragma once
#include <memory>
#include <string>
#include <vector>

#include "PellowRecords.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "gameui/common/VantrelBehaviour.h"
#include "network/state/CharacterUtils.h"

namespace Engine {
class LoopGridView;
class LoopGridViewItem;
}  // namespace Engine
namespace VantrelPuzzle::Hero {
class CharacterListItemData;
class CharacterListItemDataMgr;
class FilterGroupItem;
struct FilterGroupData;
}  // namespace VantrelPuzzle::Hero

namespace VantrelPuzzle::Ranch::Building::UI {

// Picks a rider or a mount from a grid with an element filter and a sort
// order. Subclasses say what is listed, how many cells and how a cell looks.
class BuildingCharacterSelectorComponent : public VantrelBehaviour {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch::Building::UI, BuildingCharacterSelectorComponent)

  Engine::Ref<Hero::FilterGroupItem> filterItem;
  Network::C_CharacterType CharacterFilter = Network::C_CharacterType::Rider;
  std::string characterListItemName;
  Engine::Ref<Engine::LoopGridView> chrListView;

  BuildingCharacterSelectorComponent();
  // A copy builds its own model in its own _Init.
  BuildingCharacterSelectorComponent(const BuildingCharacterSelectorComponent& other);
  ~BuildingCharacterSelectorComponent() override;

  void GridListItemSort();
  Engine::LoopGridViewItem* OnGetGridListItem(Engine::LoopGridView* gridView, int itemIndex, int row, int column);
  bool IsInit() const { return _isInit; }
  Hero::CharacterListItemDataMgr* Model() const { return _characterListDataMgr.get(); }
  void RemapReferences(const Engine::CloneMap& map) override;

 protected:
  void _Init();
  void OnDestroy() override;
  virtual int32_t GetCurrentListItemCount() = 0;
  // The records stay the subclass's and must outlive the model.
  virtual std::vector<PellowBase::MountData>* GetMountIds() = 0;
  virtual void OnGetItem(Engine::LoopGridViewItem* item, int itemIndex, int row, int column,
                         Hero::CharacterListItemData* data) = 0;

 private:
  void _GridListItemSortEvent(const Hero::FilterGroupData& filterData);
  void _DisposeModel();

  bool _isInit = false;
  bool _gridInit = false;
  std::unique_ptr<Hero::CharacterListItemDataMgr> _characterListDataMgr;
};

}  // namespace VantrelPuzzle::Ranch::Building::UI
