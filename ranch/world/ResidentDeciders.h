#pragma once
#include <vector>

#include "data/ClientMountData.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/core/TypeName.h"
#include "network/state/MirrorCallbacks.h"

namespace VantrelPuzzle::Ranch {

class RanchBuildingBase;

// Shows the player's best mounts on the grassland: by rarity, then by
// registered count, at most showCountMax (negative: all).
class GrasslandMountController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, GrasslandMountController)
  ENGINE_COMPONENT(GrasslandMountController)
  int showCountMax = 20;
  // Mount table ids of the records shown by the last update, in order.
  std::vector<int32_t> shownMounts;

  void _ChangeMountData();
  // The record's mount row as a resident, loaded anew; nothing without a row.
  void _ShowRanchMount(const Network::ClientMountData& mount);
  // The record's mount row's resident destroyed; nothing without a row.
  void _RemoveRanchMount(const Network::ClientMountData& mount);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Ref<RanchBuildingBase> _RanchBuilding;
  Network::CallbackId _callbackId = Network::CallbackId::Make();
};

// Shows the riders of the town hall's level.
class TownHallRiderController : public Engine::Component {
 public:
  ENGINE_TYPE_NAME(VantrelPuzzle::Ranch, TownHallRiderController)
  ENGINE_COMPONENT(TownHallRiderController)

  void _ChangeRiderModels();
  // Every resident whose id is not among `ids` destroyed.
  void _RemoveChacracterAll(const std::vector<int>& ids);
  // The rider row's resident shown; nothing without a row.
  void _ShowRanchMount(int riderId);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Ref<RanchBuildingBase> _RanchBuilding;
  Network::CallbackId _callbackId = Network::CallbackId::Make();
};

}  // namespace VantrelPuzzle::Ranch
