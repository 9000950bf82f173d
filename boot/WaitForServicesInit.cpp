#include "boot/WaitForServicesInit.h"

#include "boot/BootSettings.h"
#include "boot/BootTitle.h"
#include "boot/PlatformManager.h"
#include "engine/Time.h"
#include "engine/core/Log.h"

namespace VantrelPuzzle::Boot {

void WaitForServicesInit::OnEnter() {
  SetTitleDesc("SystemInfo/TitleStep_InitGame");
  _enteredAt = Engine::Time::realtimeSinceStartup();
}

void WaitForServicesInit::OnUpdate() {
  PlatformManager* platform = PlatformManager::Instance.Get();
  if (platform && platform->ServicesInitialized()) {
    complete.Fire();
    return;
  }
  if (Engine::Time::realtimeSinceStartup() - _enteredAt >= BootSettings::servicesInitTimeoutSeconds) {
    Engine::Log::Error("boot: platform services not ready after " +
                       std::to_string(static_cast<int>(BootSettings::servicesInitTimeoutSeconds)) + " s");
    timeout.Fire();
  }
}

}  // namespace VantrelPuzzle::Boot
