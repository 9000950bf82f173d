/*
 * Works through a queue of permission names in one coroutine, skipping those already held and
 * yielding until each request is answered. Check_Android starts it on Android only: the queue is
 * filled first, then the routine empties it from the front.
 */
#include "gameui/common/PermissionCheck.h"

#include "engine/device/Application.h"
#include "framework/ui/DScreenLog.h"
#include "platform/StandInServices.h"

namespace VantrelPuzzle {

namespace {
Platform::IRuntimePermissions* RuntimePermissions() {
  Platform::PlatformStandIns* set = Platform::PlatformStandIns::Current();
  return set ? &set->permissions : nullptr;
}
}  // namespace

void PermissionCheck::_ScreenLog(const std::string& text) {
  screenLines.push_back(text);
  Drovane::DScreenLog::Log(text, Drovane::LogColor::GREEN_ISH);
}

void PermissionCheck::Check_Android() {
  if (Engine::Application::Platform() != Engine::RuntimePlatform::Android) return;
  _ScreenLog("Android Permission Check Start");
  Android_Check_Start();
}

void PermissionCheck::Android_Check_Start() {
  checkpermission.clear();
  for (const char* name : Permissions) checkpermission.emplace_back(name);
  Android_Check_Queue();
}

void PermissionCheck::Android_Check_Queue() {
  // The old routine is stopped first, so two never take names from the same queue.
  if (_routine.IsRunning()) StopCoroutine(_routine);
  _routine = StartCoroutine(_AskInTurn());
}

Engine::Routine PermissionCheck::_AskInTurn() {
  while (!checkpermission.empty()) {
    const std::string name = checkpermission.front();
    checkpermission.pop_front();
    // Logs how many names are left after this one: the first of five logs 4.
    _ScreenLog(std::to_string(checkpermission.size()));
    Platform::IRuntimePermissions* permissions = RuntimePermissions();
    if (!permissions || permissions->HasPermission(name)) continue;
    _ScreenLog(name);
    permissions->Request(name);
    Platform::PermissionStatus status = Platform::PermissionStatus::Pending;
    // The service is fetched again on each pass because it may go away during the wait. The status
    // then stays Pending and the name is handled as denied.
    while ((permissions = RuntimePermissions()) != nullptr &&
           (status = permissions->Status(name)) == Platform::PermissionStatus::Pending)
      co_yield nullptr;
    if (status == Platform::PermissionStatus::Granted)
      PermissionCallbacks_PermissionGranted(name);
    else
      PermissionCallbacks_PermissionDenied(name);
  }
  _ScreenLog("Android Permission Check End");
}

}  // namespace VantrelPuzzle
