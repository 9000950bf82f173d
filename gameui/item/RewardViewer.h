#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/SimpleRewardItem.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "engine/ui/ScrollRect.h"
#include "gameui/item/ItemViewType.h"
#include "gameui/item/RewardItemComponent.h"

namespace VantrelPuzzle::Data {
class IItem;
}

namespace VantrelPuzzle::GameItem {

// A row of reward views inside another screen's layout. Copies are added one
// by one after each view has loaded; the row scrolls sideways from four.
class RewardViewer : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, RewardViewer)
  ENGINE_COMPONENT(RewardViewer)

  static constexpr size_t ScrollFrom = 4;

  Engine::Ref<Engine::ScrollRect> scrollRect;
  Engine::Ref<RewardItemComponent> itemPrefab;
  std::vector<Engine::Ref<RewardItemComponent>> _itemInstances;

  // A later Set* call ends the adding of an earlier one still running.
  Engine::Task<> SetRewards(std::vector<Network::SimpleRewardItem> simpleRewards);
  Engine::Task<> SetRewards(std::vector<Network::SimpleRewardItem> simpleRewards, ItemViewType viewType);
  Engine::Task<> SetReward(Network::SimpleRewardItem simpleRewards);
  Engine::Task<> SetReward(int32_t itemTableId, int64_t itemAmount);
  // An id without a row adds nothing.
  Engine::Task<> AddReward(int32_t itemId, int64_t amount);
  // A box that shows its contents adds them in its place.
  Engine::Task<> AddReward(const Data::IItem* itemData, int64_t amount);
  void ChangeItemViewType(ItemViewType viewType);
  void CheckMarkState(bool checkStat);

  void RemapReferences(const Engine::CloneMap& map) override;

  // A row under `parent` with its scroll view and item template.
  static RewardViewer* Build(Engine::GameObject* parent, const std::string& name);

 private:
  Engine::Task<> _AddReward(const Data::IItem* itemData, int64_t amount, int generation);
  Engine::Task<> _AddCopy(const Data::IItem* itemData, int64_t amount, int generation);
  void _RemoveInstance();
  void _UpdateScroll();

  // Bumped by every removal, so adds started before it stop.
  int _generation = 0;
};

}  // namespace VantrelPuzzle::GameItem
