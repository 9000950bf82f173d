/*
 * The last preparations run as a coroutine tied to the state's entry token: leaving the state
 * during the store's start ends it before the purchase manager is created.
 */
#include "boot/PrepareBeforeEnterLobby.h"

#include "boot/IAPManager.h"
#include "boot/PlatformManager.h"
#include "engine/core/Log.h"
#include "lobby/ContentsUnlockManager.h"

namespace VantrelPuzzle::Boot {

void PrepareBeforeEnterLobby::OnEnter() {
  _task = _Run(EntryToken());
  _task.Forget();
}

Engine::Task<> PrepareBeforeEnterLobby::_Run(std::weak_ptr<void> entry) {
  Lobby::ContentsUnlockManager::PrepareLockedContents();
  if (auto* backEnd = PlatformManager::StoreBackEnd()) {
    // Shared with the callback, which may run after this coroutine has ended.
    auto done = std::make_shared<bool>(false);
    backEnd->InitServices(StoreEnvironment, [done](bool ok) {
      if (!ok) Engine::Log::Warning("boot: store back end failed to start; the boot goes on");
      *done = true;
    });
    auto wait = Engine::Task<>::WaitUntil([done, entry] { return *done || entry.expired(); });
    co_await wait;
  }
  if (entry.expired()) co_return;
  // Also reached after a failed start, since done means answered, not succeeded.
  IAPManager::Create();
  finish.Fire();
}

}  // namespace VantrelPuzzle::Boot
