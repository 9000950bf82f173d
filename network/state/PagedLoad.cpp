/*
 * Runs a paged load as a coroutine that sends one page, waits for its state to be filled, and goes
 * on until a page reports the end or fails.
 */
#include "network/state/PagedLoad.h"

#include "engine/core/Log.h"
#include "network/NetworkController.h"

namespace VantrelPuzzle::Network {

GameSession* PagedLoad::CurrentSession() {
  NetworkController* controller = NetworkController::Instance();
  return controller ? controller->GetGameSession() : nullptr;
}

void PagedLoad::_Fail(PageState& state, const std::string& name, int32_t page, const std::string& why) {
  Engine::Log::Errorf("network: {} load, page {}: {}; the load fails", name, page, why);
  state.ok = false;
  // Also set on failure, since the loop waits on this flag alone.
  state.received = true;
}

// Parameters are taken by value because the coroutine outlives the caller's arguments.
Engine::Task<bool> PagedLoad::_Run(std::string name, PageSender send, EndStep endStep) {
  bool result = true;
  bool end = false;
  int32_t page = 0;
  while (!end && result) {
    ++page;
    // A fresh state per page keeps a late answer from touching the next page.
    auto state = std::make_shared<PageState>();
    try {
      send(page, state);
    } catch (const std::exception& e) {
      _Fail(*state, name, page, std::string("request could not be sent: ") + e.what());
    }
    auto received = Engine::Task<>::WaitUntil([state] { return state->received; });
    co_await received;
    end = state->end;
    result = state->ok;
  }
  if (endStep) {
    try {
      endStep();
    } catch (const std::exception& e) {
      Engine::Log::Errorf("network: {} load: the end step threw: {}", name, e.what());
      result = false;
    }
  }
  co_return result;
}

}  // namespace VantrelPuzzle::Network
