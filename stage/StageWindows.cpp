/*
 * Records the total war load, waits one frame, then runs the completion callback if the window
 * still exists and a callback was given.
 */
#include "stage/StageWindows.h"

#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Stage {

using Drovane::StandInLog;

Engine::Task<> UITotalWar::LoadingTotalWarInfo(std::function<void()> onLoadComplete, bool) {
  StandInLog::Announce("UITotalWar");
  StandInLog::Record("UITotalWar.LoadingTotalWarInfo");
  Engine::Ref<UITotalWar> self(this);
  Engine::Task<> wait = Engine::Task<>::NextFrame();
  co_await wait;
  if (self && onLoadComplete) onLoadComplete();
}

}  // namespace VantrelPuzzle::Stage
