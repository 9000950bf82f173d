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

// The receiver holds a weak handle: a packet arriving after the mirror is gone does nothing.
template <class P, class F>
void BindTo(ServerDataContainer* mirror, int id, F apply) {
  Engine::Ref<ServerDataContainer> ref(mirror);
  CommonPacketTable::Instance().Bind(id, [ref, apply](PellowBase::PacketBase& packet) {
    ServerDataContainer* m = ref.Get();
    const auto* typed = dynamic_cast<const P*>(&packet);
    if (m && typed) apply(*m, *typed);
  });
}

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
  BindTo<CG::GCDeleteItemNotifyPacket>(this, 2112,
                                       [](ServerDataContainer& m, const auto& p) { m.DeleteItem(p.ItemTableId); });
  BindTo<CG::GCUpdateItemNotifyPacket>(this, 2136, [](ServerDataContainer& m, const auto& p) {
    if (p.Item) m.UpdateItem(*p.Item);
  });
  BindTo<CG::GCPlayerAssetNotifyPacket>(this, 3202,
                                        [](ServerDataContainer& m, const auto& p) { m.UpdateAssets(&p.List); });
  BindTo<CG::GCUpdateTicketPacket>(this, 3203, [](ServerDataContainer& m, const auto& p) { m.UpdateTicket(p); });
  BindTo<CG::GCSendPlayerAssetPacket>(this, 3206,
                                      [](ServerDataContainer& m, const auto& p) { m.SetAssets(&p.PlayerAssetMap); });

  // The game session's request operations read the clock and total war state here.
  Engine::Ref<ServerDataContainer> ref(this);
  RequestOperationMirror& ops = RequestOperationMirror::Instance();
  ops.ServerTimeSynchronize = [ref] {
    if (ServerDataContainer* m = ref.Get()) m->ServerTimeSynchronize();
  };
  ops.TotalWarInfo = [ref]() -> const PellowBase::TotalWarInfoData* {
    ServerDataContainer* m = ref.Get();
    return m && m->TotalWarInfo ? &*m->TotalWarInfo : nullptr;
  };
  ops.TotalWarDifficultForLocalSelect = [ref] {
    ServerDataContainer* m = ref.Get();
    return m ? m->TotalWarDifficultForLocalSelect : PellowBase::TotalWarDifficult::None;
  };
}

void ServerDataContainer::ServerTimeSynchronize() {
  NetworkController* controller = NetworkController::Instance();
  if (!controller || InEditor()) return;
  GameSession* session = controller->GetGameSession();
  if (!session) return;
  // No lock and no error handler: a lost answer leaves the clock as it was.
  session->SendPacket<CG::GCUpdateServerTimeAnsPacket>(
      std::make_unique<CG::CGUpdateServerTimeReqPacket>(), CGPacketId::GC_UpdateServerTimeAnsPacketId,
      std::function<void(CG::GCUpdateServerTimeAnsPacket&)>(
          [](CG::GCUpdateServerTimeAnsPacket& answer) { GameTime::SetServerUtcTime(answer.ServerTime); }));
}

void ServerDataContainer::OnApplicationFocus(bool hasFocus) {
  if (hasFocus && Engine::Application::IsPlaying()) ServerTimeSynchronize();
}

}  // namespace VantrelPuzzle::Network
