/*
 * Starts the mirror up and keeps the game clock in step with the server. Awake admits a single
 * instance, installs the player-state access and then binds the packet handlers and request hooks
 * through which data reaches the mirror or is read from it. The clock is asked for again when the
 * application regains focus or a request operation calls the hook installed here; the answer goes
 * straight to GameTime and not through the mirror.
 */
#include "PellowCore.h"
#include "PellowEnums.h"
#include "PellowGameNotify.h"
#include "PellowGameRequestsA.h"
#include "PellowRecords.h"
#include "data/GameTime.h"
#include "engine/Ref.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "network/CommonPacketTable.h"
#include "network/NetworkController.h"
#include "network/RequestOperationMirror.h"
#include "network/state/MirrorPlayerState.h"
#include "network/state/ServerDataContainer.h"

namespace VantrelPuzzle::Network {

namespace {

namespace CG = PellowShare::Packet::CGPacket;
using PellowShare::Packet::CGPacketId;

bool InEditor() {
  switch (Engine::Application::Platform()) {
    case Engine::RuntimePlatform::LinuxEditor:
    case Engine::RuntimePlatform::WindowsEditor:
    case Engine::RuntimePlatform::OSXEditor:
      return true;
    default:
      return false;
  }
}

}  // namespace

void ServerDataContainer::Awake() {
  Singleton<ServerDataContainer>::Awake();
  // A duplicate is being destroyed by the call above; only the registered mirror binds.
  if (!IsAssigned() || Instance() != this) return;
  // The tables ask for the player's state through this.
  MirrorPlayerState::Install();
  BindCoreCommonPackets();
  BindCharacterCommonPackets();
  BindStageShopPackets();
  BindRanchSearchCommonPackets();
}

void ServerDataContainer::BindCoreCommonPackets() {
  CommonPacketTable::Instance().Bind<CG::GCDeleteItemNotifyPacket>(
      this, [](ServerDataContainer& m, const auto& p) { m.DeleteItem(p.ItemTableId); });
  CommonPacketTable::Instance().Bind<CG::GCUpdateItemNotifyPacket>(this, [](ServerDataContainer& m, const auto& p) {
    // A packet without an Item is dropped without a log line.
    if (p.Item) m.UpdateItem(*p.Item);
  });
  CommonPacketTable::Instance().Bind<CG::GCPlayerAssetNotifyPacket>(
      this, [](ServerDataContainer& m, const auto& p) { m.UpdateAssets(&p.List); });
  CommonPacketTable::Instance().Bind<CG::GCUpdateTicketPacket>(
      this, [](ServerDataContainer& m, const auto& p) { m.UpdateTicket(p); });
  CommonPacketTable::Instance().Bind<CG::GCSendPlayerAssetPacket>(this, [](ServerDataContainer& m, const auto& p) {
    // SetAssets receives the address of this local map, so the pointer is good only for the length
    // of the call.
    const std::map<int32_t, int64_t> assets = p.PlayerAssetMap.ToMap();
    m.SetAssets(&assets);
  });

  // The game session's request operations read the clock and total war state here.
  Engine::Ref<ServerDataContainer> ref(this);
  RequestOperationMirror& ops = RequestOperationMirror::Instance();
  // The hooks sit in a shared object and may be called after the mirror has gone, so they hold a
  // Ref and test it on each call instead of capturing this.
  ops.ServerTimeSynchronize = [ref] {
    if (ServerDataContainer* m = ref.Get()) m->ServerTimeSynchronize();
  };
  ops.TotalWarInfo = [ref]() -> const PellowBase::TotalWarInfoData* {
    ServerDataContainer* m = ref.Get();
    // Points into the mirror's own data rather than at a copy, so callers should not hold it past
    // a change to TotalWarInfo. Null covers both a missing mirror and missing info.
    return m && m->TotalWarInfo ? &*m->TotalWarInfo : nullptr;
  };
  ops.TotalWarDifficultForLocalSelect = [ref] {
    ServerDataContainer* m = ref.Get();
    return m ? m->TotalWarDifficultForLocalSelect : PellowBase::TotalWarDifficult::None;
  };
}

void ServerDataContainer::ServerTimeSynchronize() {
  NetworkController* controller = NetworkController::Instance();
  // In an editor the clock is left alone, and without a controller or session nothing is sent.
  if (!controller || InEditor()) return;
  GameSession* session = controller->GetGameSession();
  if (!session) return;
  // No lock and no error handler: a lost answer leaves the clock as it was.
  // Nothing waits for it either, so a silent server holds no frame.
  session->SendPacketInBackground<CG::GCUpdateServerTimeAnsPacket>(
      std::make_unique<CG::CGUpdateServerTimeReqPacket>(), CGPacketId::GC_UpdateServerTimeAnsPacketId,
      std::function<void(CG::GCUpdateServerTimeAnsPacket&)>(
          [](CG::GCUpdateServerTimeAnsPacket& answer) { GameTime::SetServerUtcTime(answer.ServerTime); }));
}

void ServerDataContainer::OnApplicationFocus(bool hasFocus) {
  if (hasFocus && Engine::Application::IsPlaying()) ServerTimeSynchronize();
}

}  // namespace VantrelPuzzle::Network
