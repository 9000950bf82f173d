/*
 * Sets the title step on entry, then checks on each update and fires complete once the platform
 * manager exists and reports its services initialized.
 */
#include "boot/WaitForServicesInit.h"

#include "boot/BootTitle.h"
#include "boot/PlatformManager.h"

namespace VantrelPuzzle::Boot {

void WaitForServicesInit::OnEnter() { SetTitleDesc("SystemInfo/TitleStep_InitGame"); }

void WaitForServicesInit::OnUpdate() {
  PlatformManager* platform = PlatformManager::Instance.Get();
  if (platform && platform->ServicesInitialized()) complete.Fire();
}

}  // namespace VantrelPuzzle::Boot
