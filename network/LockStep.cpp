#include "network/LockStep.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Time.h"
#include "engine/World.h"
#include "network/NetworkController.h"

namespace VantrelPuzzle::Network {

namespace {

int gDepth = 0;
bool gWallBefore = false;

using Clock = std::chrono::steady_clock;

// Until when a wait begun now may last, for an answer awaited since `since`.
Clock::time_point WaitLimit(const BaseSession::Since& since, double deadlineSeconds) {
  const double seconds =
      LockStep::Active() ? deadlineSeconds : std::max(0.0, Engine::Time::unscaledTimeAsDouble() - since.unscaled);
  return since.wall + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

template <class Done>
void WaitUntil(Clock::time_point limit, Done done) {
  // The answer comes from another thread or process within milliseconds; a
  // short sleep keeps the frame's wait close to it without a busy loop.
  while (!done() && Clock::now() < limit) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void WaitFor(BaseSession* session) {
  if (!session || !session->IsConnected()) return;
  // A request still queued is written by the next frame: nothing to wait for yet.
  if (session->QueuedSendCount() > 0) return;
  const auto awaited = session->AwaitedAnswers();
  if (!awaited) return;
  WaitUntil(WaitLimit(awaited->oldest, awaited->waitSeconds),
            [&] { return session->HasReceived(awaited->answerIds); });
}

}  // namespace

LockStep::LockStep() {
  if (gDepth++ == 0) {
    gWallBefore = BaseSession::deadlinesOnWallClock;
    BaseSession::deadlinesOnWallClock = true;
  }
}

LockStep::~LockStep() {
  if (--gDepth == 0) BaseSession::deadlinesOnWallClock = gWallBefore;
}

bool LockStep::Active() { return gDepth > 0; }

void LockStep::Step(float seconds) {
  Engine::World::Step(seconds);
  WaitForAnswers();
}

void LockStep::WaitForAnswers(std::initializer_list<BaseSession*> sessions) {
  if (auto* controller = NetworkController::Instance()) {
    if (auto check = controller->VersionCheckInFlight())
      WaitUntil(WaitLimit(check->since, controller->RequestDeadlineSeconds), [&] { return check->call->Done(); });
    WaitFor(controller->GetLobbySession());
    WaitFor(controller->GetGameSession());
  }
  for (BaseSession* session : sessions) WaitFor(session);
}

}  // namespace VantrelPuzzle::Network
