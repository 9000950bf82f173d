/*
 * Shows an area's capture-mission reward box and collects its reward. Show picks the hidden, ready
 * or opened look from a reward record and rocks the box while it is ready; Request asks the
 * server, updates the mirror's record, calls the caller back and then shows the rewards. The
 * rocking tween never ends by itself, so Show, ShowOpened and OnDisable each stop it first.
 */
#include "stage/worldmap/CaptureMissionRewardBox.h"

#include <memory>
#include <string>
#include <vector>

#include "PellowGameRequestsB.h"
#include "data/DefsValue.h"
#include "data/GameTime.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "framework/ui/UIInputLockManager.h"
#include "gameui/item/RewardUI.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Stage {

namespace CG = PellowShare::Packet::CGPacket;
using Drovane::UIInputLockManager;
using PellowShare::Packet::CGPacketId;

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
  if (Engine::GameObject* g = go.Get()) g->SetActive(on);
}

}  // namespace

bool CaptureMissionRewardBox::Show(const PellowBase::SearchCaptureMissionRewardTimeData* record) {
  _StopRock();
  _ready = false;
  if (!record) {
    SetActive(searchRewardBtnObj, false);
    return false;
  }
  SetActive(searchRewardBtnObj, true);
  // The comparison is strict: with NextRewardTime at 12:00:00 the box is not ready at exactly
  // 12:00:00, only after it.
  _ready = record->NextRewardTime < GameTime::UtcNow();
  SetActive(searchRewardReadyBoxImgObj, _ready);
  SetActive(searchRewardOpenedBoxImgObj, !_ready);
  if (Engine::GameObject* ready = searchRewardReadyBoxImgObj.Get(); ready && _ready) {
    Engine::Transform* t = ready->transform();
    // Starting at +RockAngle and tweening to -RockAngle makes the yoyo swing evenly to both sides
    // of upright.
    t->SetLocalEulerAngles({0.0f, 0.0f, RockAngle});
    _rock = Engine::Tweens::LocalRotate(t, {0.0f, 0.0f, -RockAngle}, RockSeconds)
                .SetEase(Engine::Ease::InOutSine)
                .SetLoops(-1, Engine::LoopType::Yoyo)
                .SetTarget(ready);
  }
  return _ready;
}

void CaptureMissionRewardBox::ShowOpened() {
  _StopRock();
  _ready = false;
  SetActive(searchRewardReadyBoxImgObj, false);
  SetActive(searchRewardOpenedBoxImgObj, true);
}

void CaptureMissionRewardBox::OnDisable() { _StopRock(); }

void CaptureMissionRewardBox::_StopRock() {
  if (_rock.IsActive()) _rock.Kill();
  // Clearing the handle leaves no reference to the killed tween, so this can be called again at
  // any time.
  _rock = {};
}

// The callbacks use nothing of the box, so the answer may come after it is gone; onRewarded has to
// guard whatever it captures itself.
void CaptureMissionRewardBox::Request(int32_t searchMapId, std::function<void()> onRewarded) {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Warning("stage: no game session; the capture-mission reward of area " + std::to_string(searchMapId) +
                         " is not asked for");
    return;
  }
  // Taken only once a session is found, so the early return leaves no lock behind. The answer and
  // the error callback both release it.
  UIInputLockManager::StartLock(Lobby::DefsValue::SearchAreaUILockId, -1.0f, true);
  auto req = std::make_unique<CG::CGReceiveSearchCaptureMissionRewardReqPacket>();
  req->SearchMapId = searchMapId;
  session->SendPacket<CG::GCReceiveSearchCaptureMissionRewardAnsPacket>(
      std::move(req), CGPacketId::GC_ReceiveSearchCaptureMissionRewardAnsPacketId,
      std::function<void(CG::GCReceiveSearchCaptureMissionRewardAnsPacket&)>(
          [searchMapId, onRewarded](CG::GCReceiveSearchCaptureMissionRewardAnsPacket& ans) {
            UIInputLockManager::CancelLock(Lobby::DefsValue::SearchAreaUILockId);
            // An empty list counts as nothing granted: the record stays as it is, and neither
            // onRewarded nor the reward display runs.
            if (ans.RewardItemList.empty()) return;
            if (auto* mirror = Network::ServerDataContainer::TryInstance()) {
              // Starts from a copy of the old record if there is one, so that only the id and the
              // next time are overwritten.
              PellowBase::SearchCaptureMissionRewardTimeData record;
              if (const auto* old = mirror->GetSearchCaptureMissionRewardData(searchMapId))
                record = Network::ServerDataContainer::CopyCaptureMissionRewardData(*old);
              record.SearchMapId = searchMapId;
              record.NextRewardTime = ans.NextRewardTime;
              mirror->UpdateSearchCaptureMissionRewardData(record);
            }
            // Called after the mirror update, so the caller can already read the new reward time
            // there.
            if (onRewarded) onRewarded();
            std::vector<Network::SimpleRewardItem> rewards;
            for (const auto& item : ans.RewardItemList)
              rewards.push_back(Network::SimpleRewardItem{item.ItemAmount, item.ItemTableId});
            const std::string title = Localization::GetLocalString("Quest/Get_Item_Complit");
            GameItem::RewardUI::ShowReward(rewards, &title);
          }),
      [](PellowBase::ContentsErrorCode) { UIInputLockManager::CancelLock(Lobby::DefsValue::SearchAreaUILockId); });
}

}  // namespace VantrelPuzzle::Stage
