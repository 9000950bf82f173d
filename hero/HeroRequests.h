#pragma once
#include <functional>
#include <memory>
#include <string>

#include "PellowCore.h"
#include "data/DefsValue.h"
#include "engine/core/Log.h"
#include "framework/ui/UIInputLockManager.h"
#include "network/GameSession.h"
#include "network/NetworkController.h"

namespace VantrelPuzzle::Hero {

// The hero screens' one request road: "HeroUILockId" (no time limit, dimmed)
// from the send until the answer or the error; the handler runs after the lock
// is released. False, and nothing held, without a game session.
template <class Answer>
bool SendHeroRequest(std::unique_ptr<PellowBase::PacketBase> request, Network::GameSession::CGPacketId answerId,
                     std::function<void(Answer&)> onAnswer, std::function<void()> onError = {}) {
  auto* controller = Network::NetworkController::Instance();
  Network::GameSession* session = controller ? controller->GetGameSession() : nullptr;
  if (!session) {
    Engine::Log::Error("hero: no game session; the request answered by " + std::to_string(static_cast<int>(answerId)) +
                       " is not sent");
    return false;
  }
  Drovane::UIInputLockManager::StartLock(Lobby::DefsValue::HeroUILockId, -1.0f, true);
  session->SendPacket<Answer>(std::move(request), answerId,
                              std::function<void(Answer&)>([onAnswer = std::move(onAnswer)](Answer& answer) {
                                Drovane::UIInputLockManager::CancelLock(Lobby::DefsValue::HeroUILockId);
                                if (onAnswer) onAnswer(answer);
                              }),
                              [onError = std::move(onError)](PellowBase::ContentsErrorCode) {
                                Drovane::UIInputLockManager::CancelLock(Lobby::DefsValue::HeroUILockId);
                                if (onError) onError();
                              });
  return true;
}

}  // namespace VantrelPuzzle::Hero
