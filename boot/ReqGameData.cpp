/*
 * Loads the player's data after login as one coroutine that sends a request, waits for its answer
 * and only then goes on. The step requests report through a shared Wait record that the coroutine
 * polls, while the list requests are tasks of the mirror and return their result directly. From
 * OnEnter to OnExit the boot claims the connection's failures through bootOwnsConnection, so both
 * methods must stay paired.
 */
#include "boot/ReqGameData.h"

#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameRequestsA.h"
#include "boot/BootTitle.h"
#include "data/localization/Localization.h"
#include "engine/core/Log.h"
#include "network/NetworkController.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Boot {

namespace CG = PellowShare::Packet::CGPacket;

void ReqGameData::OnExit() {
  if (auto* owner = Network::NetworkController::Instance()) owner->bootOwnsConnection = false;
}

void ReqGameData::OnEnter() {
  // Its failures end in its error state's box; the sessions show none meanwhile.
  if (auto* owner = Network::NetworkController::Instance()) owner->bootOwnsConnection = true;
  _titleUI = ShownTitle();
  _task = _Run(EntryToken());
  _task.Forget();
}

// The token expires when the state is left. It is tested after the awaits, so an old run neither
// sends another request nor fires an event into a later state.
Engine::Task<> ReqGameData::_Run(std::weak_ptr<void> entry) {
  // Events are fired from the next frame on, never inside the entry.
  Engine::Task<> first = Engine::Task<>::NextFrame();
  co_await first;
  const PellowBase::DataRequestStep steps[] = {PellowBase::DataRequestStep::Step1, PellowBase::DataRequestStep::Step2,
                                               PellowBase::DataRequestStep::Step3};
  int number = 0;
  for (PellowBase::DataRequestStep step : steps) {
    ++number;
    if (entry.expired()) co_return;
    // The title is optional: without one the requests run just the same. The number shown goes
    // from 1 to 3.
    if (_titleUI) _titleUI->SetDesc(Localization::GetLocalString("SystemInfo/TitleStep_ReqData") + " " + std::to_string(number));
    auto* controller = Network::NetworkController::Instance();
    Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
    if (!session) {
      Engine::Log::Error("boot: no game session for the data requests");
      fail.Fire();
      co_return;
    }
    // A new record for each step, so a late answer to an earlier request cannot end the wait for
    // this one.
    auto wait = std::make_shared<Wait>();
    // Set before sending, so that an answer handled during the call is not overwritten.
    wait->waitingPacket = true;
    _waitingPacket = wait;
    auto req = std::make_unique<CG::CGGameDataAfterLoginReqPacket>();
    req->Step = step;
    session->SendPacketAutoLockT<CG::GCGameDataAfterLoginAnsPacket>(
        std::move(req), PellowShare::Packet::CGPacketId::GC_GameDataAfterLoginAnsPacketId,
        std::function<void(CG::GCGameDataAfterLoginAnsPacket&)>(
            [wait](CG::GCGameDataAfterLoginAnsPacket&) { wait->waitingPacket = false; }),
        [wait](PellowBase::ContentsErrorCode code) {
          Engine::Log::Error("boot: data step answered " + PellowBase::ToString(code));
          wait->failed = true;
        });
    // An error answer leaves waitingPacket true, so failed needs its own test. Without the entry
    // test, a state left before any answer would keep this wait alive.
    auto answered = Engine::Task<>::WaitUntil([wait, entry] { return !wait->waitingPacket || wait->failed || entry.expired(); });
    co_await answered;
    if (entry.expired()) co_return;
    if (wait->failed) {
      fail.Fire();
      co_return;
    }
  }
  auto* mirror = Network::ServerDataContainer::Instance();
  if (!mirror) {
    fail.Fire();
    co_return;
  }
  using List = Engine::Task<bool> (Network::ServerDataContainer::*)();
  // Requested in this order; the names serve the error log only.
  const std::pair<const char*, List> lists[] = {
      {"equipment", &Network::ServerDataContainer::ReqEquipmentList},
      {"mounts", &Network::ServerDataContainer::ReqMountList},
      {"items", &Network::ServerDataContainer::ReqItemList},
      {"stages", &Network::ServerDataContainer::ReqStageDatas},
      {"shop", &Network::ServerDataContainer::ReqShopDatas},
  };
  for (const auto& [name, load] : lists) {
    // Looked up again on each pass, because the mirror may have gone during the previous await.
    mirror = Network::ServerDataContainer::Instance();
    if (entry.expired() || !mirror) co_return;
    auto list = (mirror->*load)();
    const bool ok = co_await list;
    if (entry.expired()) co_return;
    if (!ok) {
      Engine::Log::Error(std::string("boot: the ") + name + " list failed");
      fail.Fire();
      co_return;
    }
  }
  // Done before success is fired, as that event lets the boot move on.
  if (auto* m = Network::ServerDataContainer::Instance()) m->CheckTotalWarRewardDotAlarm();
  success.Fire();
}

}  // namespace VantrelPuzzle::Boot
