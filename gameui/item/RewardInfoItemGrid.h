#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/RewardItemInfo.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/LoopGridView.h"

namespace VantrelPuzzle::GameItem {

// The contents of a box or a season pass as a recycling grid of "RewardItem"
// cells. Entries without an item row are left out.
class RewardInfoItemGrid : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, RewardInfoItemGrid)
  ENGINE_COMPONENT(RewardInfoItemGrid)

  Engine::Ref<Engine::LoopGridView> loopGridView;
  std::vector<RewardItemInfo> _rewardItems;

  void SetRewardGroupID(int32_t rewardGroupId);
  void SetItemID(int32_t itemID, int64_t amount);
  // The paid track of the group, summed per item id in order of first appearance.
  void SetSeasonPassRewardItem(int32_t seasonPassLevelGroupId);

  void RemapReferences(const Engine::CloneMap& map) override;

  // A grid under `parent` holding the "RewardItem" cell template.
  static RewardInfoItemGrid* Build(Engine::GameObject* parent, const std::string& name);

 private:
  Engine::LoopGridViewItem* _OnGetItemByRowColumn(Engine::LoopGridView* grid, int index, int row, int column);
  void _InitGrid();
};

}  // namespace VantrelPuzzle::GameItem
