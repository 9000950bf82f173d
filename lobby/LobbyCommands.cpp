/*
 * Runs the lobby's arrival steps as coroutines that answer whether the next command may run.
 * Commands that open a window share a heap-held flag with its callbacks and wait until one of them
 * raises it. The flag is captured by value, so a callback that fires late still has valid memory
 * to write to. Services are looked up where they are needed and may be absent, in which case a
 * command finishes instead of waiting.
 */
#include "lobby/LobbyCommands.h"

#include "PellowCore.h"
#include "PellowGameRequestsB.h"
#include "PellowRecords.h"
#include "battle/modes/BattleStartRequests.h"
#include "data/GameTime.h"
#include "data/localization/Localization.h"
#include "engine/GameObject.h"
#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "gameui/common/UIMessageBox.h"
#include "lobby/UIContentsUnlock.h"
#include "lobby/VantrelLobbyUI.h"
#include "network/NetworkController.h"
#include "shop/PopupStoreUI.h"

namespace VantrelPuzzle::Lobby {

namespace CG = PellowShare::Packet::CGPacket;

Engine::Task<bool> CheckCaptureModeContinue::Execute() {
  auto* mirror = Network::ServerDataContainer::TryInstance();
  if (!mirror || !mirror->SearchProgress) co_return true;
  // Each run gets fresh flags, so a callback left from an earlier run cannot finish this one.
  _flags = std::make_shared<Flags>();
  auto flags = _flags;
  // Copied because the callbacks run later, when the mirror's SearchProgress may have been reset.
  const PellowBase::SearchProgress progress = *mirror->SearchProgress;
  const PellowBase::SearchData* area = mirror->GetSearchDataByMapId(progress.SearchMapId);
  if (!area) co_return true;
  // The area still counts as open at exactly ExpireTime; only a later time takes the expired
  // branch.
  if (!(GameTime::UtcNow() > area->ExpireTime)) {
    // Resuming raises both flags, so Execute answers false and the battle starts with the saved
    // map, index and hero. Declining goes through _DeleteProgress, which raises only the done
    // flag, so Execute answers true.
    UIMessageBox::ShowYesCancel(
        Localization::GetLocalString("Battle/ContinueBattleDesc"),
        [flags, progress] {
          flags->_commandDone = true;
          flags->_commandCancelled = true;
          auto* controller = Network::NetworkController::Instance();
          if (auto* session = controller ? controller->GetGameSession() : nullptr)
            Battle::BattleStartRequests::StartBattleSearchMode(*session, progress.SearchMapId, progress.Index,
                                                               progress.HeroId, true, {});
        },
        {}, Localization::GetLocalString("Battle/ContinueBattle"), [flags] { _DeleteProgress(flags); });
  } else {
    // The delete finishes the command: the box explains but holds no later command.
    _DeleteProgress(flags);
    UIMessageBox::ShowOK(Localization::GetLocalString("Battle/SearchTimeExpire"), nullptr,
                         [flags] { flags->_commandDone = true; });
  }
  auto done = Engine::Task<>::WaitUntil([flags] { return flags->_commandDone; });
  co_await done;
  co_return !flags->_commandCancelled;
}

void CheckCaptureModeContinue::_DeleteProgress(const std::shared_ptr<Flags>& flags) {
  // Set before the session check, so the waiting command ends even when no request can be sent.
  flags->_commandDone = true;
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Warning("lobby: no game session; the interrupted capture stays on the server");
    return;
  }
  session->SendPacketAutoLockT<CG::GCDeleteSearchProgressAnsPacket>(
      std::make_unique<CG::CGDeleteSearchProgressReqPacket>(),
      PellowShare::Packet::CGPacketId::GC_DeleteSearchProgressAnsPacketId,
      std::function<void(CG::GCDeleteSearchProgressAnsPacket&)>([](CG::GCDeleteSearchProgressAnsPacket& ans) {
        // The answer may arrive after the container is gone, so this is checked before Instance is
        // called. The local progress is cleared only here, once the server has answered.
        if (!Network::ServerDataContainer::IsAssigned()) return;
        auto* m = Network::ServerDataContainer::Instance();
        m->UpdateSearchData(ans.SearchMapId, ans.Index, ans.Clear);
        m->SearchProgress.reset();
      }));
}

Engine::Task<bool> PopupStoreCommand::Execute() {
  auto* ui = Drovane::UIManager::Instance();
  if (!ui) co_return true;
  auto done = std::make_shared<bool>(false);
  const Network::ClientPopupStoreData data = PopupStoreData;
  // Both callbacks raise the same flag, so the wait ends whichever of them the manager calls. The
  // lambda takes a copy of the offer rather than a pointer to this command.
  ui->Show<Shop::PopupStoreUI>([data](Shop::PopupStoreUI* window) { window->ShowPopupStore(data); },
                               [done](Drovane::BaseUI*) { *done = true; }, false, [done] { *done = true; });
  auto closed = Engine::Task<>::WaitUntil([done] { return *done; });
  co_await closed;
  // The manager is looked up again because it may have gone during the wait. The lobby then sets
  // up its pop-up store display anew, after the window has closed.
  if (auto* manager = Drovane::UIManager::Instance())
    if (auto* lobby = manager->gameObject()->GetComponent<VantrelLobbyUI>()) lobby->InitPopupStore();
  co_return true;
}

// Answers at once and does not wait for the unlock window to be shown or closed.
Engine::Task<bool> ShowContentsUnlock::Execute() {
  // Now inside the lobby: this queues the type for the unlock window.
  UIContentsUnlock::ShowContentsUnlock(_contentsType);
  co_return true;
}

}  // namespace VantrelPuzzle::Lobby
