/*
 * Shows one star reward and lets the player claim it. Init fills the view and turns on one of
 * three state objects, and OnClickGetReward later reads the state back from those objects, since
 * no field stores it. A claim goes out through the game session, and its answer updates the local
 * mirror, runs Init again with state 2 and opens the reward window.
 */
#include "gameui/item/StageStarRewardItemComponent.h"

#include <memory>
#include <vector>

#include "PellowGameRequestsA.h"
#include "engine/core/Log.h"
#include "gameui/item/ItemInfoUI.h"
#include "gameui/item/RewardUI.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::GameItem {

namespace CG = PellowShare::Packet::CGPacket;

void StageStarRewardItemComponent::Init(const Data::StageStarRewardData& data, int32_t state) {
  _rewardData = data;
  if (state >= 0 && state <= 2) {
    const Engine::Ref<Engine::GameObject>* looks[] = {&idleState, &canGetState, &endGetState};
    // Exactly one look stays on: state 1 hides idleState and endGetState and shows canGetState.
    for (int i = 0; i < 3; ++i) SetShown(looks[i]->Get(), i == state);
  }
  SetItem(data.StarCountRewardId, data.StarCountRewardValue);
  if (Engine::Text* text = needStarTxt.Get()) text->SetText(std::to_string(data.StarCountValue));
}

// An unset object counts as not shown, so a view without its looks ignores taps.
bool StageStarRewardItemComponent::_Shown(const Engine::Ref<Engine::GameObject>& look) {
  const Engine::GameObject* go = look.Get();
  return go && go->activeSelf();
}

void StageStarRewardItemComponent::OnClickGetReward() {
  // Nothing happens before the first Init or once the reward is collected.
  if (!_rewardData || _Shown(endGetState)) return;
  // A reward still out of reach opens its item details instead of sending a request.
  if (_Shown(idleState)) {
    OpenItemInfo(FindItem(_rewardData->StarCountRewardId, "the star reward"), _rewardData->StarCountRewardValue,
                 ItemViewType::Reward);
    return;
  }
  if (!_Shown(canGetState)) return;
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Error("item: no game session; the star reward " + std::to_string(_rewardData->Id) + " is not claimed");
    return;
  }
  auto request = std::make_unique<CG::CGReceiveStageAreaRewardReqPacket>();
  request->StageAreaRewardId = _rewardData->Id;
  // The answer can arrive after the view is gone, so the callback holds a reference and checks it,
  // not a bare this.
  const Engine::Ref<StageStarRewardItemComponent> self(this);
  session->SendPacketAutoLockT<CG::GCReceiveStageAreaRewardAnsPacket>(
      std::move(request), PellowShare::Packet::CGPacketId::GC_ReceiveStageAreaRewardAnsPacketId,
      std::function<void(CG::GCReceiveStageAreaRewardAnsPacket&)>([self](CG::GCReceiveStageAreaRewardAnsPacket& ans) {
        if (StageStarRewardItemComponent* view = self.Get()) view->_OnReceived(ans.StageAreaRewardId);
      }));
}

void StageStarRewardItemComponent::_OnReceived(int32_t stageAreaRewardId) {
  // The mirror is updated before the row check, so the claim is recorded even if the view has no
  // row.
  if (auto* mirror = Network::ServerDataContainer::TryInstance()) mirror->UpdateStageStarRewardId(stageAreaRewardId);
  if (!_rewardData) return;
  // Copied because Init takes its data by reference and assigns it to _rewardData, the very field
  // this would otherwise point into.
  const Data::StageStarRewardData row = *_rewardData;
  Init(row, 2);
  // The window shows the row's reward; the answer's own list is not shown.
  RewardUI::ShowReward(std::vector<Network::SimpleRewardItem>{{row.StarCountRewardValue, row.StarCountRewardId}},
                       nullptr);
}

void StageStarRewardItemComponent::Start() {
  ItemComponent::Start();
  // A button that is already set is kept; the lookup is only the fallback.
  if (!_thisButton) _thisButton = GetComponent<Drovane::ButtonEx>();
}

void StageStarRewardItemComponent::RemapReferences(const Engine::CloneMap& map) {
  ItemComponent::RemapReferences(map);
  map.Remap(_thisButton);
  map.Remap(idleState);
  map.Remap(canGetState);
  map.Remap(endGetState);
  map.Remap(needStarTxt);
}

}  // namespace VantrelPuzzle::GameItem
