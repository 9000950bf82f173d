#pragma once
#include <cstdint>
#include <optional>

#include "data/StageMapTable.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonEx.h"
#include "gameui/item/ItemComponent.h"

namespace VantrelPuzzle::GameItem {

// One reward of a stage area's star track: the reward, the stars it needs
// and its state (0 not enough stars, 1 claimable, 2 collected). A tap claims a
// claimable reward from the game server (3879); the answer marks it collected
// and shows the reward; a refused claim stays claimable.
class StageStarRewardItemComponent final : public ItemComponent {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::GameItem, StageStarRewardItemComponent)
  ENGINE_COMPONENT(StageStarRewardItemComponent)

  Engine::Ref<Engine::GameObject> idleState;
  Engine::Ref<Engine::GameObject> canGetState;
  Engine::Ref<Engine::GameObject> endGetState;
  Engine::Ref<Engine::Text> needStarTxt;

  // A state other than 0, 1 or 2 leaves the looks as they were.
  void Init(const Data::StageStarRewardData& data, int32_t state);
  void OnClickGetReward();
  const std::optional<Data::StageStarRewardData>& RewardData() const { return _rewardData; }

  void Start() override;
  void RemapReferences(const Engine::CloneMap& map) override;

 private:
  static bool _Shown(const Engine::Ref<Engine::GameObject>& look);
  void _OnReceived(int32_t stageAreaRewardId);

  // The reward's own button, found on its object; taps come through OnClickGetReward.
  Engine::Ref<Drovane::ButtonEx> _thisButton;
  std::optional<Data::StageStarRewardData> _rewardData;
};

}  // namespace VantrelPuzzle::GameItem
