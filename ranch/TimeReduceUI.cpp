/*
 * Logs the change and keeps the given start and end as the window's current time span.
 */
#include "ranch/TimeReduceUI.h"

#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Ranch {

void TimeReduceUI::ChangeTimeData(Engine::DateTime start, Engine::DateTime end) {
  Drovane::StandInLog::Announce("TimeReduceUI");
  Drovane::StandInLog::Record("TimeReduceUI.ChangeTimeData");
  _start = start;
  _end = end;
}

}  // namespace VantrelPuzzle::Ranch
