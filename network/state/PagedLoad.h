#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "PellowCore.h"
#include "engine/Task.h"
#include "engine/core/TypeName.h"
#include "network/GameSession.h"

namespace VantrelPuzzle::Network {

// The one paged list load of the boot sequence (items, mounts, equipment,
// stages, shop catalogue): pages 1, 2, ... one at a time under the dimmed
// input lock, each answer applied (by the answer's own page number) before the
// next request, until the answer says End: there is no page limit. Yields false
// on an error answer, a lost session or a page whose application throws (else
// the load would wait on it for ever). The end step runs on every outcome;
// pages applied before an error stay applied.
class PagedLoad {
 public:
  using RequestMaker = std::function<std::unique_ptr<PellowBase::PacketBase>(int32_t page)>;
  using EndStep = std::function<void()>;

  // What one request came to; shared between the answer handler and the loop.
  struct PageState {
    bool received = false;
    bool ok = true;
    bool end = false;
  };
  // Sends the request of one page; the handlers fill the state.
  using PageSender = std::function<void(int32_t page, std::shared_ptr<PageState> state)>;

  // `Answer` is the answer class (it has Page and End). The session is looked
  // up for every page, so none is held across a wait.
  template <class Answer>
  static Engine::Task<bool> Run(std::string name, RequestMaker makeRequest, PellowShare::Packet::CGPacketId answerId,
                                std::function<void(Answer&)> applyPage, EndStep endStep) {
    PageSender send = [name, makeRequest = std::move(makeRequest), answerId, applyPage = std::move(applyPage)](
                          int32_t page, std::shared_ptr<PageState> state) {
      GameSession* session = CurrentSession();
      if (!session) {
        _Fail(*state, name, page, "no game session");
        return;
      }
      std::unique_ptr<PellowBase::PacketBase> request;
      try {
        request = makeRequest(page);
      } catch (const std::exception& e) {
        _Fail(*state, name, page, std::string("request could not be made: ") + e.what());
        return;
      }
      if (!request) {
        _Fail(*state, name, page, "request could not be made");
        return;
      }
      session->SendPacketAutoLockT<Answer>(
          std::move(request), answerId, std::function<void(Answer&)>([name, page, state, applyPage](Answer& answer) {
            if (state->received) return;
            try {
              if (applyPage) applyPage(answer);
            } catch (const std::exception& e) {
              _Fail(*state, name, page, std::string("page could not be applied: ") + e.what());
              return;
            } catch (...) {
              _Fail(*state, name, page, "page could not be applied");
              return;
            }
            state->end = answer.End;
            state->received = true;
          }),
          [name, page, state](PellowBase::ContentsErrorCode code) {
            if (state->received) return;
            _Fail(*state, name, page, "error answer " + PellowBase::ToString(code));
          },
          true);
    };
    return _Run(std::move(name), std::move(send), std::move(endStep));
  }

  // The network controller's game session, or null.
  static GameSession* CurrentSession();

 private:
  static Engine::Task<bool> _Run(std::string name, PageSender send, EndStep endStep);
  static void _Fail(PageState& state, const std::string& name, int32_t page, const std::string& why);
};

}  // namespace VantrelPuzzle::Network
