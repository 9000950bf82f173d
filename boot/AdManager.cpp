#include "boot/AdManager.h"

#include "framework/scene/StandInLog.h"

namespace VantrelPuzzle::Boot {

void AdManager::Awake() {
  StaticInstance<AdManager>::Awake();
  Drovane::StandInLog::Announce("AdManager");
  Drovane::StandInLog::Record("AdManager.Create");
}

void AdManager::InitAdmanager() { Drovane::StandInLog::Record("AdManager.InitAdmanager"); }

}  // namespace VantrelPuzzle::Boot
